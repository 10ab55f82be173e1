# The worked example built through the commands gives the bundled SDL/PR text.
source [file join [file dirname [info script]] harness.tcl]
proc slurp {f} { set h [open $f]; set t [read $h]; close $h; return $t }
create_EmptySysSpec
modify_SysDiaName_in_Model S
insert_RecSym_into_Model 1 2 TextSym 10 10 100 30 "SIGNAL a;"
check text [A NewObj_Model_ID] 3
insert_RecSym_into_Model 1 2 BlkInstRefSym 50 50 80 40 B
check block "[A NewObj_Model_ID] [A RefDia_Model_ID]" "6 7"
run get_FirstPageID_from_Model 7
check block-page [A FirstPageID] 8
insert_BidirecChannel_into_Model 1 2 no_delay ENV 6 {0 0 50 50} c1 $R a $R {} $R {} $R {} $R
check c1 [A NewObj_Model_ID] 9
check c1-type [run modify_Chan_Type_in_Model 9 no_delay from_source] "OK"
insert_RecSym_into_Model 7 8 ProInstRefSym 50 50 80 40 P
check process "[A NewObj_Model_ID] [A RefDia_Model_ID]" "10 11"
insert_BidirecChannel_into_Model 7 8 no_delay ENV 10 {0 0 50 50} c2 $R a $R {} $R {} $R c1 $R
check c2 [A NewObj_Model_ID] 13
check c2-type [run modify_Chan_Type_in_Model 13 no_delay from_source] "OK"
insert_StateMachineSymbol_into_Model 11 12 StateMaStartStateSym 10 10 30 20 ""
check start [A NewObj_Model_ID] 14
insert_StateMachineSymbol_into_Model 11 12 StateMaStateSym 10 50 30 20 idle
check idle [A NewObj_Model_ID] 15
insert_StateMachineSymbol_into_Model 11 12 StateMaInputSym 10 90 30 20 a
check input [A NewObj_Model_ID] 16
check line1 [run insert_FlowLine_into_Model 11 12 14 15 {10 30 10 50}] "OK"
check line2 [run insert_FlowLine_into_Model 11 12 15 16 {}] "OK"
check line3 [run insert_FlowLine_into_Model 11 12 16 15 {}] "OK"
check line-bad-end [run insert_FlowLine_into_Model 11 12 3 15 {}] "ERR GetInfo-Error"
run get_StateMachineSyms_from_Model StateMaStateSym 11 12
check states "[A Count]|[A IDs]|[A 15,PaS]|[A 15,Text]" "1|15|10 50 30 20|idle"
run get_FlowLines_from_Model 11 12
check lines "[A Count]|[A IDs]|[A 17,Coords]|[A 17,Source_Model_ID]|[A 17,Dest_Model_ID]|[A 17,Type]" "3|17 18 19|10 30 10 50|14|15|normal"
check sm-content [run modify_StateMachineSymbol_Content_in_Model 15 "{i}"] "OK"
check sm-pas [run modify_StateMachineSymbol_PaS_in_Model 15 1 2 3 4] "OK"
run get_StateMachineSyms_from_Model StateMaStateSym 11 12
check sm-changed "[A 15,PaS]|[A 15,Text]" "1 2 3 4|a\\{ia\\}"
check sm-bad-kind [run get_StateMachineSyms_from_Model StateMaFoo 11 12] "ERR unknown process diagram symbol type in get_StateMachineSyms()"
check sm-bad-kind-result [A Result] MAR_ERROR
check sm-bad-insert [run insert_StateMachineSymbol_into_Model 11 12 Foo 0 0 1 1 x] "ERR unknown process diagram symbol type in insert_StateMachineSymbol()"
check line-coords [run modify_FlowLineCoords_in_Model 18 "5 6"] "OK"
check line-not-decision [run modify_DecisionFlowLineContent_in_Model 18 x] "ERR GetInfo-Error"
run get_FlowLines_from_Model 11 12
check line-changed "[A 18,Coords]|[info exists ::zeSDL_MAR::arr_MAR(18,PaS)]" "5 6|0"
modify_StateMachineSymbol_Content_in_Model 15 idle
check pr [run save_SDL_PR_in_File $d/out.pr false] "OK"
check pr-state [A GeneratingPR_State] OK
check pr-text [slurp $d/out.pr] [slurp $F/pr_example.pr]
check pr-nested [run save_SDL_PR_in_File $d/nested.pr TRUE] "OK"
check pr-nested-word [slurp $d/nested.pr] [slurp $F/pr_example.pr]

create_EmptySysSpec
insert_RecSym_into_Model 1 2 ProInstRefSym 0 0 10 10 P
insert_StateMachineSymbol_into_Model 4 5 StateMaStartStateSym 0 0 10 10 ""
insert_StateMachineSymbol_into_Model 4 5 StateMaDecisionSym 0 0 10 10 c
insert_StateMachineSymbol_into_Model 4 5 StateMaStateSym 0 0 10 10 s
insert_FlowLine_into_Model 4 5 6 7 {}
check decision-line [run insert_DecisionFlowLine_into_Model 4 5 7 8 {} true {1 2 3 4}] "OK"
run get_FlowLines_from_Model 4 5
check decision-keys "[A 10,Type]|[A 10,PaS]|[A 10,Content]" "decision|1 2 3 4|true"
check decision-content [run modify_DecisionFlowLineContent_in_Model 10 "{t}"] "OK"
check decision-pas [run modify_DecisionFlowLinePaS_in_Model 10 5 6 7 8] "OK"
run get_FlowLines_from_Model 4 5
check decision-changed "[A 10,PaS]|[A 10,Content]" "5 6 7 8|a\\{ta\\}"
check bad-decision [run save_SDL_PR_in_File $d/bad.pr false] "OK"
check bad-decision-keys "[A GeneratingPR_State] [A ErrorType] [A Symbol_ID] [A Page_ID] [A Diagram_ID]" "Error sms_transition_not_complete 7 5 4"
check bad-decision-file [file exists $d/bad.pr] 0
done
