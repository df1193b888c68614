#!/usr/bin/env bash
# Installs everything Tavrelle needs to build, test and run on Debian 12.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git clang-format
  libsdl2-dev libsdl2-ttf-dev libcairo2-dev libfontconfig-dev nlohmann-json3-dev
  # Our own face, plus faces for the names players type in other scripts (CJK, Hangul, emoji).
  fonts-dejavu-core fonts-wqy-microhei fonts-symbola
  # Opens the store, privacy and e-mail links.
  xdg-utils
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
  else
    echo "setup-debian: these packages are missing: ${missing[*]}" >&2
    echo "setup-debian: installing them needs root, and sudo is not installed. Run this as root:" >&2
    echo "    su -c 'apt-get update && apt-get install -y --no-install-recommends ${missing[*]}'" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
