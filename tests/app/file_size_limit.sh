#!/usr/bin/env bash
# Both programs under a file-size limit of zero: a save must fail through the error path
# (status 1, the error on stderr) and leave no temporary file, not kill the process.
# Usage: file_size_limit.sh GAME CLI OUTDIR. The game's part needs xvfb-run.
set -uo pipefail
game=$1 cli=$2 out=$3
rm -rf "$out"
mkdir -p "$out/data"
export QUERNHOLLOW_DATA_DIR="$out/data" SDL_AUDIODRIVER=dummy
fail=0
check() {  # NAME STATUS ERRFILE
  local name=$1 status=$2 err=$3
  if [ "$status" -ne 1 ]; then
    echo "FAIL: $name ended with status $status (expected 1)"; cat "$err"; fail=1; return
  fi
  # One error line of the program itself (the game's log may mention the limit as well).
  if [ "$(grep -c "^quernhollow[-a-z]*: .*File too large" "$err")" -ne 1 ]; then
    echo "FAIL: $name did not report the limit:"; cat "$err"; fail=1; return
  fi
  echo "ok: $name: $(grep "^quernhollow[-a-z]*: .*File too large" "$err")"
}
# Output goes to pipes: the limit applies to every file write of the limited shell.
(ulimit -f 0; exec "$cli" new-project 1 2 1) 2>&1 >/dev/null | cat >"$out/cli.err"
check "quernhollow-cli new-project" "${PIPESTATUS[0]}" "$out/cli.err"
if command -v xvfb-run >/dev/null 2>&1; then
  # The game's own status, written once the limit is lifted again: xvfb-run's status also says
  # whether it could clean up after itself, which a loaded machine sometimes makes it fail to.
  xvfb-run -a -s "-screen 0 640x480x24" sh -c \
    'ulimit -S -f 0; "$0" --frames 3 --size 64x48 --screenshot "$1"; s=$?; ulimit -S -f unlimited; echo "$s" >"$2"' \
    "$game" "$out/shot.png" "$out/game.status" 2>&1 >/dev/null | cat >"$out/game.err"
  status=$(cat "$out/game.status" 2>/dev/null || true)
  case "$status" in '' | *[!0-9]*) status=99 ;; esac
  check "quernhollow --screenshot" "$status" "$out/game.err"
else
  echo "note: xvfb-run is not installed, the game's part was not run"
fi
left=$(find "$out" -name '.*.tmp' | wc -l)
[ "$left" -eq 0 ] || { echo "FAIL: $left temporary files left"; find "$out" -name '.*.tmp'; fail=1; }
exit $fail
