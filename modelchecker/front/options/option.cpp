// Keeps the registered options in order and turns a command line into calls on them. parse builds
// a getopt_long table whose row i stands for opts_[i], so the returned index leads straight back
// to the option, which then explains itself or takes its argument. Registering and unregistering
// run hooks that may add or remove further options. The registry stores bare pointers, so an
// option must outlive its registration. The help functions share one column layout, and
// BasicOption supplies the plain bool, int and string options.
#define ZV_SRC "front/options/option"
#include "modelchecker/front/options/option.hpp"

#include <getopt.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "modelchecker/core/auxi/text.hpp"

namespace zevrin::options {

void outputOptions(const std::vector<Option*>& list, std::ostream& out) {
  std::size_t w = 0;
  for (const Option* o : list) w = std::max(w, o->getShortcut().size());
  // Room for "--", "=" and at least three blanks: a longest shortcut of 5 characters gives w = 11,
  // and "--trace=" takes 8 of them.
  w += 6;
  const std::string indent(w, ' ');
  for (const Option* o : list) {
    std::string field = "--" + o->getShortcut() + (o->hasArgument() ? "=" : "");
    if (field.size() < w) field.append(w - field.size(), ' ');
    out << field;
    for (char c : o->getDesc()) {
      out << c;
      // Descriptions may span lines; each further line starts under the description column.
      if (c == '\n') out << indent;
    }
    out << "\n";
  }
}

void OptionsRegistry::registerOption(Option* o) {
  const std::string sc = o->getShortcut();
  if (sc.empty()) throw exc::Exc(ZV_POS, "empty shortcut");
  for (const Option* r : opts_)
    if (r->getShortcut() == sc) throw exc::Exc(ZV_POS, "shortcut \"" + sc + "\" was already registered");
  // Appended before the hook runs, so options registered by the hook follow their owner and are
  // checked against its shortcut too.
  opts_.push_back(o);
  o->onRegister(*this);
}

void OptionsRegistry::unRegisterOption(Option* o) {
  auto it = std::find(opts_.begin(), opts_.end(), o);
  if (it == opts_.end()) return;
  o->onUnRegister(*this);
  // The hook may have changed the sequence: look the option up again.
  it = std::find(opts_.begin(), opts_.end(), o);
  if (it != opts_.end()) opts_.erase(it);
}

void OptionsRegistry::registerAll(OptionsRegistry& other) {
  if (&other == this) throw exc::Exc(ZV_POS, "self registration");
  for (Option* o : std::vector<Option*>(opts_)) other.registerOption(o);
}

void OptionsRegistry::unRegisterAll(OptionsRegistry& other) {
  if (&other == this) throw exc::Exc(ZV_POS, "self unRegistration");
  // Iterates over a copy because hooks may change the sequence. A dependent already removed by its
  // owner's hook is passed over, since unRegisterOption ignores options it does not find.
  for (Option* o : std::vector<Option*>(opts_)) other.unRegisterOption(o);
}

void OptionsRegistry::parse(int argc, char** argv, std::ostream& out) {
  explainRequested_ = errorDetected_ = repeatDetected_ = false;
  const std::size_t n = opts_.size();
  // The table keeps pointers into these strings, so they must live until parsing ends.
  std::vector<std::string> names(n);
  std::vector<option> table(n + 1);
  for (std::size_t i = 0; i < n; ++i) {
    names[i] = opts_[i]->getShortcut();
    // Switches are declared with an optional argument so that "--name=help" is accepted for them
    // as well.
    table[i] = option{names[i].c_str(), opts_[i]->hasArgument() ? required_argument : optional_argument,
                      nullptr, 0};
  }
  table[n] = option{nullptr, 0, nullptr, 0};
  std::vector<unsigned> count(n, 0);

  // getopt_long permutes its vector: hand it a copy.
  std::vector<char*> copy(argv, argv + argc);
  copy.push_back(nullptr);
  // In glibc, 0 makes getopt start afresh, so parse can be called more than once.
  optind = 0;
  int index = 0;
  for (;;) {
    // getopt_long sets index only on a match; the reset keeps an earlier option's index from being
    // used again.
    index = -1;
    int r = getopt_long(argc, copy.data(), "", table.data(), &index);
    if (r == -1) break;
    // Unknown or ambiguous names and missing required arguments end up here; parsing goes on, so
    // later options still take effect.
    if (r != 0 || index < 0 || static_cast<std::size_t>(index) >= n) {
      errorDetected_ = true;
      continue;
    }
    Option* o = opts_[index];
    const char* arg = optarg;
    // A request for help neither sets the option nor counts as a use of it.
    if (arg && (std::strchr(arg, '?') || std::strcmp(arg, "help") == 0)) {
      o->explain(out);
      explainRequested_ = true;
      continue;
    }
    o->onParse(arg);
    ++count[index];
  }

  std::vector<Option*> repeated;
  for (std::size_t i = 0; i < n; ++i)
    if (count[i] > 1 && !opts_[i]->allowMultiple()) repeated.push_back(opts_[i]);
  if (!repeated.empty()) {
    // Every use has been parsed by now, so the last value stands; the caller learns of the
    // repetition through the flags.
    explainRequested_ = repeatDetected_ = true;
    out << "\nThe following options can not be specified several times:\n";
    outputOptions(repeated, out);
    out << "\n\n";
  }
}

void OptionsRegistry::outputHelpOnUsage(std::ostream& out) const {
  out << "Options names are case sensitive, they may be abbreviated if the\n"
         "\tabbreviation is unique. You can use \"help\" or \"?\" as\n"
         "\toption's argument to get its explanation.\n\n";
}

void OptionsRegistry::outputHelp(std::ostream& out) const {
  if (opts_.empty()) return;
  outputHelpOnUsage(out);
  outputOptions(opts_, out);
  out << "\n\n";
}

std::vector<Option*> OptionsRegistry::sorted() const {
  std::vector<Option*> v(opts_);
  std::sort(v.begin(), v.end(),
            [](const Option* a, const Option* b) { return aux::caseILess(a->getShortcut(), b->getShortcut()); });
  return v;
}

void OptionsRegistry::outputSortedHelp(std::ostream& out) const {
  if (opts_.empty()) return;
  outputHelpOnUsage(out);
  outputOptions(sorted(), out);
  out << "\n\n";
}

void OptionsRegistry::explainSetOpts(std::ostream& out) const {
  std::vector<Option*> set;
  for (Option* o : sorted())
    if (o->explicitlySet()) set.push_back(o);
  for (Option* o : set) o->explain(out);
}

namespace {

std::string valueText(bool v) { return aux::toString(v); }
std::string valueText(int v) { return aux::toString(v); }
std::string valueText(const std::string& v) { return v; }

}  // namespace

template <class T>
std::string BasicOption<T>::getDesc() const {
  // With default 3 and value 5 the text ends in "(default: 3, set: 5)"; with neither it is the
  // bare description.
  if (!hasDefault_ && !set_) return desc_;
  std::string s = desc_ + " (";
  if (hasDefault_) {
    s += "default: " + valueText(default_);
    if (set_) s += ", set: " + valueText(value_);
  } else {
    s += "set: " + valueText(value_);
  }
  return s + ")";
}

template <class T>
void BasicOption<T>::explain(std::ostream& out) const {
  out << "--" << shortcut_ << (std::is_same_v<T, bool> ? "" : "=") << "\t" << getDesc() << "\n";
  if (!explanation_.empty()) out << explanation_ << "\n";
  out << "\n";
}

template <class T>
bool BasicOption<T>::hasArgument() const {
  return !std::is_same_v<T, bool>;
}

template <class T>
bool BasicOption<T>::allowMultiple() const {
  return std::is_same_v<T, bool>;
}

template <class T>
void BasicOption<T>::onParse(const char* arg) {
  if constexpr (std::is_same_v<T, bool>) {
    value_ = true;
  } else if constexpr (std::is_same_v<T, int>) {
    value_ = aux::toInt(arg ? arg : "");
  } else {
    value_ = arg ? arg : "";
  }
  set_ = true;
}

// The member templates are defined in this source file, so other units can link only against the
// types instantiated here. A further type needs a line here and a valueText overload.
template class BasicOption<bool>;
template class BasicOption<int>;
template class BasicOption<std::string>;

}  // namespace zevrin::options
