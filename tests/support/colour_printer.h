#pragma once
// Failures show a map's colour as RGB, the order colours are usually written
// in, rather than as the bytes of a Bgr.
#include <ostream>

#include "transforms/colour_maps.h"

// In zub, beside the type, where the test library looks for a printer.
namespace zub {

inline void PrintTo(const Bgr& c, std::ostream* out) {
  *out << "RGB(" << int{c.red} << ", " << int{c.green} << ", " << int{c.blue} << ")";
}

}  // namespace zub
