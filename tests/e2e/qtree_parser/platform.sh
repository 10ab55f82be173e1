# Sourced by the cases: a copy of the fixture platform in the working
# directory, the message catalogue "cat" and the probe as $Q.
cp -r "$FIXTURES/platform/." .
{ cat "$FIXTURES/messages/qtree.ENGLISH"; printf '54\tCannot read $$\n55\tSyntax error in $$ at line$$, column$$\n'; } >cat
Q="$PROBES/qtree_probe"
REF=tools/PetriNet/petrinet.ref
