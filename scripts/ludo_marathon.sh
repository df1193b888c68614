#!/bin/sh
# Twenty Ludo matches in a row in one process (each ends with home and a reload of the scene) and the
# resident memory after each; the figures should stay flat.
#   scripts/ludo_marathon.sh [build dir] [seed]
set -e
build=${1:-build/release}
seed=${2:-1}
log=$(mktemp)
settings=$(mktemp -u)
trap 'rm -f "$log" "$settings"' EXIT
"$build/tavrelle" --headless --time-scale 0 --seed "$seed" --autoplay ludo-marathon --settings "$settings" --log "$log"
grep 'marathon:' "$log" | sed 's/^\[info\] //'
