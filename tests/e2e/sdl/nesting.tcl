# Diagrams nested as deep as a user cares to go: a chain of block diagrams
# that ends in a process and a procedure, built by commands or read from a
# file, is stored, read back and written as SDL/PR in full, and deleted.
source [file join [file dirname [info script]] harness.tcl]
proc slurp {f} { set h [open $f]; fconfigure $h -translation binary; set t [read $h]; close $h; return $t }
proc spit {f t} { set h [open $f w]; fconfigure $h -translation binary; puts -nonewline $h $t; close $h }

# Level i of a chain of n: symbol "b$i" with IDs 3i+3 (symbol), 3i+4 (the
# diagram it owns), 3i+5 (that diagram's page); the last two levels are a
# process and a procedure instance.
proc kind {i n} { expr {$i == $n - 1 ? "ProcedureInstRefSym" : $i == $n - 2 ? "ProInstRefSym" : "BlkInstRefSym"} }
proc build {n} {
  create_EmptySysSpec
  set dia 1; set page 2
  for {set i 0} {$i < $n} {incr i} {
    insert_RecSym_into_Model $dia $page [kind $i $n] 1 1 10 10 b$i
    set dia [A RefDia_Model_ID]; set page [expr {$dia + 1}]
  }
}
proc page_xml {id} {
  return "<PAGE ID=\"$id\">\n<WIDTH>800</WIDTH>\n<HEIGHT>600</HEIGHT>\n<PAGEFRAME>\n<PAS X_LEFT_UP=\"80\" Y_LEFT_UP=\"60\" WIDTH=\"640\" HEIGHT=\"480\"></PAS>\n</PAGEFRAME>\n</PAGE>\n"
}
proc chain_xml {n} {
  set tags {BlkInstRefSym {BLKDIA BLK_INST_REF} ProInstRefSym {PRODIA PRO_INST_REF} ProcedureInstRefSym {PROCEDUREDIA PROCEDURE_INST_REF}}
  set x "<?xml version=\"1.0\"?>\n<!DOCTYPE SYSSPEC SYSTEM \"zeSDL.dtd\">\n<SYSSPEC>\n"
  set tag SYSDIA; set name ROOT
  for {set i 0} {$i <= $n} {incr i} {
    set dia [expr {3 * $i + 1}]
    append x "<$tag ID=\"$dia\">\n<DIA_NAME>\n$name\n</DIA_NAME>\n"
    if {$tag eq "PROCEDUREDIA"} { append x "<FORMAL_PARAMETERS>\nformal parameters\n</FORMAL_PARAMETERS>\n" }
    append x [page_xml [expr {$dia + 1}]]
    set next $tag
    if {$i < $n} {
      lassign [dict get $tags [kind $i $n]] next sym
      append x "<$sym ID=\"[expr {$dia + 2}]\" IDREF=\"[expr {$dia + 3}]\" PARENT_PAGE_ID=\"[expr {$dia + 1}]\">\n"
      append x "<CONTENT>\nb$i\n</CONTENT>\n<PAS X_LEFT_UP=\"1\" Y_LEFT_UP=\"1\" WIDTH=\"10\" HEIGHT=\"10\"></PAS>\n</$sym>\n"
    }
    append x "</$tag>\n"
    set tag $next; set name b$i
  }
  return "$x</SYSSPEC>\n"
}
# SDL/PR of the chain: every diagram inside its parent, or each after its
# parent's end with a reference line in the parent.
proc chain_pr {n nested} {
  set words {BlkInstRefSym BLOCK ProInstRefSym PROCESS ProcedureInstRefSym PROCEDURE}
  set heads [list "SYSTEM ROOT;"]; set ends [list "ENDSYSTEM ROOT;"]
  for {set i 0} {$i < $n} {incr i} {
    set w [dict get $words [kind $i $n]]
    lappend heads "$w b$i;[expr {$w eq "PROCEDURE" ? "\nformal parameters;" : ""}]"
    lappend ends "END$w b$i;"
  }
  if {$nested} { return "[join $heads \n]\n[join [lreverse $ends] \n]\n" }
  set out ""
  for {set i 0} {$i <= $n} {incr i} {
    append out [lindex $heads $i] \n
    if {$i < $n} { append out "[dict get $words [kind $i $n]] b$i REFERENCED;\n" }
    append out [lindex $ends $i] \n
  }
  return $out
}

# Built by commands, 20,000 levels: store, SDL/PR both ways, load, store
# again, then delete the whole tree by its top symbol.
set n 20000
build $n
check built-store "[run store_Model_in_File $d/a.xml] [A StoringState]" "OK OK"
check built-file [expr {[slurp $d/a.xml] eq [chain_xml $n]}] 1
foreach nested {true false} {
  run save_SDL_PR_in_File $d/a.pr $nested
  check pr-$nested-state [A GeneratingPR_State] OK
  check pr-$nested-file [expr {[slurp $d/a.pr] eq [chain_pr $n [string equal $nested true]]}] 1
}
check built-load "[run load_Model_from_File $d/a.xml] [A LoadingState]" "OK OK"
run store_Model_in_File $d/b.xml
check reloaded-file "[A StoringState] [expr {[slurp $d/b.xml] eq [chain_xml $n]}]" "OK 1"
check delete-tree [run delete_RecSym_from_Model 3] OK
check deleted-gone "[run get_Symbols_from_Model BlkInstRefSym 4 5] [run get_Symbols_from_Model TextSym 59998 59999]" "ERR GetInfo-Error ERR GetInfo-Error"
run store_Model_in_File $d/c.xml
check deleted-store "[A StoringState] [expr {[slurp $d/c.xml] eq [slurp $F/empty.xml]}]" "OK 1"

# Read from a file, 100,000 levels: load, store the same bytes, SDL/PR,
# then replace the model by an empty one.
set n 100000
spit $d/deep.xml [chain_xml $n]
check deep-load "[run load_Model_from_File $d/deep.xml] [A LoadingState]" "OK OK"
run store_Model_in_File $d/deep2.xml
check deep-store "[A StoringState] [expr {[slurp $d/deep2.xml] eq [slurp $d/deep.xml]}]" "OK 1"
run save_SDL_PR_in_File $d/deep.pr true
check deep-pr "[A GeneratingPR_State] [expr {[slurp $d/deep.pr] eq [chain_pr $n 1]}]" "OK 1"
check deep-replaced [run create_EmptySysSpec] OK
done
