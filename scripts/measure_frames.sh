#!/usr/bin/env bash
# Frame times of the heaviest scenes in a real window with the software renderer, under a private X
# server, at 1080x1920 and 540x960: a whole four-player Ludo match against the computer and then its
# game-over celebration held until the confetti has fallen; then a whole solitaire game (deal, drags,
# taps, the automatic finishing) played by the easy UI player. Prints the game's own --frame-stats lines
# (frames, and p50/p99/max of update, draw, present and the whole frame's work, per scene and stretch).
#   scripts/measure_frames.sh [SIZE...]      (default: 1080x1920 540x960)
# TAVRELLE_BIN overrides the binary (default build/release/tavrelle); TIME_SCALE the speed of the Ludo
# match (default 8: a whole match in about three minutes; every drawn frame still shows one 60th of a
# second's drawing work at most, with the animations further along); SOLITAIRE_TIME_SCALE that of the
# solitaire game (default 2; its card flights last a tenth of a second); GAMES which to run (default
# "ludo solitaire"); SEED the seed (default 1); TASKSET, for example "taskset -c 0,1", runs the game
# on fewer cores. The machine should be otherwise idle: other work shows up in the p99.
# To see which frames are slow: TAVRELLE_FRAME_TRACE=FILE makes the game write one line per drawn frame
# (game time, scene, update/draw/present ms, drawing calls, calls run, damaged pixels, blur made, and
# the ms of work the frame before put off until it was shown: done while no frame is due); each
# run rewrites the file, so pick one game and one size.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bin=${TAVRELLE_BIN:-$root/build/release/tavrelle}
scale=${TIME_SCALE:-8}
solitaire_scale=${SOLITAIRE_TIME_SCALE:-2}
read -r -a games <<<"${GAMES:-ludo solitaire}"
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

run() {  # size game player time-scale
    local size=$1 game=$2 player=$3 speed=$4 tag="$2-$1"
    mkdir -p "$work/data-$tag"
    # shellcheck disable=SC2086
    DISPLAY=":$display" XDG_DATA_HOME="$work/data-$tag" ${TASKSET:-} "$bin" --renderer software --size "$size" \
        --seed "$seed" --time-scale "$speed" --autoplay "$player" --frame-stats \
        --settings "$work/settings-$tag.json" --log "$work/log-$tag" >"$work/out-$tag" 2>"$work/err-$tag" ||
        { echo "$game at $size failed:" >&2; tail -20 "$work/err-$tag" >&2; exit 1; }
    renderer=$(sed -n 's/.*renderer: \(.*\)/\1/p' "$work/log-$tag" | head -1)
    echo "== $game, $size, renderer ${renderer:-unknown}, time scale $speed, seed $seed"
    grep '^frame stats:' "$work/out-$tag" | sed 's/^frame stats: /  /'
}

for size in "${sizes[@]}"; do
    for game in "${games[@]}"; do
        case $game in
        ludo) run "$size" ludo ludo-vs-4-celebration "$scale" ;;
        solitaire) run "$size" solitaire solitaire-easy "$solitaire_scale" ;;
        *) echo "unknown game '$game' (ludo or solitaire)" >&2; exit 2 ;;
        esac
    done
done
