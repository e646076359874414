# Shell functions for the X display that Wine's windows need.
# Sourced by the run and test commands.

# Starts Xvfb on a free display number and exports DISPLAY, unless
# QORVANE_USE_DISPLAY=1 asks for the display that is already set.
start_virtual_display() {
  if [ "${QORVANE_USE_DISPLAY:-0}" = 1 ] && [ -n "${DISPLAY:-}" ]; then
    return 0
  fi
  local n
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
      Xvfb ":$n" -screen 0 "${QORVANE_SCREEN:-1024x768x24}" -nolisten tcp </dev/null >/dev/null 2>&1 &
      QORVANE_XVFB_PID=$!
      local i
      for i in $(seq 1 100); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        sleep 0.05
      done
      export DISPLAY=":$n"
      return 0
    fi
  done
  echo "no free X display number" >&2
  return 1
}

stop_virtual_display() {
  if [ -n "${QORVANE_XVFB_PID:-}" ]; then
    kill "$QORVANE_XVFB_PID" 2>/dev/null || true
    wait "$QORVANE_XVFB_PID" 2>/dev/null || true
    QORVANE_XVFB_PID=""
  fi
}

# Ends the prefix's wineserver and every Wine process in it.
stop_wine() {
  local prefix="$1"
  if [ -d "$prefix" ]; then
    WINEPREFIX="$prefix" wineserver -k </dev/null >/dev/null 2>&1 || true
    WINEPREFIX="$prefix" wineserver -w </dev/null >/dev/null 2>&1 || true
  fi
}
