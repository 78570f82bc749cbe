// R("12.5"): a 6-byte real from its decimal text, for writing test figures as they are
// typed.
#pragma once

#include "loan/real48.h"

namespace orv::test {

inline Real48 R(const char* text) {
  return Real48::Parse(text).value();
}

}  // namespace orv::test
