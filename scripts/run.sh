#!/usr/bin/env bash
# Installs what is missing, builds the program and runs it: the window when
# there is a display; otherwise the command-line tool on a sample picture.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
scripts/install-deps.sh
scripts/build.sh build-app -DZUB_BUILD_TESTS=OFF -DZUB_BUILD_BENCH=OFF

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -x build-app/shell/zubgenetico ]]; then
  exec build-app/shell/zubgenetico "$@"
fi

echo "No hay pantalla disponible: se ejecuta la herramienta de línea de órdenes."
mkdir -p muestra
build-app/sample/zubgenetico-muestra muestra/muestra.bmp
build-app/cli/zubgenetico-cli --salida muestra/etapas --semilla 1 muestra/muestra.bmp
echo "Las imágenes de cada etapa están en $top/muestra/etapas:"
ls -1 muestra/etapas
