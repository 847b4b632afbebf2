#pragma once
// The index failures shared by the list, array and multilist helpers, with their exact messages.
#include <string>

#include "routes/programming_error.h"

// "Index 5 out of bounds (length 3)".
[[noreturn]] inline void throwIndexOutOfBounds(long long index, long long length) {
  throw ProgrammingError("Index " + std::to_string(index) + " out of bounds (length " + std::to_string(length) + ")");
}
