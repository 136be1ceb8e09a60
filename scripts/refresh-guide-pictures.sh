#!/bin/bash
# Takes the user guide's pictures from the real program under Wine and puts
# them into docs/guide/images/<language>/: main-window.png and picker.png.
#
#   bash scripts/refresh-guide-pictures.sh          # both languages
#   bash scripts/refresh-guide-pictures.sh zh-CN    # only the Chinese set
#   bash scripts/refresh-guide-pictures.sh en       # only the English set
#
# It builds the windows preset and runs the end-to-end test
# tests/e2e/test_guide_pictures.py, which starts the program on a system of
# each language, sets up the guide's example, waits until each window has
# stopped changing and crops the picture to it. The pictures replace a
# language's set only when the test passes.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
ROOT="$PWD"

case "${1:-all}" in
  all) LANGUAGES=(zh-CN en) ;;
  zh-CN | en) LANGUAGES=("$1") ;;
  *) echo "usage: $0 [zh-CN|en]" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh
cmake --preset windows
cmake --build --preset windows --parallel "${QUORVANE_JOBS:-2}"

WORK="$ROOT/build/guide-pictures"
TAKEN="$WORK/taken"
rm -rf "$TAKEN"
mkdir -p "$TAKEN"

# A prefix of its own, apart from the tests' one. xdotool matches window
# titles with Chinese characters only in a UTF-8 locale.
status=0
env LC_ALL=C.UTF-8 \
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

for language in "${LANGUAGES[@]}"; do
  OUT="$ROOT/docs/guide/images/$language"
  mkdir -p "$OUT"
  cp "$TAKEN/$language"/main-window.png "$TAKEN/$language"/picker.png "$OUT"/
  echo "refresh-guide-pictures: pictures of $language in docs/guide/images/$language:"
  ls -l "$OUT"
done
