#pragma once
// A small coloured net for the parser tests, and helpers that run one parse
// and print its result (or "none"), with what went to standard error.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "classes/coloured_parsers.hpp"
#include "classes/pn_net.hpp"
#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"

// Classes C = [a,b,c] (0), D = p1..p5 (1) with the static subclasses
// L = [p1,p2] and M = [p3] (2, 3), E = [e] (4); domains null, C, D, CD,
// E; variables x, y of C, z of D, e1, e2 of E, t1x of C; place p1 of C,
// transitions t1 and t2, arc p1 -> t1.
struct ParserNet {
  PNet net;
  PNClass *C, *D, *L, *M, *E;
  Domain *null, *dc, *dd, *dcd, *de;
  Transition *t1, *t2;
  Arc* arc;

  ParserNet() {
    setCurrentNet(&net);
    PNClass c(0, ENUMERE, "C");
    for (const char* n : {"a", "b", "c"}) c.addElement(Element(static_cast<int>(c.elements.size()), n));
    C = net.classes.add(c);
    D = net.classes.add(PNClass(1, "D", 1, 5, "p"));
    L = net.classes.add(PNClass(2, "L", D, false));
    M = net.classes.add(PNClass(3, "M", D, false));
    D->addSubclass(L);
    D->addSubclass(M);
    L->addElement(D->elements[0]);
    L->addElement(D->elements[1]);
    M->addElement(D->elements[2]);
    PNClass e(4, ENUMERE, "E");
    e.addElement(Element(0, "e"));
    E = net.classes.add(e);
    null = net.domains.findByName("null");
    dc = domain("C", {C});
    dd = domain("D", {D});
    dcd = domain("CD", {C, D});
    de = domain("E", {E});
    net.variables.add(Variable(0, "x", C));
    net.variables.add(Variable(1, "y", C));
    net.variables.add(Variable(2, "z", D));
    net.variables.add(Variable(3, "e1", E));
    net.variables.add(Variable(4, "e2", E));
    net.variables.add(Variable(5, "t1x", C));
    net.places.add(Place(0, -1, "p1", dc));
    Place* p = net.places.findById(0);
    t1 = net.transitions.add(Transition(0, -1, "t1", 0));
    t2 = net.transitions.add(Transition(1, -1, "t2", 0));
    arc = net.arcs.add(Arc(0, p, t1, 1, "1", -1, false, false));
    p->addArc(arc);
    t1->addArc(arc);
  }

  Domain* domain(const std::string& name, std::initializer_list<PNClass*> classes) {
    Domain d(name);
    for (PNClass* c : classes) d.addClass(c);
    return net.domains.add(d);
  }
};

// The printed object, or "none".
template <typename T, typename P>
std::string shown(const T* value, P print) {
  if (!value) return "none";
  std::ostringstream os;
  print(os, *value);
  return os.str();
}

// What a call writes to standard error and to standard output.
struct Captured {
  std::string out;
  std::string err;
};

template <typename F>
Captured capture(F&& run) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  run();
  Captured c;
  c.out = testing::internal::GetCapturedStdout();
  c.err = testing::internal::GetCapturedStderr();
  return c;
}
