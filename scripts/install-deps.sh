#!/usr/bin/env bash
# Installs the Debian packages that are missing for what is asked:
#   scripts/install-deps.sh build        what building the program and its Debian package needs
#   scripts/install-deps.sh build run    and what running it needs (Qt's translations, Xvfb)
#   scripts/install-deps.sh test         what the tests need besides (GoogleTest, clang, lintian, qemu...)
# Without an argument: all three.
set -euo pipefail

build=(
  build-essential cmake ninja-build ccache pkg-config file
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libgl-dev
  zlib1g-dev
)
run=(
  qt6-qpa-plugins qt6-translations-l10n
  xvfb xauth fonts-dejavu-core fonts-droid-fallback
)
test=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl x11-utils lintian
  qemu-user
)

groups=("$@")
[ ${#groups[@]} -eq 0 ] && groups=(build run test)
packages=()
for group in "${groups[@]}"; do
  case "$group" in
    build) packages+=("${build[@]}") ;;
    run) packages+=("${run[@]}") ;;
    test) packages+=("${test[@]}") ;;
    *) echo "usage: $0 [build] [run] [test]" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
