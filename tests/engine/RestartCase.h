#pragma once
// A stream interrupted by a clear or by a set-up from one size to another, as a parameterised case.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

struct Restart
{
  const char* name;
  int before; // size set up before the stream
  int after;  // size set up in its middle (the same size when clearOnly)
  bool clearOnly;
};

inline void PrintTo(const Restart& r, std::ostream* os) { *os << r.name; }

inline std::string RestartName(const testing::TestParamInfo<Restart>& info) { return info.param.name; }
