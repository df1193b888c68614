#!/usr/bin/env bash
# Resident memory of the game in a real window (software renderer, private X server):
#   welcome  - 3 s after the welcome screen's first frame, at 540x960 and 1080x1920
#   match    - the peak, the peak after the first 5 s (past start-up) and the end of a whole four-player
#              match at 540x960 and 1080x1920
#   marathon - twenty matches in a row in one window at 540x960, the resident memory after each
#   solitaire - the same for a whole solitaire game (from the welcome screen) at 540x960
# Each figure as "rss N MiB (anonymous A, files F)" from /proc/PID/smaps_rollup; files are the mapped
# libraries and the window's shared surface.
#   scripts/measure_memory.sh [welcome] [match] [marathon] [solitaire]     (default: all four)
# TAVRELLE_BIN overrides the binary (default build/release/tavrelle); TIME_SCALE the speed of the
# matches (default 8; the marathon runs at 25 times that); SIZES the screen sizes of the welcome and match
# parts (default "540x960 1080x1920"). Under each run that ends by itself, where the game's texture
# memory stood at its peak (from its log).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bin=${TAVRELLE_BIN:-$root/build/release/tavrelle}
scale=${TIME_SCALE:-8}
read -r -a sizes <<<"${SIZES:-540x960 1080x1920}"
parts=("$@")
[[ ${#parts[@]} -gt 0 ]] || parts=(welcome match marathon solitaire)

# shellcheck source=private_xvfb.sh
source "$root/scripts/private_xvfb.sh"
start_measuring
start_private_xvfb 161 230 1280x2048x24

# Resident, anonymous and file-backed kB of a process.
memory_kb() {
    awk '/^Rss:/ {r=$2} /^Anonymous:/ {a=$2} END {print r, a, r-a}' "/proc/$1/smaps_rollup" 2>/dev/null
}
show() {  # label rss anon files (kB)
    awk -v l="$1" -v r="$2" -v a="$3" -v f="$4" \
        'BEGIN {printf "  %-34s rss %6.1f MiB (anonymous %5.1f, files %5.1f)\n", l, r/1024, a/1024, f/1024}'
}
# Starts the game in the window; sets gpid. Extra arguments go to the game.
start_game() {
    local tag=$1
    shift
    mkdir -p "$work/data-$tag"
    DISPLAY=":$display" XDG_DATA_HOME="$work/data-$tag" "$bin" --renderer software \
        --settings "$work/settings-$tag.json" --log "$work/log-$tag" "$@" >"$work/out-$tag" 2>&1 &
    gpid=$!
}
# Samples the running game until it ends; prints its peak and last figures. $1 names the run in an error,
# $2 is its tag, $3 the label of its figures.
peak_until_done() {
    local peak=0 pa=0 pf=0 late=0 la=0 lf=0 samples=0 last=(0 0 0) r a f
    while kill -0 "$gpid" 2>/dev/null; do
        if read -r r a f < <(memory_kb "$gpid") && [[ -n ${r:-} ]]; then
            last=("$r" "$a" "$f")
            if ((r > peak)); then peak=$r pa=$a pf=$f; fi
            # The first seconds hold the start-up and the change of screens; past them, the run itself.
            if ((samples >= 20 && r > late)); then late=$r la=$a lf=$f; fi
            samples=$((samples + 1))
        fi
        sleep 0.25
    done
    wait "$gpid" || { echo "$1 failed" >&2; tail -5 "$work/log-$2" >&2; exit 1; }
    gpid=""
    show "$3, peak" "$peak" "$pa" "$pf"
    ((late > 0)) && show "$3, peak after the first 5 s" "$late" "$la" "$lf"
    show "$3, last sample" "${last[@]}"
    textures "$2"
}
# The game's own account of its texture memory at the peak, from the log of run $1.
textures() {
    grep -h 'textures at the peak' "$work/log-$1" 2>/dev/null | sed 's/^\[info\] /    /' | fold -s -w 110 |
        sed '2,$s/^/      /' || true
}
stop_game() {
    kill "$gpid" 2>/dev/null || true
    wait "$gpid" 2>/dev/null || true
    gpid=""
}

for part in "${parts[@]}"; do
    case $part in
    welcome)
        echo "== welcome screen, 3 s after its first frame"
        for size in "${sizes[@]}"; do
            start_game "welcome-$size" --size "$size" --seed 1
            for _ in $(seq 200); do
                grep -q "first frame presented" "$work/log-welcome-$size" 2>/dev/null && break
                sleep 0.05
            done
            sleep 3
            read -r r a f < <(memory_kb "$gpid")
            show "$size" "$r" "$a" "$f"
            stop_game
            textures "welcome-$size"
        done
        ;;
    match)
        echo "== a whole four-player match (time scale $scale)"
        for size in "${sizes[@]}"; do
            start_game "match-$size" --size "$size" --seed 1 --time-scale "$scale" --autoplay ludo-vs-4
            peak_until_done "the match at $size" "match-$size" "$size"
        done
        ;;
    solitaire)
        echo "== a whole solitaire game from the welcome screen (time scale $scale)"
        start_game solitaire --size 540x960 --seed 1 --time-scale "$scale" --autoplay solitaire-easy
        peak_until_done "the solitaire game" solitaire 540x960
        ;;
    marathon)
        echo "== twenty matches in one window, 540x960 (time scale $((scale * 25)))"
        start_game marathon --size 540x960 --seed 1 --time-scale $((scale * 25)) --autoplay ludo-marathon
        wait "$gpid" || { echo "the marathon failed" >&2; tail -5 "$work/log-marathon" >&2; exit 1; }
        gpid=""
        grep 'marathon:' "$work/log-marathon" | sed 's/^\[info\] /  /'
        ;;
    *)
        echo "unknown part '$part' (welcome, match, marathon or solitaire)" >&2
        exit 2
        ;;
    esac
done
