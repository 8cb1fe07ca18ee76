#!/usr/bin/env bash
# Fuzzes the picture loader for a bounded time.
#
#   scripts/fuzz.sh BUILD_DIR CORPUS_DIR SECONDS [TEST_BINARY]
#
# Configures BUILD_DIR with clang, libFuzzer and the sanitizers, builds the fuzz
# target, (re)writes the seed corpus into CORPUS_DIR by running the platform
# tests' corpus writer (TEST_BINARY, normally build/tests/platform/zub_platform_tests;
# without it the test binary is built in BUILD_DIR too), then fuzzes for SECONDS
# over CORPUS_DIR. The fuzzer adds what it finds to CORPUS_DIR. Exits non-zero
# when it finds a crash, undefined behaviour, a leak or a broken promise of the
# loader; the offending input is kept in BUILD_DIR/fuzz-artifacts/.
set -euo pipefail

if (( $# < 3 || $# > 4 )); then
  echo "uso: $0 DIR_COMPILACION DIR_CORPUS SEGUNDOS [BINARIO_DE_PRUEBAS]" >&2
  exit 2
fi
build=$1 corpus=$2 seconds=$3 tests=${4:-}
top=$(cd "$(dirname "$0")/.." && pwd)

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DZUB_BUILD_FUZZ=ON -DZUB_SANITIZE=ON \
  -DZUB_BUILD_SHELL=OFF -DZUB_BUILD_BENCH=OFF >/dev/null
targets=(zub_fuzz_picture)
if [[ -z $tests ]]; then
  targets+=(zub_platform_tests)
  tests=$build/tests/platform/zub_platform_tests
fi
ninja -C "$build" "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/tests/lsan.supp:print_suppressions=0}

mkdir -p "$corpus" "$build/fuzz-artifacts"
ZUB_FUZZ_CORPUS=$corpus "$tests" --gtest_filter='FuzzCorpus.*' >/dev/null
if [[ -z $(ls -A "$corpus") ]]; then
  echo "No se ha escrito el corpus inicial en $corpus" >&2
  exit 1
fi

echo "Fuzzing del cargador de imágenes durante $seconds s sobre $corpus"
# libpng writes its complaints about corrupt inputs straight to stderr: noise.
quiet() { grep -v --line-buffered -E '^libpng (error|warning)' || true; }
if ! "$build/tests/fuzz/zub_fuzz_picture" -max_total_time="$seconds" -timeout=30 \
    -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/" \
    "$corpus" 2>&1 | quiet; then
  echo "El fuzzer ha encontrado un fallo; la entrada está en $build/fuzz-artifacts/" >&2
  exit 1
fi
