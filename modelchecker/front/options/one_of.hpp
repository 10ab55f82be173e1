// Choice options: one of a fixed set of alternatives, picked by identifier.
// The hooked flavour holds ChoiceElement objects that may bring options of
// their own and check them; the plain flavour holds memory presets of a
// decision-diagram store.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "modelchecker/core/auxi/sh_ptr.hpp"
#include "modelchecker/front/options/option.hpp"

namespace zevrin::options {

// Base of the alternatives of a hooked choice option.
class ChoiceElement {
 public:
  explicit ChoiceElement(std::string id) : id_(std::move(id)) {}
  virtual ~ChoiceElement() = default;
  // The line shown for the alternative in its option's explanation.
  virtual std::string getDesc() const = 0;
  virtual void explain(std::ostream&) const {}
  virtual void onRegister(OptionsRegistry&) {}
  virtual void onUnRegister(OptionsRegistry&) {}
  // current: this alternative is the one that will be used.
  virtual bool onCheck(std::ostream&, std::vector<Option*>&, bool /*current*/) { return true; }
  std::string getId() const { return id_; }

 private:
  const std::string id_;
};

// The size parameters of a store, by store type; specialised by each build.
template <class DD>
struct DDInitOf;

// The parameters a store is made with from the preset p: each table of p
// raised to at least 2^16 entries. Below that an operation on a set of a
// few thousand nodes overwrites its own cached results so often that it
// recomputes them without end.
template <class Init>
Init floored(Init p) {
  constexpr std::uint32_t floorBits = 16;
  for (std::uint32_t* b : {&p.uniqueHBitNr, &p.fireCacheBitNr, &p.basicCacheBitNr, &p.unaryCacheBitNr,
                           &p.statesCacheBitNr})
    *b = std::max(*b, floorBits);
  return p;
}

// One memory preset of a decision-diagram store.
template <class DD>
struct DDInitParams {
  using Init = typename DDInitOf<DD>::type;
  DDInitParams(Init p, std::string i, std::string d) : params(p), id(std::move(i)), desc(std::move(d)) {}
  Init params;
  std::string id;
  std::string desc;
};

template <class P, bool Hooked>
class OneOfOption;

template <class X, bool Hooked>
class OneOfOption<aux::Sh_ptr<X>, Hooked> : public Option {
 public:
  using Choice = aux::Sh_ptr<X>;

  OneOfOption(std::string shortcut, std::string desc) : shortcut_(std::move(shortcut)), desc_(std::move(desc)) {}

  // Files the choice under its identifier (replacing an earlier one).
  void add(const Choice& c, bool isDefault) {
    auto it = choices_.find(idOf(c));
    if (it == choices_.end())
      choices_.emplace(idOf(c), c);
    else
      it->second = c;
    if (isDefault) default_ = c;
  }

  std::string getShortcut() const override { return shortcut_; }
  std::string getDesc() const override {
    std::string s = desc_;
    if (default_) s += " (default: " + idOf(default_) + ")";
    return s + " ...more...";
  }

  void explain(std::ostream& out) const override {
    out << "--" << shortcut_ << "=\t" << desc_ << "\n";
    for (const auto& [id, c] : choices_) {
      out << id << "\t";
      if constexpr (Hooked)
        out << c->getDesc();
      else
        out << c->desc << " (approximate memory requirements: " << c->params.calcApproxSize() << "MB)";
      const bool isDefault = static_cast<bool>(default_) && c == default_;
      const bool isSelected = static_cast<bool>(selected_) && c == selected_;
      if (isDefault)
        out << "\t// default" << (isSelected ? " & selected" : "");
      else if (isSelected)
        out << "\t// selected";
      out << "\n";
    }
    out << "\n";
    if constexpr (Hooked)
      for (const auto& entry : choices_) entry.second->explain(out);
    out << "\n";
  }

  bool hasArgument() const override { return true; }
  bool allowMultiple() const override { return false; }

  // Exc "<arg> is not available" for an unknown identifier.
  void onParse(const char* arg) override {
    const std::string a = arg ? arg : "";
    auto it = choices_.find(a);
    if (it == choices_.end()) throw exc::Exc(ZV_AT("front/options/one_of"), a + " is not available");
    selected_ = it->second;
  }

  void onRegister(OptionsRegistry& reg) override {
    if constexpr (Hooked)
      for (const auto& entry : choices_) entry.second->onRegister(reg);
  }
  void onUnRegister(OptionsRegistry& reg) override {
    if constexpr (Hooked)
      for (const auto& entry : choices_) entry.second->onUnRegister(reg);
  }

  // Every alternative is checked, the current one with current = true.
  bool onCheck(std::ostream& out, std::vector<Option*>& missing) override {
    if constexpr (Hooked) {
      const Choice cur = selected_ ? selected_ : default_;
      bool ok = true;
      for (const auto& entry : choices_) {
        const bool current = static_cast<bool>(cur) && entry.second == cur;
        if (!entry.second->onCheck(out, missing, current)) ok = false;
      }
      return ok;
    } else {
      return true;
    }
  }
  bool onLastCheck(std::ostream&) override { return true; }
  bool hasValue() const override { return static_cast<bool>(selected_) || static_cast<bool>(default_); }
  bool explicitlySet() const override { return static_cast<bool>(selected_); }

  // The selected choice, else the default; Exc when there is neither.
  virtual Choice getValue() const {
    if (selected_) return selected_;
    if (default_) return default_;
    throw exc::Exc(ZV_AT("front/options/one_of"), "The option \"" + shortcut_ + "\" was not set");
  }

 private:
  static std::string idOf(const Choice& c) {
    if constexpr (Hooked)
      return c->getId();
    else
      return c->id;
  }

  std::map<std::string, Choice> choices_;
  std::string shortcut_;
  std::string desc_;
  Choice selected_;
  Choice default_;
};

}  // namespace zevrin::options
