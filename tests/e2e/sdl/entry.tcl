# Package entry, globals, the frame's failures and clearing, the object command.
source [file join [file dirname [info script]] harness.tcl]
check globals "$ApplInstPath $DefaultProjectsDir" ". ./projects"
check no-model [run get_System_Model_ID] "ERR no current model"
check no-model-store [run store_Model_in_File $d/x.xml] "ERR no current model"
check no-file [file exists $d/x.xml] 0
unset ::zeSDL_MAR::arr_MAR
check unset-array [run get_PageSize_from_Model 1 2] "ERR Script error"
array set ::zeSDL_MAR::arr_MAR {}
check create [run create_EmptySysSpec] "OK"
check create-args [run create_EmptySysSpec x] "ERR wrong # args"
check system-id [run get_System_Model_ID] "OK"
check system-id-value [A System_Model_ID] 1
run get_PageFrameInfo_from_Model 1 2
check frame-info "[A HP_DiaType]|[A HP_Name]|[A HP_Index]|[A FramePaS]" "system|ROOT|1(1)|80 60 640 480"
run get_NextPageID_from_Model 1 2
check next-page "[A NextPageExists] [A NextPageID]" "false -1"
check page-unknown [run get_PageSize_from_Model 1 99] "ERR GET: page unknown"
check cleared [array get ::zeSDL_MAR::arr_MAR] "{} {{ }}"
check getter-args [run get_PageSize_from_Model 1] "ERR wrong # args"
check getter-args-cleared [array get ::zeSDL_MAR::arr_MAR] "{} {{ }}"
check obj-none [run get_ReferencingDiagramID_from_Model] {ERR wrong # args: should be "get_ReferencingDiagramID_from_Model refID"}
check obj-root [run get_ReferencingDiagramID_from_Model 1] "OK -1"
check obj-not-int [run get_ReferencingDiagramID_from_Model x] {ERR expected integer but got "x"}
check int-words [run modify_PageWidth_in_Model 1abc 2 900x] "OK"
run get_PageSize_from_Model 1 2
check int-words-value [A PageWidth] 900
check rename [run modify_SysDiaName_in_Model "{S}"] "OK"
run get_PageFrameInfo_from_Model 1 2
check escaped-name [A HP_Name] "a\\{Sa\\}"
check refs-args [run get_AllReferencedDiagrams_from_Model 1 2] "ERR wrong # args"
check refs-args-kept [A HP_Name] "a\\{Sa\\}"
check delete-only-page [run delete_Page_from_Model 1 2] "ERR PAGE-DELETE: one page needed"
check add-page [run add_NewPage_after_in_Model 1 2] "OK"
run get_NextPageID_from_Model 1 2
check next-exists "[A NextPageExists] [A NextPageID]" "true 3"
run get_PreviousPageID_from_Model 1 3
check previous "[A PreviousPageExists] [A PreviousPageID]" "true 2"
run get_LastPageID_from_Model 1
check last [A LastPageID] 3
check next-unknown [run get_NextPageID_from_Model 1 99] "ERR GetInfo-Error"
check next-unknown-cleared [array names ::zeSDL_MAR::arr_MAR] [list {}]
check frame-refused [run modify_PageFramePaS_in_Model 1 3 1 1 799 599] "ERR GetInfo-Error"
check frame-taken [run modify_PageFramePaS_in_Model 1 3 1 1 798 598] "OK"
check height-refused [run modify_PageHeight_in_Model 1 3 599] "ERR GetInfo-Error"
check delete-page [run delete_Page_from_Model 1 3] "OK"
run get_PageFrameInfo_from_Model 1 2
check one-page-again [A HP_Index] "1(1)"
insert_RecSym_into_Model 1 2 ProcedureInstRefSym 0 0 10 10 Q
set q [A RefDia_Model_ID]
run get_ProcedureFormalParameters_from_Model $q
check params [A HP_FormalParameters] "formal parameters"
check params-set [run modify_ProcedureDiaFormalParameters_in_Model $q "{a}, b"] "OK"
run get_ProcedureFormalParameters_from_Model $q
check params-escaped [A HP_FormalParameters] "a\\{aa\\}, b"
check params-not-procedure [run get_ProcedureFormalParameters_from_Model 1] "ERR GetInfo-Error"
check params-not-procedure-cleared [info exists ::zeSDL_MAR::arr_MAR(Result)] 0
check obj-ref [run get_ReferencingDiagramID_from_Model $q] "OK 1"
set names {
  create_EmptySysSpec load_Model_from_File store_Model_in_File save_SDL_PR_in_File
  modify_SysDiaName_in_Model get_System_Model_ID get_ReferencingDiagramID_from_Model
  get_ProcedureFormalParameters_from_Model modify_ProcedureDiaFormalParameters_in_Model
  get_PageSize_from_Model get_PageFrameInfo_from_Model modify_PageWidth_in_Model
  modify_PageHeight_in_Model modify_PageFramePaS_in_Model add_NewPage_after_in_Model
  get_FirstPageID_from_Model get_LastPageID_from_Model get_NextPageID_from_Model
  get_PreviousPageID_from_Model delete_Page_from_Model insert_RecSym_into_Model
  get_Symbols_from_Model modify_RecSym_Content_in_Model set_RecSymbolPaS_in_Model
  delete_RecSym_from_Model get_AllReferencedDiagrams_from_Model get_Channels_from_Model
  insert_BidirecChannel_into_Model modify_Chan_Coords_in_Model modify_ChanComp_in_Model
  modify_Chan_Type_in_Model delete_Chan_from_Model insert_StateMachineSymbol_into_Model
  modify_StateMachineSymbol_Content_in_Model modify_StateMachineSymbol_PaS_in_Model
  delete_StateMachineSymbol_from_Model get_StateMachineSyms_from_Model
  insert_FlowLine_into_Model insert_DecisionFlowLine_into_Model modify_FlowLineCoords_in_Model
  modify_DecisionFlowLinePaS_in_Model modify_DecisionFlowLineContent_in_Model
  delete_FlowLine_from_Model get_FlowLines_from_Model
}
set have 0
foreach n $names { if {[info commands $n] ne ""} { incr have } }
check commands "[llength $names] $have" "44 44"
done
