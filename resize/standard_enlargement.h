#pragma once
// The standard 2 x enlargements of a half-size gray picture, made by the
// image-processing library's own resize (cv::resize with a scale of 2 on both
// sides), 8-bit levels in and out: bicubic (4 x 4 neighbours) and Lanczos
// (8 x 8). They stand beside the restoration as what an ordinary resize gives
// from the same half-size picture; nothing in the stages uses them.
//
// The library is in the standard resize module (standard_resize_module.cpp),
// opened at the first enlargement: a run that makes none never maps it.
//
// The library shares its passes out on threads of its own unless told not to;
// the program has one pool (parallel/parallel_rows.h), so the library is told
// once, at the first enlargement, to run on its caller alone, and the two
// enlargements run beside each other on the team instead. Its 8-bit resize
// works in fixed point, so the levels are the same however it runs.
#include <string>
#include <variant>

#include "platform/program_module.h"
#include "standard_resize_entry.h"
#include "transforms/gray_image.h"

namespace zub {

class ParallelRows;

enum class StandardFilter { Bicubic, Lanczos };

// source: any size a GrayImage holds; the result is 2 x its rows by 2 x its
// columns. Fails (OutOfRange) when that is larger than a GrayImage can be, and
// (Unexpected) when the module cannot be opened or the library refuses. The
// module is the one installed with the program (platform/program_module.h),
// opened at the first call, from any thread, and kept for the process.
GrayImage enlargeTwice(const GrayImage& source, StandardFilter filter);

struct StandardEnlargements {
  GrayImage bicubic;
  GrayImage lanczos;
};

// Both enlargements of one source; at the same time on the team when there is
// one. Each is identical to enlargeTwice of the source with its filter.
StandardEnlargements standardEnlargements(const GrayImage& source, ParallelRows* team = nullptr);

// The resize module as opened by the caller: enlargeTwice's own, or another
// one (a missing module, in the tests).
class StandardResizeModule {
 public:
  explicit StandardResizeModule(std::variant<SharedModule, std::string> opened);
  // As enlargeTwice, through this module.
  GrayImage enlargeTwice(const GrayImage& source, StandardFilter filter) const;

 private:
  ModuleFunction<StandardResizeEntry> entry_;
};

}  // namespace zub
