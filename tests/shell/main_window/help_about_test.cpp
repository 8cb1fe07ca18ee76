// The help text, the paint program and the About box with its
// system-information button, the last two through scripted search paths and
// registries.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest/QTest>
#include <chrono>
#include <fstream>
#include <thread>

#include "case_name.h"
#include "shell/common/texts.h"
#include "shell/main_window/about_box.h"
#include "shell/main_window/help_text.h"
#include "window_fixture.h"

namespace zub::test {
namespace {

using test::PrintTo;

namespace fs = std::filesystem;

// --- Help ---------------------------------------------------------------------------

QString expectedHelp() {
  // The steps are kept apart by runs of spaces instead of line breaks. Five gaps of 72 make 360
  // characters, and 28 more follow the heading, so 388 of the 861 are this filling.
  const QString gap(72, ' ');
  return QString::fromUtf8(" PASOS A SEGUIR:") + QString(28, ' ') +
         QString::fromUtf8("1.- Para empezar la ejecución hay que abrir una imagen.") + gap +
         QString::fromUtf8("2.- Dar al botón de contraer para continuar. En este paso la imagen "
                           "original quedará contraída") + gap +
         QString::fromUtf8("3.- A continuación se expande la imagen contraída. Para ello pulsa el "
                           "botón de expandir.") + gap +
         QString::fromUtf8("4.-Una vez expandida, se pasan a grises la imagen original y la "
                           "expandida. Pulse el botón de gris.") + gap +
         QString::fromUtf8("5.- Introduzca los valores de los parametros del algoritmo.") + gap +
         QString::fromUtf8("6.- Ejecución del algoritmo genético. Pulsar el botón ejecutar.");
}

TEST(HelpText, Has861CharactersAndNoLineBreak) {
  // QString counts UTF-16 units, so an accented letter such as ó is one here though it takes two
  // bytes in the source. The length is checked apart from the text, so a slip made in both copies
  // still shows.
  EXPECT_EQ(helpText().size(), 861);
  EXPECT_EQ(helpText(), expectedHelp());
  EXPECT_FALSE(helpText().contains('\n'));
  EXPECT_FALSE(helpText().contains('\r'));
}

// Finds the help box and its two menu actions by object name at each call, so makeWindow() has to
// come first.
class Help : public WindowTest {
 protected:
  QTextEdit* box() { return window().findChild<QTextEdit*>("txtayuda"); }
  QAction* action(const char* name) { return window().findChild<QAction*>(name); }
  // The two actions are a pair of opposites: exactly one of them is checked at any time, and one
  // flag describes both.
  void expectChecked(bool with) {
    EXPECT_EQ(action("explicacion")->isChecked(), with);
    EXPECT_EQ(action("noExplicacion")->isChecked(), !with);
  }
};

TEST_F(Help, StartsHiddenAndEmptyWithoutExplanationChecked) {
  makeWindow();
  EXPECT_FALSE(box()->isVisible());
  EXPECT_TRUE(box()->toPlainText().isEmpty());
  expectChecked(false);
}

TEST_F(Help, ShownTwiceHoldsOneCopyAtElevenPoints) {
  makeWindow();
  // A copy of the font taken before the text is shown, to tell a change of size from a change of
  // family or weight.
  const QFont before = box()->font();
  action("explicacion")->trigger();
  // The second trigger would double the text if showing appended to the box instead of replacing
  // what it holds.
  action("explicacion")->trigger();
  EXPECT_TRUE(box()->isVisible());
  EXPECT_EQ(box()->toPlainText(), expectedHelp());
  // pointSizeF() gives -1 for a font sized in pixels, so this also demands that the size is set in
  // points.
  EXPECT_EQ(box()->font().pointSizeF(), 11.0);
  EXPECT_EQ(box()->font().family(), before.family()) << "only the size changes";
  EXPECT_EQ(box()->font().bold(), before.bold());
  expectChecked(true);
}

TEST_F(Help, HiddenBeforeEverShownStaysEmpty) {
  makeWindow();
  // The text is filled in on showing, not on hiding, so the box must still be empty afterwards.
  action("noExplicacion")->trigger();
  EXPECT_FALSE(box()->isVisible());
  EXPECT_TRUE(box()->toPlainText().isEmpty());
  expectChecked(false);
}

TEST_F(Help, HiddenKeepsItsTextAndShownAgainStartsFromTheBeginning) {
  makeWindow();
  action("explicacion")->trigger();
  // Moves the cursor and the scroll bar away from the start first. A box that was never touched
  // stands at zero anyway, and the checks after the second showing would then prove little.
  box()->moveCursor(QTextCursor::End);
  box()->verticalScrollBar()->setValue(box()->verticalScrollBar()->maximum());
  action("noExplicacion")->trigger();
  EXPECT_FALSE(box()->isVisible());
  // Hiding leaves the text in place; it is the next showing that goes back to the beginning.
  EXPECT_EQ(box()->toPlainText(), expectedHelp());
  expectChecked(false);
  action("explicacion")->trigger();
  EXPECT_TRUE(box()->isVisible());
  EXPECT_EQ(box()->textCursor().position(), 0);
  EXPECT_EQ(box()->verticalScrollBar()->value(), 0);
  EXPECT_EQ(box()->font().pointSizeF(), 11.0);
  expectChecked(true);
}

// --- Started programs ----------------------------------------------------------------

// A stand-in program that writes its own path into `marker` when it runs.
void writeMarkerProgram(const fs::path& program, const fs::path& marker) {
  fs::create_directories(program.parent_path());
  writeExecutable(program, "#!/bin/sh\necho \"$0\" > '" + marker.string() + "'\n");
}

// What the marker says, once the detached program has run (empty if it never does).
std::string waitForMarker(const fs::path& marker) {
  for (int i = 0; i < 200 && !fs::exists(marker); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  // The shell creates the marker before echo writes to it, so the file can exist while still
  // empty. This short pause gives the line time to arrive.
  std::this_thread::sleep_for(std::chrono::milliseconds(25));
  std::string line;
  // Reads up to the first white space, so the paths used by these tests must contain no blanks.
  std::ifstream(marker) >> line;
  return line;
}

struct PaintCase {
  std::string name;
  std::vector<std::string> programs;  // stand-ins put on the search path
  std::string started;                // which one runs; empty: none
};

class PaintProgram : public WindowTestWithParam<PaintCase> {};

TEST_P(PaintProgram, StartsTheFirstOnThePathOrSaysItCannot) {
  const PaintCase& c = GetParam();
  const fs::path bin = temp() / "bin";
  const fs::path marker = temp() / "paint-started";
  fs::create_directories(bin);
  for (const std::string& name : c.programs) writeMarkerProgram(bin / name, marker);
  Form1Setup setup;
  // The search path is this one folder, so paint programs installed on the machine cannot change
  // the result.
  setup.launcher = ProgramLauncher(bin.string());
  makeWindow(std::move(setup));
  for (const char* how : {"toolbar", "menu"}) {
    // Both ways of starting share one marker. If the toolbar's marker stayed, the menu round would
    // find it and pass without starting anything.
    fs::remove(marker);
    dialogs_.forget();
    if (std::string(how) == "toolbar") click(PaintButton);
    else window().findChild<QAction*>("nuevo")->trigger();
    if (c.started.empty()) {
      ASSERT_EQ(dialogs_.messages().size(), 1u) << how;
      const Asked shown = dialogs_.messages().front();
      EXPECT_EQ(shown.text, QString::fromUtf8(
                                "Usa el Paint de Windows 98. No puede ejecutarse en tu sistema operativo."));
      EXPECT_EQ(shown.title, "Error");
      EXPECT_EQ(shown.icon, MessageIcon::Critical);
    } else {
      EXPECT_TRUE(dialogs_.messages().empty()) << how;
      EXPECT_EQ(waitForMarker(marker), (bin / c.started).string()) << how;
    }
  }
  // The main window keeps working either way.
  click(ConfigButton);
  EXPECT_FALSE(window().ParametersValidated());
}

// With kolourpaint and pinta both present the first one runs, and gimp is still reached when it
// stands alone. pbrush is not among the programs looked for, so that row gets the message although
// the folder is not empty.
INSTANTIATE_TEST_SUITE_P(
    SearchPaths, PaintProgram,
    ::testing::Values(PaintCase{"NoneOnThePath", {}, ""},
                      PaintCase{"TheFirstOfTheList", {"kolourpaint", "pinta"}, "kolourpaint"},
                      PaintCase{"ALaterOneWhenTheFirstIsMissing", {"gimp"}, "gimp"},
                      PaintCase{"AnUnrelatedProgramIsNoPaintProgram", {"pbrush"}, ""}),
    CaseName());

// --- About -------------------------------------------------------------------------------

class About : public WindowTest {
 protected:
  // Goes through the menu action, lets the pending events run so that the box is on screen, and
  // returns the pointer the window holds, which is null when there is no box.
  AboutBox* shownBox() {
    window().findChild<QAction*>("acerca")->trigger();
    QApplication::processEvents();
    return window().aboutBox();
  }
  // Carries out the pending deletions before counting, so a closed box that only waits to be
  // deleted is not taken for a second one.
  int boxes() {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return static_cast<int>(window().findChildren<AboutBox*>().size());
  }
};

TEST_F(About, IsOneBoxThatLeavesTheMainWindowUsable) {
  makeWindow();
  AboutBox* first = shownBox();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->objectName(), "frmAbout");
  EXPECT_EQ(first->windowTitle(), QString::fromUtf8("Acerca de..."));
  EXPECT_EQ(first->windowModality(), Qt::NonModal);
  // Asking again must return the same object, and the count shows that no other box was made
  // beside it.
  EXPECT_EQ(shownBox(), first);
  EXPECT_EQ(boxes(), 1);
  click(ConfigButton);
  EXPECT_FALSE(window().ParametersValidated()) << "the main window took the click";
}

TEST_F(About, HoldsItsCaptions) {
  makeWindow();
  AboutBox* box = shownBox();
  EXPECT_EQ(box->findChild<QPushButton*>("cmdOK")->text(), "Aceptar");
  EXPECT_EQ(box->findChild<QPushButton*>("cmdSysInfo")->text(), QString::fromUtf8("&Info. del sistema..."));
  EXPECT_EQ(box->findChild<QLabel*>("Label1")->text(), "Autores:");
  // For these labels only their presence is checked, not what they show.
  for (const char* name : {"picIcon", "lblTitle", "Label2", "lblDisclaimer"})
    EXPECT_NE(box->findChild<QLabel*>(name), nullptr) << name;
  // Two frames share the one object name, so findChildren is needed; findChild would return just
  // one of them.
  EXPECT_EQ(box->findChildren<QFrame*>("Line1").size(), 2);
}

struct Closing {
  std::string name;
  Qt::Key key;
};

// The parameter is the key that closes the box. Return and Escape must have the same effect.
class AboutClosing : public WindowTestWithParam<Closing> {};

TEST_P(AboutClosing, ClosesTheBoxAndANewOneCanBeShown) {
  makeWindow();
  window().ShowAbout();
  AboutBox* box = window().aboutBox();
  // Makes the box the active window before the key is sent to it.
  QApplication::setActiveWindow(box);
  QTest::keyClick(box, GetParam().key);
  // No event loop runs here to carry out a deferred deletion, so it is delivered by hand. After
  // this line box may point to a deleted object and is not used again.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window().aboutBox(), nullptr);
  window().ShowAbout();
  // Stops the test on null, because the next line goes through the pointer.
  ASSERT_NE(window().aboutBox(), nullptr);
  EXPECT_TRUE(window().aboutBox()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Keys, AboutClosing,
                         ::testing::Values(Closing{"Enter", Qt::Key_Return}, Closing{"Escape", Qt::Key_Escape}),
                         CaseName());

TEST_F(About, TheOkButtonClosesIt) {
  makeWindow();
  window().ShowAbout();
  window().aboutBox()->findChild<QPushButton*>("cmdOK")->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window().aboutBox(), nullptr);
}

// --- System information --------------------------------------------------------------------

struct SysInfoCase {
  std::string name;
  // What the two places hold; "{bin}" stands for the test's program folder.
  std::optional<std::string> firstPlace;
  // The first place holds the full path of a program, but this one holds only a folder, in which
  // MSINFO32.EXE is then looked for.
  std::optional<std::string> secondPlace;
  bool programInSecondFolder;  // an executable MSINFO32.EXE in {bin}
  std::string started;         // relative to {bin}; empty: the message
};

// Replaces the first placeholder, five characters long, and leaves text without one as it is. With
// the folder /t/bin, "{bin}/informe" becomes "/t/bin/informe".
std::string expand(const std::string& text, const fs::path& bin) {
  std::string out = text;
  if (auto at = out.find("{bin}"); at != std::string::npos) out.replace(at, 5, bin.string());
  return out;
}

class SystemInformation : public WindowTestWithParam<SysInfoCase> {};

TEST_P(SystemInformation, StartsWhatTheRegistryNamesOrSaysItIsNotAvailable) {
  const SysInfoCase& c = GetParam();
  const fs::path bin = temp() / "bin";
  const fs::path marker = temp() / "sysinfo-started";
  // This program exists in every row, so whether it runs depends on the registry alone.
  writeMarkerProgram(bin / "informe", marker);
  if (c.programInSecondFolder) writeMarkerProgram(bin / "MSINFO32.EXE", marker);
  std::vector<RegistryEntry> entries;
  // A place that is nullopt gets no entry at all, which is different from an entry with empty
  // text. The data end in a zero character, as registry strings are stored with their terminator.
  if (c.firstPlace)
    entries.push_back({hkeyLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", regSz,
                       expand(*c.firstPlace, bin) + '\0'});
  if (c.secondPlace)
    entries.push_back({hkeyLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO",
                       regSz, expand(*c.secondPlace, bin) + '\0'});
  Form1Setup setup;
  setup.registry = Registry(std::move(entries));
  makeWindow(std::move(setup));
  window().ShowAbout();
  window().aboutBox()->findChild<QPushButton*>("cmdSysInfo")->click();
  if (c.started.empty()) {
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    const Asked shown = dialogs_.messages().front();
    EXPECT_EQ(shown.text, QString::fromUtf8("La información del sistema no está disponible en este momento"));
    EXPECT_TRUE(shown.title.isEmpty());
    EXPECT_EQ(shown.icon, MessageIcon::None);
    // A program started by mistake would run detached and write its marker a little later, so the
    // test waits before it looks for the file.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(marker)) << "nothing is started";
  } else {
    EXPECT_TRUE(dialogs_.messages().empty());
    EXPECT_EQ(waitForMarker(marker), (bin / c.started).string());
  }
  ASSERT_NE(window().aboutBox(), nullptr);
  EXPECT_TRUE(window().aboutBox()->isVisible()) << "the About box stays open";
}

// The first place decides as soon as it is present: when it names a missing file the message
// appears, even though the second place has a program that would run. The second counts only when
// the first is absent, and then its folder must contain the program.
INSTANTIATE_TEST_SUITE_P(
    Registries, SystemInformation,
    ::testing::Values(
        SysInfoCase{"FirstPlaceNamesTheProgram", "{bin}/informe", std::nullopt, false, "informe"},
        SysInfoCase{"FirstPlaceWinsOverTheSecond", "{bin}/informe", "{bin}", true, "informe"},
        SysInfoCase{"FirstPlaceNamesAMissingFile", "{bin}/no-existe", "{bin}", true, ""},
        SysInfoCase{"OnlyTheSecondPlaceWithTheProgram", std::nullopt, "{bin}", true, "MSINFO32.EXE"},
        SysInfoCase{"OnlyTheSecondPlaceWithoutTheProgram", std::nullopt, "{bin}", false, ""},
        SysInfoCase{"NeitherPlace", std::nullopt, std::nullopt, false, ""}),
    CaseName());

TEST_F(WindowTest, TheSystemStandInStartsTheFirstInformationProgramOnThePath) {
  const fs::path bin = temp() / "bin";
  const fs::path marker = temp() / "sysinfo-started";
  writeMarkerProgram(bin / "hardinfo", marker);
  Form1Setup setup;
  // Here the registry is built from a search path instead of from listed entries. The button must
  // reach hardinfo the same way as it reaches a program named by hand.
  setup.registry = Registry::forThisSystem(bin.string());
  makeWindow(std::move(setup));
  window().ShowAbout();
  window().aboutBox()->findChild<QPushButton*>("cmdSysInfo")->click();
  EXPECT_TRUE(dialogs_.messages().empty());
  EXPECT_EQ(waitForMarker(marker), (bin / "hardinfo").string());
}

TEST_F(WindowTest, WithNoInformationProgramOnThePathTheMessageIsShown) {
  Form1Setup setup;
  // This folder is not created by the test, so the search has nowhere to find a program, and the
  // user gets the same message as with an empty registry.
  setup.registry = Registry::forThisSystem((temp() / "vacia").string());
  makeWindow(std::move(setup));
  window().ShowAbout();
  window().aboutBox()->findChild<QPushButton*>("cmdSysInfo")->click();
  ASSERT_EQ(dialogs_.messages().size(), 1u);
  EXPECT_EQ(dialogs_.messages().front().text,
            QString::fromUtf8("La información del sistema no está disponible en este momento"));
}

}  // namespace
}  // namespace zub::test
