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

# Kills the workers busy with the middle part of the drawing about to start (every sample of it
# takes 0.3 s of CPU); prints how many it killed. The workers of the other parts need a few
# milliseconds of CPU each, so a worker of the pool that has taken 0.1 s since the press is one of
# the middle part's, however slowly a busy machine runs it. Once one is killed, it waits until no
# other worker of the pool is running, so that none of the middle part's is left to the deadline,
# 3 s away, after which the last part would not be drawn.
kill_busy_workers() {
  local killed=0 pid ticks running
  local -A before=()
  for pid in $(worker_processes); do
    before[$pid]=$(cpu_ticks_of "$pid")
  done
  click_at "$draw" 10 10
  for _ in $(seq 50); do
    sleep 0.05
    running=0
    for pid in "${!before[@]}"; do
      ticks=$(cpu_ticks_of "$pid")
      [ -n "$ticks" ] || continue
      if [ $((ticks - before[$pid])) -ge 10 ]; then
        kill -9 "$pid" 2>/dev/null && killed=$((killed + 1))
        unset "before[$pid]"
      elif process_running "$pid"; then
        running=1
      fi
    done
    [ "$killed" -gt 0 ] && [ "$running" -eq 0 ] && break
  done
  echo "$killed"
}

remote "$box set {sin(x); 7**999999+x; cos(x)}" >/dev/null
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
