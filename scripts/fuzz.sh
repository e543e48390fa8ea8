#!/usr/bin/env bash
# Fuzzes every reader of outside bytes with libFuzzer (clang), each for a given time, one after another.
#   scripts/fuzz.sh [SECONDS] [TARGET...]       (make fuzz FUZZ_TIME=300 FUZZ_TARGETS="LevelFile Prefab")
# Builds the targets in build-fuzz (clang, AddressSanitizer and UndefinedBehaviorSanitizer), seeds each corpus in
# build-fuzz/corpus/<target> from the game's content (the seed list comes from fuzz/CMakeLists.txt) and keeps it
# between runs, and writes what a target finds to build-fuzz/findings/<target>/. Copy a finding into
# fuzz/regressions/<target>/ once it is fixed: the suite replays those files on every run.
set -euo pipefail

cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-60}"
shift || true
BUILD="${FUZZ_BUILD:-build-fuzz}"
JOBS="${JOBS:-4}"

# FUZZ_NO_BUILD=1 runs what is built already (several runs side by side on different targets).
if [[ "${FUZZ_NO_BUILD:-0}" != 1 ]]; then
  CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSHELFPACK_FUZZ=ON \
    -DSHELFPACK_TESTS=OFF -DSHELFPACK_BENCH=OFF >/dev/null
fi
mapfile -t lines < <(grep -v '^#' "$BUILD/fuzz-targets.txt")
wanted=("$@")

targets=()
for line in "${lines[@]}"; do
  name="${line%%|*}"
  if [[ ${#wanted[@]} -eq 0 ]] || [[ " ${wanted[*]} " == *" $name "* ]]; then targets+=("fuzz_$name"); fi
done
[[ "${FUZZ_NO_BUILD:-0}" == 1 ]] || cmake --build "$BUILD" -j "$JOBS" --target "${targets[@]}"

summary=()
for line in "${lines[@]}"; do
  IFS='|' read -r name endings seeds <<<"$line"
  [[ " ${targets[*]} " == *" fuzz_$name "* ]] || continue
  corpus="$BUILD/corpus/$name"
  findings="$BUILD/findings/$name"
  mkdir -p "$corpus" "$findings"
  # Seeds: the files named, and the files with the target's endings inside the folders named.
  IFS='|' read -r -a seedPaths <<<"$seeds"
  for seed in "${seedPaths[@]}"; do
    if [[ -f "$seed" ]]; then
      cp -n "$seed" "$corpus/" 2>/dev/null || true
    elif [[ -d "$seed" ]]; then
      IFS=',' read -r -a ends <<<"$endings"
      for end in "${ends[@]}"; do
        find "$seed" -type f -name "*$end" -exec cp -n {} "$corpus/" \; 2>/dev/null || true
      done
    fi
  done
  log="$BUILD/findings/$name.log"
  echo "== fuzz_$name for ${SECONDS_EACH}s (corpus $corpus)"
  set +e
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "$BUILD/fuzz/fuzz_$name" "$corpus" -dict=fuzz/fuzz.dict -max_total_time="$SECONDS_EACH" -timeout=10 \
    -rss_limit_mb=2048 -malloc_limit_mb=1024 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$findings/" >"$log" 2>&1
  code=$?
  set -e
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  found=$(find "$findings" -type f | wc -l)
  summary+=("fuzz_$name: ${runs:-?} executions, exit $code, $found finding(s) in $findings")
  echo "${summary[-1]}"
done

echo
echo "== summary"
printf '%s\n' "${summary[@]}"
