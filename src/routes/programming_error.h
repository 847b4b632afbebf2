#pragma once
// A fault that valid content cannot cause ("Invalid direction", "Index 5 out of bounds (length 3)"): raised to the
// caller, never logged, so the bug shows where it happens.
#include <stdexcept>
#include <string>

class ProgrammingError : public std::logic_error {
 public:
  explicit ProgrammingError(const std::string& message) : std::logic_error(message) {}
};
