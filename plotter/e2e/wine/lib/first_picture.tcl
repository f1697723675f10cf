# A client script of remote.tcl: what the plotter's main window shows right after start-up, one
# fact a line: its title, its state, and how many curves and labels (items tagged myFunc) the
# canvas holds.
puts "title [remote {wm title .}]"
puts "state [remote {wm state .}]"
puts "curves [remote {llength [[e2eFind . Canvas] find withtag myFunc]}]"
