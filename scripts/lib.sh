# shellcheck shell=bash disable=SC2034 # the variables are for the scripts that source this
# Sourced by the scripts: the one place that names the Debian packages the builds need, and how
# they are installed.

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
