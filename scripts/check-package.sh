#!/usr/bin/env bash
# Checks the Debian package as a user would get it: check-package.sh [DIR]
# (default build-package, kept between runs so that only what changed is
# rebuilt). Builds it with scripts/package.sh, checks its fields and its list of
# files, unpacks it into a scratch folder and runs the unpacked programs there
# (the tool on a small sample picture, read by our own reader and by the
# picture decoder module, with the measures the standard resize module makes),
# then runs lintian (no error may remain),
# desktop-file-validate and appstreamcli. Exits non-zero at the first problem.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$top/build-package}
app_id=io.github.zubgenetico.Zubgenetico
modules=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/zubgenetico

fail() { echo "Paquete: $*" >&2; exit 1; }

deb=$("$top/scripts/package.sh" "$dir")
dir=$(cd "$dir" && pwd)
echo "Paquete: $deb"

# The fields CPack was asked for, and the libraries dpkg-shlibdeps found.
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == zubgenetico ]] || fail "el nombre es «$(field Package)»"
[[ $(field Section) == graphics ]] || fail "la sección es «$(field Section)»"
[[ $(field Recommends) == *qt6-translations-l10n* ]] || fail "no recomienda qt6-translations-l10n"
[[ $(field Depends) == *libqt6widgets6* && $(field Depends) == *libqt6core6* ]] ||
  fail "las dependencias no nombran Qt: «$(field Depends)»"
version=$(field Version)
version=${version%-*}

# Every file the system expects, and nothing outside /usr.
listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
expected=(
  ./usr/bin/zubgenetico
  ./usr/bin/zubgenetico-cli
  ./usr/share/applications/$app_id.desktop
  ./usr/share/metainfo/$app_id.metainfo.xml
  ./usr/share/icons/hicolor/scalable/apps/zubgenetico.svg
  ./usr/share/man/man1/zubgenetico.1.gz
  ./usr/share/man/man1/zubgenetico-cli.1.gz
  ./usr/share/bash-completion/completions/zubgenetico-cli
  ./usr/share/doc/zubgenetico/README.md
  ./usr/share/doc/zubgenetico/copyright
  ./usr/share/doc/zubgenetico/changelog.Debian.gz
  ".$modules/zub_picture_decoder.so"
  ".$modules/zub_standard_resize.so"
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/zubgenetico.png")
done
for file in "${expected[@]}"; do
  grep -qxF "$file" <<<"$listing" || fail "falta $file"
done
# The modules are opened, never run: no execute bit.
for module in zub_picture_decoder zub_standard_resize; do
  mode=$(dpkg-deb -c "$deb" | awk -v file=".$modules/$module.so" '$6 == file {print $1}')
  [[ $mode == -rw-r--r-- ]] || fail "$module.so tiene los permisos $mode"
done
outside=$(grep -vE '^\./(usr(/.*)?)?$' <<<"$listing" || true)
[[ -z $outside ]] || fail "hay ficheros fuera de /usr: $outside"

# Unpacked, the programs run from where they landed, with no path back into the
# build tree.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/raiz"
bin=$scratch/raiz/usr/bin
if readelf -d "$bin/zubgenetico" "$bin/zubgenetico-cli" "$scratch/raiz$modules"/*.so | grep -qE 'RPATH|RUNPATH'; then
  fail "los programas o sus módulos llevan RPATH"
fi
# The tool maps Qt and the image-processing library only through its modules,
# when a run needs them.
if readelf -d "$bin/zubgenetico-cli" | grep NEEDED | grep -qiE 'qt|opencv'; then
  fail "zubgenetico-cli enlaza Qt o OpenCV: $(readelf -d "$bin/zubgenetico-cli" | grep NEEDED)"
fi
[[ $("$bin/zubgenetico-cli" --version) == "zubgenetico-cli $version" ]] || fail "zubgenetico-cli --version no da $version"
[[ $(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/zubgenetico" --version) == "zubgenetico $version" ]] ||
  fail "zubgenetico --version no da $version sin pantalla"
"$dir/sample/zubgenetico-muestra" "$scratch/muestra.bmp"
"$bin/zubgenetico-cli" --semilla 1 --silencioso --salida "$scratch/etapas" --informe "$scratch/informe.json" \
  "$scratch/muestra.bmp" || fail "zubgenetico-cli falló con la muestra"
for stage in contraida expandida grises original_gris genetico diferencia; do
  [[ -s $scratch/etapas/$stage.bmp ]] || fail "zubgenetico-cli no escribió $stage.bmp"
done
[[ -s $scratch/informe.json ]] || fail "zubgenetico-cli no escribió el informe"
# Measures left out would mean the standard resize module was not found.
for candidate in bicubica lanczos; do
  grep -q "\"$candidate\": {" "$scratch/informe.json" || fail "el informe no tiene las medidas de $candidate"
done
# The same picture as a 32-bit BMP, which the picture decoder module reads:
# the same stages.
perl -e 'local $/; open(my $in, "<:raw", $ARGV[0]) or die; my $bmp = <$in>;
  my ($offset) = unpack("x10 L<", $bmp); my ($width, $height) = unpack("x18 l< l<", $bmp);
  my $stride = int((3 * $width + 3) / 4) * 4; my $pixels = "";
  for my $row (0 .. $height - 1) {
    my $line = substr($bmp, $offset + $row * $stride, 3 * $width); $line =~ s/(...)/$1\0/gs; $pixels .= $line;
  }
  binmode STDOUT;
  print pack("a2 L< x4 L< L< l< l< S< S< L< L< l< l< L< L<", "BM", 54 + length($pixels), 54, 40,
             $width, $height, 1, 32, 0, length($pixels), 2835, 2835, 0, 0), $pixels;' \
  "$scratch/muestra.bmp" >"$scratch/muestra32.bmp"
"$bin/zubgenetico-cli" --semilla 1 --silencioso --salida "$scratch/etapas32" "$scratch/muestra32.bmp" ||
  fail "zubgenetico-cli falló con la muestra de 32 bits"
for stage in contraida genetico; do
  cmp -s "$scratch/etapas/$stage.bmp" "$scratch/etapas32/$stage.bmp" ||
    fail "la muestra de 32 bits no da el mismo $stage.bmp"
done

# lintian warns that it runs as root, as CI does; only errors fail the check.
lintian_status=0
lintian_says=$(lintian --fail-on error "$deb" 2>&1) || lintian_status=$?
grep -v '^running with root privileges' <<<"$lintian_says" || true
((lintian_status == 0)) || fail "lintian encuentra errores"
desktop-file-validate "$scratch/raiz/usr/share/applications/$app_id.desktop" || fail "la entrada de escritorio no es válida"
appstreamcli validate --no-net "$scratch/raiz/usr/share/metainfo/$app_id.metainfo.xml" >/dev/null ||
  fail "los metadatos de AppStream no son válidos"
echo "Paquete comprobado: $(basename "$deb")"
