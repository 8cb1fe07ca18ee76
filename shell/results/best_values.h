#pragma once
// Which entries of a column hold its best value, for the results table to
// mark: the lowest error, the highest PSNR, SSIM or gain. Every entry equal
// to the best is marked (ties all count); an entry with no value is never
// one, and a column with no values marks none.
#include <optional>
#include <span>
#include <vector>

namespace zub::shell {

enum class Better { Lower, Higher };

std::vector<bool> bestEntries(std::span<const std::optional<double>> column, Better better);

}  // namespace zub::shell
