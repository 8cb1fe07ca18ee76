#!/usr/bin/env bash
# Where the wall time of a whole command-line run goes: the stages (open,
# contraction, expansion, gray step, restoration, as the run times them) and
# everything else (the start of the process, what is written after the
# restoration, the exit). Runs zubgenetico-cli --semilla 1 on all cores on a
# photograph-like 24-bit BMP of 4000 x 3000 (or WIDTHxHEIGHT) and prints the
# medians, in ms from the shell's start of the process:
#   main       main() entered (the process started, its libraries mapped)
#   restaurada the restoration ended
#   escritas   every file written and in place
#   fin        main() returning
#   proceso    the process gone (the shell's wait returned)
# and the part of the wall time outside the stages, against the mark of 10 %.
#
#   bench/cli/run_parts.sh [BUILD_DIR [REPETITIONS [WIDTHxHEIGHT]]]
#
# BUILD_DIR (default build-sellos) is configured with -DZUB_RUN_STAMPS=ON,
# which only this script uses, and built with the tool and the picture maker.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-build-sellos}
[[ $build = /* ]] || build=$top/$build
repetitions=${2:-21}
dims=${3:-4000x3000}

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUB_RUN_STAMPS=ON \
  -DZUB_BUILD_TESTS=OFF -DZUB_BUILD_SHELL=OFF >/dev/null
ninja -C "$build" zubgenetico-cli zub_photo_picture >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/cli/zub_photo_picture" "${dims%x*}" "${dims#*x}" "$work/entrada.bmp"

once() {
  local start end
  start=$EPOCHREALTIME
  "$build/cli/zubgenetico-cli" --semilla 1 --silencioso --salida "$work/etapas" "$work/entrada.bmp" \
    2>"$work/sellos" || { cat "$work/sellos" >&2; exit 1; }
  end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" '
    $1 == "sello" { t[$2] = ($3 - s) * 1000 }
    $1 == "etapas" { st = ($2 + $3 + $4 + $5 + $6) * 1000 }
    END {
      w = (e - s) * 1000
      printf "%.2f %.2f %.2f %.2f %.2f %.2f %.2f\n", t["main"], t["restaurada"], t["escritas"], t["fin"], w, st,
             100 * (w - st) / w
    }' "$work/sellos"
}

once >/dev/null
for ((i = 0; i < repetitions; i++)); do once; done >"$work/runs"

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column_median() { cut -d' ' -f"$1" "$work/runs" | median; }

echo "Carga de la máquina: $(uptime | sed 's/.*load average: //')"
echo "$dims, medianas de $repetitions ejecuciones, ms desde el inicio del proceso:"
printf '  main %s  restaurada %s  escritas %s  fin %s  proceso %s\n' \
  "$(column_median 1)" "$(column_median 2)" "$(column_median 3)" "$(column_median 4)" "$(column_median 5)"
printf '  etapas %s ms; fuera de las etapas %s %% (objetivo <= 10 %%)\n' "$(column_median 6)" "$(column_median 7)"
