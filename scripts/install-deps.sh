#!/usr/bin/env bash
# Installs every Debian package that building, running and testing both programs needs.
# Idempotent: installs only what is missing and runs `apt-get update` at most once.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config git
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # GUI toolkit
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
  # audio decoding, output, FFT
  libsndfile1-dev libopenmpt-dev libsdl2-dev libfftw3-dev
  # HTTP, task table
  libcurl4-openssl-dev libsqlite3-dev
  # X11 hot keys and window titles
  libxcb1-dev libxcb-keysyms1-dev libxcb-ewmh-dev
  # OpenGL, GLU, headless GL
  libgl1-mesa-dev libglu1-mesa-dev libegl-dev libgles-dev mesa-utils libegl1-mesa-dev
  # text rasterising and fonts
  libfreetype-dev libfontconfig1-dev fonts-dejavu-core fonts-liberation fonts-wqy-microhei
  # PNG files written by lantern-export
  libpng-dev
  # generated data
  espeak-ng sox libsox-fmt-mp3 lame
  # display, window manager and tray for GUI tests
  xvfb xauth openbox trayer x11-utils xdotool dbus-x11
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
