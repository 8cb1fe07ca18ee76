#pragma once
// The last step of a block run: each row of the best block is smoothed left to
// right, every step using the values already updated to its left.
#include "restore/block.h"

namespace zub {

void smoothBlockRows(Block& block);

}  // namespace zub
