# A typed text whose evaluation Tcl cannot interrupt (huge integer powers and shifts, deep
# nesting), drawn five times in a row with the Draw button: after the last drawing, the workers
# given up on at its deadline no longer run or hold memory (the plotter and its workers use under
# 0.2 s of CPU over 2 s, and under 1 GiB of memory together), and a later sin(x) draws whole.
# The third argument names the text.
source "$(dirname "$0")/lib/session.bash"

case "${3:-}" in
  power_at_every_sample) text='{7**999999+x}' ;;
  huge_shift) text='{1<<2147483647}' ;;
  chain_of_shifts) text='"[string repeat {(1<<2147483647)+} 20]x"' ;;
  tangent_of_a_power) text='{tg(7**999999)}' ;;
  huge_power) text='{x**99999999}' ;;
  nested_ternaries) text='"[string repeat {x>0?} 400000]x[string repeat {:0} 400000]"' ;;
  shift_at_every_sample) text='{x<<2**31-1}' ;;
  *) fail "no such text: ${3:-}" ;;
esac

start_plotter
canvas=$(find_widget Canvas)
box=$(find_widget TCombobox)
draw=$(find_button 绘制)
pool=$(worker_processes | wc -l)

for press in 1 2 3 4 5; do
  press_draw "$text" "$3, press $press"
done

# Every drawing has ended (the window answered), each at its deadline or before. The workers
# started in place of those given up on settle, and then nothing runs.
wait_until_workers_rest
expect_eq "workers kept ready" "$pool" "$(worker_processes | wc -l)"
expect_family_at_rest "$program_pid"
rss=$(family_rss_kib)
[ "$rss" -lt $((1024 * 1024)) ] || fail "the plotter and its workers hold $rss KiB"
echo "ok: resident memory $rss KiB"

expect_sine_draws_whole

"$close_window" "$(wait_for_window '^Tavrelo$')"
wait_for_exit
expect_eq "exit status after closing" 0 "$exit_status"
echo "hostile_text_pressed_five_times $3: all checks passed"
