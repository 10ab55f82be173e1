// The parser probe's fixed coloured net, which the expression fuzz harness
// uses too: classes C = [a,b,c], D = p1..p5 with L = [p1,p2]; domains null,
// C, D, CD; variables x, y, t1x, t1y of C and z of D; place p1 (domain C),
// transition t1, arc p1 -> t1.
#pragma once

#include "classes/pn_net.hpp"

namespace cnet_fixture {

struct Fixed {
  PNet net;
  Arc* arc = nullptr;
  Domain* domains[4] = {};  // null, C, D, CD
};

inline void build(Fixed& f) {
  PNet& net = f.net;
  setCurrentNet(&net);
  PNClass c(0, ENUMERE, "C");
  c.addElement(Element(0, "a"));
  c.addElement(Element(1, "b"));
  c.addElement(Element(2, "c"));
  PNClass* C = net.classes.add(c);
  PNClass* D = net.classes.add(PNClass(1, "D", 1, 5, "p"));
  PNClass* L = net.classes.add(PNClass(2, "L", D, false));
  D = net.classes.findByName("D");
  D->addSubclass(L);
  L->addElement(D->elements[0]);
  L->addElement(D->elements[1]);
  Domain dc("C"), dd("D"), dcd("CD");
  dc.addClass(C);
  dd.addClass(D);
  dcd.addClass(C);
  dcd.addClass(D);
  f.domains[0] = net.domains.findByName("null");
  f.domains[1] = net.domains.add(dc);
  f.domains[2] = net.domains.add(dd);
  f.domains[3] = net.domains.add(dcd);
  net.variables.add(Variable(0, "x", C));
  net.variables.add(Variable(1, "y", C));
  net.variables.add(Variable(2, "z", D));
  net.variables.add(Variable(3, "t1x", C));
  net.variables.add(Variable(4, "t1y", C));
  net.places.add(Place(0, -1, "p1", f.domains[1]));
  Place* p = net.places.findById(0);
  Transition* t = net.transitions.add(Transition(0, -1, "t1", 0));
  f.arc = net.arcs.add(Arc(0, p, t, 1, "1", -1, false, false));
  p->addArc(f.arc);
  t->addArc(f.arc);
}


}  // namespace cnet_fixture
