/*
 * Builds the real main window for a test, drives it through its toolbar and reads back what it
 * shows. SetUp makes the folders, makeWindow fills the gaps in the given setup and shows the
 * window, and TearDown destroys it before checking the scripted dialogs. driveTo reaches a
 * workflow state by triggering the same actions a user would, and observe returns an Observed to
 * compare with the table in expectedFor. A window must exist before click, field or observe is
 * called, since they use it unchecked.
 */
#include "window_fixture.h"

#include <QAction>
#include <QPushButton>
#include <algorithm>
#include <fstream>
#include <ostream>

#include "platform/picture_file.h"
#include "program_pool.h"

namespace zub::test {

Picture gradientPicture(int width, int height) {
  Picture picture(width, height);
  for (int row = 0; row < height; ++row) {
    std::uint8_t* line = picture.row(row);
    for (int x = 0; x < width; ++x) {
      // At width 64, x = 32 gives 255 * 32 / 63 = 129 and x = 63 gives 255; the max keeps a
      // one-pixel side from dividing by zero.
      line[3 * x] = static_cast<std::uint8_t>(255 * x / std::max(1, width - 1));         // blue
      line[3 * x + 1] = static_cast<std::uint8_t>(255 * row / std::max(1, height - 1));  // green
      line[3 * x + 2] = static_cast<std::uint8_t>((x * 7 + row * 5) % 256);              // red
    }
  }
  return picture;
}

void writePicture(const std::filesystem::path& file, const Picture& picture) {
  if (auto error = savePictureBmp(picture, file))
    throw std::runtime_error("could not write " + file.string() + ": " + error->message);
}

void writeExecutable(const std::filesystem::path& file, const std::string& script) {
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before its permissions change.
  std::ofstream(file) << script;
  std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

const char* stateName(WorkflowState state) {
  // Indexed by the enum's value, so the order must follow WorkflowState.
  static const char* const names[] = {"NoPicture", "Opened", "Contracted", "Expanded",
                                      "Grayed", "Validated", "Restored"};
  return names[static_cast<int>(state)];
}

std::ostream& operator<<(std::ostream& out, const Observed& o) {
  out << "pictures";
  for (bool held : o.pictures) out << ' ' << held;
  out << " steps";
  for (bool enabled : o.steps) out << ' ' << enabled;
  return out << " fieldsLocked " << o.fieldsLocked;
}

Observed expectedFor(WorkflowState state) {
  using S = WorkflowState;
  switch (state) {
    case S::NoPicture: return {{false, false, false, false}, {true, true, true, true}, true};
    case S::Opened: return {{true, true, false, false}, {true, false, false, false}, true};
    case S::Contracted: return {{true, true, false, false}, {false, true, false, false}, true};
    case S::Expanded: return {{true, true, false, false}, {false, false, true, false}, true};
    // Grayed is the one state with unlocked fields, and that lock alone tells it from Validated.
    case S::Grayed: return {{true, true, false, true}, {false, false, false, true}, false};
    case S::Validated: return {{true, true, false, true}, {false, false, false, true}, true};
    case S::Restored: return {{true, true, true, true}, {false, false, false, false}, true};
  }
  return {};
}

void WindowTest::SetUp() {
  std::filesystem::create_directories(programFolder());
  std::filesystem::create_directories(cacheFolder());
}

void WindowTest::TearDown() {
  if (window_) window_->hide();
  window_.reset();
  // Checked after the window is gone, so a question asked while it closes still uses up its
  // answer.
  EXPECT_EQ(dialogs_.pendingAnswers(), 0) << "answers were queued for questions never asked";
}

void WindowTest::makeWindow(Form1Setup setup) {
  if (!setup.dialogs) setup.dialogs = &dialogs_;
  if (setup.programFolder.empty()) setup.programFolder = programFolder();
  if (setup.cacheFolder.empty()) setup.cacheFolder = cacheFolder();
  if (!setup.threadPool) setup.threadPool = test::programPool();
  window_ = std::make_unique<Form1>(std::move(setup));
  window_->show();
}

void WindowTest::click(int index) { window_->toolbarItem(index)->trigger(); }

void WindowTest::openPicture(const std::filesystem::path& file) {
  // The answer is queued first because the click itself raises the question.
  dialogs_.queueFile(QString::fromStdString(file.string()));
  click(OpenButton);
}

QLineEdit* WindowTest::field(const char* name) { return window_->findChild<QLineEdit*>(name); }

void WindowTest::setFields(const QString& umbral, const QString& iter, const QString& ws,
                           const QString& poblacion) {
  field("txtUmbral")->setText(umbral);
  field("txtIter")->setText(iter);
  field("txtWS")->setText(ws);
  field("txtPoblacion")->setText(poblacion);
}

void WindowTest::driveTo(WorkflowState state) {
  if (!window_) makeWindow();
  if (state == WorkflowState::NoPicture) return;
  if (!std::filesystem::exists(samplePath())) writePicture(samplePath(), gradientPicture(64, 48));
  openPicture(samplePath());
  const int steps[] = {ContractButton, ExpandButton, GrayButton};
  // Opened (1) needs no clicks, Contracted (2) one and Grayed (4) three; the bound of 3 stops
  // Validated and Restored from reading past the array.
  for (int i = 0; i < static_cast<int>(state) - 1 && i < 3; ++i) click(steps[i]);
  if (state >= WorkflowState::Validated)
    window_->findChild<QPushButton*>("Command1")->click();
  if (state == WorkflowState::Restored) click(RunButton);
}

Observed WindowTest::observe() {
  Observed o;
  // The enum's value is the index, so these four frames must number 0 to 3.
  for (Frame frame : {Frame::Picture1, Frame::Picture2, Frame::Picture3, Frame::Picture4})
    o.pictures[static_cast<int>(frame)] = window_->frames().picture(frame) != nullptr;
  const int steps[] = {ContractButton, ExpandButton, GrayButton, RunButton};
  for (int i = 0; i < 4; ++i) o.steps[i] = window_->toolbarItem(steps[i])->isEnabled();
  o.fieldsLocked = window_->ParametersValidated();
  return o;
}

}  // namespace zub::test
