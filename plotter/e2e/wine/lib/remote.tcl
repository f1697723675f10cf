# A client that evaluates scripts in a running plotter: through Tk's send, finding the plotter by
# its window title, or through dde where Tk has no send, by the server name the plotter was given
# (the environment variable TAVRELO_DDE_SERVER). It waits up to a minute for the plotter to answer,
# then sources the client script, which calls [remote <script>] and prints what it learns, as
# UTF-8 with line feeds whatever the system; [remoteAsync <script>] does not wait for an answer.
#   tclsh remote.tcl send <window title> <client script> [arguments...]
#   tclsh remote.tcl dde <server name> <client script> [arguments...]
lassign $argv transport target clientScript
set argv [lrange $argv 3 end]
fconfigure stdout -encoding utf-8 -translation lf

if {$transport eq "dde"} {
    package require dde
    proc remote {script} { dde eval $::target $script }
    proc remoteAsync {script} { dde eval -async $::target $script }
    proc answers {} {
        expr {[llength [dde services TclEval $::target]] && ![catch {remote {winfo exists .}}]}
    }
} else {
    package require Tk
    wm withdraw .
    proc remote {script} { send $::application $script }
    proc remoteAsync {script} { send -async $::application $script }
    proc answers {} {
        foreach ::application [winfo interps] {
            if {![catch {send $::application {wm title .}} title] && $title eq $::target} {
                return 1
            }
        }
        return 0
    }
}

for {set tries 0} {![answers]} {incr tries} {
    if {$tries == 600} {
        puts stderr "no answer from $target"
        exit 1
    }
    after 100
}
# Client scripts find the plotter's widgets with [e2eFind <window> <class>]: the first widget of
# that class at or below the window.
remote {
    proc e2eFind {window class} {
        if {[winfo class $window] eq $class} { return $window }
        foreach child [winfo children $window] {
            set found [e2eFind $child $class]
            if {$found ne {}} { return $found }
        }
        return {}
    }
}
source -encoding utf-8 $clientScript
exit 0
