#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and only those that are missing.
set -euo pipefail

# What the game needs to build and run (make play)...
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libglm-dev nlohmann-json3-dev libstb-dev libfreetype-dev
  libgles-dev libegl-dev libgl1-mesa-dri libtheora-dev libogg-dev
)
# ...and what the tests and benchmarks add (make test, the default).
case "${1:-}" in
  --play) ;;
  --fuzz) packages+=(clang libclang-rt-14-dev) ;;
  *) packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth fonts-dejavu-core) ;;
esac
if [ "${1:-}" = "--content" ]; then  # only to regenerate content/fonts (tools/make_fonts.sh)
  packages+=(python3-fonttools fonts-noto-cjk)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing system packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "error: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
