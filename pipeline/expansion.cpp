// Operation 2: double every contracted pixel back into a 2 x 2 block, in place,
// reading only a snapshot of the contracted picture; and keep both zoom
// expansions of the contracted gray levels for the restoration.
#include <vector>

#include "operations.h"
#include "picture_bits.h"
#include "texts.h"
#include "transforms/zoom.h"
#include "work_files.h"

namespace zub {
namespace {

void refuse(WindowPort& window) {
  window.showMessage(texts::wrongSteps, texts::programTitle, MessageIcon::None);
  window.beep();
}

// The contracted picture, every byte, before the doubling writes over it.
std::vector<std::uint8_t> snapshotOf(const PictureBits& bits) {
  std::vector<std::uint8_t> copy(static_cast<std::size_t>(bits.stride()) *
                                 static_cast<std::size_t>(bits.height()));
  for (int r = 0; r < bits.height(); ++r) {
    const auto row = bits.bytes(r, 0, bits.stride());
    std::copy(row.begin(), row.end(), copy.begin() + std::ptrdiff_t(r) * bits.stride());
  }
  return copy;
}

// Source pixels c = 0, 1, ... while c < P / 2 as a real quotient: an odd P
// takes in pixel (P - 1) / 2, whose right copy lands in the alignment bytes.
int sourcePixelsPerRow(int pixelWidth) { return (pixelWidth + 1) / 2; }

// Writes source row z (from the snapshot) into rows 2z and 2z + 1, each pixel
// twice. Byte columns are 16-bit counters: 6c + 5 must fit.
void doubleRow(PictureBits& bits, const std::uint8_t* source, int z, int pixels) {
  const int lower = mul16(2, z, "2 x fila");
  const int upper = add16(lower, 1, "2 x fila + 1");
  if (pixels > 0) add16(mul16(6, pixels - 1, "6 x columna"), 5, "6 x columna + 5");
  const auto rowA = bits.bytes(lower, 0, 6 * pixels);
  const auto rowB = bits.bytes(upper, 0, 6 * pixels);
  for (int c = 0; c < pixels; ++c) {
    for (int k = 0; k < 3; ++k) {
      const std::uint8_t v = source[3 * c + k];
      rowA[std::size_t(6 * c + k)] = v;
      rowB[std::size_t(6 * c + k)] = v;
      rowA[std::size_t(6 * c + 3 + k)] = v;
      rowB[std::size_t(6 * c + 3 + k)] = v;
    }
  }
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
  const std::vector<std::uint8_t> snapshot = snapshotOf(bits);
  const int16 rows = toInt16(area.rows, "filas");
  const int16 columns = toInt16(area.pixelWidth, "columnas");
  state.zoomAveraged = ZoomLinear(state.contractedGray, rows, columns);
  auto bilinear = ZoomBilinear(state.contractedGray, rows, columns, [&window] {
    window.showMessage(ZoomMessage::text, ZoomMessage::title, MessageIcon::Critical);
  });
  // The bilinear zoom has told the user; the expansion stops on the error path
  // rather than leave the restoration a seed it would fail on later.
  if (!bilinear) throw ImageFailure(FailureKind::BadSeed, "la interpolación bilineal falló");
  state.zoomBilinear = std::move(*bilinear);
  const int pixels = sourcePixelsPerRow(area.pixelWidth);
  for (int z = 0; z < area.rows / 2; ++z) {
    doubleRow(bits, snapshot.data() + std::size_t(z) * std::size_t(bits.stride()), z, pixels);
    window.repaint(target);
  }
  state.stage = 2;
  window.savePicture(Frame::Picture2, workFile(window, texts::expandedFile));
  bits.release();
  window.beep();
}

}  // namespace zub
