#!/usr/bin/env bash
# Screenshots of the real window after a complete run, under a virtual X
# display: screenshot.sh [BUILD_DIR] [WIDTHxHEIGHT] (default build-shell on a
# 1280x1024 screen). The pictures land in BUILD_DIR/screenshot: ventana.png
# after the run, ventana-ayuda-acerca.png with the help text and the About box
# shown, ventana-resultados.png with the results window of the run and
# resultados-vacia.png with one before any run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/screenshot-common.sh"

if [[ "${1:-}" == --dentro ]]; then
  # Inside the virtual display: run the driver and grab the screen whenever it
  # says a view is ready.
  start_driver "${@:2}"
  for view in 1 2 3 4; do
    wait_for "$out/$view.listo" || { echo "La ventana no llegó a la vista $view." >&2; exit 1; }
    sleep 0.3
    name=ventana.png
    [[ $view == 2 ]] && name=ventana-ayuda-acerca.png
    [[ $view == 3 ]] && name=ventana-resultados.png
    [[ $view == 4 ]] && name=resultados-vacia.png
    import -window root "$out/$name"
    touch "$out/$view.hecho"
  done
  wait "$pid"
  exit 0
fi

prepare_outside "${1:-}" zub_shell_screenshot
rm -rf "$build/screenshot"
use_out "$build/screenshot"
make_sample
under_xvfb "${2:-1280x1024}" "$top/scripts/screenshot.sh" "$driver" "$out/muestra.bmp" "$out"
list_shots
