# shellcheck shell=bash disable=SC2034 # the variables are for the scripts that source this
# Sourced by the scripts and by cmake/wine-run: the one place that names the Debian packages the
# builds need, the cache the Windows build keeps what it builds in, its parallel jobs and MinGW-w64.

# The Linux build and its tests (scripts/install-deps).
linux_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev
  libhpdf-dev fonts-dejavu-core
  libbenchmark-dev
  poppler-utils qpdf
  xvfb xauth
  desktop-file-utils appstream
  strace
)
# What the Windows build adds to them (scripts/windows): MinGW-w64 and zlib for Windows, Debian's
# Qt tools (moc, rcc, uic) for the cross build, what unpacks and patches Debian's sources, Wine for
# the tests, NSIS for the installer.
windows_packages=(
  dpkg-dev xz-utils patch
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev
  qt6-base-dev-tools
  wine wine64 nsis binutils imagemagick
)

# Where Qt, libharu and Qt's licences for Windows are kept, each in a folder named by its key,
# with Debian's sources and the Wine prefix of the tests.
brisaven_cache=${BRISAVEN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brisaven}
brisaven_wineprefix=${BRISAVEN_WINEPREFIX:-$brisaven_cache/wine}
brisaven_jobs=${BRISAVEN_JOBS:-2}

# MinGW-w64 (the POSIX threads variant, see cmake/mingw-w64-x86_64.cmake) and its Windows files.
mingw_target=x86_64-w64-mingw32
mingw_root=/usr/$mingw_target
mingw_cc=$mingw_target-gcc-posix
mingw_cxx=$mingw_target-g++-posix
# The Debian packages that make the compiler: their versions stand in the keys.
mingw_packages=(gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
                mingw-w64-x86-64-dev)

# as_root COMMAND...: as root, or through sudo without a terminal.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo -n "$@"; fi
}

# install_packages PACKAGE...: installs those not installed yet, asking apt only when one is missing.
install_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
  as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# mingw_compiler: what the keys hold of the compiler: the versions of the packages that make it
# and what its C and C++ compilers say of themselves.
mingw_compiler() {
  dpkg-query -W -f='${Package} ${Version}\n' "${mingw_packages[@]}" 2>/dev/null || true
  "$mingw_cc" --version
  "$mingw_cxx" --version
}

# key: ten hexadecimal digits of the SHA-256 of what it reads.
key() {
  sha256sum | cut -c1-10
}

# show FILE...: each file's name and text, for a key.
show() {
  local file
  for file in "$@"; do
    printf '== %s\n' "$(basename "$file")"
    cat "$file"
  done
}

# debian_source PACKAGE VERSION DIR: Debian's source of PACKAGE at VERSION, downloaded once into
# the cache's src/ and unpacked afresh into DIR.
debian_source() {
  local package=$1 version=$2 dir=$3
  local dsc=${package}_${version#*:}.dsc
  mkdir -p "$brisaven_cache/src"
  (cd "$brisaven_cache/src" &&
   { [ -f "$dsc" ] || apt-get source -qq --download-only "$package=$version"; } &&
   rm -rf "$dir" && dpkg-source -x --no-check --no-copy "$dsc" "$dir" >/dev/null)
}
