#!/usr/bin/env bash
# The whole command-line run against a plain resize of the same picture, both
# timed as whole processes: ImageMagick's halve, double and gray
#   /usr/bin/convert in.bmp -resize 50% -resize 200% -colorspace gray out.bmp
# beside zubgenetico-cli on all cores, on photograph-like 24-bit BMPs of
# 1024 x 1024 and 4000 x 3000. Prints the median wall time and the median peak
# memory (max RSS) of each, their ratios and the targets:
#   time   <= 0.5 x at 1024 x 1024 and at 4000 x 3000;
#   memory <= 1 x at 4000 x 3000.
# The runs of the two tools alternate, so that a change of load on a shared
# machine falls on both.
#
#   bench/compare_resize.sh [BUILD_DIR [REPETITIONS]]
#
# BUILD_DIR (default build) holds a build with the benchmarks; REPETITIONS
# (default 11) is the number of timed runs of each tool per size, after one
# untimed run of each. ImageMagick is needed for this benchmark only: as root
# the script installs it (Debian package imagemagick), otherwise it says how.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
[[ $build = /* ]] || build=$top/$build
repetitions=${2:-11}
cli=$build/cli/zubgenetico-cli
maker=$build/bench/cli/zub_photo_picture
convert=/usr/bin/convert

for program in "$cli" "$maker"; do
  if [[ ! -x $program ]]; then
    echo "Falta $program: compile antes con scripts/build.sh $(basename "$build")" >&2
    exit 1
  fi
done
if ! "$convert" -version 2>/dev/null | grep -q ImageMagick; then
  if [[ $(id -u) -eq 0 ]]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends imagemagick
  else
    echo "Hace falta ImageMagick en $convert: sudo apt-get install imagemagick" >&2
    exit 1
  fi
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: prints "seconds kilobytes". The wall time is taken around
# /usr/bin/time, which adds the same small cost to both tools.
measure() {
  local start end
  start=$EPOCHREALTIME
  /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>"$work/stderr" || {
    echo "Falló: $*" >&2
    cat "$work/stderr" >&2
    exit 1
  }
  end=$EPOCHREALTIME
  echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }') $(tail -n 1 "$work/rss")"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "Carga de la máquina: $(uptime | sed 's/.*load average: //')"
printf '%-11s %9s %9s %7s %8s   %9s %9s %7s %8s\n' tamaño zub_s convert_s razón objetivo zub_MB convert_MB razón objetivo
for size in 1024x1024:0.5:- 4000x3000:0.5:1; do
  IFS=: read -r dims time_target memory_target <<<"$size"
  picture=$work/entrada_$dims.bmp
  "$maker" "${dims%x*}" "${dims#*x}" "$picture"
  ours=(env "$cli" --semilla 1 --salida "$work/etapas" "$picture")
  theirs=("$convert" "$picture" -resize 50% -resize 200% -colorspace gray "$work/salida.bmp")
  measure "${ours[@]}" >/dev/null
  measure "${theirs[@]}" >/dev/null
  : >"$work/ours" && : >"$work/theirs"
  for ((i = 0; i < repetitions; i++)); do
    measure "${ours[@]}" >>"$work/ours"
    measure "${theirs[@]}" >>"$work/theirs"
  done
  our_time=$(cut -d' ' -f1 "$work/ours" | median)
  their_time=$(cut -d' ' -f1 "$work/theirs" | median)
  our_rss=$(cut -d' ' -f2 "$work/ours" | median)
  their_rss=$(cut -d' ' -f2 "$work/theirs" | median)
  awk -v d="$dims" -v ot="$our_time" -v tt="$their_time" -v om="$our_rss" -v tm="$their_rss" \
      -v tg="$time_target" -v mg="$memory_target" 'BEGIN {
    printf "%-11s %9.3f %9.3f %7.2f %8s   %9.1f %9.1f %7.2f %8s\n",
           d, ot, tt, ot / tt, "<= " tg, om / 1024, tm / 1024, om / tm, (mg == "-" ? "-" : "<= " mg)
  }'
done
echo "Carga al terminar: $(uptime | sed 's/.*load average: //')"
