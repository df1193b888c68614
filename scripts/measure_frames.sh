#!/usr/bin/env bash
# Frame times of the heaviest scenes in a real window with the software renderer, under a private X
# server: a whole four-player Ludo match against the computer and then its game-over celebration held
# until the confetti has fallen, at 1080x1920 and 540x960. Prints the game's own --frame-stats lines
# (frames, and p50/p99/max of update, draw, present and the whole frame's work, per scene and stretch).
#   scripts/measure_frames.sh [SIZE...]      (default: 1080x1920 540x960)
# TAVRELLE_BIN overrides the binary (default build/release/tavrelle); TIME_SCALE the game speed (default
# 8: a whole match in about three minutes; every drawn frame still shows one 60th of a second's drawing
# work at most, with the animations further along); SEED the seed (default 1); TASKSET, for example
# "taskset -c 0,1", runs the game on fewer cores.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bin=${TAVRELLE_BIN:-$root/build/release/tavrelle}
scale=${TIME_SCALE:-8}
seed=${SEED:-1}
sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(1080x1920 540x960)

if [[ ! -x $bin ]]; then
    echo "no binary at $bin; build it first: cmake --preset release && cmake --build --preset release" >&2
    exit 2
fi

# shellcheck source=private_xvfb.sh
source "$root/scripts/private_xvfb.sh"
work=$(mktemp -d)
xpid=""
cleanup() {
    [[ -n $xpid ]] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Large enough for a 1080x1920 window at its full size.
start_private_xvfb 161 230 1280x2048x24

for size in "${sizes[@]}"; do
    mkdir -p "$work/data-$size"
    # shellcheck disable=SC2086
    DISPLAY=":$display" XDG_DATA_HOME="$work/data-$size" ${TASKSET:-} "$bin" --renderer software --size "$size" \
        --seed "$seed" --time-scale "$scale" --autoplay ludo-vs-4-celebration --frame-stats \
        --settings "$work/settings-$size.json" --log "$work/log-$size" >"$work/out-$size" 2>"$work/err-$size" ||
        { echo "run at $size failed:" >&2; tail -20 "$work/err-$size" >&2; exit 1; }
    renderer=$(sed -n 's/.*renderer: \(.*\)/\1/p' "$work/log-$size" | head -1)
    echo "== $size, renderer ${renderer:-unknown}, time scale $scale, seed $seed"
    grep '^frame stats:' "$work/out-$size" | sed 's/^frame stats: /  /'
done
