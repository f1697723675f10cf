# The Windows plotter's worker processes under Wine: `7**999999+x` (an integer power that Tcl
# cannot interrupt) drawn five times in a row leaves, after the last deadline, the pool of ready
# workers and nothing running (the plotter and its workers use under 0.2 s of CPU over 2 s), and a
# later sin(x) draws whole. Once the plotter is killed, no worker of it remains: their jobs kill
# them when the plotter's handles close.
source "$(dirname "$0")/lib/wine_session.bash"

expect_eq() { # description expected actual
  [ "$2" == "$3" ] || fail "$1: expected '$2', got '$3'"
  echo "ok: $1"
}

worker_program=$(windows_path "$WINDOWS_BIN/tavrelo-math.exe")
# The running workers of this script's plotter: those of its program whose environment holds the
# plotter's dde server name, which a Windows program passes on to the programs it starts.
worker_processes() {
  local pid
  for pid in $(pgrep -f -x -- "$(printf '%s' "$worker_program" | sed 's/[][\\.*^$]/\\&/g')"); do
    { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null |
      grep -qx "TAVRELO_DDE_SERVER=$dde_server" && echo "$pid"
  done
  return 0
}
# Waits until the count of workers has stayed the same for a second; prints it.
settled_worker_count() {
  local count last=-1 same=0 give_up=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$give_up" ]; do
    count=$(worker_processes | wc -l)
    if [ "$count" -eq "$last" ]; then
      same=$((same + 1))
      [ "$same" -ge 5 ] && break
    else
      same=0
      last=$count
    fi
    sleep 0.2
  done
  echo "$last"
}

start_windows_program "$WINDOWS_BIN/tavrelo.exe"
wait_for_program_window '^Tavrelo$' >/dev/null
# The process of tavrelo.exe itself: the started one, or its child when the shell started the
# program in a subshell of its own.
plotter_pid=
for pid in "$program_pid" $(pgrep -P "$program_pid"); do
  if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q 'tavrelo\.exe'; then
    plotter_pid=$pid
    break
  fi
done
[ -n "$plotter_pid" ] || fail "no plotter process"
trap 'kill -9 "$plotter_pid" 2>/dev/null || true; cleanup' EXIT # a failed check leaves no plotter behind
ask_windows_plotter "$here/first_picture.tcl" >/dev/null || fail "the plotter gave no answer"
pool=$(settled_worker_count)
[ "$pool" -ge 1 ] || fail "no worker is kept ready"
echo "ok: $pool workers kept ready"

ask_windows_plotter "$here/press_draw.tcl" '7**999999+x' 5 >"$work/pressed.txt" ||
  fail "no answer to the five presses"
kill -0 "$program_pid" 2>/dev/null || fail "the plotter ended"
echo "ok: five presses answered"

# The workers given up on at each deadline were killed and replaced: once the count has settled,
# nothing runs.
expect_eq "workers kept ready" "$pool" "$(settled_worker_count)"
expect_family_at_rest "$plotter_pid"

ask_windows_plotter "$here/press_draw.tcl" 'sin(x)' 1 >"$work/sine.txt" || fail "no sin(x)"
expect_eq "sin(x) alone" "items 2" "$(sed -n 1p "$work/sine.txt" | tr -d '\r')"
expect_eq "points of sin(x)" "points 4000" "$(sed -n 2p "$work/sine.txt" | tr -d '\r')"
expect_eq "label of sin(x)" "label 170.0 -90.9297" "$(sed -n 3p "$work/sine.txt" | tr -d '\r')"
screenshot sine-after-five-presses

workers=$(worker_processes)
kill -9 "$plotter_pid"
wait_for_exit
for _ in $(seq 1 300); do
  [ -z "$(worker_processes)" ] && break
  sleep 0.1
done
[ -z "$(worker_processes)" ] || fail "workers outlived the killed plotter: $(worker_processes) (were: $workers)"
echo "ok: no worker outlives the killed plotter"
echo PASS
