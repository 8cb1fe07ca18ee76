#pragma once
// The trace of one block (--bloque, --traza): the block a pixel names, where
// the trace may go, and the trace itself, written whole or not at all once the
// run has ended well.
#include <filesystem>
#include <optional>
#include <string>

#include "options.h"
#include "pipeline/principal.h"
#include "platform/picture.h"
#include "restore/block_place.h"
#include "shared_frames.h"

namespace zub::cli {

// Why the trace cannot go where --traza says, checked before anything runs:
// the rules of the report's path, and not the report itself.
std::optional<std::string> tracePathRefusal(const Options& options);

// The block of the opened picture that holds the pixel, or why none does (a
// pixel outside the block grid).
BlockChoice tracedBlock(const Picture& opened, PixelPosition pixel);

// The block replayed from what the finished run left (its gray reference, its
// two zooms, its parameters and seed) and written to `file`. False, with the
// reason told, when it cannot be.
bool writeBlockTrace(const SharedFrames& frames, const Principal& principal, const BlockPlace& place,
                     const std::filesystem::path& file);

}  // namespace zub::cli
