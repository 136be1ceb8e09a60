#!/bin/bash
# Takes the user guide's pictures from the real program under Wine and puts
# them into docs/guide/images/<language>/: main-window.png and picker.png.
#
#   bash scripts/refresh-guide-pictures.sh        # zh-CN, the Chinese set
#   bash scripts/refresh-guide-pictures.sh en     # the English set
#
# It builds the windows preset and runs the end-to-end test
# tests/e2e/test_guide_pictures.py, which sets up the guide's example,
# waits until each window has stopped changing and crops the picture to it.
# The language chooses the interface language Wine reports to the program;
# the pictures replace the set of that language only when the test passes.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
ROOT="$PWD"

LANGUAGE="${1:-zh-CN}"
case "$LANGUAGE" in
  zh-CN) LOCALE=zh_CN.UTF-8 ;;
  en) LOCALE=en_US.UTF-8 ;;
  *) echo "usage: $0 [zh-CN|en]" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh
cmake --preset windows
cmake --build --preset windows --parallel "${QUORVANE_JOBS:-2}"

WORK="$ROOT/build/guide-pictures"
TAKEN="$WORK/$LANGUAGE"
rm -rf "$TAKEN"
mkdir -p "$TAKEN"

# Wine takes the interface language from LANG and LC_MESSAGES and the code
# page from LC_CTYPE; C.UTF-8 there keeps paths and xdotool's window
# titles readable whatever the language (this machine may lack the other
# C-library locales, which Wine does not need). A prefix of its own, apart
# from the tests' one.
status=0
env -u LC_ALL LC_CTYPE=C.UTF-8 LANG="$LOCALE" LC_MESSAGES="$LOCALE" \
  QUORVANE_WINDOWS_BUILD_DIR="$ROOT/build/windows" \
  QUORVANE_WINEPREFIX="$WORK/wineprefix" \
  QUORVANE_E2E_WORK="$WORK/e2e-work" \
  QUORVANE_GUIDE_PICTURES="$TAKEN" \
  PYTHONDONTWRITEBYTECODE=1 \
  python3 tests/e2e/test_guide_pictures.py || status=$?
if [ "$status" -ne 0 ]; then
  echo "refresh-guide-pictures: the picture test failed (exit $status); docs/guide/images is unchanged" >&2
  exit 1
fi

OUT="$ROOT/docs/guide/images/$LANGUAGE"
mkdir -p "$OUT"
cp "$TAKEN"/main-window.png "$TAKEN"/picker.png "$OUT"/
echo "refresh-guide-pictures: pictures of $LANGUAGE in docs/guide/images/$LANGUAGE:"
ls -l "$OUT"
