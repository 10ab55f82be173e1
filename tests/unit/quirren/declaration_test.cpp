// The declaration reader: sections, class, domain and variable statements,
// and the statements' errors.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "classes/declaration_reader.hpp"
#include "classes/pn_net.hpp"
#include "tests/unit/quirren/report.hpp"

namespace {

// A model whose declaration attribute holds the lines, with other lines
// around them (a declaration line of place 2, which is not the net's).
std::string model(const std::vector<std::string>& lines) {
  std::string m = "DB()\nCN(3:net,1)\nCT(4:name,1,1:n)\n";
  int k = 1;
  for (const std::string& l : lines)
    m += "CM(11:declaration,1," + std::to_string(k++) + ",1," + std::to_string(l.size()) + ":" + l + ")\n";
  return m + "CM(7:comment,1,1,1,2:xx)\nCN(5:place,2)\nCM(11:declaration,2,1,1,5:CLASS)\nFB()\n"
             "CM(11:declaration,1,1,1,3:A;B)\n";
}

// Classes, then domains (name and class names), then variables.
std::string read(const std::vector<std::string>& lines) {
  PNet net;
  std::istringstream in(model(lines));
  readDeclarations(in, net);
  std::ostringstream os;
  for (const auto& c : net.classes.classes) printPNClass(os, *c) << "\n";
  for (const auto& d : net.domains.domains) {
    os << d->name << "<";
    for (const PNClass* c : d->classes) os << c->name << ";";
    os << "> ";
  }
  os << "\n";
  for (const auto& v : net.variables.variables) os << v->number << ":" << v->name << ":" << v->colourClass->name << " ";
  return os.str();
}

struct Case {
  std::vector<std::string> lines;
  std::string want;
};

TEST(Declarations, Statements) {
  const std::vector<Case> cases = {
      // Sections on lines of their own; keywords in any case.
      {{"CLASS", "C IS [a,b,c];", "DOMAIN", "CC IS <C,C>;", "VAR", "x IN C;"},
       "Class C is ENUMERE(id : 0){0:a,1:b,2:c}\nnull<> C<C;> CC<C;C;> \n0:x:C "},
      {{"class C is [a];", "domain CC is <C,C>;", "var x, y in C"},
       "Class C is ENUMERE(id : 0){0:a}\nnull<> C<C;> CC<C;C;> \n0:x:C 1:y:C "},
      // Two names: consecutive identifiers, the same elements, two domains.
      {{"CLASS", "A,B IS [u,v];"},
       "Class A is ENUMERE(id : 0){0:u,1:v}\nClass B is ENUMERE(id : 1){0:u,1:v}\nnull<> A<A;> B<B;> \n"},
      // Intervals: with a prefix, without, a minus sign read as a prefix.
      {{"CLASS", "D IS p1..p5;", "N IS 1..3", "M IS -1..-2;"},
       "Class D is INTERVAL(id : 0){0:p1,1:p2,2:p3,3:p4,4:p5}\nClass N is INTERVAL(id : 1){0:1,1:2,2:3}\n"
       "Class M is INTERVAL(id : 2){0:-1,1:-2}\nnull<> D<D;> N<N;> M<M;> \n"},
      // Static subclasses by name from the parent, and of an interval: the
      // elements keep the indices they have in the parent.
      {{"CLASS", "C IS [a,b,c];", "S STATIC(C) IS [c,a];", "D IS q1..q4;", "L STATIC(D) IS q2..q3;"},
       "Class C is ENUMERE of subclasses : S  ;(id : 0){0:a,1:b,2:c}\n"
       "Class S is STATIC(of parent C)(id : 1){0:a,2:c}\n"
       "Class D is INTERVAL of subclasses : L  ;(id : 2){0:q1,1:q2,2:q3,3:q4}\n"
       "Class L is STATIC(of parent D)(id : 3){1:q2,2:q3}\nnull<> C<C;> S<S;> D<D;> L<L;> \n"},
      // INTEGER and CHAR take no elements and no parent.
      {{"CLASS", "I IS integer;", "K STATIC(I) IS CHAR"},
       "Class I is INTEGER(id : 0){}\nClass K is CHAR(id : 1){}\nnull<> I<I;> K<K;> \n"},
      // A domain equal to a stored one stores nothing new.
      {{"CLASS", "C IS [a];", "DOMAIN", "C IS <C>;", "CC IS <C,C>;", "CC IS <C,C>;"},
       "Class C is ENUMERE(id : 0){0:a}\nnull<> C<C;> CC<C;C;> \n"},
      // Blank lines and what follows a statement are ignored.
      {{"", "CLASS", "   ", "C IS [a] trailing words;"}, "Class C is ENUMERE(id : 0){0:a}\nnull<> C<C;> \n"},
      // A first line's rest is a class statement whatever its first word.
      {{"START C IS [a];"}, "Class C is ENUMERE(id : 0){0:a}\nnull<> C<C;> \n"},
      // No declaration lines at all.
      {{}, "null<> \n"},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.lines), c.want) << c.lines.size() << " " << c.want;
}

struct ErrorCase {
  std::vector<std::string> lines;
  std::string line;      // the line the report shows
  std::string expected;  // the expected item
};

TEST(Declarations, ErrorsEndTheRun) {
  const std::vector<std::string> base = {"CLASS", "C IS [a,b];", "D IS p1..p3;"};
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> all = base;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const std::vector<ErrorCase> cases = {
      {with({"E\tIS [a];"}), "E\tIS [a];", "keyword IS after class name and parent declaration"},
      {with({"E IS[a];"}), "E IS[a];", "keyword IS after class name and parent declaration"},
      {with({"E STATIC C) IS [a];"}), "E STATIC C) IS [a];",
       "Opening paren before parent class name in STATIC(ParentClass) definition"},
      {with({"E STATIC(X) IS [a];"}), "E STATIC(X) IS [a];",
       "Name of an already defined non static class in definition of parent class in STATIC(ParentClass) "
       "definition"},
      {with({"E STATIC(C] IS [a];"}), "E STATIC(C] IS [a];",
       "Name of an already defined non static class in definition of parent class in STATIC(ParentClass) "
       "definition"},
      {with({"E IS p1..q3;"}), "E IS p1..q3;",
       "same prefix:\"p\" in interval class specification but found \"q\" "},
      {with({"E IS 1.3;"}), "1.3", "character ."},
      {with({"E IS 1..;"}), "1..", "integer"},
      {with({"E IS ..3;"}), "..3", "integer"},
      {with({"DOMAIN", "CD IS <C,Z>;"}), "CD IS <C,Z>;",
       "element number 2 of domain CD to be name of a class; class named Z is undefined"},
      {with({"DOMAIN", "CD IS<C>;"}), "CD IS<C>;", "keyword IS after domain name declaration"},
      {with({"DOMAIN", "CD IS (C);"}), "CD IS (C);", "character <"},
      {with({"DOMAIN", "CD IS <C,D;"}), "CD IS <C,D;", "character '>' but reached EOL"},
      // Without CLASS first, every line's first word is passed over.
      {{"START C IS [a];", "D IS [b];"}, "D IS [b];", "keyword IS after class name and parent declaration"},
      {with({"VAR", "x ON C"}), "x ON C", "keyword IN after variable name declaration"},
      {with({"VAR", "x IN Q"}), "x IN Q", "valid class name in variable domain definition"},
  };
  for (const auto& c : cases)
    EXPECT_EXIT(read(c.lines), testing::ExitedWithCode(1),
                beginsWith("\n Error parsing file; At line :\n" + c.line + "\n expected " + c.expected +
                                    " around character number "))
        << c.line;
}

TEST(Declarations, MalformedModelLines) {
  // A malformed CM line of any attribute is an error of the model line.
  for (const std::string line : {"CM(4:name1,2)", "CM(4:name", "CM(9:name,1)",
                                 "CM(11:declaration,1,1,1,x:CLASS)", "CM(11:declaration,1,1,1,5:CLASS"}) {
    EXPECT_EXIT(
        {
          PNet net;
          std::istringstream in("DB()\n" + line + "\nFB()\n");
          readDeclarations(in, net);
        },
        testing::ExitedWithCode(1), beginsWith("\n Error parsing file; At line :\n" + line + "\n"))
        << line;
  }
}

}  // namespace
