# Without a display Tk cannot be provided, so the package does not load.
set ok 0; set bad 0
lappend auto_path $env(ZESDL_DIR)
if {[catch {package require sdl 1.0}]} { incr ok } else { incr bad; puts "FAIL package loaded" }
if {[info commands create_EmptySysSpec] eq ""} { incr ok } else { incr bad; puts "FAIL command exists" }
puts "$ok passed, $bad failed"
exit [expr {$bad != 0}]
