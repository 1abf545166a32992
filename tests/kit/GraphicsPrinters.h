#pragma once
// Readable GoogleTest messages for the graphics layer's types.

#include <ostream>

#include "IGraphicsStructs.h"

namespace iplug
{
namespace igraphics
{
std::ostream& operator<<(std::ostream& os, const IColor& c);
std::ostream& operator<<(std::ostream& os, const IRECT& r);
} // namespace igraphics
} // namespace iplug
