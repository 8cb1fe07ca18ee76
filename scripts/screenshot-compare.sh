#!/usr/bin/env bash
# Screenshots of the compare view after a complete run, under a virtual X
# display: screenshot-compare.sh [BUILD_DIR] [WIDTHxHEIGHT] [OUT_DIR]
# (defaults build-shell, 1600x1000, BUILD_DIR/screenshot-comparar). One PNG per
# view the driver shows (tests/shell/compare_screenshot_driver.cpp).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/screenshot-common.sh"

if [[ "${1:-}" == --dentro ]]; then
  driver=$2 picture=$3 out=$4
  "$driver" "$picture" "$out" &
  pid=$!
  view=1
  while wait_for "$out/$view.listo"; do
    sleep 0.3
    import -window root "$out/$(cat "$out/$view.listo").png"
    touch "$out/$view.hecho"
    view=$((view + 1))
  done
  wait "$pid"
  exit 0
fi

cd "$top"
build=${1:-build-shell}
size=${2:-1600x1000}
build_drivers "$build" zub_compare_screenshot zubgenetico-muestra
out=${3:-$build/screenshot-comparar}
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out"/*.listo "$out"/*.hecho "$out"/comparar-*.png
"$build/sample/zubgenetico-muestra" "$out/muestra.bmp"
under_xvfb "$size" "$top/scripts/screenshot-compare.sh" \
  "$(cd "$build" && pwd)/tests/shell/zub_compare_screenshot" "$out/muestra.bmp" "$out"
rm -f "$out"/*.listo "$out"/*.hecho
echo "Capturas en $out:"
ls -1 "$out"/*.png
