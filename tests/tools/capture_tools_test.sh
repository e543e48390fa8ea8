#!/usr/bin/env bash
# The capture commands of shelfpack-tools, each run on the shipped content: what each one writes or prints.
set -euo pipefail
tools="$1"
assets="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "capture tools: $*" >&2; exit 1; }

out=$("$tools" widths --assets "$assets" Soda Bread)
[[ "$out" == $'Soda 0.2\nBread 0.6' ]] || fail "widths printed: $out"
out=$("$tools" widths --max 0.3 --assets "$assets" Soda Bread)
[[ "$out" == "Soda 0.2" ]] || fail "widths --max 0.3 printed: $out"

"$tools" gallery --out "$work/gallery.png" --cell 32 --columns 2 --assets "$assets" Apple Milk Soda | grep -q "gallery.png 64x64" ||
  fail "gallery did not write a 64x64 picture"
[[ -s "$work/gallery.png" ]] || fail "no gallery.png"

"$tools" goals --out "$work/goals.png" --cell 32 --assets "$assets" $'1:2:3\t9' | grep -q "goals.png 96x64" ||
  fail "goals did not write a 96x64 picture"
"$tools" goals --out "$work/wide.png" --slots 5 --cell 32 --assets "$assets" $'1:2:3:4:5\t9' |
  grep -q "wide.png 160x64" || fail "goals --slots 5 did not write a 160x64 picture"
if "$tools" goals --out "$work/bad.png" --assets "$assets" "1::2" 2>/dev/null; then fail "goals took an empty id"; fi
# Five goals do not fit a row of three: refused with the reason, no picture cut short.
if "$tools" goals --out "$work/long.png" --assets "$assets" "1:2:3:4:5" 2>"$work/long.err"; then
  fail "goals cut a list of five into a row of three"
fi
grep -q "3 pictures; this goal list has 5 goals" "$work/long.err" || fail "goals did not say why: $(cat "$work/long.err")"
[[ ! -e "$work/long.png" ]] || fail "goals wrote a picture of a list that does not fit"

# Level captures land beside the asset folder: a private one, linked to the shipped content.
mkdir -p "$work/project"
ln -s "$(cd "$assets" && pwd)" "$work/project/Assets"
SDL_VIDEODRIVER=offscreen "$tools" level-captures --levels 40-41 --assets "$work/project/Assets" >"$work/captures.log"
for level in 40 41; do
  [[ -s "$work/project/Capture/Level/$level.jpg" ]] || fail "no capture of level $level"
  grep -q "Capture .*Capture/Level/$level.jpg" "$work/captures.log" || fail "level $level not reported"
done
# The first level, whose play starts with the teaching layout and its finger: captured as its file seeds it.
SDL_VIDEODRIVER=offscreen "$tools" level-captures --levels 1 --assets "$work/project/Assets" >"$work/first.log"
[[ -s "$work/project/Capture/Level/1.jpg" ]] || fail "no capture of level 1"
grep -q "Capture .*Capture/Level/1.jpg" "$work/first.log" || fail "level 1 not reported"
echo "capture tools: all commands wrote what they should"
