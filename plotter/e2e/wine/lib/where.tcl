# A client script of remote.tcl: where the plotter works, one fact a line: its current folder and
# the script libraries of Tcl and Tk.
puts "folder [remote pwd]"
puts "tcl [remote {info library}]"
puts "tk [remote {set tk_library}]"
