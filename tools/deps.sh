#!/usr/bin/env bash
# Installs the Debian packages VIZMOR needs to build, run and test, when any is missing.
# Quiet and quick when everything is present; uses sudo when not run as root.
set -euo pipefail

packages=(
  # build
  cmake g++ clang pkg-config make
  libncurses-dev ncurses-term libchafa-dev libsixel-dev libsdl2-dev libpng-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev libclang-rt-14-dev
  # run: console fonts for the window front end
  console-setup-linux
  # tests: independent readers and writers, terminals and displays
  imagemagick netpbm python3-pil libtiff-tools ghostscript ffmpeg libwpg-tools ansilove
  libsixel-bin xvfb xterm x11-apps xdotool tmux
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq >/dev/null
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
