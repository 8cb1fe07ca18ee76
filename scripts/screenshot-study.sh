#!/usr/bin/env bash
# A screenshot of the parameter study window after a study on a photograph,
# under a virtual X display: screenshot-study.sh PHOTO OUTDIR [BUILD_DIR]
# [WIDTHxHEIGHT] (defaults build-shell, 1600x1200). The photograph's middle
# square is scaled to 512 x 512, taken through the three steps, and its
# iterations swept from 1 to 20 over three seeds
# (tests/shell/study_screenshot_driver.cpp); the picture lands in OUTDIR as
# estudio.png, and the study's CSV as estudio.csv.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/screenshot-common.sh"

if [[ "${1:-}" == --dentro ]]; then
  driver=$2 picture=$3 out=$4
  "$driver" "$picture" "$out" > "$out/estudio.csv" &
  pid=$!
  wait_for "$out/1.listo" 18000 || { echo "El estudio no llegó a terminar." >&2; exit 1; }
  sleep 0.5
  import -window root "$out/$(cat "$out/1.listo").png"
  touch "$out/1.hecho"
  wait "$pid"
  exit 0
fi

[[ $# -ge 2 ]] || { echo "Uso: $0 FOTO CARPETA_SALIDA [CARPETA_COMPILACION] [ANCHOxALTO]" >&2; exit 2; }
photo=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
[[ -f $photo ]] || { echo "No existe la foto: $1" >&2; exit 2; }
use_out "$2"
prepare_outside "${3:-}" zub_study_screenshot
rm -f "$out"/*.listo "$out"/*.hecho "$out"/estudio*.png
under_xvfb "${4:-1600x1200}" "$top/scripts/screenshot-study.sh" "$driver" "$photo" "$out"
rm -f "$out"/*.listo "$out"/*.hecho
list_shots
