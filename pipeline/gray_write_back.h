#pragma once
// Writing gray levels back into a frame's picture: pixel c of row r becomes
// gray level g(r, c) in all three bytes; the frame is repainted after each row,
// or once when a team shares out the rows.
#include "picture_bits.h"
#include "transforms/gray_image.h"
#include "transforms/numeric.h"
#include "frame_port.h"

namespace zub {

class ParallelRows;

void writeGrayBack(FramePort& frames, ParallelRows* team, Frame frame, PictureBits& bits, int rows,
                   const GrayImage& gray);

// GrayFromPictureBits of the view followed by writeGrayBack of its result,
// with the same checks and failures (all before the first byte is written),
// the same bytes and the same repaints, done a row at a time: each row's
// levels depend only on that row, so it is turned gray in place.
void turnGrayInPlace(FramePort& frames, ParallelRows* team, Frame frame, PictureBits& bits, int16 rows,
                     int16 columns);

}  // namespace zub
