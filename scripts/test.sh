#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite twice: a normal
# build and one with AddressSanitizer and UndefinedBehaviorSanitizer; then the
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

echo "== Compilación normal =="
scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== Compilación con AddressSanitizer y UndefinedBehaviorSanitizer =="
scripts/build.sh build-asan -DZUB_SANITIZE=ON -DZUB_BUILD_BENCH=OFF
ctest --test-dir build-asan --output-on-failure -j "$jobs"

if [[ -x scripts/fuzz.sh ]]; then
  echo "== Fuzzing del cargador de imágenes =="
  scripts/fuzz.sh build-fuzz build-fuzz/corpus "${ZUB_FUZZ_SECONDS:-60}" build/tests/platform/zub_platform_tests
fi

echo "== Repetición final de las pruebas =="
ctest --test-dir build -j "$jobs"
