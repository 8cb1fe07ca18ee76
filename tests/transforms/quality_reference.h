#pragma once
// The quality measures written straight from their definitions, one window at
// a time with checked access: what the fast, separable version must match.
#include <optional>

#include "transforms/gray_image.h"

namespace zub::test {

// The mean of the squared differences over rows 0..rows-1, columns 0..columns-1.
double referenceMse(const GrayImage& x, const GrayImage& y, int rows, int columns);

// The mean SSIM over every 11 x 11 window inside the area: the window's 121
// weights exp(-(i^2 + j^2) / (2 * 1.5^2)) divided by their sum, its weighted
// means, and its variances and covariance as weighted sums of deviations from
// those means. None for an area below 11 rows or columns.
std::optional<double> referenceSsim(const GrayImage& x, const GrayImage& y, int rows, int columns);

// The SSIM of the single window whose top-left corner is (top, left).
double referenceWindowSsim(const GrayImage& x, const GrayImage& y, int top, int left);

}  // namespace zub::test
