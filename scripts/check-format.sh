#!/usr/bin/env bash
# Checks that our C++ sources match .clang-format and names each file that does not; with --fix, formats
# them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
dirs=(engine art common audio ads ludo solitaire app tests bench tools)
if [ "${1:-}" = "--fix" ]; then
  find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
    xargs -0 -r -n 32 -P "$(nproc)" clang-format --style=file -i
  exit 0
fi
unformatted="$(find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
  xargs -0 -r -n 1 -P "$(nproc)" sh -c 'clang-format --style=file "$1" | cmp -s - "$1" || echo "$1"' sh)"
if [ -n "$unformatted" ]; then
  echo "check-format: these files are not formatted (run scripts/check-format.sh --fix):" >&2
  echo "$unformatted" | sort >&2
  exit 1
fi
