#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the installed tree: the files a desktop
# needs, the validity of the desktop entry and the metadata, and a start of the installed
# program that stays up, silent, until it is ended.
# Usage: check_install.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build=$1 id=$2 version=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
for file in bin/brisaven "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
            "share/icons/hicolor/scalable/apps/$id.svg"; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
for size in 16 24 32 48 64 128 256 512; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
done
[ -x "$prefix/bin/brisaven" ] || fail "bin/brisaven is not executable"

grep -qx 'Name=Brisaven' "$desktop" || fail "the desktop entry is not named Brisaven"
grep -qx 'Categories=Education;Engineering;' "$desktop" || fail "the desktop entry's categories"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata does not state version $version"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
else
    echo "desktop-file-validate not found: the desktop entry is not validated"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
else
    echo "appstreamcli not found: the metadata is not validated"
fi

# The installed program starts in a fresh home, keeps running and says nothing on its console.
home=$work/home
mkdir -p "$home" "$work/runtime"
chmod 700 "$work/runtime"
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$work/runtime \
    "$prefix/bin/brisaven" >"$work/console" 2>&1 &
pid=$!
for _ in $(seq 20); do
    kill -0 "$pid" 2>/dev/null || { cat "$work/console" >&2; fail "the installed program stopped by itself"; }
    sleep 0.1
done
kill -TERM "$pid"
wait "$pid" 2>/dev/null || true
if [ -s "$work/console" ]; then
    cat "$work/console" >&2
    fail "the installed program wrote on its console"
fi
echo "installed tree checked under $prefix"
