# A client script of remote.tcl: closes the plotter's main window, which ends the program; the
# program may be gone before it could answer, so no answer is awaited.
remoteAsync {destroy .}
