/*
 * Joins an exception's source position, kind and message into one text, cached for what() or
 * streamed directly.
 */
#include "modelchecker/core/auxi/exc.hpp"

namespace zevrin::exc {

const char* Exc::what() const noexcept {
  if (!text_.empty()) return text_.c_str();
  try {
    text_ = std::string(file_ ? file_ : "") + ":" + std::to_string(line_) + ": " + getExcName() +
            ": " + getMsg();
    return text_.c_str();
  } catch (...) {
    // Building the text may itself throw; the stored message needs no allocation, so noexcept
    // holds.
    return msg_.c_str();
  }
}

void Exc::output(std::ostream& os) const {
  os << file_ << ":" << line_ << ": " << getExcName() << ": " << getMsg();
}

std::ostream& operator<<(std::ostream& os, const Exc& e) {
  e.output(os);
  return os;
}

}  // namespace zevrin::exc
