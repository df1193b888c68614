#!/usr/bin/env bash
# Start-up time of the game: from process start to the first frame presented in a window, as the game
# itself logs it ("first frame presented after N ms"). Runs the release build several times under a
# private X server and prints the median.
#   scripts/measure_startup.sh [RUNS] [-- extra tavrelle options]
# TAVRELLE_BIN overrides the binary (default build/release/tavrelle).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bin=${TAVRELLE_BIN:-$root/build/release/tavrelle}
runs=5
if [[ $# -gt 0 && $1 != "--" ]]; then runs=$1; shift; fi
[[ $# -gt 0 && $1 == "--" ]] && shift
extra=("$@")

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

start_private_xvfb 91 160

times=()
for i in $(seq "$runs"); do
    # A fresh data directory each time: no settings left from an earlier run.
    mkdir -p "$work/data$i"
    DISPLAY=":$display" XDG_DATA_HOME="$work/data$i" "$bin" --quit-after 0.5 --log "$work/log$i" "${extra[@]}" \
        >/dev/null 2>"$work/err$i" || { echo "run $i failed:" >&2; cat "$work/err$i" >&2; exit 1; }
    ms=$(sed -n 's/.*first frame presented after \([0-9]*\) ms.*/\1/p' "$work/log$i" | head -1)
    [[ -n $ms ]] || { echo "run $i logged no first frame" >&2; cat "$work/log$i" >&2; exit 1; }
    times+=("$ms")
done

median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}')
renderer=$(sed -n 's/.*renderer: \(.*\)/\1/p' "$work/log1" | head -1)
echo "runs (ms): ${times[*]}"
echo "renderer: ${renderer:-unknown}"
echo "start-up, process start to first frame presented, median of $runs: $median ms"
