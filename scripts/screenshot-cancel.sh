#!/usr/bin/env bash
# Screenshots of the real window while a long restoration is stopped with real
# X input, under a virtual display: screenshot-cancel.sh [BUILD_DIR] [OUT_DIR]
# (defaults build-shell and BUILD_DIR/screenshot-cancel), on a screen of
# ZUB_SCREEN pixels (default 1600x1000). The first run is
# stopped with a click on Cancelar, the second with Esc:
#   cancelar-1-durante.png   the run going, Cancelar beside the bar;
#   cancelar-2-mensaje.png   the message after the click;
#   cancelar-3-despues.png   the window once the message is closed;
#   cancelar-4-esc.png       the message after Esc in the second run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/screenshot-common.sh"

if [[ "${1:-}" == --dentro ]]; then
  start_driver "${@:2}"
  # The message box carries the window's own title: the second window so named.
  wait_for_box() {
    for _ in $(seq 300); do
      [[ $(xdotool search --onlyvisible --name "Zubgen" 2>/dev/null | wc -l) -ge 2 ]] && return 0
      sleep 0.1
    done
    return 1
  }
  for view in 1 2; do
    wait_for "$out/$view.listo" 1200 || { echo "La restauración $view no llegó a verse." >&2; exit 1; }
    read -r x y < "$out/$view.listo"
    if [[ $view == 1 ]]; then
      import -window root "$out/cancelar-1-durante.png"
      xdotool mousemove "$x" "$y" click 1
    else
      xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "Zubgen" | head -1)"
      xdotool key Escape
    fi
    wait_for_box || { echo "No apareció el mensaje de la vista $view." >&2; exit 1; }
    sleep 0.5
    if [[ $view == 1 ]]; then import -window root "$out/cancelar-2-mensaje.png"
    else import -window root "$out/cancelar-4-esc.png"; fi
    xdotool key Return
    wait_for "$out/$view.hecho" 1200 || { echo "La vista $view no terminó." >&2; exit 1; }
    sleep 0.3
    [[ $view == 1 ]] && import -window root "$out/cancelar-3-despues.png"
    touch "$out/$view.visto"
  done
  wait "$pid"
  exit $?
fi

prepare_outside "${1:-}" zub_shell_cancel_screenshot
use_out "${2:-$build/screenshot-cancel}"
rm -f "$out"/*.listo "$out"/*.hecho "$out"/*.visto "$out"/cancelar-*.png
rm -rf "$out/programa" "$out/cache"
make_sample
# Large enough that a long search takes seconds, however many cores run it.
convert "$out/muestra.bmp" -resize '1600x1200!' "BMP3:$out/grande.bmp"
under_xvfb "${ZUB_SCREEN:-1600x1000}" "$top/scripts/screenshot-cancel.sh" "$driver" "$out/grande.bmp" "$out"
list_shots
