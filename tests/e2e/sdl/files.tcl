# Storing and loading: outcomes in the state keys, the current model kept on failure.
source [file join [file dirname [info script]] harness.tcl]
proc slurp {f} { set h [open $f]; set t [read $h]; close $h; return $t }
create_EmptySysSpec
check store [run store_Model_in_File $d/m.xml] "OK"
check store-state [A StoringState] OK
check store-file [slurp $d/m.xml] [slurp $F/empty.xml]
insert_RecSym_into_Model 1 2 TextSym 0 0 10 10 t
check load-missing [run load_Model_from_File /no/such.xml] "OK"
check load-missing-keys "[A LoadingState] [A ErrorType]" "Error ReaderError"
check load-missing-message [A ErrorMessage] "{An error occured during parsing\n }"
run get_Symbols_from_Model TextSym 1 2
check model-kept "[A Count] [A IDs]" "1 3"
run load_Model_from_File $F/wrong_root.xml
check wrong-root "[A LoadingState] [A ErrorType] [A ErrorMessage]" "Error ReaderError {document of the wrong type, root node (FOO) != SYSSPEC}"
run get_Symbols_from_Model TextSym 1 2
check model-kept-again [A Count] 1
check store-no-dir [run store_Model_in_File /no/dir/x.xml] "OK"
check store-no-dir-state [A StoringState] Error
modify_RecSym_Content_in_Model 3 "a\x01b"
check store-unstorable [run store_Model_in_File $d/m.xml] "OK"
check store-unstorable-state [A StoringState] Error
check store-unstorable-file [slurp $d/m.xml] [slurp $F/empty.xml]
check load-good [run load_Model_from_File $F/pr_example.xml] "OK"
check load-good-state [A LoadingState] OK
run get_Symbols_from_Model TextSym 1 2
check loaded-model "[A Count]|[A 3,Text]" "1|SIGNAL a;"
exec mkfifo $d/fifo
check load-fifo "[run load_Model_from_File $d/fifo] [A LoadingState] [A ErrorType] [A ErrorMessage]" "OK Error ReaderError {An error occured during parsing\n }"
run get_Symbols_from_Model TextSym 1 2
check load-fifo-model-kept [A 3,Text] "SIGNAL a;"
check load-args [run load_Model_from_File] "ERR wrong # args"
check pr-args [run save_SDL_PR_in_File $d/x.pr] "ERR wrong # args"
check pr-no-dir [run save_SDL_PR_in_File /no/dir/x.pr false] "OK"
check pr-no-dir-keys "[A GeneratingPR_State] [A ErrorType]" "Error not_specified"
done
