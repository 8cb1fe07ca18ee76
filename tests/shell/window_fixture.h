#pragma once
// A real Form1 on the offscreen platform, with its program and cache folders
// in a fresh temporary folder and every dialog scripted.
#include <gtest/gtest.h>

#include <QColor>
#include <QLineEdit>
#include <QString>
#include <ostream>
#include <filesystem>
#include <memory>
#include <string>

#include "case_name.h"
#include "scripted_dialogs.h"
#include "shell/common/texts.h"
#include "shell/main_window/form1.h"
#include "temp_folder.h"

// Readable values in failure messages; at global scope, beside the Qt types,
// where the test library looks for a printer.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QColor& colour, std::ostream* out) {
  *out << "RGB(" << colour.red() << ", " << colour.green() << ", " << colour.blue() << ")";
}

namespace zub::test {

// texts:: are the window's texts; the pipeline's are zub::texts.
namespace texts = shell::texts;

// A 24-bit BMP with a diagonal colour gradient, written with the project's saver.
Picture gradientPicture(int width, int height);
void writePicture(const std::filesystem::path& file, const Picture& picture);
void writeExecutable(const std::filesystem::path& file, const std::string& script);

enum class WorkflowState { NoPicture, Opened, Contracted, Expanded, Grayed, Validated, Restored };
const char* stateName(WorkflowState state);
inline std::string nameOf(WorkflowState state) { return stateName(state); }

// What the workflow shows: which frames hold a picture, which step buttons
// are enabled, whether the fields are locked.
struct Observed {
  std::array<bool, 4> pictures{};  // Picture1..Picture4
  std::array<bool, 4> steps{};     // buttons 15, 17, 19, 21
  bool fieldsLocked = false;
  friend bool operator==(const Observed&, const Observed&) = default;
};
std::ostream& operator<<(std::ostream& out, const Observed& observed);
Observed expectedFor(WorkflowState state);

class WindowTest : public ::testing::Test {
 public:  // the helpers are also used by the table rows' actions
  void SetUp() override;
  void TearDown() override;

  // Builds the window; setup's folders and dialogs are filled in unless set.
  void makeWindow(Form1Setup setup = {});
  Form1& window() { return *window_; }

  std::filesystem::path programFolder() const { return temp_.path() / "programa"; }
  std::filesystem::path cacheFolder() const { return temp_.path() / "cache"; }
  std::filesystem::path workFolder() const { return programFolder() / workFolderName; }
  std::filesystem::path samplePath() const { return temp_.path() / "muestra.bmp"; }
  const std::filesystem::path& temp() const { return temp_.path(); }

  void click(int index);
  void openPicture(const std::filesystem::path& file);
  void setFields(const QString& umbral, const QString& iter, const QString& ws,
                 const QString& poblacion);
  QLineEdit* field(const char* name);
  // Drives the window from start-up to state, on a 64 x 48 gradient picture.
  void driveTo(WorkflowState state);
  Observed observe();

  ScriptedDialogs dialogs_;

 private:
  TempFolder temp_;
  std::unique_ptr<Form1> window_;
};

// The same, with a parameter for TEST_P.
template <class Param>
class WindowTestWithParam : public WindowTest, public ::testing::WithParamInterface<Param> {};

}  // namespace zub::test
