#pragma once
// The kit's growable string: bus names, parameter texts and captions are built in it.

#include <string>

class WDL_String
{
public:
  WDL_String() = default;
  explicit WDL_String(const char* text) { Set(text); }

  // Replaces the whole content.
  void Set(const char* text) { mText.assign(text ? text : ""); }
  void Append(const char* text) { mText.append(text ? text : ""); }

  const char* Get() const { return mText.c_str(); }
  bool IsEmpty() const { return mText.empty(); }

private:
  std::string mText;
};
