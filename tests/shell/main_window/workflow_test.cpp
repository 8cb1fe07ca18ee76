// The workflow of the main window: its seven states, the moves between them,
// the guards of the step commands, the work folder and closing.
#include <QAction>
#include <QLineEdit>
#include <QProgressBar>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "case_name.h"
#include "pipeline/texts.h"
#include "shell/common/texts.h"
#include "window_fixture.h"

namespace zub::test {
namespace {

using test::PrintTo;

namespace fs = std::filesystem;
using S = WorkflowState;

// The names DeletesTheWorkFilesAnEarlierRunLeft looks for after start-up. A file under a name
// outside this list, such as notas.txt, is the user's and must keep the folder in place.
const char* const workFiles[] = {"contraida.bmp", "expandida.bmp", "grises.bmp", "genetico.bmp"};

// --- States ---------------------------------------------------------------------

class WorkflowStates : public WindowTestWithParam<S> {};

TEST_P(WorkflowStates, ShowAsTheirPicturesButtonsAndFields) {
  driveTo(GetParam());
  EXPECT_EQ(observe(), expectedFor(GetParam()));
  // gtest evaluates the streamed text on failure alone, so front() is not reached when the list is
  // empty as expected.
  EXPECT_EQ(dialogs_.messages().size(), 0u) << dialogs_.messages().front();
}

INSTANTIATE_TEST_SUITE_P(EveryState, WorkflowStates,
                         ::testing::Values(S::NoPicture, S::Opened, S::Contracted, S::Expanded,
                                           S::Grayed, S::Validated, S::Restored),
                         CaseName());

// --- Transitions -------------------------------------------------------------------

struct Transition {
  std::string name;
  S from;
  // Numbers that are not step buttons are allowed too: 16 is the separator in
  // SeparatorDoesNothing.
  int toolbarIndex;  // 0: the menu item config
  S to;
};

class WorkflowTransitions : public WindowTestWithParam<Transition> {};

TEST_P(WorkflowTransitions, LeadToTheNextState) {
  const Transition& t = GetParam();
  driveTo(t.from);
  // Queued before the click, because the open command asks for its file while the click is being
  // handled.
  if (t.toolbarIndex == OpenButton) dialogs_.queueFile(QString::fromStdString(samplePath().string()));
  if (t.toolbarIndex == 0) window().findChild<QAction*>("config")->trigger();
  else click(t.toolbarIndex);
  EXPECT_EQ(observe(), expectedFor(t.to));
}

// The first two cases leave Validated through the button and through the menu, the next three open
// a picture over later work, and the last four expect the state to stay as it was.
INSTANTIATE_TEST_SUITE_P(
    Moves, WorkflowTransitions,
    ::testing::Values(Transition{"ValidatedConfigButtonBackToGrayed", S::Validated, ConfigButton, S::Grayed},
                      Transition{"ValidatedConfigMenuBackToGrayed", S::Validated, 0, S::Grayed},
                      Transition{"OpenAgainFromContracted", S::Contracted, OpenButton, S::Opened},
                      Transition{"OpenAgainFromGrayed", S::Grayed, OpenButton, S::Opened},
                      Transition{"OpenAfterRestored", S::Restored, OpenButton, S::Opened},
                      Transition{"SeparatorDoesNothing", S::Opened, 16, S::Opened},
                      Transition{"PlaceholderDoesNothing", S::Opened, Placeholder, S::Opened},
                      Transition{"DisabledStepDoesNothing", S::Opened, ExpandButton, S::Opened},
                      Transition{"NoSecondRunAfterRestored", S::Restored, RunButton, S::Restored}),
    CaseName());

struct Unlock {
  std::string name;
  S state;
};

class UnlockingFields : public WindowTestWithParam<Unlock> {};

// Button 11 unlocks the fields in any state and changes no step button.
TEST_P(UnlockingFields, ChangesNoStepButton) {
  driveTo(GetParam().state);
  Observed expected = expectedFor(GetParam().state);
  // The one field that may differ; comparing the whole Observed then catches a step button that
  // changed along with it.
  expected.fieldsLocked = false;
  click(ConfigButton);
  EXPECT_EQ(observe(), expected);
}

// Validated is not in the list because there the button leads back to Grayed, which
// WorkflowTransitions covers.
INSTANTIATE_TEST_SUITE_P(States, UnlockingFields,
                         ::testing::Values(Unlock{"NoPicture", S::NoPicture}, Unlock{"Opened", S::Opened},
                                           Unlock{"Contracted", S::Contracted},
                                           Unlock{"Expanded", S::Expanded},
                                           Unlock{"Restored", S::Restored}),
                         CaseName());

// --- Guards ------------------------------------------------------------------------

struct Guard {
  std::string name;
  S state;
  // Takes the fixture as an argument, because the case list is built before a test object exists.
  // One type holds both toolbar clicks and direct calls of the window's commands.
  std::function<void(WindowTest&)> act;
  const char* text;
  const char* title;
  MessageIcon icon;
};

class StepGuards : public WindowTestWithParam<Guard> {};

TEST_P(StepGuards, RefuseWithTheirMessageAndChangeNothing) {
  const Guard& g = GetParam();
  driveTo(g.state);
  const Observed before = observe();
  g.act(*this);
  // Messages raised by driveTo would count as well, so this relies on the way to g.state being
  // silent, which WorkflowStates checks. It is an ASSERT because front() needs a message to be
  // there.
  ASSERT_EQ(dialogs_.messages().size(), 1u);
  const Asked shown = dialogs_.messages().front();
  EXPECT_EQ(shown.text, QString::fromUtf8(g.text));
  EXPECT_EQ(shown.title, QString::fromUtf8(g.title));
  EXPECT_EQ(shown.icon, g.icon);
  EXPECT_EQ(shown.buttons, MessageButtons::Ok);
  EXPECT_EQ(observe(), before);
}

// Captures the index by value, so the returned function stays valid after this call ends.
auto clickIndex(int index) {
  return [index](WindowTest& test) { test.click(index); };
}

// A click and a direct call are refused by different checks: without a picture, a click on
// ContractButton gives openFirst as Information, while ContractPicture() gives noPicture2 as
// Critical. That is why both forms have cases here.
INSTANTIATE_TEST_SUITE_P(
    Messages, StepGuards,
    ::testing::Values(
        Guard{"ContractBeforeOpen", S::NoPicture, clickIndex(ContractButton), texts::openFirst,
              texts::openFirstTitle, MessageIcon::Information},
        Guard{"ExpandBeforeOpen", S::NoPicture, clickIndex(ExpandButton), texts::openFirst,
              texts::openFirstTitle, MessageIcon::Information},
        Guard{"GrayBeforeOpen", S::NoPicture, clickIndex(GrayButton), texts::openFirst,
              texts::openFirstTitle, MessageIcon::Information},
        Guard{"RunBeforeOpen", S::NoPicture, clickIndex(RunButton), texts::openFirst,
              texts::openFirstTitle, MessageIcon::Information},
        Guard{"RunBeforeValidation", S::Grayed, clickIndex(RunButton), texts::validateFirst,
              texts::validateFirstTitle, MessageIcon::Exclamation},
        Guard{"RunCommandWithoutPicture4AndAnEmptyThreshold", S::Expanded,
              [](WindowTest& test) {
                // Two things are wrong at once, the empty threshold and the absent picture 4.
                // Expecting runNoGray settles the order: the picture is checked before the
                // threshold.
                test.field("txtUmbral")->clear();
                test.window().RunRestoration();
              },
              texts::runNoGray, texts::runNoGrayTitle, MessageIcon::Information},
        Guard{"ContractCommandWithoutPicture2", S::NoPicture,
              [](WindowTest& test) { test.window().ContractPicture(); }, texts::noPicture2,
              texts::noPicture2Title, MessageIcon::Critical},
        Guard{"ExpandCommandWithoutPicture2", S::NoPicture,
              [](WindowTest& test) { test.window().ExpandPicture(); }, texts::noPicture2,
              texts::noPicture2Title, MessageIcon::Critical},
        Guard{"GrayCommandWithoutPicture2", S::NoPicture,
              [](WindowTest& test) { test.window().GrayPictures(); }, texts::grayNoPicture,
              texts::grayNoPictureTitle, MessageIcon::Information},
        Guard{"RunCommandWithoutPicture4", S::Expanded,
              [](WindowTest& test) { test.window().RunRestoration(); }, texts::runNoGray,
              texts::runNoGrayTitle, MessageIcon::Information},
        // The threshold is checked before the iterations: the first wins.
        Guard{"RunWithEmptyThresholdAndIterations", S::Grayed,
              [](WindowTest& test) {
                // RunRestoration is called directly, because a click on RunButton in Grayed stops
                // earlier with validateFirst.
                test.field("txtUmbral")->clear();
                test.field("txtIter")->clear();
                test.window().RunRestoration();
              },
              texts::runNoUmbral, texts::runNoUmbralTitle, MessageIcon::Information},
        Guard{"RunWithEmptyIterations", S::Grayed,
              [](WindowTest& test) {
                test.field("txtIter")->clear();
                test.window().RunRestoration();
              },
              texts::runNoIter, texts::runNoIterTitle, MessageIcon::Information}),
    CaseName());

// The missing picture is told before the unvalidated fields.
TEST_F(WindowTest, RunBeforeAnyOpenWithTheFieldsUnlockedAsksForAPicture) {
  makeWindow();
  // Leaves the fields unlocked and unvalidated with no picture open, so both reasons to refuse the
  // run hold and the message tells which is looked at first.
  click(ConfigButton);
  click(RunButton);
  ASSERT_EQ(dialogs_.messageTexts().size(), 1u);
  EXPECT_EQ(dialogs_.messageTexts().front(), QString::fromUtf8(texts::openFirst));
}

TEST_F(WindowTest, AnEmptyFieldTakesTheFocusAfterItsMessage) {
  driveTo(S::Grayed);
  window().activateWindow();
  field("txtIter")->clear();
  window().RunRestoration();
  // QWidget::focusWidget() gives the child last given the focus within this window, so the check
  // holds even if the platform does not make the window active.
  EXPECT_EQ(window().focusWidget(), field("txtIter"));
}

// A failed operation is the dispatcher's to report; the step still moves on.
TEST_F(WindowTest, AFailedGrayStepStillMovesTheButtonsOn) {
  driveTo(S::Expanded);
  // Takes away the file the gray step reads, so the operation fails although the buttons allow it.
  fs::remove(workFolder() / "expandida.bmp");
  click(GrayButton);
  ASSERT_EQ(dialogs_.messageTexts().size(), 1u);
  EXPECT_EQ(dialogs_.messageTexts().front(), QString::fromUtf8(zub::texts::imageProblem));
  EXPECT_FALSE(window().toolbarItem(GrayButton)->isEnabled());
  EXPECT_TRUE(window().toolbarItem(RunButton)->isEnabled());
  // The folder itself must be gone after the failure, not just the file removed above.
  EXPECT_FALSE(fs::exists(workFolder()));
}

TEST_F(WindowTest, TheRestorationLeavesTheProgressBarShown) {
  driveTo(S::Restored);
  const auto* bar = window().findChild<QProgressBar*>("progess");
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->value(), bar->maximum());
}

// --- The work folder ------------------------------------------------------------------

TEST_F(WindowTest, StartUpLeavesFichEmptyAndShowsNothing) {
  makeWindow();
  // fich() stays empty until a contraction sets it, and the clean-ups after start-up go by it.
  EXPECT_TRUE(window().fich().empty());
  // asked() holds file questions as well as messages, so neither kind may appear.
  EXPECT_TRUE(dialogs_.asked().empty());
}

struct Leftover {
  std::string name;
  std::vector<std::string> files;
  // True when something other than the work files is in the folder, since that must not be deleted
  // along with them.
  bool folderRemains;
};

class StartUpCleanUp : public WindowTestWithParam<Leftover> {};

// The files are laid out before makeWindow(), because the clean-up runs while the window starts.
// All four names are then looked for, whichever of them the case wrote.
TEST_P(StartUpCleanUp, DeletesTheWorkFilesAnEarlierRunLeft) {
  fs::create_directories(workFolder());
  for (const std::string& name : GetParam().files) std::ofstream(workFolder() / name) << "x";
  makeWindow();
  for (const char* name : workFiles) EXPECT_FALSE(fs::exists(workFolder() / name)) << name;
  EXPECT_EQ(fs::exists(workFolder()), GetParam().folderRemains);
  EXPECT_TRUE(window().fich().empty());
  EXPECT_TRUE(dialogs_.asked().empty());
}

// EmptyFolder shows that the folder goes even when there was no file to delete. In the last case
// contraida.bmp is deleted, and notas.txt keeps the folder.
INSTANTIATE_TEST_SUITE_P(
    Folders, StartUpCleanUp,
    ::testing::Values(Leftover{"AllFour", {"contraida.bmp", "expandida.bmp", "grises.bmp", "genetico.bmp"}, false},
                      Leftover{"SomeOfThem", {"expandida.bmp", "genetico.bmp"}, false},
                      Leftover{"EmptyFolder", {}, false},
                      Leftover{"WithAFileOfTheUsers", {"contraida.bmp", "notas.txt"}, true}),
    CaseName());

// A work file that cannot be deleted (here a folder with something in it
// under that name) ends the start-up clean-up at once, without a message.
TEST_F(WindowTest, StartUpStopsAtTheFirstWorkFileItCannotDelete) {
  // The folder stands in for the work file that comes between the other two in the order of
  // deletion. So contraida.bmp is already gone when the clean-up stops, and genetico.bmp is not
  // reached.
  fs::create_directories(workFolder() / "expandida.bmp" / "dentro");
  std::ofstream(workFolder() / "contraida.bmp") << "x";
  std::ofstream(workFolder() / "genetico.bmp") << "x";
  makeWindow();
  EXPECT_FALSE(fs::exists(workFolder() / "contraida.bmp"));
  EXPECT_TRUE(fs::exists(workFolder() / "genetico.bmp")) << "after the failure nothing more is tried";
  EXPECT_TRUE(window().fich().empty());
  EXPECT_TRUE(dialogs_.asked().empty());
}

// Opening goes on past every failure of the clean-up.
TEST_F(WindowTest, OpeningSkipsAWorkFileItCannotDeleteAndGoesOn) {
  driveTo(S::Grayed);
  fs::remove(workFolder() / "expandida.bmp");
  fs::create_directories(workFolder() / "expandida.bmp" / "dentro");
  dialogs_.forget();
  openPicture(samplePath());
  EXPECT_FALSE(fs::exists(workFolder() / "contraida.bmp"));
  // Unlike at start-up, the failure on expandida.bmp must not keep the other names from being
  // deleted.
  EXPECT_FALSE(fs::exists(workFolder() / "grises.bmp"));
  EXPECT_TRUE(fs::exists(workFolder() / "expandida.bmp"));
  EXPECT_EQ(observe(), expectedFor(S::Opened));
  EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(WindowTest, TheContractionMakesTheHiddenFolderBesideTheProgram) {
  driveTo(S::Contracted);
  EXPECT_EQ(window().fich(), workFolder());
  EXPECT_EQ(workFolder().filename().string().front(), '.');
  EXPECT_TRUE(fs::is_regular_file(workFolder() / "contraida.bmp"));
}

TEST_F(WindowTest, TheContractionGoesOnWhenTheFolderIsAlreadyThere) {
  driveTo(S::Opened);
  // The folder exists before the click, so making it has to count as done when it is already
  // there.
  fs::create_directories(workFolder());
  click(ContractButton);
  EXPECT_TRUE(dialogs_.messages().empty());
  EXPECT_EQ(observe(), expectedFor(S::Contracted));
  EXPECT_TRUE(fs::is_regular_file(workFolder() / "contraida.bmp"));
}

TEST_F(WindowTest, AFolderThatCannotBeMadeStopsTheContraction) {
  driveTo(S::Opened);
  // The temporary stream creates the file and closes it at the end of the statement. A regular
  // file at this path keeps the folder from being made.
  std::ofstream(workFolder()) << "a file where the folder should be";
  const Picture before = *window().frames().picture(Frame::Picture2);
  click(ContractButton);
  ASSERT_EQ(dialogs_.messages().size(), 1u);
  const Asked shown = dialogs_.messages().front();
  EXPECT_TRUE(shown.text.startsWith(QString::fromUtf8(texts::workFolderFailedPrefix)));
  EXPECT_TRUE(shown.text.contains(QString::fromStdString(workFolder().string())));
  // The system's reason, in Spanish.
  EXPECT_TRUE(shown.text.endsWith(QString::fromUtf8("»: no es una carpeta"))) << shown.text.toStdString();
  EXPECT_EQ(shown.icon, MessageIcon::Critical);
  EXPECT_EQ(*window().frames().picture(Frame::Picture2), before);
  EXPECT_EQ(observe(), expectedFor(S::Opened));
}

// A file of the user's where the work folder goes is not the work folder: no
// clean-up removes it.
std::string firstLine(const fs::path& file) {
  // Stays empty when the file cannot be read, so comparing the result with the written text also
  // tells that the file still exists.
  std::string line;
  std::ifstream in(file);
  std::getline(in, line);
  return line;
}

TEST_F(WindowTest, StartUpLeavesAFileWhereTheWorkFolderGoes) {
  std::ofstream(workFolder()) << "del usuario";
  makeWindow();
  EXPECT_EQ(firstLine(workFolder()), "del usuario");
  EXPECT_TRUE(dialogs_.asked().empty());
}

struct InTheWay {
  std::string name;
  std::function<void(WindowTest&)> act;  // after the refused contraction has set fich
};

class FileWhereTheWorkFolderGoes : public WindowTestWithParam<InTheWay> {};

TEST_P(FileWhereTheWorkFolderGoes, OutlivesTheCleanUp) {
  driveTo(S::Opened);
  std::ofstream(workFolder()) << "del usuario";
  // The contraction is refused, yet it sets fich. Without that the later clean-up would have no
  // folder to act on, and the file would survive for the wrong reason.
  click(ContractButton);
  ASSERT_EQ(dialogs_.messages().size(), 1u);
  ASSERT_EQ(window().fich(), workFolder());
  GetParam().act(*this);
  EXPECT_EQ(firstLine(workFolder()), "del usuario");
}

INSTANTIATE_TEST_SUITE_P(
    CleanUps, FileWhereTheWorkFolderGoes,
    ::testing::Values(
        InTheWay{"NextOpen", [](WindowTest& test) { test.openPicture(test.samplePath()); }},
        InTheWay{"Cerrar", [](WindowTest& test) { test.window().findChild<QAction*>("cerrar")->trigger(); }},
        InTheWay{"WindowClose", [](WindowTest& test) { test.window().close(); }}),
    CaseName());

struct Placement {
  std::string name;
  bool programFolderUsable;
};

class WorkFolderPlace : public WindowTestWithParam<Placement> {};

// Beside the executable when its folder can be written, else in the cache.
TEST_P(WorkFolderPlace, FollowsWhetherTheProgramFolderCanBeWritten) {
  Form1Setup setup;
  // Nothing creates this folder, so it cannot be written to and the cache has to be used.
  if (!GetParam().programFolderUsable) setup.programFolder = temp() / "no-existe";
  makeWindow(std::move(setup));
  driveTo(S::Contracted);
  const fs::path expected =
      (GetParam().programFolderUsable ? programFolder() : cacheFolder()) / workFolderName;
  EXPECT_EQ(window().fich(), expected);
  EXPECT_TRUE(fs::is_regular_file(expected / "contraida.bmp"));
}

INSTANTIATE_TEST_SUITE_P(Folders, WorkFolderPlace,
                         ::testing::Values(Placement{"Writable", true}, Placement{"Unusable", false}),
                         CaseName());

TEST_F(WindowTest, AReadOnlyProgramFolderSendsTheWorkFolderToTheCache) {
  // Reading and entering stay allowed while writing is taken away, before the window picks its
  // place.
  fs::permissions(programFolder(), fs::perms::owner_read | fs::perms::owner_exec);
  // Root passes this check in spite of the permissions, and then the move to the cache cannot be
  // brought about.
  if (::access(programFolder().c_str(), W_OK) == 0)
    GTEST_SKIP() << "this user may write to read-only folders";
  driveTo(S::Contracted);
  EXPECT_EQ(window().fich(), cacheFolder() / workFolderName);
}

TEST_F(WindowTest, OpeningBeforeAnyContractionDeletesNothing) {
  // The window comes first, because its start-up would delete the leftover itself. The opening
  // then finds an empty fich and leaves the folder alone.
  makeWindow();
  fs::create_directories(workFolder());
  std::ofstream(workFolder() / "contraida.bmp") << "x";
  driveTo(S::Opened);
  EXPECT_TRUE(fs::exists(workFolder() / "contraida.bmp"));
}

// --- Closing -----------------------------------------------------------------------------

struct Closing {
  std::string name;
  S state;
  bool throughCerrar;
};

class ClosingTheWindow : public WindowTestWithParam<Closing> {};

TEST_P(ClosingTheWindow, RemovesTheWorkFolderWithoutAQuestion) {
  driveTo(GetParam().state);
  // Opening a picture on the way here asks for a file. Dropping that record leaves asked() with
  // what the closing itself brings up.
  dialogs_.forget();
  if (GetParam().throughCerrar) window().findChild<QAction*>("cerrar")->trigger();
  else window().close();
  EXPECT_FALSE(window().isVisible());
  EXPECT_FALSE(fs::exists(workFolder()));
  EXPECT_TRUE(dialogs_.asked().empty());
}

// In the last case no contraction has run, so closing has no folder to remove and must be just as
// silent.
INSTANTIATE_TEST_SUITE_P(
    Ways, ClosingTheWindow,
    ::testing::Values(Closing{"CerrarAfterRestored", S::Restored, true},
                      Closing{"WindowCloseAfterRestored", S::Restored, false},
                      Closing{"CerrarAfterContracted", S::Contracted, true},
                      Closing{"WindowCloseBeforeAnyPicture", S::NoPicture, false}),
    CaseName());

TEST_F(WindowTest, ClosingBeforeAnyContractionDeletesNothing) {
  // Made before the folder, for the start-up clean-up would otherwise delete grises.bmp before the
  // close is tried.
  makeWindow();
  fs::create_directories(workFolder());
  std::ofstream(workFolder() / "grises.bmp") << "x";
  window().close();
  EXPECT_TRUE(fs::exists(workFolder() / "grises.bmp"));
}

// A close asked for while an operation runs waits for the operation's end.
TEST_F(WindowTest, ACloseDuringAnOperationWaitsForItsEnd) {
  driveTo(S::Expanded);
  // Makes the gray step fail and show a message; the hook on that message is a moment when the
  // operation is still running.
  fs::remove(workFolder() / "expandida.bmp");
  bool visibleAfterClose = false;
  dialogs_.onMessage = [&](const Asked&) {
    window().close();
    // Recorded inside the hook, because the window is hidden by the time click() returns.
    visibleAfterClose = window().isVisible();
  };
  click(GrayButton);
  // The flag starts as false, so this also fails if the hook did not run.
  EXPECT_TRUE(visibleAfterClose);
  EXPECT_FALSE(window().isVisible());
  EXPECT_FALSE(window().operationRunning());
}

}  // namespace
}  // namespace zub::test
