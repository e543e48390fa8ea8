#!/usr/bin/env bash
# Draws every screen of the game over a live board, in English and Japanese and in a wider window, and keeps
# the pictures in docs/screens. Needs a built tree (build/ by default, or the folder given).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
mkdir -p docs/screens
SHELFPACK_SCREENS_DIR="$PWD/docs/screens" SDL_VIDEODRIVER=offscreen \
  "$build/tests/render_tests" --gtest_filter='Looks/ScreensRenderTest.*:Languages/AdScreensRenderTest.*'
