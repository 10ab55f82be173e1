# Deletions keep the model consistent and storable.
source [file join [file dirname [info script]] harness.tcl]
create_EmptySysSpec
insert_RecSym_into_Model 1 2 TextSym 0 0 10 10 t
check only-page [run delete_Page_from_Model 1 2] "ERR PAGE-DELETE: one page needed"
run get_Symbols_from_Model TextSym 1 2
check only-page-kept [A Count] 1
insert_RecSym_into_Model 1 2 BlkInstRefSym 0 0 10 10 B
check block [A NewObj_Model_ID] 6
insert_BidirecChannel_into_Model 1 2 delay ENV 6 {1 2} c $R {} $R {} $R {} $R {} $R
check chan [A NewObj_Model_ID] 9
check delete-block [run delete_RecSym_from_Model 6] "OK"
run get_Channels_from_Model 1 2
check no-channel "[A Count]|[A IDs]" "0|"
check delete-chan-after [run delete_Chan_from_Model 9] "OK"
check block-gone [run get_FirstPageID_from_Model 7] "ERR GetInfo-Error"
insert_BidirecChannel_into_Model 1 2 delay ENV ENV {} c $R {} $R {} $R {} $R {} $R
run get_Channels_from_Model 1 2
set c [A IDs]
check env-env "[A Count] [A $c,Coords] [A $c,Source_Model_ID] [A $c,Dest_Model_ID]" "1  ENV ENV"
store_Model_in_File $d/m.xml
check stored [A StoringState] OK
check load [run load_Model_from_File $d/m.xml] "OK"
check loaded [A LoadingState] OK
run get_Channels_from_Model 1 2
check reloaded "[A Count]|[A IDs]|[A 6,Coords]" "1|6|"

create_EmptySysSpec
insert_RecSym_into_Model 1 2 ProInstRefSym 0 0 10 10 P
insert_StateMachineSymbol_into_Model 4 5 StateMaStartStateSym 0 0 10 10 ""
insert_StateMachineSymbol_into_Model 4 5 StateMaStateSym 0 0 10 10 s
insert_FlowLine_into_Model 4 5 6 7 {}
check line [A NewObj_Model_ID] 8
check delete-state [run delete_StateMachineSymbol_from_Model 7] "OK"
run get_FlowLines_from_Model 4 5
check no-line [A Count] 0
check delete-line-after [run delete_FlowLine_from_Model 8] "OK"
done
