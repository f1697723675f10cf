# Drives the plotter as a user would: types a function and presses the Draw button, chooses a
# preset, drags the picture and moves the zoom slider, checking the canvas after each step.
source "$(dirname "$0")/lib/session.bash"

start_plotter
canvas=$(find_widget Canvas)
box=$(find_widget TCombobox)
draw=$(find_button 绘制)
slider=$(find_widget TScale)
count_curves() { remote "llength [$canvas find withtag myFunc]"; }

# The first picture: six parts, six lines (the last part breaks in two, the first draws none) and six labels.
expect_eq "first picture" 12 "$(count_curves)"

# Type a function over the box's text and press the Draw button.
click_at "$box" 40 10
xdotool key --clearmodifiers ctrl+a
remote "$box selection range 0 end" >/dev/null
xdotool type --delay 20 'x*x'
expect_eq "typed text" 'x*x' "$(remote "$box get")"
click_at "$draw" 20 10
sleep 0.3
expect_eq "typed function drawn" 2 "$(count_curves)"
expect_eq "its label" 'x*x' "$(remote "$canvas itemcget [lindex [$canvas find withtag myFunc] end] -text")"

# Choose the fifth preset (reciprocal functions) from the drop-down list.
width=$(remote "winfo width $box")
click_at "$box" $((width - 8)) 10
sleep 0.5
list="$box.popdown.f.l"
read -r lx ly _ _ <<<"$(remote "$list bbox 4")"
click_at "$list" $((lx + 10)) $((ly + 3))
sleep 0.5
expect_eq "preset in the box" "$(remote "lindex [$box cget -values] 4")" "$(remote "$box get")"
# 1/x and 1/(2x) each break at 0 into two lines; three labels.
expect_eq "preset drawn" 7 "$(count_curves)"
screenshot preset

# Drag the picture 50 pixels right and 30 down with the left button.
left=$(remote "$canvas canvasx 0")
top=$(remote "$canvas canvasy 0")
rx=$(remote "winfo rootx $canvas")
ry=$(remote "winfo rooty $canvas")
xdotool mousemove --sync $((rx + 300)) $((ry + 200)) mousedown 1
for step in 1 2 3 4 5; do
  xdotool mousemove --sync $((rx + 300 + step * 10)) $((ry + 200 + step * 6))
done
xdotool mouseup 1
sleep 0.2
expect_eq "dragged x" "$(remote "expr {$left - 50}")" "$(remote "$canvas canvasx 0")"
expect_eq "dragged y" "$(remote "expr {$top - 30}")" "$(remote "$canvas canvasy 0")"

# Move the zoom slider: a press in its trough right of the handle steps towards 1 (smaller).
swidth=$(remote "winfo width $slider")
click_at "$slider" $((swidth - 3)) 8
sleep 0.3
value=$(remote "set [$slider cget -variable]")
[ "$value" != 5 ] || fail "the slider did not move"
expected=$(remote "expr {80 * 20 * $value}")
actual=$(remote "lindex [$canvas coords x-axis] 2")
remote "expr {abs($actual - $expected) < 0.01 * $expected}" | grep -qx 1 ||
  fail "x axis at $actual after zoom to $value, expected $expected"
echo "ok: zoom to $value scales the x axis to $actual"
screenshot zoomed

echo "drive_like_a_user: all checks passed"
