# A client script of remote.tcl: types sin(x) into the function box and presses Draw, as a user
# would, then prints what the canvas holds of it, one fact a line: how many items the drawing
# made, how many coordinates its curve has and where its label stands. Typed functions are
# evaluated by the worker program beside the plotter, so this draws only when the plotter found it.
remote {
    proc e2eDrawTyped {text} {
        set box [e2eFind . TCombobox]
        $box set $text
        foreach window [winfo children [winfo parent $box]] {
            # The Draw button, by its caption.
            if {[winfo class $window] eq "TButton" &&
                [set ::[$window cget -textvariable]] eq "\u7ed8\u5236"} {
                $window invoke
                return
            }
        }
        error "no Draw button"
    }
}
remote {e2eDrawTyped sin(x)}
set canvas [remote {e2eFind . Canvas}]
set items [remote [list $canvas find withtag myFunc]]
puts "items [llength $items]"
puts "points [llength [remote [list $canvas coords [lindex $items 0]]]]"
puts "label [remote [list $canvas coords [lindex $items 1]]]"
