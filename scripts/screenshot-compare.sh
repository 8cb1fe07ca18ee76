#!/usr/bin/env bash
# Screenshots of the compare view after a complete run, under a virtual X
# display: screenshot-compare.sh [BUILD_DIR] [WIDTHxHEIGHT] [OUT_DIR] [PICTURE]
# (defaults build-shell, 1600x1000, BUILD_DIR/screenshot-comparar, the
# sample picture). One PNG per view the driver shows
# (tests/shell/compare_screenshot_driver.cpp). A photograph as PICTURE shows
# the magnitude map's fitted scale on errors of a few levels.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/screenshot-common.sh"

if [[ "${1:-}" == --dentro ]]; then
  grab_views_inside "${@:2}"
  exit 0
fi

size=${2:-1600x1000}
prepare_outside "${1:-}" zub_compare_screenshot
use_out "${3:-$build/screenshot-comparar}"
rm -f "$out"/*.listo "$out"/*.hecho "$out"/comparar-*.png
picture_or_sample "${4:-}"
under_xvfb "$size" "$top/scripts/screenshot-compare.sh" "$driver" "$picture" "$out"
rm -f "$out"/*.listo "$out"/*.hecho
list_shots
