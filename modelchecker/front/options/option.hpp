// Command-line options of the model checkers: the abstract option, the
// registry that parses a command line over its registered options with
// getopt_long, the shared listing format and the three plain option kinds
// (boolean, integer, text).
#pragma once

#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "modelchecker/core/auxi/exc.hpp"

namespace zevrin::options {

class OptionsRegistry;

class Option {
 public:
  virtual ~Option() = default;
  // The name typed after "--".
  virtual std::string getShortcut() const = 0;
  // Listing text; may hold newlines and show the default and set value.
  virtual std::string getDesc() const = 0;
  virtual void explain(std::ostream& out) const = 0;
  // True: an argument is required; false: none is expected (one may still
  // be attached with "=", which is how "help" reaches such an option).
  virtual bool hasArgument() const = 0;
  virtual bool allowMultiple() const = 0;
  // Once per occurrence; arg is the attached argument or null.
  virtual void onParse(const char* arg) = 0;
  // Right after the option joined a registry: dependants register here.
  virtual void onRegister(OptionsRegistry& reg) = 0;
  // After parsing; false stops the run. Options that must additionally be
  // given are appended to missing.
  virtual bool onCheck(std::ostream& out, std::vector<Option*>& missing) = 0;
  virtual bool onLastCheck(std::ostream& out) = 0;
  // Before the option leaves a registry: dependants leave first.
  virtual void onUnRegister(OptionsRegistry& reg) = 0;
  virtual bool hasValue() const = 0;
  virtual bool explicitlySet() const = 0;
};

// Writes "--name" (and "=" for options with an argument) padded to the
// longest name + 6, then the description with its continuation lines
// indented to that column.
void outputOptions(const std::vector<Option*>& list, std::ostream& out);

class OptionsRegistry {
 public:
  // Appends the option, then calls its onRegister. An empty or already
  // registered shortcut throws Exc and leaves the registry unchanged.
  void registerOption(Option* o);
  // Calls onUnRegister, then removes the option; unknown options are ignored.
  void unRegisterOption(Option* o);
  void registerAll(OptionsRegistry& other);
  void unRegisterAll(OptionsRegistry& other);
  std::size_t size() const { return opts_.size(); }

  // Parses argv (which stays untouched); explanations and the report of
  // repeated single-use options go to out. Exceptions of onParse pass on.
  void parse(int argc, char** argv, std::ostream& out);
  bool explainRequested() const { return explainRequested_; }
  bool errorDetected() const { return errorDetected_; }
  // A single-use option occurred more than once in the last parse.
  bool repeatDetected() const { return repeatDetected_; }

  void outputHelpOnUsage(std::ostream& out) const;
  void outputHelp(std::ostream& out) const;
  void outputSortedHelp(std::ostream& out) const;
  void explainSetOpts(std::ostream& out) const;

 private:
  std::vector<Option*> sorted() const;
  std::vector<Option*> opts_;
  bool explainRequested_ = false;
  bool errorDetected_ = false;
  bool repeatDetected_ = false;
};

// Plain options of kind bool, int or std::string.
template <class T>
class BasicOption : public Option {
 public:
  // Integer and text options: no default and no value until given.
  BasicOption(std::string shortcut, std::string desc)
      : shortcut_(std::move(shortcut)), desc_(std::move(desc)) {}
  // Boolean options: a default and an extra explanation paragraph.
  BasicOption(std::string shortcut, std::string desc, T dflt, std::string explanation)
      : shortcut_(std::move(shortcut)), desc_(std::move(desc)), explanation_(std::move(explanation)),
        hasDefault_(true), default_(std::move(dflt)) {}

  std::string getShortcut() const override { return shortcut_; }
  std::string getDesc() const override;
  void explain(std::ostream& out) const override;
  bool hasArgument() const override;
  bool allowMultiple() const override;
  void onParse(const char* arg) override;
  void onRegister(OptionsRegistry&) override {}
  bool onCheck(std::ostream&, std::vector<Option*>&) override { return true; }
  bool onLastCheck(std::ostream&) override { return true; }
  void onUnRegister(OptionsRegistry&) override {}
  bool hasValue() const override { return set_ || hasDefault_; }
  bool explicitlySet() const override { return set_; }

  // The set value, else the default; Exc "The option \"<name>\" was not set".
  T getValue() const {
    if (set_) return value_;
    if (hasDefault_) return default_;
    throw exc::Exc(ZV_AT("front/options/option"), "The option \"" + shortcut_ + "\" was not set");
  }
  // Boolean options only: as if given on the command line.
  void setValue(bool v)
    requires std::is_same_v<T, bool>
  {
    value_ = v;
    set_ = true;
  }

 private:
  std::string shortcut_;
  std::string desc_;
  std::string explanation_;
  bool set_ = false;
  T value_{};
  bool hasDefault_ = false;
  T default_{};
};

extern template class BasicOption<bool>;
extern template class BasicOption<int>;
extern template class BasicOption<std::string>;

}  // namespace zevrin::options
