// Operation 2: double every contracted pixel back into a 2 x 2 block, in place,
// reading only a snapshot of the contracted picture; and keep both zoom
// expansions of the contracted gray levels for the restoration.
#include <algorithm>
#include <cstring>
#include <memory>

#include "operations.h"
#include "picture_bits.h"
#include "texts.h"
#include "transforms/row_kernels.h"
#include "transforms/zoom.h"
#include "work_files.h"

namespace zub {
namespace {

void refuse(WindowPort& window) {
  window.showMessage(texts::wrongSteps, texts::programTitle, MessageIcon::None);
  window.beep();
}

// Source pixels c = 0, 1, ... while c < P / 2 as a real quotient: an odd P
// takes in pixel (P - 1) / 2, whose right copy lands in the alignment bytes.
int sourcePixelsPerRow(int pixelWidth) { return (pixelWidth + 1) / 2; }

// The bytes of the contracted picture that the doubling reads, taken before
// it writes over them: bytes 0 .. 3 x pixels - 1 of rows 0 .. H/2 - 1. The rest
// of the picture is never read again, so it is not copied.
class Snapshot {
 public:
  Snapshot(const PictureBits& bits, int rows, int pixels)
      : rowBytes_(std::min(3 * pixels, bits.stride())),
        bytes_(std::make_unique_for_overwrite<std::uint8_t[]>(std::size_t(rows) * std::size_t(rowBytes_))) {
    for (int r = 0; r < rows; ++r) {
      const auto row = bits.bytes(r, 0, rowBytes_);
      std::memcpy(this->row(r), row.data(), row.size());
    }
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

}  // namespace

void expandPicture(WindowPort& window, Frame target, PipelineState& state) {
  if (state.stage != 1) {
    refuse(window);
    return;
  }
  const BitmapRecord record = queryPicture(window.picture(target));
  const WorkingArea area = workingAreaOf(record);
  PictureBits bits(record);
  // The snapshot is copied with a 16-bit byte counter, which cannot step past
  // byte 32767: rows of 32768 bytes or more stop here, before either zoom.
  if (bits.height() > 0 && bits.stride() > 32767)
    failOverflow("las filas de la imagen tienen " + std::to_string(bits.stride()) +
                 " bytes; es demasiado ancha para expandirla, que cuenta los bytes con 16 bits "
                 "(hasta 32767)");
  const int pixels = sourcePixelsPerRow(area.pixelWidth);
  const Snapshot snapshot(bits, area.rows / 2, pixels);
  const int16 rows = toInt16(area.rows, "filas");
  const int16 columns = toInt16(area.pixelWidth, "columnas");
  state.zoomAveraged = ZoomLinear(state.contractedGray, rows, columns);
  auto bilinear = ZoomBilinear(state.contractedGray, rows, columns, [&window] {
    window.showMessage(ZoomMessage::text, ZoomMessage::title, MessageIcon::Critical);
  });
  // The bilinear zoom has told the user; the expansion stops on the error path
  // rather than leave the restoration a seed it would fail on later.
  if (!bilinear) throw ImageFailure(FailureKind::BadSeed, "la interpolación bilineal no pudo ampliar la imagen contraída");
  state.zoomBilinear = std::move(*bilinear);
  for (int z = 0; z < area.rows / 2; ++z) {
    doubleRow(bits, snapshot.row(z), z, pixels);
    window.repaint(target);
  }
  state.stage = 2;
  window.savePicture(Frame::Picture2, workFile(window, texts::expandedFile));
  bits.release();
  window.beep();
}

}  // namespace zub
