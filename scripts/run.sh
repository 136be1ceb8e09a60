#!/bin/bash
# Builds Quorvane.exe and starts it under Wine, on $DISPLAY when there is one,
# else on a new virtual display. With --host, or while the program does not
# exist, it starts the test-only engine host with an example binding and a
# probe window instead.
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
# Wine runs in the Chinese locale (code page 936, Chinese interface language,
# so the program starts in Chinese unless its settings file chose English)
# unless told otherwise: QUORVANE_LOCALE=en_US.UTF-8 gives an English system.
# Given to the Windows programs only: this machine may not have that locale.
LOCALE="${QUORVANE_LOCALE:-zh_CN.UTF-8}"
qwine() { env LC_ALL="$LOCALE" LANG="$LOCALE" wine "$@"; }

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

# Programs run in the background and the script waits for them, so that a
# signal reaches the trap at once instead of after the program has ended.
run_and_wait() {
  "$@" &
  CHILDREN+=($!)
  wait "$!"
}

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
  run_and_wait qwine wineboot -i >/dev/null 2>&1
  run_and_wait wineserver -w
  echo "made by wineboot -i" >"$WINEPREFIX/.quorvane-ready"
fi

if [ "${1:-}" != "--host" ] && [ -f build/windows/Quorvane.exe ]; then
  echo "run: starting Quorvane.exe on $DISPLAY (settings: build/windows/Quorvane.ini)"
  run_and_wait qwine build/windows/Quorvane.exe
else
  echo "run: starting the test-only engine host with an example binding:"
  echo "     right button -> key A, then a left click; wheel up -> key B; over the window \"Probe\""
  LOG="$ROOT/build/windows/run-probe.log"
  : >"$LOG"
  qwine build/windows/bin/probe.exe --log "Z:${LOG//\//\\}" --title Probe --width 480 --height 360 &
  PROBE_PID=$!
  qwine build/windows/bin/qvhost.exe --row 1=65:1 --row 3=66:0 &
  HOST_PID=$!
  tail -n +1 -f "$LOG" &
  CHILDREN+=("$PROBE_PID" "$HOST_PID" $!)
  echo "run: the probe logs what it receives to $LOG; Ctrl+C ends both"
  # Until either program ends (or Ctrl+C).
  wait -n "$PROBE_PID" "$HOST_PID"
fi
