#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# Run as root or as a user with sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 libgl-dev
  # Qt's own dialogs, buttons and menus in Spanish (qtbase_es.qm).
  qt6-translations-l10n
  # The results window's plot; the Charts CMake package is found only with the
  # OpenGL widgets' development files, which Debian does not pull in.
  qt6-charts-dev libqt6opengl6-dev
  nlohmann-json3-dev
  # The standard resizes measured beside the restoration (resize/).
  libopencv-imgproc-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth fonts-dejavu-core
  # Faces with the metrics of the window's designed fonts, so captions fit as drawn.
  fonts-liberation fonts-comic-neue
  # The Debian package and its checks (scripts/check-package.sh): file for
  # CPack's dependency search, lintian, desktop-file-validate, appstreamcli.
  file lintian desktop-file-utils appstream
)
# xdotool: real X input for the screenshots of a stopped run.
if [[ "${ZUB_WITH_SCREENSHOT_TOOLS:-0}" == 1 ]]; then packages+=(imagemagick x11-utils xdotool); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

as_root=()
if [[ $(id -u) -ne 0 ]]; then as_root=(sudo); fi
echo "Instalando: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
