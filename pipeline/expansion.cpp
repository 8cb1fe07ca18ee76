// Operation 2: double every contracted pixel back into a 2 x 2 block, in place,
// reading only a snapshot of the contracted picture; and keep both zoom
// expansions of the contracted gray levels for the restoration, and the
// half-size picture they start from for the measures.
#include <algorithm>
#include <cstring>
#include <memory>

#include "operations.h"
#include "parallel/parallel_rows.h"
#include "picture_bits.h"
#include "texts.h"
#include "transforms/row_kernels.h"
#include "transforms/zoom.h"
#include "work_files.h"

namespace zub {
namespace {

void refuse(FeedbackPort& feedback) {
  feedback.showMessage(texts::wrongSteps, texts::programTitle, MessageIcon::None);
  feedback.beep();
}

// Source pixels c = 0, 1, ... while c < P / 2 as a real quotient: an odd P
// takes in pixel (P - 1) / 2, whose right copy lands in the alignment bytes.
int sourcePixelsPerRow(int pixelWidth) { return (pixelWidth + 1) / 2; }

// The first rows / 2 rows and floor(columns / 2) columns of the contracted
// gray levels: the half-size picture the contraction packed towards row 0 and
// byte 0 (with an odd P it packed one pixel more, which only the doubling
// shows). Empty when the levels do not hold it, which the zooms, run first,
// have already refused.
GrayImage halfSizeOf(const GrayImage& contracted, int rows, int columns) {
  const int halfRows = rows / 2, halfColumns = columns / 2;
  if (halfRows < 1 || halfColumns < 1 || halfRows > contracted.rows() || halfColumns > contracted.columns())
    return GrayImage();
  GrayImage half = GrayImage::unfilled(halfRows, halfColumns);
  for (int r = 0; r < halfRows; ++r)
    std::memcpy(half.row(r), contracted.row(r), static_cast<std::size_t>(halfColumns));
  return half;
}

// A range of rows is worth another thread from about 64 KiB on.
int minimumRowsFor(int rowBytes) { return 1 + (1 << 16) / std::max(1, rowBytes); }

// The bytes of the contracted picture that the doubling reads, taken before
// it writes over them: bytes 0 .. 3 x pixels - 1 of rows 0 .. H/2 - 1. The rest
// of the picture is never read again, so it is not copied.
class Snapshot {
 public:
  Snapshot(const ConstPictureBits& bits, int rows, int pixels, ParallelRows* team)
      : rowBytes_(std::min(3 * pixels, bits.stride())),
        bytes_(std::make_unique_for_overwrite<std::uint8_t[]>(std::size_t(rows) * std::size_t(rowBytes_))) {
    // Rows 0 .. rows - 1 lie inside the picture: rows is half its working rows.
    forRowRanges(team, rows, minimumRowsFor(rowBytes_), [&](int first, int last) {
      for (int r = first; r < last; ++r) {
        const auto row = bits.bytes(r, 0, rowBytes_);
        std::memcpy(this->row(r), row.data(), row.size());
      }
    });
  }
  const std::uint8_t* row(int r) const noexcept { return bytes_.get() + std::size_t(r) * std::size_t(rowBytes_); }

 private:
  std::uint8_t* row(int r) noexcept { return bytes_.get() + std::size_t(r) * std::size_t(rowBytes_); }

  int rowBytes_;
  std::unique_ptr<std::uint8_t[]> bytes_;
};

// Writes source row z (from the snapshot) into rows 2z and 2z + 1, each pixel
// twice. Byte columns are 16-bit counters: 6c + 5 must fit. Both rows get the
// same bytes, so the second is a copy of the first.
void doubleRow(PictureBits& bits, const std::uint8_t* source, int z, int pixels) {
  const int lower = mul16(2, z, "2 x fila");
  const int upper = add16(lower, 1, "2 x fila + 1");
  if (pixels > 0) add16(mul16(6, pixels - 1, "6 x columna"), 5, "6 x columna + 5");
  const auto rowA = bits.bytes(lower, 0, 6 * pixels);
  const auto rowB = bits.bytes(upper, 0, 6 * pixels);
  row_kernels::doublePixels(source, rowA.data(), pixels);
  std::memcpy(rowB.data(), rowA.data(), rowA.size());
}

// Whether doubleRow passes its checks for every source row z < rows: its
// counters fit 16 bits and both written rows lie inside the picture. Only then
// are the rows shared out; otherwise the failure and the rows before it come
// from the row-by-row steps.
bool doublingCannotFail(const PictureBits& bits, int rows, int pixels) {
  const long long lastRow = 2LL * rows - 1;
  const long long lastByte = pixels > 0 ? 6LL * (pixels - 1) + 5 : 0;
  return lastRow <= 32767 && lastRow < bits.height() && lastByte <= 32767 && 6LL * pixels <= bits.stride();
}

void doubleRows(FramePort& frames, ParallelRows* team, Frame target, PictureBits& bits, const Snapshot& snapshot,
                int rows, int pixels) {
  if (team && doublingCannotFail(bits, rows, pixels)) {
    team->run(rows, minimumRowsFor(12 * pixels), [&](int first, int last) {
      for (int z = first; z < last; ++z) doubleRow(bits, snapshot.row(z), z, pixels);
    });
    frames.repaint(target);
    return;
  }
  for (int z = 0; z < rows; ++z) {
    doubleRow(bits, snapshot.row(z), z, pixels);
    frames.repaint(target);
  }
}

}  // namespace

void expandPicture(FramePort& frames, FeedbackPort& feedback, ParallelRows* team, Frame target,
                   PipelineState& state) {
  if (state.stage != 1) {
    refuse(feedback);
    return;
  }
  // Read-only until the doubling: the zooms and the snapshot only read.
  const ConstBitmapRecord record = queryPicture(frames.picture(target));
  const WorkingArea area = workingAreaOf(record);
  ConstPictureBits bits(record);
  // The snapshot is copied with a 16-bit byte counter, which cannot step past
  // byte 32767: rows of 32768 bytes or more stop here, before either zoom.
  if (bits.height() > 0 && bits.stride() > 32767)
    failOverflow("las filas de la imagen tienen " + std::to_string(bits.stride()) +
                 " bytes; es demasiado ancha para expandirla, que cuenta los bytes con 16 bits "
                 "(hasta 32767)");
  const int pixels = sourcePixelsPerRow(area.pixelWidth);
  const Snapshot snapshot(bits, area.rows / 2, pixels, team);
  const int16 rows = toInt16(area.rows, "filas");
  const int16 columns = toInt16(area.pixelWidth, "columnas");
  state.zoomAveraged = ZoomLinear(state.contractedGray, rows, columns, team);
  auto bilinear = ZoomBilinear(
      state.contractedGray, rows, columns,
      [&feedback] { feedback.showMessage(ZoomMessage::text, ZoomMessage::title, MessageIcon::Critical); }, team);
  // The bilinear zoom has told the user; the expansion stops on the error path
  // rather than leave the restoration a seed it would fail on later.
  if (!bilinear) throw ImageFailure(FailureKind::BadSeed, "la interpolación bilineal no pudo ampliar la imagen contraída");
  state.zoomBilinear = std::move(*bilinear);
  // The doubling reads only the snapshot; the picture is the same size.
  PictureBits doubled(queryPicture(frames.changePicture(target)));
  doubleRows(frames, team, target, doubled, snapshot, area.rows / 2, pixels);
  state.stage = 2;
  // Only a new contraction makes another expansion possible, and it makes its
  // own gray levels: only the half-size part of these is needed any more.
  state.halfSizeGray = halfSizeOf(state.contractedGray, rows, columns);
  state.contractedGray = GrayImage();
  frames.savePicture(Frame::Picture2, workFile(frames, texts::expandedFile));
  doubled.release();
  bits.release();
  feedback.beep();
}

}  // namespace zub
