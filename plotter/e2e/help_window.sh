# Opens the help window with the Help button and uses its links with the real mouse: each press
# starts the desktop's default browser (a recording script here) with the link's page.
source "$(dirname "$0")/lib/session.bash"

# The desktop's associations: a default browser for web pages that records how it was started.
export XDG_CONFIG_HOME=$work/config XDG_CONFIG_DIRS=$work/etc XDG_DATA_HOME=$work/data
export XDG_DATA_DIRS=$work/share
unset XDG_CURRENT_DESKTOP
mkdir -p "$work/web browser" "$work/records" "$XDG_CONFIG_HOME" "$XDG_DATA_DIRS/applications"
cat >"$work/web browser/record.sh" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" >"$work/records/\$\$.part" && mv "$work/records/\$\$.part" "$work/records/\$\$"
SCRIPT
chmod +x "$work/web browser/record.sh"
printf '[Desktop Entry]\nType=Application\nName=Recorder\nExec="%s" %%u\n' \
  "$work/web browser/record.sh" >"$XDG_DATA_DIRS/applications/recorder.desktop"
printf '[Default Applications]\ntext/html=recorder.desktop\n' >"$XDG_CONFIG_HOME/mimeapps.list"

wait_for_records() { # count
  for _ in $(seq 100); do
    [ "$(find "$work/records" -type f ! -name '*.part' | wc -l)" -ge "$1" ] && return 0
    sleep 0.1
  done
  fail "the browser was not started $1 times"
}

start_plotter
find_widget TCombobox >/dev/null # defines the search that find_button uses
click_at "$(find_button 帮助)" 20 10
for _ in $(seq 50); do
  window=$(remote "lindex [lmap w [winfo children .] {expr {[winfo class \$w] eq {Toplevel} ? \$w : [continue]}}] end")
  [ -n "$window" ] && [ "$(remote "winfo ismapped $window")" = 1 ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no help window: $(cat "$work/err")"
sleep 0.5
expect_eq "title" 帮助 "$(remote "wm title $window")"
frame=$(remote "lindex [winfo children $window] 0")
text=$(remote "lindex [winfo children $frame] 0")
ok=$(remote "lindex [winfo children $frame] 1")
expect_eq "window size" "800x420" "$(remote "winfo width $window")x$(remote "winfo height $window")"
expect_eq "release date line" "发布日期 2014-11-16 09:31:36" "$(remote "$text get 13.0 {13.0 lineend}")"

# Hovering a link shows the hand; a press of the left, middle and right button opens its page.
n=0
for link in TavreloHelp:1 homePage:2 downloadPage:3; do
  tag=${link%:*}
  read -r x y _ _ <<<"$(remote "$text bbox $tag.first")"
  rx=$(remote "winfo rootx $text")
  ry=$(remote "winfo rooty $text")
  xdotool mousemove --sync $((rx + x + 20)) $((ry + y + 5))
  sleep 0.2
  expect_eq "hand over $tag" hand2 "$(remote "$text cget -cursor")"
  expect_eq "$tag underlined" true "$(remote "$text tag cget $tag -underline")"
  [ "$tag" = homePage ] && screenshot help-window
  xdotool click "${link#*:}"
  n=$((n + 1))
  wait_for_records $n
  page=$(remote "$text get $tag.first {$tag.last - 1 chars}")
  expect_eq "page of $tag" "$page" "$(cat "$(ls -t "$work"/records/* | head -1)")"
done

# Plain text opens nothing.
xdotool mousemove --sync $((rx + 30)) $((ry + 40)) click 1
sleep 0.5
expect_eq "presses on plain text" 3 "$(find "$work/records" -type f | wc -l)"

# At this display's font size the text takes the whole fixed height and the OK button falls outside
# the window, so it is pressed through Tk.
remote "$ok invoke" >/dev/null
expect_eq "closed by OK" 0 "$(remote "winfo exists $window")"
