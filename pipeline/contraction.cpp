// Operation 1: halve the picture in place, every second pixel of every second
// row packed towards row 0 and byte 0, the rest of the working area white.
// Safe in place: destination row d never passes its source row 2d, and
// destination byte x never passes its source byte 3c.
#include <algorithm>
#include <cstring>

#include "operations.h"
#include "parallel/parallel_rows.h"
#include "picture_bits.h"
#include "transforms/count_text.h"
#include "transforms/gray_conversion.h"
#include "transforms/row_kernels.h"
#include "work_files.h"

namespace zub {
namespace {

constexpr std::uint8_t white = 255;

// The source pixels c = 0, 2, 4, ... < W of one row that can be copied before a
// 16-bit counter overflows or a source byte leaves the row; the failure that
// stops the row there, if any, is thrown by finishRowCopy. The copy goes byte
// by byte, so a pixel stopped at its green or red byte (past the row or past
// 32767) has its earlier bytes copied before the failure.
struct RowCopyPlan {
  int pixels = 0;        // how many source pixels are copied whole
  int partialBytes = 0;  // bytes of the next pixel copied before the failure
  bool overflow = false;
  bool outOfRow = false;
};

RowCopyPlan planRowCopy(int pictureWidth, int stride) {
  RowCopyPlan plan;
  for (long long c = 0; c < pictureWidth; c += 2) {
    for (int k = 0; k < 3; ++k) {
      const long long from = 3 * c + k;  // 3c, 3c + 1, 3c + 2
      plan.overflow = from > 32767;
      plan.outOfRow = !plan.overflow && from >= stride;
      if (plan.overflow || plan.outOfRow) {
        plan.partialBytes = k;
        return plan;
      }
    }
    ++plan.pixels;
    if (c + 2 > 32767) { plan.overflow = true; return plan; }  // c := c + 2
  }
  return plan;
}

void finishRowCopy(const RowCopyPlan& plan, int row, int stride, int pictureWidth) {
  if (plan.overflow)
    failOverflow("la imagen tiene " + countText(pictureWidth, "píxel de ancho", "píxeles de ancho") +
                 "; es demasiado ancha para contraerla, que cuenta los bytes de "
                 "cada fila con 16 bits (hasta 32767)");
  if (plan.outOfRow)
    failOutOfRange("la fila " + std::to_string(row) + " tiene solo " + std::to_string(stride) +
                   " bytes");
}

// Step 3 for one row: packs source row s into row d, then whitens up to B.
// Returns x, the first byte after the packed pixels.
int contractRow(PictureBits& bits, int s, int d, const RowCopyPlan& plan, int byteWidth,
                int pictureWidth) {
  const auto source = bits.bytes(s, 0, bits.stride());
  const auto target = bits.bytes(d, 0, bits.stride());
  // The plan keeps byte 3c + 2 of every copied pixel c inside the row.
  row_kernels::keepEverySecondPixel(source.data(), target.data(), plan.pixels);
  const int x = 3 * plan.pixels;
  for (int k = 0; k < plan.partialBytes; ++k) target[x + k] = source[6 * plan.pixels + k];
  finishRowCopy(plan, s, bits.stride(), pictureWidth);
  if (x < byteWidth) std::memset(target.data() + x, white, static_cast<std::size_t>(byteWidth - x));
  return x;
}

// The gray levels of the contracted working area, as GrayFromPictureBits gives
// them (same checks, same failures). Only the packed pixels need converting:
// every other pixel of the area lies in bytes that step 3 or 4 has just made
// white, and white is gray level 255. Rows 0 .. packedRows - 1 hold packed
// pixels in bytes 0 .. packedBytes - 1 (a multiple of 3).
GrayImage grayOfContracted(const ConstPictureBits& bits, const WorkingArea& area, int packedRows,
                           int packedBytes, ParallelRows* team) {
  // No gray array can be made for an empty area; say which side is too short.
  if (area.rows == 0)
    failOutOfRange("la imagen tiene " + countText(bits.height(), "fila", "filas") +
                   "; hacen falta al menos 4");
  if (area.pixelWidth == 0)
    failOutOfRange("la imagen tiene " + countText(bits.width(), "píxel de ancho", "píxeles de ancho") +
                   "; hacen falta al menos 3");
  const int16 rows = toInt16(area.rows, "filas");
  const int16 columns = toInt16(area.pixelWidth, "columnas");
  // Pixels beyond byteWidth would not be white; a 24-bit picture has none.
  if (3 * static_cast<long long>(columns) > area.byteWidth) return GrayFromPictureBits(rows, columns, bits, team);
  // Every element is written below: converted or white.
  GrayImage gray = GrayImage::unfilled(rows, columns);
  const int packed = std::min<int>(packedBytes / 3, columns);
  forEachConvertibleRow(
      rows, columns, bits,
      [&](int r, const std::uint8_t* pixels) {
        std::uint8_t* levels = gray.row(r);
        const int converted = r < packedRows ? packed : 0;
        row_kernels::grayLevels(pixels, levels, converted);
        std::memset(levels + converted, white, static_cast<std::size_t>(columns - converted));
      },
      team);
  return gray;
}

// Step 4 for one row: whiten bytes 0..B-1. The byte counter is 16-bit: it
// overflows after byte 32767 when B is larger.
void whitenRow(PictureBits& bits, int d, int byteWidth) {
  const int count = std::min(byteWidth, 32768);
  if (count > 0) std::memset(bits.bytes(d, 0, count).data(), white, static_cast<std::size_t>(count));
  if (byteWidth >= 32768)
    failOverflow("las filas de la imagen tienen " + std::to_string(byteWidth) +
                 " bytes; es demasiado ancha para contraerla, que cuenta los bytes con 16 bits "
                 "(hasta 32767)");
}

// Steps 3 and 4 a row at a time, each row shown as it is written. Returns the
// bytes packed into each row (0 when there are no rows).
int contractRowByRow(FramePort& frames, Frame target, PictureBits& bits, const WorkingArea& area,
                     const RowCopyPlan& plan, int pictureWidth) {
  int d = 0;
  int packedBytes = 0;
  for (int s = 0; s < area.rows; s += 2, ++d) {
    packedBytes = contractRow(bits, s, d, plan, area.byteWidth, pictureWidth);
    frames.repaint(target);
  }
  for (; d < area.rows; ++d) {
    whitenRow(bits, d, area.byteWidth);
    frames.repaint(target);
  }
  return packedBytes;
}

// Whether no row can fail: the plan copies whole pixels and the white fill's
// counter stays within 16 bits. Only then are rows shared out; otherwise the
// failure and the bytes before it come from the row-by-row steps.
bool contractionCannotFail(const RowCopyPlan& plan, const WorkingArea& area) {
  return !plan.overflow && !plan.outOfRow && area.byteWidth < 32768;
}

// The same bytes as contractRowByRow, on the team. Destination row d is
// written from source row 2d, and row d is itself the source of destination
// d / 2. So the rows go in waves d = 0, then 1, then 2..3, 4..7, ...: a wave
// writes rows that only earlier waves read, and reads rows that no wave has
// written yet. The white rows come last, once every source has been read.
int contractOnTeam(ParallelRows& team, PictureBits& bits, const WorkingArea& area,
                   const RowCopyPlan& plan, int pictureWidth) {
  const int packedRows = area.rows / 2;
  const int minimumRows = 1 + (1 << 16) / std::max(1, bits.stride());
  for (int first = 0; first < packedRows; first = std::max(1, 2 * first)) {
    const int last = std::min(packedRows, std::max(1, 2 * first));
    team.run(last - first, minimumRows, [&](int from, int to) {
      for (int d = first + from; d < first + to; ++d) contractRow(bits, 2 * d, d, plan, area.byteWidth, pictureWidth);
    });
  }
  team.run(area.rows - packedRows, minimumRows, [&](int from, int to) {
    for (int d = packedRows + from; d < packedRows + to; ++d) whitenRow(bits, d, area.byteWidth);
  });
  return packedRows > 0 ? 3 * plan.pixels : 0;
}

}  // namespace

// The picture is changed in place, so it is asked for writable from the start.
void contractPicture(FramePort& frames, FeedbackPort& feedback, ParallelRows* team, Frame target,
                     int16 pictureWidth, PipelineState& state) {
  const BitmapRecord record = queryPicture(frames.changePicture(target));
  const WorkingArea area = workingAreaOf(record);
  PictureBits bits(record);
  const RowCopyPlan plan = planRowCopy(pictureWidth, bits.stride());
  int packedBytes = 0;
  if (team && contractionCannotFail(plan, area)) {
    packedBytes = contractOnTeam(*team, bits, area, plan, pictureWidth);
    frames.repaint(target);
  } else {
    packedBytes = contractRowByRow(frames, target, bits, area, plan, pictureWidth);
  }
  feedback.beep();
  state.stage = 1;
  state.contractedGray = grayOfContracted(bits, area, area.rows / 2, packedBytes, team);
  frames.savePicture(Frame::Picture2, workFile(frames, texts::contractedFile));
  bits.release();
}

}  // namespace zub
