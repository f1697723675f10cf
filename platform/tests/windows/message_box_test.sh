#!/usr/bin/env bash
# The top-level error report in the system's message box, under Wine on an X display: the box is
# found by its caption with xdotool, its text read from Windows, and it is closed with the Return
# key like a user would; the program then ends with status 1, the report also on standard error.
# Arguments: the reporting program, the box reader, and the command that runs Windows programs.
set -euo pipefail
report=$1 reader=$2
shift 2
run=("$@")
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

# Every Windows program gets a time limit: one that hangs ends the test instead of holding it.
timeout 150 "${run[@]}" "$report" >"$work/stdout" 2>"$work/stderr" &
pid=$!
caption=message_box_test::ReportedError
window=$(timeout 120 xdotool search --sync --name "^$caption\$" | head -1) ||
  fail "no window with the caption $caption"

timeout 60 "${run[@]}" "$reader" "$caption" >"$work/text" || fail "the box's text could not be read"
text=$(cat "$work/text")
first_line="$caption: C:\\配置\\bin\\Kerrow.config: File not found."
[ "$(head -1 "$work/text")" = "$first_line" ] || fail "the box says: $text"
grep -q '^  raised at .*report_in_message_box.cpp:[0-9]* in ' "$work/text" ||
  fail "no place in the box: $text"
grep -q '^  stack trace:$' "$work/text" || fail "no stack trace in the box: $text"

timeout 30 xdotool windowfocus --sync "$window" key Return || fail "the box could not be closed"
status=0
wait "$pid" || status=$?
[ "$status" = 1 ] || fail "exit status $status after the box was closed"
# Standard error is a text-mode stream: its line breaks are carriage return and line feed.
cmp -s <(tr -d '\r' <"$work/stderr" | head -c "$(wc -c <"$work/text")") "$work/text" ||
  fail "standard error does not start with the box's text: $(cat "$work/stderr")"
echo "ok: the box showed the report and closed with Return"
