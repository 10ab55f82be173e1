package require Tk; wm withdraw .
lappend auto_path $env(ZESDL_DIR)      ;# build dir: libzesdl.so + pkgIndex.tcl
package require sdl 1.0
namespace eval ::zeSDL_MAR { variable arr_MAR; array set arr_MAR {} }
set ::ok 0; set ::bad 0; set R {0 0 10 10}; set F $env(SDL_FIXTURES); set d $env(SDL_WORK)
proc A {k} { return $::zeSDL_MAR::arr_MAR($k) }
proc run {args} { if {[catch {uplevel 1 $args} m]} { return "ERR $m" }; string trim "OK $m" }
proc check {what got want} { if {$got eq $want} { incr ::ok } else { incr ::bad; puts "FAIL $what: <$got> != <$want>" } }
proc done {} { puts "$::ok passed, $::bad failed"; exit [expr {$::bad != 0}] }
