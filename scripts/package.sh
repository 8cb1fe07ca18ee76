#!/usr/bin/env bash
# Builds the Debian package: package.sh [DIR] (default build-package). A Release
# build of the programs alone in DIR, then CPack's DEB generator; prints the
# path of the .deb. The folder is kept, so that the next run only rebuilds what
# changed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$top/build-package}
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DZUB_BUILD_TESTS=OFF -DZUB_BUILD_BENCH=OFF -DZUB_SANITIZE=OFF -DZUB_TSAN=OFF >/dev/null
cmake --build "$dir" -j "${ZUB_JOBS:-$(nproc)}" >/dev/null
dir=$(cd "$dir" && pwd)
rm -f "$dir"/zubgenetico_*.deb
if ! (cd "$dir" && cpack -G DEB -B "$dir" >"$dir/cpack.log" 2>&1); then
  cat "$dir/cpack.log" >&2
  exit 1
fi
# Only the package: CPack leaves its staging folder beside it.
rm -rf "$dir/_CPack_Packages"
debs=("$dir"/zubgenetico_*.deb)
[[ -f ${debs[0]} ]] || { echo "CPack no ha dejado ningún paquete en $dir" >&2; exit 1; }
echo "${debs[0]}"
