# A client script of remote.tcl: types the text of its first argument into the plotter's function
# box and presses Draw as many times as its second argument says, each press answered when its
# drawing has ended; then prints, a line each, how many items (tagged myFunc) the canvas holds,
# the point count of the first, and the coordinates of the second (its label).
lassign $argv text presses
remote {
    proc e2eFind {w cls} {
        if {[winfo class $w] eq $cls} { return $w }
        foreach c [winfo children $w] { set r [e2eFind $c $cls]; if {$r ne {}} { return $r } }
        return {}
    }
    proc e2eDrawButton {} {
        foreach w [winfo children [winfo parent [e2eFind . TCombobox]]] {
            if {[winfo class $w] eq {TButton} && [set ::[$w cget -textvariable]] eq "\u7ed8\u5236"} {
                return $w
            }
        }
    }
}
remote [list [remote {e2eFind . TCombobox}] set $text]
set draw [remote e2eDrawButton]
for {set press 0} {$press < $presses} {incr press} {
    remote [list $draw invoke]
}
set canvas [remote {e2eFind . Canvas}]
set items [remote [list $canvas find withtag myFunc]]
puts "items [llength $items]"
puts "points [expr {[llength [remote [list $canvas coords [lindex $items 0]]]] / 2}]"
puts "label [remote [list $canvas coords [lindex $items 1]]]"
