// The failure root of the platform library, the range failure shared by all
// its units and the standard text input/output failures.
#pragma once

#include <exception>
#include <string>
#include <utility>

// Every named failure of the platform library derives from this root.
// name() is the failure's name in capitals, "UNIT.NAME", as traces print it
// ("Fin sur exception <name> !!!!"); what() is the information text given
// when the failure was raised (empty when none was given).
class vantor_failure : public std::exception {
public:
  vantor_failure(std::string name, std::string information)
      : name_(std::move(name)), information_(std::move(information)) {}

  const std::string& name() const noexcept { return name_; }
  const char* what() const noexcept override { return information_.c_str(); }

private:
  std::string name_;
  std::string information_;
};

// Declares a failure type NAME deriving from BASE whose name() is TEXT.
#define VANTOR_FAILURE_FROM(type, base, text)                                  \
  struct type : base {                                                         \
    explicit type(std::string information = {})                                \
        : base(text, std::move(information)) {}                                \
  }

// Declares a failure type deriving directly from the root.
#define VANTOR_FAILURE(type, text) VANTOR_FAILURE_FROM(type, ::vantor_failure, text)

// A value left its declared range (a length or position out of bounds, a
// negative count, a missing reference followed). One type for every unit.
VANTOR_FAILURE(range_failure, "RANGE_FAILURE");

// The standard text input/output failures. Units that give them other names
// alias these types, so a handler for either name catches them.
namespace io_exceptions {

// Common base of the seven, for code that watches them all.
struct io_failure : vantor_failure {
  using vantor_failure::vantor_failure;
};

VANTOR_FAILURE_FROM(end_error, io_failure, "IO_EXCEPTIONS.END_ERROR");
VANTOR_FAILURE_FROM(name_error, io_failure, "IO_EXCEPTIONS.NAME_ERROR");
VANTOR_FAILURE_FROM(use_error, io_failure, "IO_EXCEPTIONS.USE_ERROR");
VANTOR_FAILURE_FROM(status_error, io_failure, "IO_EXCEPTIONS.STATUS_ERROR");
VANTOR_FAILURE_FROM(mode_error, io_failure, "IO_EXCEPTIONS.MODE_ERROR");
VANTOR_FAILURE_FROM(device_error, io_failure, "IO_EXCEPTIONS.DEVICE_ERROR");
VANTOR_FAILURE_FROM(data_error, io_failure, "IO_EXCEPTIONS.DATA_ERROR");

} // namespace io_exceptions
