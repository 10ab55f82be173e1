// Variable dictionary of a decision-diagram store: variable number <-> name.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace zevrin::dd {

class DDDictionary {
 public:
  // Throws Exc "No name was set for the variable <i>".
  virtual std::string getName(std::uint32_t i) const = 0;
  // Throws Exc "There exist no variable with the name '<name>'".
  virtual std::uint32_t getVar(const std::string& name) const = 0;
  virtual bool checkName(const std::string& name) const = 0;
  virtual std::uint32_t getVarNr() const = 0;
  virtual ~DDDictionary() = default;
};

class BasicDictionary : public DDDictionary {
 public:
  explicit BasicDictionary(std::uint32_t n) : n_(n) {}
  std::string getName(std::uint32_t i) const override;
  std::uint32_t getVar(const std::string& name) const override;
  bool checkName(const std::string& name) const override { return vars_.count(name) != 0; }
  std::uint32_t getVarNr() const override { return n_; }
  // Enters the pair; a name the variable had before keeps pointing at it.
  void setName(std::uint32_t i, const std::string& name) {
    names_[i] = name;
    vars_[name] = i;
  }

 private:
  std::uint32_t n_;
  std::map<std::uint32_t, std::string> names_;
  std::map<std::string, std::uint32_t> vars_;
};

}  // namespace zevrin::dd
