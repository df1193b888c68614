#!/usr/bin/env bash
# Regenerates the README's picture: a four-player match against the computer, forty seconds in.
#   scripts/readme_screenshot.sh [BUILD_DIR]     (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
settings=$(mktemp)
trap 'rm -f "$settings"' EXIT
rm -f "$settings" docs/screenshot.png
"$build/tavrelle" --headless --seed 3 --size 540x960 --settings "$settings" --autoplay ludo-vs-4 \
  --screenshot docs/screenshot.png@40 --quit-after 40.5 >/dev/null 2>&1 || true
[ -s docs/screenshot.png ] && echo "docs/screenshot.png written"
