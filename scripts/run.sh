#!/bin/bash
# Builds Quorvane.exe and starts it under Wine, on $DISPLAY when there is one,
# else on a new virtual display. Until the program exists, it starts the
# test-only engine host with an example binding and a probe window instead.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
ROOT="$PWD"

bash scripts/install-deps.sh
cmake --preset windows
cmake --build --preset windows --parallel "${QUORVANE_JOBS:-2}"

# A prefix of its own, apart from the tests' one, so a running Quorvane never
# sees the tests' mouse events (low-level hooks span one Wine desktop).
export WINEPREFIX="$ROOT/build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# The interface is Simplified Chinese and its narrow calls use the ANSI code
# page: run in the Chinese locale (code page 936) unless told otherwise.
export LC_ALL="${QUORVANE_LOCALE:-zh_CN.UTF-8}"
export LANG="$LC_ALL"

XVFB_PID=""
CHILDREN=()
cleanup() {
  # Only what this script started: this prefix's Wine processes, our own
  # children and our Xvfb.
  wineserver -k >/dev/null 2>&1 || true
  for pid in "${CHILDREN[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ -z "${DISPLAY:-}" ]; then
  # Xvfb picks a free display number and writes it to the descriptor given.
  FIFO="$(mktemp -u)"
  mkfifo "$FIFO"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$FIFO" >/dev/null 2>&1 &
  XVFB_PID=$!
  read -r -t 15 NUM <"$FIFO" || { echo "run: Xvfb did not start" >&2; exit 1; }
  rm -f "$FIFO"
  export DISPLAY=":$NUM"
  echo "run: started Xvfb on display $DISPLAY (screenshot: DISPLAY=$DISPLAY import -window root shot.png)"
fi

if [ ! -f "$WINEPREFIX/.quorvane-ready" ]; then
  echo "run: making the Wine prefix $WINEPREFIX (once, about half a minute)"
  rm -rf "$WINEPREFIX"
  wine wineboot -i >/dev/null 2>&1
  wineserver -w
  echo "made by wineboot -i" >"$WINEPREFIX/.quorvane-ready"
fi

if [ -f build/windows/Quorvane.exe ]; then
  echo "run: starting Quorvane.exe on $DISPLAY (settings: build/windows/Quorvane.ini)"
  wine build/windows/Quorvane.exe
else
  echo "run: Quorvane.exe is not built yet; starting the engine host with an example binding:"
  echo "     right button -> key A, then a left click; wheel up -> key B; over the window \"Probe\""
  LOG="$ROOT/build/windows/run-probe.log"
  : >"$LOG"
  wine build/windows/bin/probe.exe --log "Z:${LOG//\//\\}" --title Probe --width 480 --height 360 &
  CHILDREN+=($!)
  wine build/windows/bin/qvhost.exe --row 1=65:1 --row 3=66:0 &
  CHILDREN+=($!)
  tail -n +1 -f "$LOG" &
  CHILDREN+=($!)
  echo "run: the probe logs what it receives to $LOG; Ctrl+C ends both"
  # Until either program ends (or Ctrl+C).
  wait -n "${CHILDREN[0]}" "${CHILDREN[1]}"
fi
