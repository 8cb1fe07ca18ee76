#pragma once
// Writing a gray array back into a frame's picture: pixel c of row r becomes
// gray level g(r, c) in all three bytes; the frame is repainted after each row.
#include "picture_bits.h"
#include "transforms/gray_image.h"
#include "window_port.h"

namespace zub {

void writeGrayBack(WindowPort& window, Frame frame, PictureBits& bits, int rows,
                   const GrayImage& gray);

}  // namespace zub
