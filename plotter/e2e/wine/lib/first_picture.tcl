# A client script of remote.tcl: what the plotter's main window shows right after start-up, one
# fact a line: its title, its state, and how many curves and labels (items tagged myFunc) the
# canvas holds.
puts "title [remote {wm title .}]"
puts "state [remote {wm state .}]"
puts "curves [remote {
    set canvases {}
    set windows .
    while {[llength $windows]} {
        set windows [lassign $windows window]
        if {[winfo class $window] eq "Canvas"} { lappend canvases $window }
        lappend windows {*}[winfo children $window]
    }
    llength [[lindex $canvases 0] find withtag myFunc]
}]"
