/*
 * Prints colours and rectangles field by field, in the types' own namespace, where GoogleTest's
 * argument-dependent lookup finds the operators.
 */
#include "GraphicsPrinters.h"

namespace iplug
{
namespace igraphics
{

std::ostream& operator<<(std::ostream& os, const IColor& c)
{
  return os << "(A " << c.A << ", R " << c.R << ", G " << c.G << ", B " << c.B << ")";
}

std::ostream& operator<<(std::ostream& os, const IRECT& r)
{
  return os << "(" << r.L << ", " << r.T << ", " << r.R << ", " << r.B << ")";
}

} // namespace igraphics
} // namespace iplug
