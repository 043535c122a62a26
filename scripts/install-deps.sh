#!/bin/sh
# Installs what Tonebench needs to build, run and test on Debian 12 (run as root). Skips apt when
# everything is already there.
set -e
PACKAGES="build-essential cmake pkg-config qt6-base-dev librtmidi-dev libasound2-dev \
  jackd2 libjack-jackd2-dev xvfb xauth x11-utils imagemagick fonts-dejavu-core \
  libgtest-dev libbenchmark-dev clang-14 libclang-rt-14-dev libsdl2-dev poppler-utils"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
