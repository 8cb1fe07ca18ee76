#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite three times: a
# normal build, an unoptimised Debug build (the vector paths, compared with the
# portable ones, must agree there too) and one with AddressSanitizer and
# UndefinedBehaviorSanitizer; then the tests that run the project's threads
# (label `threads`) under ThreadSanitizer, the Debian package's check
# (scripts/check-package.sh, in its own Release folder build-package) and the
# picture loader's fuzz target for a bounded time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$top/tests/lsan.supp:print_suppressions=0
export TSAN_OPTIONS=suppressions=$top/tests/tsan.supp:print_suppressions=0

# Each pass says when it starts, counted from the start of the script.
pass() { echo "== $1 (a los $SECONDS s) =="; }

pass "Compilación normal"
scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$jobs"

pass "Compilación Debug"
scripts/build.sh build-debug -DCMAKE_BUILD_TYPE=Debug -DZUB_BUILD_BENCH=OFF
ctest --test-dir build-debug --output-on-failure -j "$jobs"

pass "Compilación con AddressSanitizer y UndefinedBehaviorSanitizer"
scripts/build.sh build-asan -DZUB_SANITIZE=ON -DZUB_BUILD_BENCH=OFF
ctest --test-dir build-asan --output-on-failure -j "$jobs"

# Only what the `threads` label runs is built. Address-space randomisation is
# off for the tests where the system lets us turn it off: on kernels with more
# random bits than the sanitizer's runtime expects it stops at once with
# "unexpected memory mapping".
pass "Compilación con ThreadSanitizer (restauración, hilos, línea de órdenes, cancelación)"
cmake -S "$top" -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUB_TSAN=ON \
  -DZUB_BUILD_BENCH=OFF >/dev/null
ninja -C build-tsan zub_thread_tests
fixed_addresses=()
if setarch "$(uname -m)" -R true 2>/dev/null; then fixed_addresses=(setarch "$(uname -m)" -R); fi
"${fixed_addresses[@]}" ctest --test-dir build-tsan -L threads --output-on-failure -j "$jobs"

pass "Paquete de Debian"
scripts/check-package.sh build-package

if [[ -x scripts/fuzz.sh ]]; then
  pass "Fuzzing del cargador de imágenes"
  scripts/fuzz.sh build-fuzz build-fuzz/corpus "${ZUB_FUZZ_SECONDS:-60}" build/tests/platform/zub_platform_tests
fi

pass "Repetición final de las pruebas"
ctest --test-dir build -j "$jobs"
pass "Fin"
