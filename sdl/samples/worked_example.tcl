# A short editor session: builds a system S with a block B holding a process
# P, stores the model as XML, loads it back and prints its SDL/PR text.
#   tclsh worked_example.tcl LIBDIR WORKDIR      (needs a display for Tk)
package require Tk
wm withdraw .
lassign $argv libdir work
lappend auto_path $libdir
package require sdl 1.0
namespace eval ::zeSDL_MAR { variable arr_MAR; array set arr_MAR {} }
proc A {k} { return $::zeSDL_MAR::arr_MAR($k) }
set R {0 0 10 10}

create_EmptySysSpec
modify_SysDiaName_in_Model S
insert_RecSym_into_Model 1 2 TextSym 10 10 100 30 "SIGNAL a;"
insert_RecSym_into_Model 1 2 BlkInstRefSym 50 50 80 40 B
set blk [A NewObj_Model_ID]; set blkdia [A RefDia_Model_ID]
get_FirstPageID_from_Model $blkdia; set blkpage [A FirstPageID]
insert_BidirecChannel_into_Model 1 2 no_delay ENV $blk {0 0 50 50} c1 $R a $R {} $R {} $R {} $R
modify_Chan_Type_in_Model [A NewObj_Model_ID] no_delay from_source

insert_RecSym_into_Model $blkdia $blkpage ProInstRefSym 50 50 80 40 P
set pro [A NewObj_Model_ID]; set prodia [A RefDia_Model_ID]
get_FirstPageID_from_Model $prodia; set propage [A FirstPageID]
insert_BidirecChannel_into_Model $blkdia $blkpage no_delay ENV $pro {0 0 50 50} c2 $R a $R {} $R {} $R c1 $R
modify_Chan_Type_in_Model [A NewObj_Model_ID] no_delay from_source

foreach {kind text} {StateMaStartStateSym "" StateMaStateSym idle StateMaInputSym a} {
  insert_StateMachineSymbol_into_Model $prodia $propage $kind 10 10 30 20 $text
  lappend sm [A NewObj_Model_ID]
}
lassign $sm start idle input
insert_FlowLine_into_Model $prodia $propage $start $idle {}
insert_FlowLine_into_Model $prodia $propage $idle $input {}
insert_FlowLine_into_Model $prodia $propage $input $idle {}

store_Model_in_File [file join $work model.xml]
puts "stored model.xml: [A StoringState]"
create_EmptySysSpec
load_Model_from_File [file join $work model.xml]
puts "loaded it back: [A LoadingState]"
get_AllReferencedDiagrams_from_Model 1
puts "system [A Text] references [A Count] diagram(s): [A IDs]"
save_SDL_PR_in_File [file join $work model.pr] false
puts "SDL/PR: [A GeneratingPR_State]"
set h [open [file join $work model.pr]]; puts -nonewline [read $h]; close $h
exit 0
