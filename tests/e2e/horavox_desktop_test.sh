#!/usr/bin/env bash
# Starts horavox from a copy of its program folder on a desktop of its own (Xvfb with openbox
# and a trayer tray) and drives it like a user: both display modes and their geometry, the
# double click on the face, Alt+D, and the exit question with Cancel and then No.
set -euo pipefail
program_dir=$(cd "$1" && pwd)

if [ -z "${HORAVOX_E2E_DESKTOP:-}" ]; then
  exec env HORAVOX_E2E_DESKTOP=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  cat "$work/horavox.log" >&2 2>/dev/null || true
  exit 1
}
title='【LumenVale】钟点鹊V3.1'

# The id of a visible window with this title, waiting up to ten seconds for it. Polled rather
# than waited for with --sync, which aborts when some other window vanishes during the search.
find_window() {
  for _ in $(seq 100); do
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}
main_window() { find_window "$title"; }
window_size() { xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }
window_origin() { xwininfo -id "$1" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} END{print x, y}'; }
setting() { iconv -f GBK -t UTF-8 "$work/sys.ini" | tr -d '\r' | grep "^$1=" | head -n 1 | cut -d= -f2-; }
wait_for() {
  for _ in $(seq 100); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  fail "timed out waiting for: $1"
}

# A copy already running would be asked about (and could be ended) by the one started here.
if pgrep -x horavox >/dev/null; then
  fail "another horavox is running; end it before this test"
fi

openbox >/dev/null 2>&1 & pids+=($!)
trayer --edge bottom --align right --widthtype pixel --width 120 --height 32 >/dev/null 2>&1 & pids+=($!)
sleep 1

cp -r "$program_dir"/. "$work"/
printf '[bsd]\r\n状态1=1\r\n' | iconv -f UTF-8 -t GBK > "$work/sys.ini"
(cd "$work" && exec ./horavox) >"$work/horavox.log" 2>&1 & clock=$!
pids+=($clock)

id=$(main_window) || fail "no main window"
[ "$(window_size "$id")" = "273x167" ] || fail "full mode is $(window_size "$id"), not 273x167"

# Double-click the clock face: compact mode, remembered in the settings file.
read -r x y < <(window_origin "$id")
xdotool mousemove $((x + 128)) $((y + 60)) click --repeat 2 --delay 60 1
wait_for '[ "$(setting 状态1)" = "0" ]'
id=$(main_window) || fail "window gone after the mode change"
wait_for '[ "$(window_size "$(main_window)")" = "235x66" ]'

# Alt+D hides and shows the window.
xdotool key alt+d
wait_for '! xdotool search --onlyvisible --name "$title" >/dev/null 2>&1'
xdotool key alt+d
id=$(main_window) || fail "Alt+D did not show the window again"

# Closing asks; Cancel keeps the program, No ends it and saves the position.
timeout 5 xdotool windowactivate --sync "$id" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
box=$(find_window '退出 钟点鹊V3.2') || fail "no exit question"
timeout 5 xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Escape
id=$(main_window) || fail "Cancel did not bring the window back"
kill -0 "$clock" || fail "Cancel ended the program"
[ -z "$(setting 伸缩)" ] || fail "Cancel saved the position"

timeout 5 xdotool windowactivate --sync "$id" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
box=$(find_window '退出 钟点鹊V3.2') || fail "no exit question"
timeout 5 xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key alt+n
wait_for '! kill -0 "$clock" 2>/dev/null'
[[ "$(setting 伸缩)" =~ ^-?[0-9]+\.-?[0-9]+$ ]] || fail "No did not save the position: '$(setting 伸缩)'"
echo "horavox desktop test passed"
