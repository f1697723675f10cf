# Typed text as a hostile user would type it, drawn by the running program with the Draw button:
# the window answers within the drawing's time after each press, no file named in a payload is
# made, the program lives through the payloads that used to end it, and a later sin(x) draws whole.
source "$(dirname "$0")/lib/session.bash"

drawing_time_limit=3 # seconds, Application::drawingTimeLimit
answer_bound=$((drawing_time_limit + 3))

start_plotter
canvas=$(find_widget Canvas)
box=$(find_widget TCombobox)
draw=$(find_button 绘制)

# A Tcl command for the math interpreter with every character an octal escape, inside brackets
# with {*}, so that the rewrite rules leave it whole.
octal_payload() {
  local escaped='' i
  for ((i = 0; i < ${#1}; i++)); do
    escaped+=$(printf '\\%03o' "'${1:i:1}")
  done
  printf '[{*}"%s"]' "$escaped"
}

# Sets the box's text to the value of a Tcl word made inside the program (so that it may be
# large), presses Draw with the mouse and waits for the window to answer, within the bound.
presses=0
press_draw() { # tcl-word description
  remote "$box set $1" >/dev/null
  local start end
  start=$(date +%s%N)
  # Never the same spot twice: xdotool's synchronous move waits for a move that would not come.
  presses=$((presses + 1))
  click_at "$draw" $((10 + presses % 2 * 10)) 10
  sleep 0.2
  remote 'winfo exists .' >/dev/null || fail "$2: no answer"
  end=$(date +%s%N)
  local ms=$(((end - start) / 1000000))
  [ "$ms" -lt $((answer_bound * 1000)) ] || fail "$2: the window answered after $ms ms"
  kill -0 "$program_pid" 2>/dev/null || fail "$2: the program ended"
  echo "ok: $2 answered after $ms ms"
}

press_draw '{[{*}"while\t1\t{}"]}' "endless loop"
press_draw '{[{*}"after\t0\t{while\t1\t{}}"]}' "loop after the drawing"
sleep 0.5
remote 'winfo exists .' >/dev/null || fail "no answer after the drawing"
press_draw x**99999999 "huge integer power"
press_draw 7**999999+x "big power at every sample"
press_draw '"[string repeat x+ 500000]x"' "a megabyte of sums"
press_draw '{[{*}"string\trepeat\t[{*}"string\trepeat\tx\t99999"]\t99999"]}' "value over 2 GB"
press_draw '"[string repeat {[} 40000][string repeat {]} 40000]"' "40,000 nested brackets"
press_draw '{[{*}"proc\ttcl::mathfunc::sin\t{y}\t{return\t0}"]}' "redefined sine"
for command in "open $work/created w" "exec touch $work/created" "file mkdir $work/created"; do
  press_draw "{$(octal_payload "$command")}" "$command"
  [ ! -e "$work/created" ] || fail "$command made the file"
done
press_draw '{x* "2"+1}' "a part that is no tag list"
screenshot hostile

press_draw '{sin(x)}' "sin(x)"
expect_eq "sin(x) alone" 2 "$(remote "llength [$canvas find withtag myFunc]")"
line=$(remote "lindex [$canvas find withtag myFunc] 0")
expect_eq "points of sin(x)" 8000 "$(remote "llength [$canvas coords $line]")"
label=$(remote "lindex [$canvas find withtag myFunc] 1")
expect_eq "label of sin(x)" "170.0 -90.9297" "$(remote "$canvas coords $label")"

"$close_window" "$(wait_for_window '^Tavrelo$')"
wait_for_exit
expect_eq "exit status after closing" 0 "$exit_status"

echo "hostile_typed_text: all checks passed"
