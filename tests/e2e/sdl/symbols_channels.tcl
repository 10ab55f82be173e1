# Rectangular symbols and channels through the result array.
source [file join [file dirname [info script]] harness.tcl]
create_EmptySysSpec
check insert-text [run insert_RecSym_into_Model 1 2 TextSym 10 20 100 50 "{x}"] "OK"
check insert-text-id [A NewObj_Model_ID] 3
check insert-text-keys [lsort [array names ::zeSDL_MAR::arr_MAR]] [list {} NewObj_Model_ID Result]
check list-text [run get_Symbols_from_Model TextSym 1 2] "OK"
check list-text-keys "[A Count]|[A IDs]|[A 3,PaS]|[A 3,Text]" "1|3|10 20 100 50|a\\{xa\\}"
check list-text-no-ref [info exists ::zeSDL_MAR::arr_MAR(3,RefDia_Model_ID)] 0
check bad-kind [run insert_RecSym_into_Model 1 2 textsym 0 0 1 1 t] "ERR unknown symbol type in proc: insert_RecSym_into_Model"
check bad-kind-result [A Result] MAR_ERROR
check bad-kind-list [run get_Symbols_from_Model Textsym 1 2] "ERR unknown symbol type in proc: get_Symbols_from_Model"
check insert-block [run insert_RecSym_into_Model 1 2 BlkInstRefSym 0 0 50 50 B] "OK"
check insert-block-ids "[A NewObj_Model_ID] [A RefDia_Model_ID]" "6 7"
check chan [run insert_BidirecChannel_into_Model 1 2 no_delay ENV 6 {0 0 5 5} c1 {1 2 3 4} a $R {} $R {} $R {} $R] "OK"
check chan-id [A NewObj_Model_ID] 9
check list-chan [run get_Channels_from_Model 1 2] "OK"
check list-chan-keys "[A 9,Source_Model_ID] [A 9,Dest_Model_ID] [A 9,DirectionType] [A 9,DelayType] [A 9,NamePaS]" "ENV 6 both no_delay 1 2 3 4"
check list-chan-rest "[A 9,Coords]|[A 9,NameContent]|[A 9,SourceSigListContent]|[A 9,SourceSigListPaS]" "0 0 5 5|c1|a|0 0 10 10"
check list-chan-size [array size ::zeSDL_MAR::arr_MAR] 19
check page-unknown [run insert_RecSym_into_Model 1 99 TextSym 0 0 1 1 t] "ERR INSERT: page unknown"
run get_Symbols_from_Model BlkInstRefSym 1 2
check list-block "[A Count]|[A IDs]|[A 6,PaS]|[A 6,Text]|[A 6,RefDia_Model_ID]" "1|6|0 0 50 50|B|7"
run get_AllReferencedDiagrams_from_Model 1
check referenced "[A Count]|[A DiaType]|[A Text]|[A IDs]|[A 7,Text]|[A 7,DiaType]" "1|SysDia|ROOT|7|B|BlkDia"
check rename-block [run modify_RecSym_Content_in_Model 6 Motor] "OK"
run get_AllReferencedDiagrams_from_Model 1
check renamed-block [A 7,Text] Motor
insert_RecSym_into_Model 7 8 ProInstRefSym 0 0 1 1 P
set pro [A RefDia_Model_ID]
run get_FirstPageID_from_Model $pro
check process-refuses-block [run insert_RecSym_into_Model $pro [A FirstPageID] BlkTypeRefSym 0 0 1 1 t] "ERR GetInfo-Error"
check process-lists-no-block [run get_Symbols_from_Model BlkInstRefSym $pro [expr {$pro + 1}]] "ERR GET: requested symbol not part of location"
check move [run set_RecSymbolPaS_in_Model 3 1 2 3 4] "OK"
run get_Symbols_from_Model TextSym 1 2
check moved [A 3,PaS] "1 2 3 4"

check chan-bad-dir [run modify_Chan_Type_in_Model 9 delay sideways] "ERR unknown channel direction type"
check chan-bad-delay [run modify_Chan_Type_in_Model 9 Delay both] "ERR unknown channel delay type"
run get_Channels_from_Model 1 2
check chan-unchanged "[A 9,DirectionType] [A 9,DelayType]" "both no_delay"
check chan-type [run modify_Chan_Type_in_Model 9 delay from_destination] "OK"
check chan-comp [run modify_ChanComp_in_Model 9 ChanDestCon "{c}" {9 9 9 9 9}] "OK"
check chan-bad-comp [run modify_ChanComp_in_Model 9 ChanFoo x $R] "ERR unknown channel comp type"
check chan-coords [run modify_Chan_Coords_in_Model 9 "1  2 "] "OK"
run get_Channels_from_Model 1 2
check chan-changed "[A 9,DirectionType]|[A 9,DelayType]|[A 9,DestConContent]|[A 9,DestConPaS]|[A 9,Coords]" "from_destination|delay|a\\{ca\\}|9 9 9 9|1 0 2 0"
check chan-env-lower [run insert_BidirecChannel_into_Model 1 2 no_delay env 6 {} c2 $R {} $R {} $R {} $R {} $R] "ERR GetInfo-Error"
check chan-words [run insert_BidirecChannel_into_Model 1 2 no_delay ENV 6 {} c2 $R {} $R {} $R {} $R {}] "ERR wrong # args"
check chan-delay-case [run insert_BidirecChannel_into_Model 1 2 No_delay ENV 6 {} c2 $R {} $R {} $R {} $R {} $R] "ERR unknown channel delay type"
run get_Channels_from_Model 1 2
check chan-count [A Count] 1
check chan-page-unknown [run get_Channels_from_Model 1 99] "ERR GET: page unknown"
check chan-delete [run delete_Chan_from_Model 9] "OK"
check chan-delete-again [run delete_Chan_from_Model 9] "ERR GetInfo-Error"
done
