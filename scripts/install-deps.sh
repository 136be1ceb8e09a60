#!/bin/bash
# Installs every Debian 12 package the build and the tests need. Quick when
# everything is there already: apt is only touched for what is missing.
set -euo pipefail

PACKAGES=(
  # build
  cmake make g++ git
  ccache                              # compiles shared by build folders (the release check builds twice)
  clang libclang-rt-14-dev            # the linux preset: clang with ASan/UBSan and libFuzzer
  clang-format clang-tidy             # the house checks (ctest -L house)
  googletest libgtest-dev libgmock-dev
  libbenchmark-dev
  g++-mingw-w64-x86-64-posix          # Quorvane.exe and the test programs
  pandoc                              # the package's HTML guide, from the Markdown as GitHub reads it
  # tests
  valgrind
  python3
  wine wine64                         # 64-bit Windows programs only
  xvfb xdotool x11-utils imagemagick
  fonts-wqy-microhei                  # so the Chinese captions render under Wine
  fonts-wine                          # Wine's Tahoma: the English interface's font, measured by the tests
)

missing=()
for p in "${PACKAGES[@]}"; do
  # "install ok installed" only: a removed package leaves its status behind.
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: run as root (or install sudo)" >&2; exit 1; }
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
