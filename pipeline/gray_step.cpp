// Operation 4: the expanded picture is reloaded into Picture4 and both it and
// the opened picture in Picture1 are turned gray in place; only Picture4 is
// written to the work folder.
#include "gray_write_back.h"
#include "operations.h"
#include "work_files.h"

namespace zub {
namespace {

void turnGray(FramePort& frames, ParallelRows* team, Frame frame, PictureBits& bits) {
  const WorkingArea area = workingAreaOf(queryPicture(frames.picture(frame)));
  turnGrayInPlace(frames, team, frame, bits, toInt16(area.rows, "filas"), toInt16(area.pixelWidth, "columnas"));
}

}  // namespace

void grayPictures(FramePort& frames, ParameterPort& fields, ParallelRows* team) {
  frames.loadPicture(Frame::Picture4, workFile(frames, texts::expandedFile));
  PictureBits expanded(queryPicture(frames.changePicture(Frame::Picture4)));
  turnGray(frames, team, Frame::Picture4, expanded);
  PictureBits opened(queryPicture(frames.changePicture(Frame::Picture1)));
  turnGray(frames, team, Frame::Picture1, opened);
  expanded.release();
  opened.release();
  for (auto field : {ParameterField::Umbral, ParameterField::Iter, ParameterField::WS,
                     ParameterField::Poblacion})
    fields.enableParameter(field);
  fields.focusParameter(ParameterField::Umbral);
  frames.savePicture(Frame::Picture4, workFile(frames, texts::grayFile));
}

}  // namespace zub
