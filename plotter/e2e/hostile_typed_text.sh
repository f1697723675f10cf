# Typed text as a hostile user would type it, drawn by the running program with the Draw button:
# the window answers after each press (a send round trip), no file named in a payload is made, the
# program lives through the payloads that used to end it, and a later sin(x) draws whole.
source "$(dirname "$0")/lib/session.bash"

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

expect_sine_draws_whole

"$close_window" "$(wait_for_window '^Tavrelo$')"
wait_for_exit
expect_eq "exit status after closing" 0 "$exit_status"

echo "hostile_typed_text: all checks passed"
