# A client script of remote.tcl: prints what the plotter's canvas holds after start-up and after
# each preset is chosen from the function box: a heading for each state, then one line for each
# item in the canvas's order, with its type, its coordinates and each option with its value.
remote {
    proc e2eItems {} {
        set canvas [e2eFind . Canvas]
        set lines {}
        foreach item [$canvas find all] {
            set options {}
            foreach option [$canvas itemconfigure $item] {
                lappend options [lindex $option 0] [lindex $option 4]
            }
            lappend lines [list [$canvas type $item] [$canvas coords $item] $options]
        }
        join $lines \n
    }
    proc e2eChoosePreset {index} {
        set box [e2eFind . TCombobox]
        $box current $index
        event generate $box <<ComboboxSelected>>
        e2eItems
    }
}
puts "== start-up"
puts [remote e2eItems]
set presets [remote {llength [[e2eFind . TCombobox] cget -values]}]
for {set index 0} {$index < $presets} {incr index} {
    puts "== preset [expr {$index + 1}]"
    puts [remote [list e2eChoosePreset $index]]
}
