# What the screenshot scripts share; sourced, not run. Each script runs twice:
# outside, it builds its driver and starts itself under a virtual X display;
# inside (--dentro), it starts the driver and grabs the screen whenever the
# driver says a view is ready.

# start_driver DRIVER PICTURE OUT, the arguments after --dentro: the driver on
# PICTURE, writing into OUT, in the background; sets driver, picture, out and
# pid for what follows.
start_driver() {
  driver=$1 picture=$2 out=$3
  "$driver" "$picture" "$out" &
  pid=$!
}

# wait_for FILE [TENTHS]: waits for FILE while the driver ($pid) runs; false
# when the driver ends first or after TENTHS tenths of a second (default 600).
wait_for() {
  for _ in $(seq "${2:-600}"); do
    [[ -e $1 ]] && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# grab_views_inside DRIVER PICTURE OUT: the inside run of a script whose
# driver shows its views one after another: each view grabbed as
# OUT/NAME.png once the driver writes NAME into OUT/N.listo, then N.hecho
# written back; ends with the driver.
grab_views_inside() {
  start_driver "$@"
  local view=1
  while wait_for "$out/$view.listo"; do
    sleep 0.3
    import -window root "$out/$(cat "$out/$view.listo").png"
    touch "$out/$view.hecho"
    view=$((view + 1))
  done
  wait "$pid"
}

# picture_or_sample [PICTURE]: PICTURE made absolute, or the sample picture
# made in $out when none is given; sets picture.
picture_or_sample() {
  if [[ -n "${1:-}" ]]; then
    [[ -f $1 ]] || { echo "No existe la imagen: $1" >&2; exit 2; }
    picture=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  else
    make_sample
    picture=$out/muestra.bmp
  fi
}

# build_drivers BUILD_DIR TARGET...: the screenshot tools, then the targets.
build_drivers() {
  local build=$1; shift
  ZUB_WITH_SCREENSHOT_TOOLS=1 "$top/scripts/install-deps.sh"
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  ninja -C "$build" "$@"
}

# under_xvfb WIDTHxHEIGHT SCRIPT DRIVER PICTURE OUT: SCRIPT --dentro on a
# virtual screen of that size, at 96 dots per inch.
under_xvfb() {
  local screen=$1 script=$2; shift 2
  [[ $screen =~ ^[0-9]+x[0-9]+$ ]] || { echo "Tamaño de pantalla no válido: $screen (ANCHOxALTO)" >&2; exit 2; }
  unset QT_QPA_PLATFORM
  xvfb-run -a -s "-screen 0 ${screen}x24 -dpi 96" "$script" --dentro "$@"
}

# prepare_outside BUILD_DIR TARGET: from the top folder, the driver TARGET and
# the sample maker built in BUILD_DIR (build-shell when empty); sets build and
# driver (the driver's absolute path).
prepare_outside() {
  cd "$top" || exit
  build=${1:-build-shell}
  build_drivers "$build" "$2" zubgenetico-muestra
  driver=$(cd "$build" && pwd)/tests/shell/$2
}

# use_out DIR: DIR created, its absolute path in out.
use_out() {
  mkdir -p "$1"
  out=$(cd "$1" && pwd)
}

# make_sample: the sample picture as $out/muestra.bmp.
make_sample() {
  "$build/sample/zubgenetico-muestra" "$out/muestra.bmp"
}

# list_shots: where the pictures are, and which.
list_shots() {
  echo "Capturas en $out:"
  ls -1 "$out"/*.png
}
