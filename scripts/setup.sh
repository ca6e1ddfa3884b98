#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Shared set-up of run.sh and test.sh: installs the missing Debian packages
# (as root or through sudo; otherwise prints the one line that would), then
# configures and builds into the given folder. A second run only rebuilds what changed.
#   scripts/setup.sh BUILD_DIR [extra cmake options...]
#   scripts/setup.sh --fuzz-packages    installs only the fuzzers' compiler (for scripts/fuzz.sh)
#   scripts/setup.sh --list-packages    prints every package of both lists, a line each
# Every program that the project's scripts call comes from these lists (scripts/check-commands.sh).
# runs if installed: sudo
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

packages=(cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
  libglib2.0-dev libpng-dev libjpeg62-turbo-dev libtiff-dev libexif-dev libisal-dev libdeflate-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core clang-format xvfb xauth matchbox-window-manager xdotool imagemagick poppler-utils locales dpkg-dev groff-base
  python3 python3-dev python3-numpy pybind11-dev python3-pytest python3-skimage
  git binutils x11-utils desktop-file-utils shfmt jq iproute2 slurm-wlm munge)
# The fuzzers' compiler and its runtime, installed only by scripts/fuzz.sh.
fuzz_packages=(clang libclang-rt-14-dev)

# install PACKAGE...: installs those that are missing; fails, with the command to run, when it can't.
install() {
  local missing=() p sudo
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  ((${#missing[@]})) || return 0
  if [ "$(id -u)" = 0 ]; then sudo=""; elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then sudo="sudo"; else sudo="none"; fi
  if [ "$sudo" = none ]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  # Waits for another installation on the machine to finish instead of failing at once.
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}" >/dev/null
}

case ${1:-} in
  --list-packages) printf '%s\n' "${packages[@]}" "${fuzz_packages[@]}"; exit 0 ;;
  --fuzz-packages) install "${fuzz_packages[@]}"; exit 0 ;;
esac
build=${1:?build folder}
shift
install "${packages[@]}"

# The German catalogue's tests want a German locale to switch to.
if [ "$(id -u)" = 0 ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf8$'; then
  sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen 2>/dev/null || true
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null 2>&1 || true
fi

generator=()
command -v ninja >/dev/null && [ ! -f "$build/Makefile" ] && generator=(-G Ninja)
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" "${generator[@]}" "$@" >/dev/null
else
  cmake -S "$here" -B "$build" "$@" >/dev/null
fi
jobs=$(nproc 2>/dev/null || echo 2)
cmake --build "$build" --parallel "$jobs"
