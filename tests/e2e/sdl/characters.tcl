# Every character a Tcl string holds can be stored: one beyond U+FFFF (which
# Tcl holds as a surrogate pair) is one UTF-8 character in the XML and
# SDL/PR files and reads back as the same string; a lone surrogate is
# refused with the element named, the old file kept.
source [file join [file dirname [info script]] harness.tcl]
proc slurp {f {enc binary}} { set h [open $f]; fconfigure $h -encoding $enc -translation lf; set t [read $h]; close $h; return $t }
proc u8 {bytes} { encoding convertfrom utf-8 $bytes }
set smile [u8 "\xF0\x9F\x98\x80"]; set first [u8 "\xF0\x90\x80\x80"]; set last [u8 "\xF4\x8F\xBF\xBF"]

create_EmptySysSpec
modify_SysDiaName_in_Model "S$last"
insert_RecSym_into_Model 1 2 TextSym 0 0 10 10 "a${smile}b$first"
insert_BidirecChannel_into_Model 1 2 delay ENV ENV {} "c$smile" $R {} $R {} $R {} $R {} $R
check store "[run store_Model_in_File $d/a.xml] [A StoringState]" "OK OK"
set bytes [slurp $d/a.xml]
check file-utf8 [expr {[string first "<CONTENT>\na\xF0\x9F\x98\x80b\xF0\x90\x80\x80\n</CONTENT>" $bytes] > 0}] 1
check file-no-halves [string first "\xED" $bytes] -1
check load "[run load_Model_from_File $d/a.xml] [A LoadingState]" "OK OK"
run get_Symbols_from_Model TextSym 1 2
check text-back [expr {[A 3,Text] eq "a${smile}b$first"}] 1
run get_Channels_from_Model 1 2
check channel-back [expr {[A 6,NameContent] eq "c$smile"}] 1
run get_PageFrameInfo_from_Model 1 2
check name-back [expr {[A HP_Name] eq "S$last"}] 1
run store_Model_in_File $d/b.xml
check store-again [expr {[slurp $d/b.xml] eq $bytes}] 1
run save_SDL_PR_in_File $d/a.pr false
check pr [expr {[slurp $d/a.pr utf-8] eq "SYSTEM S$last;\na${smile}b$first\nCHANNEL c$smile DELAY\nFROM ENV TO ENV WITH ;\nFROM ENV TO ENV WITH ;\nENDCHANNEL c$smile;\nENDSYSTEM S$last;\n"}] 1

# Halves without their partner: high alone, low alone, low before high.
foreach {case text} [list high "x\uD83D" low "\uDE00x" reversed "\uDE00\uD83D"] {
  modify_RecSym_Content_in_Model 3 $text
  check lone-$case "[run store_Model_in_File $d/a.xml] [A StoringState] [A ErrorMessage]" "OK Error {Text of CONTENT in TEXTSYM 3 cannot be stored}"
  check lone-$case-kept [expr {[slurp $d/a.xml] eq $bytes}] 1
}
modify_RecSym_Content_in_Model 3 ok
modify_ChanComp_in_Model 6 ChanName "n\uD83D" $R
check lone-component "[run store_Model_in_File $d/a.xml] [A StoringState] [A ErrorMessage]" "OK Error {Text of CONTENT in CHANNEL_COMP_NAME of CHANNEL 6 cannot be stored}"
# Every other kind of text, in a process and a procedure diagram: each comes
# back unchanged after a store and a load.
create_EmptySysSpec
insert_RecSym_into_Model 1 2 ProInstRefSym 0 0 10 10 "P$smile"
set p [A RefDia_Model_ID]; set pp [expr {$p + 1}]
insert_RecSym_into_Model $p $pp ProcedureInstRefSym 0 0 10 10 "Q$smile"
set q [A RefDia_Model_ID]
modify_ProcedureDiaFormalParameters_in_Model $q "f$last"
insert_StateMachineSymbol_into_Model $p $pp StateMaStateSym 0 0 10 10 "s$first"
insert_StateMachineSymbol_into_Model $p $pp StateMaDecisionSym 0 0 10 10 "d$smile"
set dec [A NewObj_Model_ID]
insert_StateMachineSymbol_into_Model $p $pp StateMaStateSym 0 0 10 10 t
insert_DecisionFlowLine_into_Model $p $pp $dec [A NewObj_Model_ID] {} "l$smile" $R
insert_BidirecChannel_into_Model 1 2 delay ENV ENV {} "n$smile" $R "a$smile" $R "b$first" $R "c$last" $R "e$smile" $R
check kinds-store "[run store_Model_in_File $d/k.xml] [A StoringState] [string first "\xED" [slurp $d/k.xml]]" "OK OK -1"
check kinds-load "[run load_Model_from_File $d/k.xml] [A LoadingState]" "OK OK"
# (the load renumbers: the texts of each kind are compared as a set)
proc texts {cmd args} {
  run $cmd {*}$args
  set out {}
  foreach pattern {*,*Content *,Text} {
    foreach k [array names ::zeSDL_MAR::arr_MAR $pattern] { lappend out $::zeSDL_MAR::arr_MAR($k) }
  }
  return $out
}
run get_AllReferencedDiagrams_from_Model 1
set p [A IDs]; set pp [expr {$p + 1}]
run get_AllReferencedDiagrams_from_Model $p
set q [A IDs]
run get_ProcedureFormalParameters_from_Model $q
set params [A HP_FormalParameters]
foreach {what got want} [list \
    process [texts get_AllReferencedDiagrams_from_Model 1] [list "P$smile"] \
    procedure [texts get_AllReferencedDiagrams_from_Model $p] [list "Q$smile"] \
    parameters $params "f$last" \
    state [texts get_StateMachineSyms_from_Model StateMaStateSym $p $pp] [list "s$first" t] \
    decision [texts get_StateMachineSyms_from_Model StateMaDecisionSym $p $pp] [list "d$smile"] \
    line [texts get_FlowLines_from_Model $p $pp] [list "l$smile"] \
    channel [texts get_Channels_from_Model 1 2] [list "b$first" "c$last" "n$smile" "a$smile" "e$smile"]] {
  check kind-$what [expr {[lsort $got] eq [lsort $want]}] 1
}
done
