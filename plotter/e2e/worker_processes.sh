# The plotter's worker processes seen from outside: one worker on one processor; a worker killed
# during a drawing costs only its part; and no worker outlives the plotter killed during a drawing.
source "$(dirname "$0")/lib/session.bash"

# The pool is sized from the processors the plotter may use, not from the machine's count.
first_processor=$(taskset -cp $$ | sed 's/.*: //; s/[-,].*//')
real_program=$program
program_on_one_processor() { exec taskset -c "$first_processor" "$real_program" "$@"; }
program=program_on_one_processor
start_plotter
expect_eq "workers on one processor" 1 "$(worker_processes | wc -l)"
"$close_window" "$(wait_for_window '^Tavrelo$')"
wait_for_exit
expect_eq "exit status after closing" 0 "$exit_status"
program=$real_program

start_plotter
canvas=$(find_widget Canvas)
box=$(find_widget TCombobox)
draw=$(find_button 绘制)
pool=$(worker_processes | wc -l)

# Kills the workers that are busy during the drawing just started (every sample of the middle part
# takes 0.3 s); prints how many it killed. The drawing's deadline is 3 s away.
kill_busy_workers() {
  local killed=0 pid
  for _ in $(seq 20); do
    sleep 0.1
    for pid in $(worker_processes); do
      if process_running "$pid"; then
        kill -9 "$pid" 2>/dev/null && killed=$((killed + 1))
      fi
    done
    [ "$killed" -gt 0 ] && break
  done
  echo "$killed"
}

remote "$box set {sin(x); 7**999999+x; cos(x)}" >/dev/null
click_at "$draw" 10 10
killed=$(kill_busy_workers)
[ "$killed" -gt 0 ] || fail "no busy worker to kill"
echo "ok: killed $killed busy workers"
remote 'winfo exists .' >/dev/null || fail "no answer after the drawing"
# The parts beside the killed one are drawn whole, the last one too: the drawing did not wait for
# its deadline.
lines_of() { remote "set n {}; foreach i [$canvas find withtag myFunc] {
  if {[$canvas type \$i] eq {line} && [$canvas itemcget \$i -fill] eq {$1}} {
    lappend n [expr {[llength [$canvas coords \$i]] / 2}] } }; set n"; }
expect_eq "points of sin(x), the first part" 4000 "$(lines_of red)"
expect_eq "points of cos(x), the last part" 4000 "$(lines_of blue)"
expect_eq "workers kept ready" "$pool" "$(worker_processes | wc -l)"

# Killed during a drawing, while its workers are busy with calls that do not read their input.
remote "$box set {x**99999999}" >/dev/null
workers=$(worker_processes)
click_at "$draw" 20 10
sleep 0.5
kill -9 "$program_pid"
for _ in $(seq 20); do
  alive=
  for pid in $workers; do
    process_ended "$pid" || alive="$alive $pid"
  done
  [ -z "$alive" ] && break
  sleep 0.1
done
[ -z "$alive" ] || fail "workers still running 2 s after the plotter was killed:$alive"
echo "ok: no worker outlives the plotter"
program_pid=
echo "worker_processes: all checks passed"
