#!/usr/bin/env bash
# CPU used by the game while it shows a static screen: starts it in a window under a private X server,
# waits until it is idle on its first screen, then reads the process's CPU time from /proc over a
# window of seconds and prints it as % of one core, with the resident memory at the end.
#   scripts/measure_idle_cpu.sh [SECONDS] [-- extra tavrelle options, e.g. --gallery]
# TAVRELLE_BIN overrides the binary (default build/release/tavrelle).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bin=${TAVRELLE_BIN:-$root/build/release/tavrelle}
seconds=10
settle=${SETTLE_SECONDS:-3}
if [[ $# -gt 0 && $1 != "--" ]]; then seconds=$1; shift; fi
[[ $# -gt 0 && $1 == "--" ]] && shift
extra=("$@")

# shellcheck source=private_xvfb.sh
source "$root/scripts/private_xvfb.sh"
start_measuring

start_private_xvfb 161 230

mkdir -p "$work/data"
DISPLAY=":$display" XDG_DATA_HOME="$work/data" "$bin" --log "$work/log" "${extra[@]}" >/dev/null 2>"$work/err" &
gpid=$!
for _ in $(seq 200); do
    grep -q "first frame presented" "$work/log" 2>/dev/null && break
    kill -0 "$gpid" 2>/dev/null || { echo "the game exited:" >&2; cat "$work/err" >&2; exit 1; }
    sleep 0.05
done
grep -q "first frame presented" "$work/log" || { echo "no frame presented in 10 s" >&2; exit 1; }
# Let opening animations and background drawing finish.
sleep "$settle"

ticks=$(getconf CLK_TCK)
# utime + stime of the whole process (fields 14 and 15, counted after the command name).
cpu_ticks() { sed 's/^.*) //' "/proc/$gpid/stat" | awk '{print $12 + $13}'; }
# Nanoseconds on a CPU, summed over every thread: finer than the clock ticks above.
cpu_ns() { cat /proc/"$gpid"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s}'; }

t0=$(cpu_ticks); n0=$(cpu_ns); w0=$(date +%s.%N)
sleep "$seconds"
t1=$(cpu_ticks); n1=$(cpu_ns); w1=$(date +%s.%N)
kill -0 "$gpid" 2>/dev/null || { echo "the game exited during the measurement" >&2; exit 1; }
rss=$(awk '/^VmRSS/ {print $2, $3}' "/proc/$gpid/status")
threads=$(ls "/proc/$gpid/task" | wc -l)

awk -v t0="$t0" -v t1="$t1" -v n0="$n0" -v n1="$n1" -v w0="$w0" -v w1="$w1" -v hz="$ticks" 'BEGIN {
    wall = w1 - w0
    printf "idle CPU over %.1f s: %.3f%% of one core (utime+stime, %d ticks); %.3f%% by scheduler time\n",
        wall, 100 * (t1 - t0) / hz / wall, t1 - t0, 100 * (n1 - n0) / 1e9 / wall
}'
echo "resident memory (VmRSS): $rss; threads: $threads"
echo "renderer: $(sed -n 's/.*renderer: \(.*\)/\1/p' "$work/log" | head -1)"
