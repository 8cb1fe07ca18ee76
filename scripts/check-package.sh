#!/usr/bin/env bash
# Checks the Debian package as a user would get it: check-package.sh [DIR]
# (default build-package, kept between runs so that only what changed is
# rebuilt). Builds it with scripts/package.sh, checks its fields and its list of
# files, unpacks it into a scratch folder and runs the unpacked programs there
# (the tool on a small sample picture), then runs lintian (no error may remain),
# desktop-file-validate and appstreamcli. Exits non-zero at the first problem.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$top/build-package}
app_id=io.github.zubgenetico.Zubgenetico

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
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/zubgenetico.png")
done
for file in "${expected[@]}"; do
  grep -qxF "$file" <<<"$listing" || fail "falta $file"
done
outside=$(grep -vE '^\./(usr(/.*)?)?$' <<<"$listing" || true)
[[ -z $outside ]] || fail "hay ficheros fuera de /usr: $outside"

# Unpacked, the programs run from where they landed, with no path back into the
# build tree.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/raiz"
bin=$scratch/raiz/usr/bin
if readelf -d "$bin/zubgenetico" "$bin/zubgenetico-cli" | grep -qE 'RPATH|RUNPATH'; then
  fail "los programas llevan RPATH"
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

# lintian warns that it runs as root, as CI does; only errors fail the check.
lintian_status=0
lintian_says=$(lintian --fail-on error "$deb" 2>&1) || lintian_status=$?
grep -v '^running with root privileges' <<<"$lintian_says" || true
((lintian_status == 0)) || fail "lintian encuentra errores"
desktop-file-validate "$scratch/raiz/usr/share/applications/$app_id.desktop" || fail "la entrada de escritorio no es válida"
appstreamcli validate --no-net "$scratch/raiz/usr/share/metainfo/$app_id.metainfo.xml" >/dev/null ||
  fail "los metadatos de AppStream no son válidos"
echo "Paquete comprobado: $(basename "$deb")"
