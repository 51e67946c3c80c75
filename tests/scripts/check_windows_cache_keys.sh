#!/usr/bin/env bash
# The folders the Windows build keeps what it builds in are named by all it is made of: asked where
# they are (--prefix), scripts/windows-build-qt, windows-build-libharu and windows-qt-licenses name
# new ones when a patch of theirs, the toolchain file or the compiler changes, and the same ones
# otherwise, and build nothing. They are asked in a copy of scripts/ and cmake/, which the checks
# edit, with a cache of the copy's own.
# Usage: check_windows_cache_keys.sh SOURCE_DIR. Skips (exit 77) without MinGW-w64 or dpkg, or
# without the Debian packages whose versions the keys hold.
set -euo pipefail
source_dir=$1
compiler=x86_64-w64-mingw32-g++-posix

skip() { echo "SKIP: $*"; exit 77; }
command -v dpkg-query >/dev/null || skip "dpkg-query not found"
command -v "$compiler" >/dev/null || skip "$compiler not found (g++-mingw-w64-x86-64-posix)"
for package in qt6-base-dev-tools libhpdf-dev libz-mingw-w64-dev; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    skip "$package is not installed"
done

fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/tree
mkdir -p "$tree"
cp -r "$source_dir/scripts" "$source_dir/cmake" "$tree/"
export BRISAVEN_CACHE=$work/cache

# where SCRIPT: the folder SCRIPT keeps what it builds in, asked twice: the same both times.
where() {
  local script=$tree/scripts/$1 first second
  if [ ! -f "$script" ] || ! grep -q -e '--prefix' "$script"; then
    fail "$1 cannot say where it keeps what it builds (--prefix)"
  fi
  first=$("$script" --prefix) || fail "$1 --prefix failed"
  second=$("$script" --prefix)
  if [ -z "$first" ] || [ "$first" != "$second" ]; then
    fail "$1 --prefix names '$first', then '$second'"
  fi
  case $first in "$BRISAVEN_CACHE"/*) ;; *) fail "$1 keeps what it builds in $first, outside BRISAVEN_CACHE" ;; esac
  echo "$first"
}
# differs SCRIPT BEFORE WHAT: SCRIPT names another folder than BEFORE since WHAT changed.
differs() {
  local now
  now=$(where "$1")
  [ "$now" != "$2" ] || fail "$1 names the same folder ($2) after $3"
  echo "ok: $1 names another folder after $3"
}
# same SCRIPT BEFORE WHAT: SCRIPT still names BEFORE, though WHAT changed.
same() {
  local now
  now=$(where "$1")
  [ "$now" = "$2" ] || fail "$1 names $now instead of $2 after $3, which it is not made of"
  echo "ok: $1 names the same folder after $3"
}
# edited FILE CHECK...: CHECK run while FILE has a line more, then FILE as it was.
edited() {
  local file=$1
  shift
  cp "$file" "$work/kept"
  echo "# edited" >>"$file"
  "$@"
  cp "$work/kept" "$file"
}

qt_patches=("$tree"/scripts/windows-qt-patches/*.patch)
qt_patch=${qt_patches[0]}
libharu_patches=("$tree"/scripts/windows-libharu-patches/*.patch)
libharu_patch=${libharu_patches[0]}
toolchain=$tree/cmake/mingw-w64-x86_64.cmake
# Another compiler: the same programs, saying another version.
mkdir -p "$work/bin"
for program in x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-g++-posix; do
  real=$(command -v "$program")
  # shellcheck disable=SC2016 # the wrapper's own "$1" and "$@"
  printf '#!/bin/sh\n[ "$1" = --version ] && { echo "%s (GCC) 99-posix"; exit 0; }\nexec %s "$@"\n' \
    "$program" "$real" >"$work/bin/$program"
  chmod +x "$work/bin/$program"
done

# Qt: its patches, the toolchain file and the compiler.
qt=$(where windows-build-qt)
edited "$qt_patch" differs windows-build-qt "$qt" "an edited patch of Qt's"
same windows-build-qt "$qt" "the patch put back"
cp "$qt_patch" "$tree/scripts/windows-qt-patches/9999-another.patch"
differs windows-build-qt "$qt" "one more patch of Qt's"
rm "$tree/scripts/windows-qt-patches/9999-another.patch"
edited "$toolchain" differs windows-build-qt "$qt" "an edited toolchain file"
PATH=$work/bin:$PATH differs windows-build-qt "$qt" "another compiler"
edited "$libharu_patch" same windows-build-qt "$qt" "an edited patch of libharu's"

# libharu: its patches, the toolchain file and the compiler; not Qt's patches.
libharu=$(where windows-build-libharu)
edited "$libharu_patch" differs windows-build-libharu "$libharu" "an edited patch of libharu's"
edited "$toolchain" differs windows-build-libharu "$libharu" "an edited toolchain file"
PATH=$work/bin:$PATH differs windows-build-libharu "$libharu" "another compiler"
edited "$qt_patch" same windows-build-libharu "$libharu" "an edited patch of Qt's"

# Qt's licences: neither patches nor compiler, but the script that gathers them.
licenses=$(where windows-qt-licenses)
edited "$tree/scripts/windows-qt-licenses" differs windows-qt-licenses "$licenses" "an edited windows-qt-licenses"
edited "$qt_patch" same windows-qt-licenses "$licenses" "an edited patch of Qt's"
PATH=$work/bin:$PATH same windows-qt-licenses "$licenses" "another compiler"

[ ! -e "$BRISAVEN_CACHE" ] || fail "asking where built nothing: $(ls -A "$BRISAVEN_CACHE")"
echo "ok: nothing was built"
