// The parameter study window on the real main window: Ver's item is enabled
// once the gray step has run; a study's rows are those of the command line's
// study of the same picture, parameters and seeds; Cancelar stops it and keeps
// the finished rows; a bad value disables "Ejecutar estudio"; closing the
// window or the main window mid-study stops it; the CSV and the chart are
// saved through the dialogs.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <fstream>
#include <sstream>

#include "platform/picture_file.h"
#include "program_pool.h"
#include "shell/main_window/session_state.h"
#include "shell/study/study_window.h"
#include "study/picture_study.h"
#include "study/study_csv.h"
#include "window_fixture.h"

namespace zub::test {
namespace {

using shell::StudyWindow;
using S = WorkflowState;

// getline drops the line break, and a break at the very end adds no empty line, so the sizes
// checked below are exact row counts.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A row without its last cell, the restoration's time.
std::string withoutSeconds(const std::string& row) {
  // The time differs between two runs of the same seed, so it would spoil any comparison. The
  // header loses its last name in the same way, on both sides of the comparison.
  const auto cut = row.rfind(',');
  return cut == std::string::npos ? row : row.substr(0, cut);
}

class StudyWindowTest : public WindowTest {
 public:
  // Uses EXPECT because gtest's ASSERT macros can only leave functions that return void. The study
  // window belongs to the main window, so the reference is good until either of them goes.
  StudyWindow& openStudy(S state = S::Grayed) {
    driveTo(state);
    QAction* item = window().findChild<QAction*>("estudio");
    EXPECT_TRUE(item && item->isEnabled());
    item->trigger();
    StudyWindow* study = window().studyWindow();
    EXPECT_NE(study, nullptr);
    return *study;
  }

  // The window rechecks its fields as soon as the text is set, so callers can look at buttons and
  // messages without running the event loop. A failed ASSERT leaves this helper, not the test that
  // called it.
  static void type(StudyWindow& study, const char* name, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(study.field(name));
    ASSERT_NE(edit, nullptr) << name;
    edit->setText(text);
  }

  static void sweepIterations(StudyWindow& study, const QString& from, const QString& to, const QString& step,
                              const QString& repetitions, const QString& seed) {
    type(study, "desde", from);
    type(study, "hasta", to);
    type(study, "paso", step);
    type(study, "repeticiones", repetitions);
    type(study, "semilla", seed);
  }

  // Keeps the event loop turning, which lets the study report its progress and its end. Gives up
  // after two minutes and returns false, so callers assert on it.
  static bool waitForEnd(StudyWindow& study) {
    return QTest::qWaitFor([&] { return !study.running(); }, 120000);
  }

  // The command line's study of the same picture: its stages, then each run.
  std::vector<std::string> commandLineRows(const study::StudyPlan& plan, std::uint64_t runs) {
    // Goes through the study library directly, without the study window, so the expected rows do
    // not depend on the code under test.
    LoadResult opened = loadPictureFile(samplePath());
    EXPECT_TRUE(opened);
    study::StudyResources resources;
    resources.pool = programPool();
    resources.threads = 2;
    study::PictureStudy picture(*opened.picture, resources);
    // runStages gives back something that tests true on failure, hence EXPECT_FALSE. The stages
    // run once and all the restorations below share them.
    EXPECT_FALSE(picture.runStages());
    // The name is a cell of the rows, so it is taken from the window to make both sides agree.
    const std::string name = window().file1().toStdString();
    std::string csv(study::studyCsvHeader);
    for (std::uint64_t index = 0; index < runs; ++index) {
      const study::PlannedRun run = study::plannedRun(plan, index);
      const study::RunResult result = picture.restore(run.texts, run.seed);
      // The reference rows are written once, from the first run. They are five, so 6 runs give 1
      // header + 5 + 6 = 12 lines.
      if (index == 0) csv += study::referenceRows(name, result.summary);
      csv += study::runRow(name, result.summary);
    }
    std::vector<std::string> rows;
    for (const std::string& line : linesOf(csv)) rows.push_back(withoutSeconds(line));
    return rows;
  }

  static std::vector<std::string> rowsOf(const StudyWindow& study) {
    std::vector<std::string> rows;
    for (const std::string& line : linesOf(study.csv())) rows.push_back(withoutSeconds(line));
    return rows;
  }
};

// --- The menu item ---------------------------------------------------------------------

struct MenuRow {
  S state;
  bool enabled;
};
std::string nameOf(const MenuRow& row) { return stateName(row.state); }

class StudyMenuItem : public WindowTestWithParam<MenuRow> {};

TEST_P(StudyMenuItem, IsEnabledOnceTheGrayStepHasRun) {
  driveTo(GetParam().state);
  QAction* item = window().findChild<QAction*>("estudio");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->isEnabled(), GetParam().enabled);
  EXPECT_EQ(item->text(), QString::fromUtf8("Estudio de parámetros…"));
}

// The item turns on at Grayed and stays on in the later states.
INSTANTIATE_TEST_SUITE_P(EveryState, StudyMenuItem,
                         ::testing::Values(MenuRow{S::NoPicture, false}, MenuRow{S::Opened, false},
                                           MenuRow{S::Contracted, false}, MenuRow{S::Expanded, false},
                                           MenuRow{S::Grayed, true}, MenuRow{S::Validated, true},
                                           MenuRow{S::Restored, true}),
                         CaseName());

struct AvailableRow {
  std::string name;
  shell::Stage stage;
  bool grayAndSeeds;
  bool running;
  bool available;
};

class StudyAvailable : public ::testing::TestWithParam<AvailableRow> {};

// Tests the rule on a bare SessionState, with no window. The gray picture and the seeds are set
// together, so these rows do not tell which of the two is missing.
TEST_P(StudyAvailable, FollowsTheSessionAlone) {
  shell::SessionState state;
  state.stage = GetParam().stage;
  state.originalGray = state.seedsOfThisPicture = GetParam().grayAndSeeds;
  if (GetParam().running) state.running = Restore;
  EXPECT_EQ(shell::studyAvailable(state), GetParam().available);
}

// The last two rows differ only in `running`, which shows that a restoration under way is enough
// to make the study unavailable.
INSTANTIATE_TEST_SUITE_P(
    States, StudyAvailable,
    ::testing::Values(AvailableRow{"NoPicture", shell::Stage::NoPicture, false, false, false},
                      AvailableRow{"Expanded", shell::Stage::Expanded, false, false, false},
                      AvailableRow{"Grayed", shell::Stage::Grayed, true, false, true},
                      AvailableRow{"Restored", shell::Stage::Restored, true, false, true},
                      AvailableRow{"RestorationRunning", shell::Stage::Restored, true, true, false}),
    CaseName());

// --- Its runs ------------------------------------------------------------------------------

TEST_F(StudyWindowTest, ItsRowsAreTheCommandLinesRows) {
  StudyWindow& study = openStudy();
  // Three values with two seeds each make the 6 runs expected below, starting from seed 7.
  sweepIterations(study, "1", "3", "1", "2", "7");
  ASSERT_TRUE(study.runButton()->isEnabled());
  study.runButton()->click();
  // Checked before any event is processed: the click itself must start the study and switch the
  // buttons.
  EXPECT_TRUE(study.running());
  EXPECT_FALSE(study.runButton()->isEnabled());
  EXPECT_TRUE(study.cancelButton()->isEnabled());
  ASSERT_TRUE(waitForEnd(study));
  ASSERT_EQ(study.finishedRuns(), 6u);
  const study::StudyPlan plan = *study.check().plan;
  EXPECT_EQ(plan.firstSeed, 7u);
  EXPECT_EQ(plan.fixed, study::defaultParameterTexts());  // no field validated
  EXPECT_EQ(rowsOf(study), commandLineRows(plan, 6));
  // The table has one row per swept value, not per run: 6 runs fill 3 rows. Column 0 holds the
  // value, column 1 its finished seeds, and column 2 a mean with its deviation.
  EXPECT_EQ(study.table()->rowCount(), 3);
  EXPECT_EQ(study.table()->item(0, 0)->text(), "1");
  EXPECT_EQ(study.table()->item(2, 1)->text(), "2");
  EXPECT_TRUE(study.table()->item(0, 2)->text().contains(QString::fromUtf8(" ± ")));
  EXPECT_TRUE(study.status()->text().startsWith(QString::fromUtf8("Estudio terminado")));
  EXPECT_TRUE(study.runButton()->isEnabled());
}

TEST_F(StudyWindowTest, TheOtherParametersAreTheValidatedFields) {
  // openStudy is not used here because the fields must be typed and validated between the gray
  // step and the opening.
  driveTo(S::Grayed);
  setFields("0.5", "3", "1.5", "12");
  window().findChild<QPushButton*>("Command1")->click();
  window().findChild<QAction*>("estudio")->trigger();
  StudyWindow& study = *window().studyWindow();
  ASSERT_TRUE(study.check().plan);
  EXPECT_EQ(study.check().plan->fixed, (study::ParameterTexts{"0.5", "3", "1.5", "12"}));
}

TEST_F(StudyWindowTest, CancelarStopsAndKeepsTheFinishedRows) {
  StudyWindow& study = openStudy();
  // 200 to 2000 by 20 is 91 values, so 91 long runs with one seed: enough for the cancel to land
  // well before the end.
  sweepIterations(study, "200", "2000", "20", "1", "3");
  study.runButton()->click();
  // One finished run is needed first, because the reference rows counted below come from it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return study.finishedRuns() >= 1; }, 120000));
  study.cancelButton()->click();
  // The study must have stopped by the time the click returns, with no wait in between.
  EXPECT_FALSE(study.running());
  const std::size_t finished = study.finishedRuns();
  EXPECT_LT(finished, study.plannedRuns());
  // Nothing more arrives once it has stopped.
  QTest::qWait(100);
  EXPECT_EQ(study.finishedRuns(), finished);
  const std::vector<std::string> rows = rowsOf(study);
  // The header, the five reference rows and one row per finished run.
  EXPECT_EQ(rows.size(), 1 + 5 + finished);
  // Runs finish in the plan's order, so a cancelled study equals the first `finished` runs of the
  // full one.
  EXPECT_EQ(rows, commandLineRows(*study.check().plan, finished));
  EXPECT_TRUE(study.status()->text().contains(QString::fromUtf8("cancelado")));
  EXPECT_TRUE(study.runButton()->isEnabled());
}

TEST_F(StudyWindowTest, ABadValueSaysWhyAndDisablesTheRun) {
  StudyWindow& study = openStudy();
  type(study, "desde", "0");
  EXPECT_FALSE(study.runButton()->isEnabled());
  auto* message = study.findChild<QLabel*>("avisoIntervalo");
  ASSERT_NE(message, nullptr);
  // isHidden looks at the label's own state, while isVisible would also depend on the windows
  // around it being shown.
  EXPECT_FALSE(message->isHidden());
  EXPECT_TRUE(message->text().startsWith(QString::fromUtf8("Desde: debe ser un número")));
  // Correcting the field must clear the message and enable the button again, before the next field
  // is spoiled; otherwise the disabled button further down would prove nothing about the
  // repetitions.
  type(study, "desde", "1");
  EXPECT_TRUE(message->isHidden());
  EXPECT_TRUE(study.runButton()->isEnabled());
  type(study, "repeticiones", "0");
  EXPECT_FALSE(study.runButton()->isEnabled());
  EXPECT_FALSE(study.findChild<QLabel*>("avisoRepeticiones")->isHidden());
}

TEST_F(StudyWindowTest, ClosingItMidStudyStopsTheStudy) {
  StudyWindow& study = openStudy();
  sweepIterations(study, "200", "2000", "20", "1", "3");
  study.runButton()->click();
  ASSERT_TRUE(study.running());
  study.close();
  EXPECT_FALSE(study.running());
  // Deferred deletes wait for an event loop and this test does not return to one, so they are
  // delivered by hand. `study` must not be used after this line.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window().studyWindow(), nullptr);
}

TEST_F(StudyWindowTest, ClosingTheMainWindowMidStudyStopsTheStudy) {
  StudyWindow& study = openStudy();
  sweepIterations(study, "200", "2000", "20", "1", "3");
  study.runButton()->click();
  // Waits for visible progress, so that the main window is closed while the runs are really under
  // way and not just after the click.
  ASSERT_TRUE(QTest::qWaitFor([&] { return study.progressBar()->value() > 0; }, 120000));
  makeWindow();  // the old main window goes, with its study window and thread
  // Gives anything the old study may have left queued time to arrive; the new window must still
  // have no study window. `study` refers to the old one and is no longer valid.
  QTest::qWait(50);
  EXPECT_EQ(window().studyWindow(), nullptr);
}

// --- Saving ------------------------------------------------------------------------------------

TEST_F(StudyWindowTest, SavesTheCsvAndTheChart) {
  StudyWindow& study = openStudy();
  sweepIterations(study, "1", "2", "1", "2", "1");
  // Before any run there are no rows, so saving is disabled.
  EXPECT_FALSE(study.findChild<QPushButton*>("guardarCsv")->isEnabled());
  study.runButton()->click();
  ASSERT_TRUE(waitForEnd(study));
  const auto csvFile = temp() / "estudio.csv";
  dialogs_.queueFile(QString::fromStdString(csvFile.string()));
  study.findChild<QPushButton*>("guardarCsv")->click();
  // Read as binary so that line breaks reach the comparison exactly as they were written.
  std::ifstream in(csvFile, std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(saved, study.csv());
  // Header, five references, and 2 values x 2 seeds = 4 runs.
  EXPECT_EQ(linesOf(saved).size(), 1u + 5u + 4u);
  for (const char* name : {"grafica.png", "grafica.svg"}) {
    const auto file = temp() / name;
    dialogs_.queueFile(QString::fromStdString(file.string()));
    study.findChild<QPushButton*>("guardarGrafica")->click();
    ASSERT_TRUE(std::filesystem::exists(file)) << name;
    // The drawing is not compared; the size just tells a real chart from an empty or nearly empty
    // file.
    EXPECT_GT(std::filesystem::file_size(file), 1000u) << name;
  }
}

TEST_F(StudyWindowTest, AFailedSaveSaysWhy) {
  StudyWindow& study = openStudy();
  sweepIterations(study, "1", "1", "1", "1", "1");
  study.runButton()->click();
  ASSERT_TRUE(waitForEnd(study));
  // The folders in this path do not exist, so the file cannot be created.
  dialogs_.queueFile(QString::fromStdString((temp() / "no" / "existe" / "estudio.csv").string()));
  study.findChild<QPushButton*>("guardarCsv")->click();
  // Must be an ASSERT, since back() on an empty vector is undefined.
  ASSERT_FALSE(dialogs_.messages().empty());
  EXPECT_TRUE(dialogs_.messages().back().text.startsWith(QString::fromUtf8("No se ha podido guardar")));
}

}  // namespace
}  // namespace zub::test
