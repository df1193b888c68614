#!/usr/bin/env bash
# Plays headless Ludo matches for seeds 1..N (default 20) with the built-in players and reports failures.
# Usage: scripts/ludo_autoplay_seeds.sh [binary] [count] [autoplay names...]
set -u
bin=${1:-./build/release/tavrelle}
count=${2:-20}
shift $(( $# > 2 ? 2 : $# ))
names=("$@")
[ ${#names[@]} -eq 0 ] && names=(ludo-rules-vs-4 ludo-rules-vs-2 ludo-vs-4 ludo-vs-2)
failures=0
for name in "${names[@]}"; do
  for seed in $(seq 1 "$count"); do
    log=$(mktemp)
    if ! timeout 600 "$bin" --headless --autoplay "$name" --seed "$seed" --time-scale 0 --settings "$log.settings" --log "$log" >/dev/null 2>&1; then
      echo "FAIL $name seed $seed: $(grep -m1 'autoplay failed' "$log" || echo "exit status non-zero")"
      failures=$((failures + 1))
    fi
    rm -f "$log" "$log.settings"*
  done
  echo "$name: seeds 1..$count done"
done
echo "$failures failure(s)"
[ "$failures" -eq 0 ]
