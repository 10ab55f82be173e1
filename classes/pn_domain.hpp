#pragma once
// Domains (products of colour classes) and variables.

#include <iosfwd>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "classes/pn_fwd.hpp"

class Domain {
 public:
  std::list<PNClass*> classes;  // not owned
  std::string name;

  explicit Domain(std::string name);
  virtual ~Domain() = default;
  Domain(const Domain&) = default;
  Domain& operator=(const Domain&) = default;

  int addClass(PNClass* c);
  // Names an unnamed domain: "null", its one class's name, or dom<counter>.
  void makeName(int& counter);
  bool operator==(const Domain& d) const;
  bool operator<(const Domain& d) const;
  bool matchesClassNames(const std::list<std::string>& names) const;
  void writeClassNames(std::ostream& os) const;
  // One declaration line for a product of two classes or more.
  void writeVexa(std::ostream& os, int& line) const;
};

std::ostream& printDomain(std::ostream& os, const Domain& d);

// The domains of a net; always holds "null".
class Domains {
 public:
  std::vector<std::unique_ptr<Domain>> domains;
  int counter = 1;

  Domains();
  virtual ~Domains() = default;
  Domains(const Domains&) = delete;
  Domains& operator=(const Domains&) = delete;

  // The stored equal domain, else a named copy stored after every domain
  // that is not greater.
  Domain* add(const Domain& d);
  Domain* findByName(const std::string& name) const;
  Domain* findByClassNames(const std::list<std::string>& names) const;
  int writeVexa(std::ostream& os, int& line) const;
};

std::ostream& printDomains(std::ostream& os, const Domains& d);

class Variable {
 public:
  int number = 0;  // -1: a probe for lookups by name
  std::string name;
  PNClass* colourClass = nullptr;  // not owned

  Variable(int number, const std::string& name, PNClass* colourClass);
  virtual ~Variable() = default;
  Variable(const Variable&) = default;
  Variable& operator=(const Variable&) = default;

  bool operator==(const Variable& v) const;
  bool operator<(const Variable& v) const { return number < v.number; }
  // "varS" for a variable named "S".
  std::string gspnName() const;
};

std::ostream& printVariable(std::ostream& os, const Variable& v);

class Variables {
 public:
  std::vector<std::unique_ptr<Variable>> variables;  // ascending by number

  Variables() = default;
  virtual ~Variables() = default;
  Variables(const Variables&) = delete;
  Variables& operator=(const Variables&) = delete;

  Variable* add(const Variable& v);
  Variable* findByName(const std::string& name) const;
  Variable* findByNumber(int number) const;
  std::list<Variable*> ofClass(PNClass* c) const;
  void writeVexa(std::ostream& os, int& lineCounter) const;
};

std::ostream& printVariables(std::ostream& os, const Variables& v);
