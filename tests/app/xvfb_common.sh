# Shared by the tests that play the game in its real window under a virtual display.

# Skips the test (CTest's skip code) where there is no virtual display to run it in.
require_xvfb() {
  if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "SKIP: xvfb-run is not installed (scripts/deps.sh installs it)"
    exit 77
  fi
}

# play LOG WxH GAME ARGS...: the game at WxH, its output kept in LOG and printed; an error ends the test.
play() {
  local log=$1 size=$2
  shift 2
  xvfb-run -a -s "-screen 0 ${size}x24" "$@" >"$log" 2>&1 || {
    cat "$log"
    echo "FAIL: the game ended with an error"
    exit 1
  }
  cat "$log"
}
