#!/usr/bin/env bash
# A screenshot of the results window after a complete run on a photograph,
# under a virtual X display: screenshot-results.sh PHOTO OUTDIR [BUILD_DIR]
# [WIDTHxHEIGHT] (defaults build-shell, 1600x1200). The photograph's middle
# square is scaled to 1024 x 1024 and restored with 50 iterations
# (tests/shell/results_screenshot_driver.cpp); the pictures land in OUTDIR:
# resultados.png as the window opens, resultados-mejor.png with the best's
# fitness alone on its axis.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/screenshot-common.sh"

if [[ "${1:-}" == --dentro ]]; then
  start_driver "${@:2}"
  for view in 1 2; do
    wait_for "$out/$view.listo" 3000 || { echo "La ventana de resultados no llegó a la vista $view." >&2; exit 1; }
    sleep 0.5
    import -window root "$out/$(cat "$out/$view.listo").png"
    touch "$out/$view.hecho"
  done
  wait "$pid"
  exit 0
fi

[[ $# -ge 2 ]] || { echo "Uso: $0 FOTO CARPETA_SALIDA [CARPETA_COMPILACION] [ANCHOxALTO]" >&2; exit 2; }
photo=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
[[ -f $photo ]] || { echo "No existe la foto: $1" >&2; exit 2; }
use_out "$2"
prepare_outside "${3:-}" zub_results_screenshot
rm -f "$out"/*.listo "$out"/*.hecho "$out"/resultados*.png
under_xvfb "${4:-1600x1200}" "$top/scripts/screenshot-results.sh" "$driver" "$photo" "$out"
rm -f "$out"/*.listo "$out"/*.hecho
list_shots
