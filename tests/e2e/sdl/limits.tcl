# What is stored loads back, and what cannot be written is refused with the
# element named: texts around libxml2's default limit of 10,000,000
# characters a text node, the message of a refused store not kept past a
# later one, texts the SDL/PR file cannot hold, a store past the file size
# limit, a store through a link that leads nowhere yet.
source [file join [file dirname [info script]] harness.tcl]
proc slurp {f} { set h [open $f]; fconfigure $h -translation binary; set t [read $h]; close $h; return $t }
proc has {k} { info exists ::zeSDL_MAR::arr_MAR($k) }

# The text node of a content is its text and the two line feeds of the
# block layout: 9,999,998 characters fill 10,000,000 exactly.
foreach {what n ch} {under 9999997 x at 9999998 x over 9999999 x far 10000001 x escaped 10000000 <} {
  set big [string repeat $ch $n]
  create_EmptySysSpec
  insert_RecSym_into_Model 1 2 TextSym 0 0 10 10 $big
  modify_SysDiaName_in_Model $big
  check store-$what "[run store_Model_in_File $d/big.xml] [A StoringState] [has ErrorMessage]" "OK OK 0"
  check load-$what "[run load_Model_from_File $d/big.xml] [A LoadingState]" "OK OK"
  run get_Symbols_from_Model TextSym 1 2
  check text-$what [expr {[A Count] == 1 && [A [A IDs],Text] eq $big}] 1
  run get_PageFrameInfo_from_Model 1 2
  check name-$what [expr {[A HP_Name] eq $big}] 1
}
unset big
file delete $d/big.xml

# With the limits for huge texts, libxml2 no longer bounds what entities
# expand to: a declared entity is refused (the writer never declares one),
# a document type line as the writer writes it still loads.
set h [open $d/ent.xml w]
puts $h "<?xml version=\"1.0\"?>\n<!DOCTYPE SYSSPEC \[\n<!ENTITY e \"x\">\n\]>\n[string range [slurp $F/empty.xml] [string first <SYSSPEC> [slurp $F/empty.xml]] end]"
close $h
check entity "[run load_Model_from_File $d/ent.xml] [A LoadingState] [A ErrorMessage]" "OK Error {An error occured during parsing\n }"
check no-entity "[run load_Model_from_File $F/empty.xml] [A LoadingState]" "OK OK"

# A refused store names the text; the next store, good or failing for
# another reason, does not carry that message on.
create_EmptySysSpec
insert_RecSym_into_Model 1 2 TextSym 0 0 10 10 "a\x01b"
check refused "[run store_Model_in_File $d/m.xml] [A StoringState] [A ErrorMessage]" \
  "OK Error {Text of CONTENT in TEXTSYM 3 cannot be stored}"
modify_RecSym_Content_in_Model 3 ab
check stored-after "[run store_Model_in_File $d/m.xml] [A StoringState] [has ErrorMessage]" "OK OK 0"
modify_RecSym_Content_in_Model 3 "a\x01b"
run store_Model_in_File $d/m.xml
check failed-after "[run store_Model_in_File /no/dir/m.xml] [A StoringState] [has ErrorMessage]" "OK Error 0"

# SDL/PR: a lone surrogate half or a NUL (Tcl's C0 80) is refused with its
# element, the old file kept; every kind of text is looked at.
create_EmptySysSpec
modify_SysDiaName_in_Model S
insert_RecSym_into_Model 1 2 TextSym 0 0 10 10 t
set txt [A NewObj_Model_ID]
insert_RecSym_into_Model 1 2 BlkInstRefSym 0 0 10 10 B
set blk [A NewObj_Model_ID]
insert_RecSym_into_Model 1 2 ProInstRefSym 0 0 10 10 P
set pro [A RefDia_Model_ID]
insert_BidirecChannel_into_Model 1 2 delay ENV $blk {} c $R s $R sc $R ds $R dc $R
set chan [A NewObj_Model_ID]
insert_StateMachineSymbol_into_Model $pro [expr {$pro + 1}] StateMaStartStateSym 0 0 10 10 ""
set start [A NewObj_Model_ID]
insert_StateMachineSymbol_into_Model $pro [expr {$pro + 1}] StateMaDecisionSym 0 0 10 10 q
set dec [A NewObj_Model_ID]
insert_StateMachineSymbol_into_Model $pro [expr {$pro + 1}] StateMaStopSym 0 0 10 10 ""
set stop [A NewObj_Model_ID]
insert_FlowLine_into_Model $pro [expr {$pro + 1}] $start $dec {}
insert_DecisionFlowLine_into_Model $pro [expr {$pro + 1}] $dec $stop {} yes $R
set yes [A NewObj_Model_ID]
insert_DecisionFlowLine_into_Model $pro [expr {$pro + 1}] $dec $stop {} no $R
check pr-good "[run save_SDL_PR_in_File $d/m.pr false] [A GeneratingPR_State]" "OK OK"
set good [slurp $d/m.pr]
foreach {kind text} [list surrogate "x\uD83D" nul "a\x00b"] {
  foreach {where set reset} [list \
      "DIA_NAME in SYSDIA 1" {modify_SysDiaName_in_Model $text} {modify_SysDiaName_in_Model S} \
      "CONTENT in TEXTSYM $txt" {modify_RecSym_Content_in_Model $txt $text} {modify_RecSym_Content_in_Model $txt t} \
      "CONTENT in BLK_INST_REF $blk" {modify_RecSym_Content_in_Model $blk $text} {modify_RecSym_Content_in_Model $blk B} \
      "CONTENT in CHANNEL_COMP_NAME of CHANNEL $chan" {modify_ChanComp_in_Model $chan ChanName $text $R} \
        {modify_ChanComp_in_Model $chan ChanName c $R} \
      "CONTENT in CHANNEL_COMP_DEST_SIG of CHANNEL $chan" {modify_ChanComp_in_Model $chan ChanDestSig $text $R} \
        {modify_ChanComp_in_Model $chan ChanDestSig ds $R} \
      "CONTENT in STATE_MA_SYM_DECISION $dec" {modify_StateMachineSymbol_Content_in_Model $dec $text} \
        {modify_StateMachineSymbol_Content_in_Model $dec q} \
      "CONTENT in DECISION_FLOWLINE $yes" {modify_DecisionFlowLineContent_in_Model $yes $text} \
        {modify_DecisionFlowLineContent_in_Model $yes yes}] {
    eval $set
    check pr-$kind-$where "[run save_SDL_PR_in_File $d/m.pr false] [A GeneratingPR_State] [A ErrorType] [A ErrorMessage]" \
      "OK Error not_specified {Text of $where cannot be written}"
    check pr-$kind-kept-$where [expr {[slurp $d/m.pr] eq $good}] 1
    eval $reset
  }
}
check pr-good-again "[run save_SDL_PR_in_File $d/m.pr true] [A GeneratingPR_State] [has ErrorMessage]" "OK OK 0"

# Past the file size limit the store fails instead of killing the
# interpreter; the old file and no temporary file remain.
create_EmptySysSpec
run store_Model_in_File $d/fs.xml
set small [slurp $d/fs.xml]
set child [open $d/child.tcl w]
puts $child [list source [file join [file dirname [info script]] harness.tcl]]
puts $child {
  create_EmptySysSpec
  insert_RecSym_into_Model 1 2 TextSym 0 0 10 10 [string repeat x 100000]
  puts "[run store_Model_in_File $::env(SDL_WORK)/fs.xml] [A StoringState]"
  puts "[run save_SDL_PR_in_File $::env(SDL_WORK)/fs.pr false] [A GeneratingPR_State]"
  exit 0
}
close $child
check fsize [catch {exec bash -c "ulimit -f 20; exec tclsh $d/child.tcl" 2>@1} out] 0
check fsize-states $out "OK Error\nOK Error"
check fsize-kept [expr {[slurp $d/fs.xml] eq $small}] 1
check fsize-no-temp [glob -nocomplain -directory $d fs.xml.tmp* fs.pr*] ""

# A link that leads nowhere yet: the file it names is made, the link kept.
exec ln -s nowhere.xml $d/dangling.xml
check dangling "[run store_Model_in_File $d/dangling.xml] [A StoringState]" "OK OK"
check dangling-link [file type $d/dangling.xml] link
check dangling-file [expr {[slurp $d/nowhere.xml] eq $small}] 1
exec ln -s loop.xml $d/loop.xml
check loop "[run store_Model_in_File $d/loop.xml] [A StoringState]" "OK Error"
check loop-link [file type $d/loop.xml] link
done
