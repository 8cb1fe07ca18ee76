#!/usr/bin/env bash
# Screenshots of the page on how the algorithm works (Ayuda → Cómo funciona el
# algoritmo) beside the main window after a complete run, under a virtual X
# display: screenshot-explanation.sh [BUILD_DIR] [WIDTHxHEIGHT] [OUT_DIR]
# (defaults build-shell, 1600x1000, BUILD_DIR/screenshot-explicacion). One PNG
# per place of the page the driver shows
# (tests/shell/explanation_screenshot_driver.cpp).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/screenshot-common.sh"

if [[ "${1:-}" == --dentro ]]; then
  grab_views_inside "${@:2}"
  exit 0
fi

size=${2:-1600x1000}
prepare_outside "${1:-}" zub_explanation_screenshot
use_out "${3:-$build/screenshot-explicacion}"
rm -f "$out"/*.listo "$out"/*.hecho "$out"/explicacion-*.png
make_sample
under_xvfb "$size" "$top/scripts/screenshot-explanation.sh" "$driver" "$out/muestra.bmp" "$out"
rm -f "$out"/*.listo "$out"/*.hecho
list_shots
