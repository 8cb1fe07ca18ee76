// The results window: opened from Ver, empty with a hint before the first
// restoration, then the core's measures in the user's locale, the seed,
// parameters and times, a convergence plot with G + 1 points per series, and
// the report and the plot saved through the scripted dialogs.
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QValueAxis>
#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "as_ordinary_user.h"
#include "platform/atomic_write.h"
#include "platform/picture_file.h"
#include "report/run_report.h"
#include "shell/common/number_format.h"
#include "shell/results/plot_stack.h"
#include "shell/results/results_chart.h"
#include "shell/results/results_format.h"
#include "shell/results/results_window.h"
#include "window_fixture.h"

namespace zub::test {
namespace {

using test::PrintTo;

namespace fs = std::filesystem;

// Reads the raw bytes, since binary mode keeps line ends as they were written and the report is
// later compared byte for byte. A file that cannot be opened yields an empty string, so the
// failure shows up in the caller's comparison.
std::string slurpFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Finds the action by object name, not by visible text, so a reworded label does not break the
// lookup. It looks one level deep, at the direct entries of a menu in the menu bar, and gives
// nullptr when nothing matches. Callers have to check for that.
QAction* menuItem(Form1& window, const char* menu, const char* item) {
  for (QAction* entry : window.menuBar()->actions())
    if (entry->objectName() == menu && entry->menu())
      for (QAction* action : entry->menu()->actions())
        if (action->objectName() == item) return action;
  return nullptr;
}

// Fixture for the window tests. It reaches the results window the way a user does and reads back
// what it displays, so the tests compare shown text and plotted points with the run that the main
// window holds.
class Results : public WindowTest {
 protected:
  // Triggers the menu action and hands back the window that the main window then holds. The checks
  // are EXPECT because gtest's ASSERT macros return without a value and so cannot be used in a
  // function that returns a reference.
  ResultsWindow& openResults() {
    QAction* item = menuItem(window(), "ver", "resultados");
    EXPECT_NE(item, nullptr);
    if (item) item->trigger();
    EXPECT_NE(window().resultsWindow(), nullptr);
    return *window().resultsWindow();
  }
  // A whole run with `locale` as the user's, then the results window opened
  // under another locale: it keeps the figures of the run's.
  ResultsWindow& openResultsOfARunUnder(const QLocale& locale) {
    // The default locale is global to the process, so it has to be in place before the run starts.
    // The switch to English afterwards makes the two cases differ visibly: a window that read the
    // default again on opening would write 0.9780 where 0,9780 is expected.
    QLocale::setDefault(locale);
    driveTo(WorkflowState::Restored);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return openResults();
  }
  // A cell that was never filled has no item, and item() then gives null. Returning an empty
  // string turns that into a failed comparison that shows the row, not a crash.
  QString cellText(ResultsWindow& results, int row, int column) {
    const QTableWidgetItem* item = results.table()->item(row, column);
    return item ? item->text() : QString();
  }
  // Keeps the order in which the series were added to the chart, which the plot test relies on for
  // its indexes. A series of another class becomes a null entry and is not dropped, so the size
  // still matches the chart and the caller checks for null.
  std::vector<QLineSeries*> lines(ResultsWindow& results) {
    std::vector<QLineSeries*> all;
    for (QAbstractSeries* series : results.chart()->series())
      all.push_back(qobject_cast<QLineSeries*>(series));
    return all;
  }
};

TEST_F(Results, TheVerMenuHoldsResultados) {
  makeWindow();
  QAction* item = menuItem(window(), "ver", "resultados");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QString::fromUtf8("Resultados…"));
}

// The window is opened before there is a run, and the same reference is used after it. This covers
// the change from the hint to the table in a window that is already open, without reopening it.
TEST_F(Results, BeforeTheFirstRestorationShowsOnlyAHint) {
  driveTo(WorkflowState::Validated);
  ResultsWindow& results = openResults();
  EXPECT_TRUE(results.isVisible());
  EXPECT_FALSE(results.isModal());
  EXPECT_FALSE(results.holdsRun());
  EXPECT_TRUE(results.hint()->isVisible());
  EXPECT_FALSE(results.table()->isVisible());
  EXPECT_FALSE(results.findChild<QPushButton*>("guardarInforme")->isEnabled());
  EXPECT_FALSE(results.findChild<QPushButton*>("guardarGrafica")->isEnabled());
  // The main window stays usable: the run goes on and fills the open window.
  click(RunButton);
  EXPECT_TRUE(results.holdsRun());
  EXPECT_FALSE(results.hint()->isVisible());
  EXPECT_TRUE(results.table()->isVisible());
}

TEST_F(Results, TheTableShowsTheCoresMeasuresInTheUsersLocale) {
  ResultsWindow& results = openResultsOfARunUnder(QLocale(QLocale::Spanish, QLocale::Spain));
  const RunSummary* run = window().lastRun();
  // The run is reached through a pointer and its measures through an optional, so both are
  // asserted here before the loop dereferences them.
  ASSERT_NE(run, nullptr);
  ASSERT_TRUE(run->measures.has_value());
  const QLocale spanish(QLocale::Spanish, QLocale::Spain);
  ASSERT_EQ(results.table()->rowCount(), 7);
  // Row n of the table must hold the measures of allCandidates[n]. The expected text is built with
  // the same format functions, so this loop checks which figure lands in which cell, while the
  // rounding itself is checked by ResultFormats below.
  for (int row = 0; row < 7; ++row) {
    const Candidate candidate = allCandidates[static_cast<std::size_t>(row)];
    const QualityMeasures& m = measuresOf(*run->measures, candidate);
    EXPECT_EQ(cellText(results, row, 0), formatMse(spanish, m.mse)) << row;
    EXPECT_EQ(cellText(results, row, 1), formatPsnr(spanish, m.psnrDb)) << row;
    EXPECT_EQ(cellText(results, row, 2), formatSsim(spanish, m.ssim)) << row;
    // Checks the separator without the format functions, which could be wrong on both sides of the
    // comparison. SSIM suits this because its values are far too small for digit grouping, so a
    // comma in the text can only be the decimal one.
    EXPECT_TRUE(cellText(results, row, 2).contains(','))
        << "decimal comma: " << cellText(results, row, 2).toStdString();
  }
  // The labels are listed in the same order as allCandidates, because both are indexed by row.
  // Reordering the candidates means reordering this list.
  const char* names[] = {"Expandida en grises", "Zoom promedio",          "Zoom bilineal",     "Bicúbica (OpenCV)",
                         "Lanczos (OpenCV)",    "Genético sin suavizar", "Algoritmo genético"};
  for (int row = 0; row < 7; ++row)
    EXPECT_EQ(results.table()->verticalHeaderItem(row)->text(), QString::fromUtf8(names[row])) << row;
  EXPECT_EQ(results.table()->horizontalHeaderItem(1)->text(), "PSNR (dB)");
  EXPECT_EQ(results.table()->horizontalHeaderItem(3)->text(), QString::fromUtf8("Ganancia sobre la duplicación (dB)"));
}

// A system with no language (C or POSIX) still gets the figures written as
// the Spanish words around them write them.
TEST_F(Results, UnderTheCLocaleTheFiguresAreWrittenTheSpanishWay) {
  // The C locale writes a decimal point, so a window that used the run's locale unchanged would
  // fail the comma checks below.
  ResultsWindow& results = openResultsOfARunUnder(QLocale::c());
  const RunSummary* run = window().lastRun();
  ASSERT_NE(run, nullptr);
  ASSERT_TRUE(run->measures.has_value());
  const QLocale spanish(QLocale::Spanish, QLocale::Spain);
  for (int row = 0; row < 7; ++row) {
    const QualityMeasures& m = measuresOf(*run->measures, allCandidates[static_cast<std::size_t>(row)]);
    EXPECT_EQ(cellText(results, row, 0), formatMse(spanish, m.mse)) << row;
    EXPECT_EQ(cellText(results, row, 2), formatSsim(spanish, m.ssim)) << row;
    EXPECT_TRUE(cellText(results, row, 2).contains(','))
        << "decimal comma: " << cellText(results, row, 2).toStdString();
  }
  EXPECT_TRUE(results.runDetail("tiempos")->text().contains(','))
      << results.runDetail("tiempos")->text().toStdString();
}

TEST_F(Results, ShowsTheSeedParametersAndTimesOfTheRun) {
  driveTo(WorkflowState::Restored);
  ResultsWindow& results = openResults();
  const RunSummary* run = window().lastRun();
  ASSERT_NE(run, nullptr);
  // QString::number ignores the locale, so the expected seed has no group separators. It has to
  // match the digits in the command below, where a separator would change the argument.
  const QString seed = QString::number(run->seed);
  EXPECT_EQ(results.runDetail("semilla")->text(), seed);
  // The whole command is checked by running it (repeat_command_test.cpp).
  const QString command = results.runDetail("orden")->text();
  // Only the start is compared: the options with this run's values, the seed, and the quote that
  // opens the next argument. The values 1, 3, 1 and 30 are the ones the parameter line further
  // down must show too.
  EXPECT_TRUE(command.startsWith("zubgenetico-cli --umbral 1 --iteraciones 3 --ws 1 --poblacion 30 --semilla " +
                                 seed + " '"))
      << command.toStdString();
  EXPECT_EQ(results.repeatCommand(), command);
  EXPECT_EQ(results.runDetail("imagen")->text(), window().file1());
  // The exact wording of every shape of grid is in results_summary_test.cpp;
  // here, that the run's own grid is what the window names.
  const QLocale spanish(QLocale::Spanish, QLocale::Spain);
  EXPECT_TRUE(results.runDetail("area")->text().startsWith(
      QString::fromUtf8("Se mide la rejilla de bloques: %1 columnas × %2 filas")
          .arg(spanish.toString(run->gridColumns), spanish.toString(run->gridRows))))
      << results.runDetail("area")->text().toStdString();
  EXPECT_EQ(results.runDetail("parametros")->text(),
            QString::fromUtf8("Umbral 1 · Núm. iteraciones 3 · Ws 1 · Población 30"));
  const QString times = results.runDetail("tiempos")->text();
  // The trailing space requires something to follow the stage name. The dash checked after the
  // loop is what formatSeconds writes for a time that is absent, so its absence means that each
  // stage was given a time.
  for (const char* stage : {"apertura", "contracción", "expansión", "grises", "restauración"})
    EXPECT_TRUE(times.contains(QString::fromUtf8(stage) + " ")) << times.toStdString();
  EXPECT_FALSE(times.contains(QString::fromUtf8("—"))) << "every stage ran: " << times.toStdString();
}

TEST_F(Results, ThePlotHasOnePointPerSortInEverySeries) {
  driveTo(WorkflowState::Validated);
  // Six iterations are entered here so that the expected size is known: G = 6 gives G + 1 = 7
  // entries in the record, and 7 points in each line. The fields and Command1 come before
  // RunButton, as the run has to work with these values.
  setFields("1", "6", "1", "12");
  window().findChild<QPushButton*>("Command1")->click();
  click(RunButton);
  ResultsWindow& results = openResults();
  const ConvergenceRecord& record = window().lastRun()->convergence;
  ASSERT_EQ(record.best.size(), 7u);
  const std::vector<QLineSeries*> series = lines(results);
  ASSERT_EQ(series.size(), 5u);
  for (QLineSeries* line : series) {
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->count(), 7) << line->name().toStdString();
  }
  // Best, the three seeds, then the mean: per block, as the record has them.
  const double blocks = static_cast<double>(record.blocks);
  // The x value is the index in the record, from 0 to 6. The record's best error is a total over
  // the blocks, so it is divided by their number before it is compared; for instance, a total of
  // 500 over 100 blocks is plotted at 5.
  for (int p = 0; p < 7; ++p) {
    EXPECT_EQ(series[0]->at(p),
              QPointF(p, static_cast<double>(record.best[static_cast<std::size_t>(p)]) / blocks));
    // The seeds have one value each for the whole run, so their lines are flat: the same y is
    // expected at each p. They take indexes 1 to 3, between the best at 0 and the mean at 4.
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(series[1 + static_cast<std::size_t>(k)]->at(p).y(),
                static_cast<double>(record.seeds[static_cast<std::size_t>(k)]) / blocks);
    // The mean is compared without a division, since record.mean() already gives it per block.
    EXPECT_EQ(series[4]->at(p).y(), record.mean(static_cast<std::size_t>(p)));
  }
  EXPECT_EQ(series[0]->name(), "Mejor individuo");
  EXPECT_EQ(series[4]->name(), QString::fromUtf8("Media de la población"));
  const auto axes = results.chart()->axes(Qt::Horizontal);
  ASSERT_EQ(axes.size(), 1);
  EXPECT_EQ(axes[0]->titleText(), QString::fromUtf8("Generación"));
  // Best, seeds and mean on one value axis, which stays at or above 0.
  const auto values = results.chart()->axes(Qt::Vertical);
  ASSERT_EQ(values.size(), 1);
  // Two attached axes per line, with one horizontal and one vertical axis in the whole chart, mean
  // that the five lines share a single scale and can be compared by eye.
  for (QLineSeries* line : series) EXPECT_EQ(line->attachedAxes().size(), 2) << line->name().toStdString();
  // The cast gives null for an axis of another class, such as a logarithmic one, and the lower
  // bound is then not examined.
  if (const auto* linear = qobject_cast<QValueAxis*>(values[0])) {
    EXPECT_GE(linear->min(), 0.0);
  }
}

// Starts from a successful run, so that the window has something to lose: after the failure it
// must not go on showing the figures of the earlier restoration.
TEST_F(Results, AFailedRestorationTakesTheWindowBackToItsHint) {
  driveTo(WorkflowState::Restored);
  ResultsWindow& results = openResults();
  ASSERT_TRUE(results.holdsRun());
  dialogs_.queueFile(QString::fromStdString(samplePath().string()));
  window().OpenPicture();
  for (int step : {ContractButton, ExpandButton, GrayButton}) click(step);
  window().findChild<QPushButton*>("Command1")->click();
  // Removed after the preparing steps and right before the run, so that the restoration is the
  // step that meets the missing file.
  fs::remove(workFolder() / "expandida.bmp");  // the restoration's input is gone
  click(RunButton);
  EXPECT_FALSE(dialogs_.messages().empty());
  EXPECT_FALSE(results.holdsRun());
  EXPECT_TRUE(results.hint()->isVisible());
}

TEST_F(Results, SavesTheSameReportAsTheCommandLineTool) {
  driveTo(WorkflowState::Restored);
  ResultsWindow& results = openResults();
  const fs::path file = temp() / "informe.json";
  dialogs_.queueFile(QString::fromStdString(file.string()));
  results.findChild<QPushButton*>("guardarInforme")->click();
  EXPECT_TRUE(dialogs_.messages().empty());
  const std::string written = slurpFile(file);
  // The expected text comes from runReportJson with the same run and picture name, and the
  // comparison covers the whole file, so one changed space or line end fails it.
  EXPECT_EQ(written, runReportJson(*window().lastRun(), window().file1().toStdString()));
  const auto json = nlohmann::json::parse(written);
  // The seed is stored as a JSON string, not as a number. A reader that holds numbers as doubles
  // would round integers above 2^53, and the run could then not be repeated.
  EXPECT_EQ(json["semilla"], std::to_string(window().lastRun()->seed));
  const Asked& asked = dialogs_.asked().back();
  EXPECT_EQ(asked.kind, AskedKind::SaveFile);
  EXPECT_EQ(asked.file.fileName, "informe.json");
}

TEST_F(Results, ThePlotIsSavedAsPngOrSvg) {
  driveTo(WorkflowState::Restored);
  ResultsWindow& results = openResults();
  // The upper-case suffix checks that the format is chosen without regard to case. Each save takes
  // one queued answer from the dialogs, so a path is queued right before its save; the first goes
  // through the button and the second through the method.
  const fs::path png = temp() / "grafica.png", svg = temp() / "grafica.SVG";
  dialogs_.queueFile(QString::fromStdString(png.string()));
  results.findChild<QPushButton*>("guardarGrafica")->click();
  dialogs_.queueFile(QString::fromStdString(svg.string()));
  results.saveChart();
  EXPECT_TRUE(dialogs_.messages().empty());
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(png.string()), "PNG"));
  // Both plots, the convergence and the quality below it.
  EXPECT_EQ(image.size(), results.plots()->size());
  // An image of the convergence chart alone would be no taller than its view, so the extra height
  // shows that the second plot was included.
  EXPECT_GT(image.height(), results.chartView()->height());
  const std::string drawing = slurpFile(svg);
  EXPECT_NE(drawing.find("<svg"), std::string::npos);
  // The search stops before the accented letter, so it matches whether the writer puts that letter
  // as UTF-8 or as a character reference. It also shows that the title is stored as text and not
  // as outlines.
  EXPECT_NE(drawing.find("Generaci"), std::string::npos) << "the axis title is drawn";
}

TEST_F(Results, AReportOrPlotThatCannotBeWrittenIsNamedInAMessage) {
  driveTo(WorkflowState::Restored);
  ResultsWindow& results = openResults();
  // This folder is never created. The last check of the test makes sure that a failed save does
  // not create it either.
  const fs::path missing = temp() / "no_existe";
  dialogs_.queueFile(QString::fromStdString((missing / "informe.json").string()));
  results.saveReport();
  dialogs_.queueFile(QString::fromStdString((missing / "grafica.png").string()));
  results.saveChart();
  const auto messages = dialogs_.messages();
  ASSERT_EQ(messages.size(), 2u);
  // The two messages are compared whole because their wording differs: the report's has straight
  // quotes and a final full stop, the chart's has angle quotes and no full stop. They are expected
  // in the order of the saves.
  EXPECT_EQ(messages[0].text.toStdString(), "No se pudo escribir el informe \"" +
                                                (missing / "informe.json").string() +
                                                "\": la carpeta no existe.");
  EXPECT_EQ(messages[0].title, "Error al guardar el informe");
  EXPECT_EQ(messages[1].text, QString::fromUtf8("No se pudo guardar la gráfica «") +
                                  QString::fromStdString((missing / "grafica.png").string()) +
                                  QString::fromUtf8("»: la carpeta no existe"));
  EXPECT_EQ(messages[1].icon, MessageIcon::Critical);
  EXPECT_FALSE(fs::exists(missing));
}

// A folder that is there but takes no file is not called missing: a folder
// made read-only (checked as an ordinary user, since root writes anywhere),
// and a folder of the system's own that answers "no such file" to a new name.
enum class Unwritable { ReadOnlyFolder, SystemFolder };
// The values double as indexes into the list of file names in the test below: Picture is 0 and
// picks zub-restaurada.bmp, Data is 3 and picks zub-datos.csv. A new value needs a name at the
// same position there.
enum class Saved { Picture, Report, Chart, Data };

struct UnwritableCase {
  const char* name;
  Unwritable folder;
  Saved saved;
};

// WithParamInterface adds just the parameter. Results already descends from testing::Test, and
// TestWithParam would bring in a second copy of that base.
class SaveIntoAnUnwritableFolder : public Results, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(SaveIntoAnUnwritableFolder, SaysTheFolderCannotBeWritten) {
  const UnwritableCase& c = GetParam();
  driveTo(WorkflowState::Restored);
  ResultsWindow& results = openResults();
  // The path for the SystemFolder cases. The /proc file system takes no new files even from root,
  // so these cases need neither a change of permissions nor a change of user.
  fs::path folder = "/proc";
  if (c.folder == Unwritable::ReadOnlyFolder) {
    folder = temp() / "solo_lectura";
    fs::create_directories(folder);
    // Read and execute for owner, group and others, with no write bit. The execute bit matters:
    // the folder can still be entered, so the save fails for lack of write permission and not
    // because the path cannot be reached.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  }
  const char* names[] = {"zub-restaurada.bmp", "zub-informe.json", "zub-grafica.png", "zub-datos.csv"};
  const fs::path target = folder / names[static_cast<int>(c.saved)];
  dialogs_.queueFile(QString::fromStdString(target.string()));
  {
    // The optional lets one block serve both kinds of folder: it stays empty for the system
    // folder. When it is filled, the change of user covers just the save and ends with the block,
    // before the results are checked; the run and the folder were made earlier.
    std::optional<AsOrdinaryUser> ordinary;
    if (c.folder == Unwritable::ReadOnlyFolder) ordinary.emplace();
    switch (c.saved) {
      case Saved::Picture:
        // The picture is saved from the main window, not from the results window, and needs this
        // typed answer besides the queued file name.
        dialogs_.queueInput("4");
        click(SaveButton);
        break;
      case Saved::Report: results.saveReport(); break;
      case Saved::Chart: results.saveChart(); break;
      case Saved::Data: results.saveData(); break;
    }
  }
  EXPECT_FALSE(fs::exists(target));
  ASSERT_EQ(dialogs_.messages().size(), 1u);
  const QString text = dialogs_.messages().front().text;
  // A string_view need not end in a null character, so its length is passed along. Taking the
  // words from writeFailureReason keeps the test valid when the wording changes, as long as the
  // two reasons still differ.
  const auto reason = [](WriteFailure failure) {
    const std::string_view words = writeFailureReason(failure);
    return QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
  };
  EXPECT_TRUE(text.contains(QString::fromStdString(target.string()))) << text.toStdString();
  EXPECT_TRUE(text.contains(reason(WriteFailure::FolderNotWritable))) << text.toStdString();
  EXPECT_FALSE(text.contains(reason(WriteFailure::FolderMissing))) << text.toStdString();
}

// The four kinds of save are each tried against both folders, eight cases in all. gtest requires
// the case names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Saves, SaveIntoAnUnwritableFolder,
    ::testing::Values(UnwritableCase{"PictureIntoAReadOnlyFolder", Unwritable::ReadOnlyFolder, Saved::Picture},
                      UnwritableCase{"ReportIntoAReadOnlyFolder", Unwritable::ReadOnlyFolder, Saved::Report},
                      UnwritableCase{"ChartIntoAReadOnlyFolder", Unwritable::ReadOnlyFolder, Saved::Chart},
                      UnwritableCase{"PictureIntoASystemFolder", Unwritable::SystemFolder, Saved::Picture},
                      UnwritableCase{"ReportIntoASystemFolder", Unwritable::SystemFolder, Saved::Report},
                      UnwritableCase{"ChartIntoASystemFolder", Unwritable::SystemFolder, Saved::Chart},
                      UnwritableCase{"DataIntoAReadOnlyFolder", Unwritable::ReadOnlyFolder, Saved::Data},
                      UnwritableCase{"DataIntoASystemFolder", Unwritable::SystemFolder, Saved::Data}),
    CaseName());

TEST_F(Results, IsOneWindowClosedWithTheMainOne) {
  makeWindow();
  ResultsWindow& first = openResults();
  // Opening a second time must give the same object, not a second window.
  EXPECT_EQ(&openResults(), &first);
  // The menu action has this object name as well, but it is not a QWidget and so is not counted.
  EXPECT_EQ(window().findChildren<QWidget*>("resultados").size(), 1);
  window().close();
  EXPECT_FALSE(first.isVisible());
}

// --- Formats and the plot on their own --------------------------------------------------

struct FormatCase {
  const char* name;
  const char* locale;
  double mse;
  // An empty value is a legitimate input here: no PSNR stands for equal pictures, whose error is
  // 0, and is written as ∞, while an absent SSIM or time is written as a dash.
  std::optional<double> psnr, ssim, seconds;
  const char* mseText;
  const char* psnrText;
  const char* ssimText;
  const char* secondsText;
};

// Needs no main window: the format functions depend only on the locale and the value they are
// given.
class ResultFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ResultFormats, FollowTheLocale) {
  const FormatCase& c = GetParam();
  const QLocale locale(QString::fromLatin1(c.locale));
  EXPECT_EQ(formatMse(locale, c.mse), QString::fromUtf8(c.mseText));
  EXPECT_EQ(formatPsnr(locale, c.psnr), QString::fromUtf8(c.psnrText));
  EXPECT_EQ(formatSsim(locale, c.ssim), QString::fromUtf8(c.ssimText));
  EXPECT_EQ(formatSeconds(locale, c.seconds), QString::fromUtf8(c.secondsText));
}

// The cases sit at the edges of the rules. A time of 0.01629769 s becomes 16,3 ms, but 0.9996 s
// becomes 1,00 s and not 999,6 ms. An error of 1/2304, about 0.000434, keeps three significant
// digits, since two decimals would show 0,00 as for equal pictures. A time of 0.0 is a real value,
// written 0,0 ms, and not a dash.
INSTANTIATE_TEST_SUITE_P(
    Values, ResultFormats,
    ::testing::Values(FormatCase{"Spanish", "es_ES", 31.212760416666665, 33.18748182054777,
                                 0.9779651748518822, 0.01629769, "31,21", "33,19", "0,9780", "16,3 ms"},
                      FormatCase{"English", "en_US", 31.212760416666665, 33.18748182054777,
                                 0.9779651748518822, 12.5, "31.21", "33.19", "0.9780", "12.50 s"},
                      FormatCase{"EqualPictures", "es_ES", 0.0, std::nullopt, 1.0, std::nullopt, "0,00", "∞",
                                 "1,0000", "—"},
                      FormatCase{"AlmostASecond", "es_ES", 1.0, 48.13, 0.5, 0.9996, "1,00", "48,13", "0,5000",
                                 "1,00 s"},
                      FormatCase{"TinyErrorSmallArea", "es_ES", 1.0 / 2304, 81.6, std::nullopt, 0.0,
                                 "0,000434", "81,60", "—", "0,0 ms"},
                      FormatCase{"LargeError", "es_ES", 12345.678, 7.2149, 0.01, 12345.5, "12.345,68", "7,21",
                                 "0,0100", "12.345,50 s"}),
    CaseName());

struct ShownLocaleCase {
  const char* name;
  const char* userLocale;
  const char* rows;      // 1024
  const char* columns;   // 12345
  const char* seconds;   // 1311.59 s
};

class ShownNumbers : public ::testing::TestWithParam<ShownLocaleCase> {};

// Two counts are used because Spanish starts grouping at five digits: 1024 stays as it is and
// 12345 becomes 12.345. A locale that only swapped the separators of English would write 1.024 and
// fail.
TEST_P(ShownNumbers, FollowTheUsersLocaleOrSpanishWhenTheSystemHasNone) {
  const ShownLocaleCase& c = GetParam();
  const QLocale shown = shownNumbersLocale(QLocale(QString::fromLatin1(c.userLocale)));
  EXPECT_EQ(shown.toString(1024), QString::fromUtf8(c.rows));
  EXPECT_EQ(shown.toString(12345), QString::fromUtf8(c.columns));
  EXPECT_EQ(formatSeconds(shown, 1311.59), QString::fromUtf8(c.seconds));
}

// C and POSIX must come out exactly like es_ES, while en_US shows that a real user locale is left
// alone: it groups from four digits and keeps its decimal point.
INSTANTIATE_TEST_SUITE_P(
    Locales, ShownNumbers,
    ::testing::Values(ShownLocaleCase{"CIsWrittenTheSpanishWay", "C", "1024", "12.345", "1311,59 s"},
                      ShownLocaleCase{"PosixIsWrittenTheSpanishWay", "POSIX", "1024", "12.345", "1311,59 s"},
                      ShownLocaleCase{"SpanishStays", "es_ES", "1024", "12.345", "1311,59 s"},
                      ShownLocaleCase{"EnglishStays", "en_US", "1,024", "12,345", "1,311.59 s"}),
    CaseName());

// The suffix after the dot decides, in either case of letters. A name without a suffix gets PNG,
// and so does the bare name "svg", which has no dot and therefore no suffix.
TEST(ChartFormat, IsSvgOnlyForAnSvgName) {
  EXPECT_EQ(chartFormatFor("a.svg"), ChartFormat::Svg);
  EXPECT_EQ(chartFormatFor("/tmp/A.SvG"), ChartFormat::Svg);
  EXPECT_EQ(chartFormatFor("a.png"), ChartFormat::Png);
  EXPECT_EQ(chartFormatFor("grafica"), ChartFormat::Png);
  EXPECT_EQ(chartFormatFor("svg"), ChartFormat::Png);
}

TEST(ConvergenceChart, WithoutBlocksOrGenerationsStillDrawsOnePoint) {
  ConvergenceRecord record;  // a picture narrower than a block: no blocks
  // One entry in best and in total is what a run of zero generations leaves, G + 1 = 1, so one
  // point per line is expected.
  record.population = 4;
  record.best = {0};
  record.total = {0};
  // The chart comes back as a raw pointer and belongs to no view here, so the unique_ptr deletes
  // it.
  std::unique_ptr<QChart> chart(convergenceChart(record, QLocale::c()));
  ASSERT_EQ(chart->series().size(), 5);
  for (QAbstractSeries* series : chart->series()) {
    auto* line = qobject_cast<QLineSeries*>(series);
    ASSERT_EQ(line->count(), 1);
    // With zero blocks, a plain total / blocks would be 0/0, which is NaN in floating point and
    // equal to nothing. Expecting (0, 0) requires the chart to handle that case apart.
    EXPECT_EQ(line->at(0), QPointF(0, 0));
  }
}

}  // namespace
}  // namespace zub::test
