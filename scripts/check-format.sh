#!/usr/bin/env bash
# Checks (or, with --fix, applies) the house clang-format style on every C++ file of the tree.
# Usage: check-format.sh [--fix]   (run from anywhere; exit 1 and the differences when a file is off)
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

# The tracked files when this is a git checkout, else every C++ file under the code folders.
files=()
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  while IFS= read -r -d '' f; do [[ -f "$f" ]] && files+=("$f"); done \
    < <(git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc')
else
  while IFS= read -r -d '' f; do files+=("$f"); done \
    < <(find src apps tests bench \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' \) -print0)
fi
if [[ ${#files[@]} -eq 0 ]]; then
  echo "check-format: no C++ files found" >&2
  exit 1
fi

if [[ "${1:-}" == "--fix" ]]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 clang-format -i --style=file
  echo "check-format: formatted ${#files[@]} files"
else
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 clang-format --dry-run -Werror --style=file
fi
