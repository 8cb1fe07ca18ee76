// Operation 4: the expanded picture is reloaded into Picture4 and both it and
// the opened picture in Picture1 are turned gray in place; only Picture4 is
// written to the work folder.
#include "gray_write_back.h"
#include "operations.h"
#include "work_files.h"

namespace zub {
namespace {

void turnGray(WindowPort& window, Frame frame, PictureBits& bits) {
  const WorkingArea area = workingAreaOf(queryPicture(window.picture(frame)));
  turnGrayInPlace(window, frame, bits, toInt16(area.rows, "filas"), toInt16(area.pixelWidth, "columnas"));
}

}  // namespace

void grayPictures(WindowPort& window) {
  window.loadPicture(Frame::Picture4, workFile(window, texts::expandedFile));
  PictureBits expanded(queryPicture(window.changePicture(Frame::Picture4)));
  turnGray(window, Frame::Picture4, expanded);
  PictureBits opened(queryPicture(window.changePicture(Frame::Picture1)));
  turnGray(window, Frame::Picture1, opened);
  expanded.release();
  opened.release();
  for (auto field : {ParameterField::Umbral, ParameterField::Iter, ParameterField::WS,
                     ParameterField::Poblacion})
    window.enableParameter(field);
  window.focusParameter(ParameterField::Umbral);
  window.savePicture(Frame::Picture4, workFile(window, texts::grayFile));
}

}  // namespace zub
