#!/usr/bin/env bash
# The Windows build made on Linux, installed into a temporary prefix: brisaven.exe is a windowed
# program with its version, every DLL and plugin it loads is beside it, the sheet's fonts and every
# licence are there, and the installed program, started under Wine on a virtual X server with only
# its own DLLs, stays up until it is ended.
# Usage: check_windows_install.sh BUILD_DIR VERSION WINE_RUN [WINE_RUN_ARGUMENTS...]
set -euo pipefail
build=$1 version=$2
shift 2
wine_run=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

bin=$prefix/bin
for file in brisaven.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
            platforms/qwindows.dll imageformats/qjpeg.dll styles/qwindowsvistastyle.dll \
            libhpdf.dll zlib1.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
            fonts/DejaVuSans.ttf fonts/DejaVuSans-Bold.ttf fonts/DejaVuSerif-Bold.ttf; do
    [ -f "$bin/$file" ] || fail "bin/$file is not installed"
done
for file in Qt6Test.dll Qt6Network.dll platforms/qoffscreen.dll; do
    [ ! -e "$bin/$file" ] || fail "bin/$file is installed, though brisaven.exe does not load it"
done
for file in DejaVu-copyright.txt libharu-copyright.txt zlib-copyright.txt MinGW-GCC-runtime-copyright.txt \
            MinGW-w64-winpthreads-copyright.txt Poppins-OFL.txt MaterialIcons-LICENSE.txt \
            GPL-3.txt LGPL-3.txt Qt/LGPL-3.0-only.txt Qt/copyright; do
    [ -s "$prefix/licenses/$file" ] || fail "licenses/$file is missing"
done

objdump=x86_64-w64-mingw32-objdump
headers=$($objdump -p "$bin/brisaven.exe")
grep -Eq '^Subsystem[[:space:]]+00000002' <<<"$headers" ||
    fail "brisaven.exe is not a windowed (GUI) program"
strings -el "$bin/brisaven.exe" | grep -x "$version" >/dev/null || fail "brisaven.exe has no version resource of $version"
# Every DLL that a shipped file imports is shipped too, or is one of Windows' own.
shipped=$(cd "$bin" && find . -iname '*.dll' -printf '%f\n' | tr '[:upper:]' '[:lower:]')
system=$(ls "${BRISAVEN_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/brisaven/wine}/drive_c/windows/system32" 2>/dev/null |
         tr '[:upper:]' '[:lower:]' || true)
while IFS= read -r -d '' file; do
    for dll in $($objdump -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]'); do
        grep -qx "$dll" <<<"$shipped" && continue
        case $dll in api-ms-win-*|ext-ms-*) continue ;; esac
        if [ -n "$system" ]; then
            grep -qx "$dll" <<<"$system" || fail "${file#"$bin"/} needs $dll, neither shipped nor Windows' own"
        fi
    done
done < <(find "$bin" \( -iname '*.dll' -o -iname '*.exe' \) -print0)

# The installed program under Wine, with no DLL but its own, on the windows platform plugin: not
# on the offscreen one the tests run on, which Qt would find in the build machine's Qt.
if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run not found: the installed program is not started"
    exit 0
fi
env -u QT_QPA_PLATFORM BRISAVEN_WINE_OWN_DLLS=1 xvfb-run -a "${wine_run[@]}" "$bin/brisaven.exe" >"$work/console" 2>&1 &
runner=$!
for _ in $(seq 100); do
    kill -0 "$runner" 2>/dev/null || { cat "$work/console" >&2; fail "the installed program stopped by itself"; }
    sleep 0.1
done
pkill -TERM -P "$runner" 2>/dev/null || true
kill -TERM "$runner" 2>/dev/null || true
wait "$runner" 2>/dev/null || true
[ -s "$work/console" ] && { echo "the installed program's console:"; cat "$work/console"; }
echo "installed Windows tree checked under $prefix"
