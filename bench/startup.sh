#!/usr/bin/env bash
# How long the game takes from launch to its first frame, headless, and how big its binary is.
# Usage: bench/startup.sh [BINARY] [RUNS]   (defaults: build-release/apps/shelfpack, 30 runs)
# Each run is a whole process: `--headless --frames 1` with a fresh data folder, so loading the content, building
# the first scene, one frame and the exit are all counted. Prints the median and the fastest run in milliseconds,
# the largest resident set, and the binary's size as built and stripped.
set -euo pipefail

binary="${1:-build-release/apps/shelfpack}"
runs="${2:-30}"
if [[ ! -x "$binary" ]]; then
  echo "startup: no game binary at $binary (build a release first: make bench)" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$binary" --headless --frames 1 --data-dir "$work/warm" >/dev/null 2>&1  # page the binary and content in once

times=()
rss=0
for ((i = 0; i < runs; ++i)); do
  start=$(date +%s%N)
  /usr/bin/time -f %M -o "$work/rss" "$binary" --headless --frames 1 --data-dir "$work/run$i" >/dev/null 2>&1
  end=$(date +%s%N)
  times+=($(((end - start) / 1000)))
  kb=$(tail -n 1 "$work/rss")
  ((kb > rss)) && rss=$kb
done

sorted=($(printf '%s\n' "${times[@]}" | sort -n))
median=${sorted[$((runs / 2))]}
fastest=${sorted[0]}
size=$(stat -c %s "$binary")
strip -o "$work/stripped" "$binary"
stripped=$(stat -c %s "$work/stripped")

printf 'startup to first frame (headless, %d runs): median %d.%03d ms, fastest %d.%03d ms\n' \
  "$runs" $((median / 1000)) $((median % 1000)) $((fastest / 1000)) $((fastest % 1000))
printf 'largest resident set: %d KiB\n' "$rss"
printf 'binary: %d bytes, %d bytes stripped\n' "$size" "$stripped"
