#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get as a user would, starts the installed game,
# validates its menu entry and metainfo, then removes it and checks that nothing is left behind.
#   scripts/check-deb.sh [BUILD_DIR]      (default build/release; needs root or sudo for apt-get)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then sudo="sudo"; else
    echo "check-deb: installing a package needs root: run this script as root (su -c ...)" >&2; exit 1
  fi
fi

[ -f "$build/CMakeCache.txt" ] || cmake --preset release
cmake --build "$build" --target tavrelle tavrelle_icons tavrelle_man
rm -f "$build"/tavrelle_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/tavrelle_*.deb)
echo "package: $deb"

if dpkg-query -W -f='${Status}' tavrelle 2>/dev/null | grep -q "install ok installed"; then
  echo "check-deb: tavrelle is installed already; remove it first" >&2; exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get install -y -qq "./$deb" >/dev/null
trap '$sudo apt-get remove -y -qq tavrelle >/dev/null 2>&1 || true' EXIT

files=$(dpkg -L tavrelle)
for f in /usr/games/tavrelle /usr/share/applications/tavrelle.desktop \
         /usr/share/metainfo/io.github.tavrelle.Tavrelle.metainfo.xml /usr/share/man/man6/tavrelle.6.gz \
         /usr/share/icons/hicolor/48x48/apps/tavrelle.png /usr/share/icons/hicolor/256x256/apps/tavrelle.png; do
  [ -e "$f" ] || { echo "check-deb: $f is missing" >&2; exit 1; }
done
grep -q '^Exec=/usr/games/tavrelle$' /usr/share/applications/tavrelle.desktop
command -v desktop-file-validate >/dev/null && desktop-file-validate /usr/share/applications/tavrelle.desktop
command -v appstreamcli >/dev/null && appstreamcli validate --no-net /usr/share/metainfo/io.github.tavrelle.Tavrelle.metainfo.xml >/dev/null

# The installed game runs from its installed path, away from the build tree.
tmp=$(mktemp -d)
(cd "$tmp" && /usr/games/tavrelle --headless --time-scale 0 --quit-after 3 --settings "$tmp/settings.json" \
   --screenshot "$tmp/shot.png@2")
[ -s "$tmp/shot.png" ] || { echo "check-deb: the installed game drew nothing" >&2; exit 1; }
rm -rf "$tmp"

$sudo apt-get remove -y -qq tavrelle >/dev/null
trap - EXIT
left=""
for f in $files; do [ -f "$f" ] && left="$left $f"; done
if [ -n "$left" ]; then echo "check-deb: left behind after removal:$left" >&2; exit 1; fi
echo "check-deb: installed, started, validated and removed cleanly"
