// The block inspector on the offscreen platform, against the replay of the
// block it shows: the seeds, the tables at the first and the last
// generation, the slider with Anterior and Siguiente, the pairs, the
// fitness of a clicked tile taken apart, the final smoothing, the trace it
// saves, and a pixel it cannot inspect.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <fstream>
#include <iterator>
#include <memory>

#include "case_name.h"
#include "inspector_scene.h"
#include "report/block_trace.h"
#include "scripted_dialogs.h"
#include "shell/common/number_format.h"
#include "shell/inspector/breakdown_panel.h"
#include "shell/inspector/inspector_window.h"
#include "shell/inspector/origin_view.h"
#include "shell/inspector/tile_grid.h"
#include "temp_folder.h"
#include "window_fixture.h"

namespace zub::test {
namespace {

using test::PrintTo;

// Opens the window on one block of the made-up scene and replays the same block separately with
// the same parameters and seed. The tests compare what the window shows with `replay_` by exact
// equality, so both sides must start from identical input.
class InspectorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before `input()` and `setup()`: until then the pictures are 1 x 1 and the gray
    // images have not been filled.
    scene_.make();
    // The locale is fixed so that the expected number texts do not depend on the machine; the
    // error caption below is formatted with the same one.
    window_ = std::make_unique<InspectorWindow>(dialogs_, QLocale(QLocale::Spanish, QLocale::Spain), nullptr);
    window_->resize(1200, 900);
    // The pixel at row 5 from the top, column 9: rows 10 from the bottom,
    // so the block at (8, 8).
    ASSERT_TRUE(window_->inspect(scene_.input(5, 9)));
    // The same seed as in `input()`; with another one the random choices, and so the tables and
    // the result, could differ from the window's.
    replay_ = replayBlock(scene_.setup(), 8, 8, scene_.seed);
    // Shown and its events processed before a test asks for tile rectangles, so that clicks land
    // on a window already laid out.
    window_->show();
    QApplication::processEvents();
  }

  // Clicks the middle of a grid's tile.
  void clickTile(TileGrid* grid, int index) {
    // The position is in the grid's own coordinates, which is what `mouseClick` expects for a
    // widget. `index` must be that of an existing tile.
    const QPoint at = grid->tileRect(index).center();
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, at);
  }

  // Members are destroyed in reverse order, so the window goes before the dialogs it was built
  // with and before the scene whose pictures it was given pointers to. Keep it declared after
  // both.
  InspectorScene scene_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<InspectorWindow> window_;
  BlockReplay replay_;
};

TEST_F(InspectorWindowTest, ShowsTheBlockUnderThePixel) {
  const BlockInspection& in = *window_->inspection();
  EXPECT_EQ(in.place.a, 8);
  EXPECT_EQ(in.place.b, 8);
  EXPECT_EQ(in.replay.result, replay_.result);
  // Comparing the tables as well as the result pins the ranking at each generation, not just where
  // the search ended.
  EXPECT_EQ(in.replay.tables, replay_.tables);
}

TEST_F(InspectorWindowTest, TheSeedsShowTheirFitnessAndTheirErrorAgainstTheOriginal) {
  const auto& tiles = window_->seedTiles()->tiles();
  ASSERT_EQ(tiles.size(), 3u);
  // The block's own 4 x 4 levels, rows and columns 8 to 11 of the original, counted from the
  // bottom as `place` is.
  const Block original = [&] {
    Block b;
    for (int r = 0; r < 4; ++r)
      for (int s = 0; s < 4; ++s) b(r, s) = scene_.original.at(8 + r, 8 + s);
    return b;
  }();
  for (std::size_t n = 0; n < 3; ++n) {
    EXPECT_EQ(tiles[n].block, replay_.seeds[n].chromosome.decode());
    EXPECT_EQ(tiles[n].caption.at(1), QString("Aptitud %1").arg(replay_.seeds[n].fitness));
    // The mean squared error worked out here independently of the window: the squared differences
    // of the 16 levels, added and divided by 16. If all the levels were off by 3, the sum would be
    // 144 and the error 9.
    double sum = 0;
    for (std::size_t p = 0; p < 16; ++p) {
      const double d = double(tiles[n].block.levels[p]) - double(original.levels[p]);
      sum += d * d;
    }
    EXPECT_EQ(tiles[n].caption.at(2),
              QString("ECM %1 frente al original").arg(formatGeneral(QLocale(QLocale::Spanish, QLocale::Spain), sum / 16)));
  }
}

TEST_F(InspectorWindowTest, OpensAtTheFirstTableInRankOrder) {
  EXPECT_EQ(window_->generationSlider()->minimum(), 0);
  // With 6 iterations the slider has 7 positions, 0 to 6, because position 0 is the ranking of the
  // initial population before any child is made.
  EXPECT_EQ(window_->generationSlider()->maximum(), scene_.iterations);
  EXPECT_EQ(window_->generationSlider()->value(), 0);
  EXPECT_EQ(window_->generationLabel()->text(), QString("Generación 0 de %1").arg(scene_.iterations));
  const auto& tiles = window_->populationTiles()->tiles();
  ASSERT_EQ(tiles.size(), static_cast<std::size_t>(scene_.population));
  for (std::size_t rank = 0; rank < tiles.size(); ++rank) {
    // Tiles follow the rank, while `row.index` says which member of the population holds that
    // rank; the two numbers need not agree.
    const RankRow& row = replay_.tables[0][rank];
    EXPECT_EQ(tiles[rank].block, replay_.initialPopulation[static_cast<std::size_t>(row.index)].decode()) << rank;
    EXPECT_EQ(tiles[rank].caption, (QStringList{QString("rango %1").arg(rank), QString("apt. %1").arg(row.fitness)}));
  }
  // No pair has been crossed at generation 0, so there are no children to show.
  EXPECT_TRUE(window_->pairTiles()->tiles().empty());
  EXPECT_EQ(window_->bestLabel()->text(), QString("Mejor de la población inicial: aptitud %1").arg(replay_.tables[0][0].fitness));
}

TEST_F(InspectorWindowTest, TheLastGenerationShowsTheLastTableAndItsPairs) {
  const int G = scene_.iterations;
  window_->generationSlider()->setValue(G);
  EXPECT_EQ(window_->generation(), G);
  // Each member is the last child written over it, or the first population's.
  std::vector<PackedChromosome> pop = replay_.initialPopulation;
  // Replays the replacements in order. `pair.row` is a rank in the table the generation started
  // from, and that table's `index` gives the member overwritten: if row 11 of table 0 has index 4,
  // the child goes into `pop[4]`. Going through the generations in any other order would leave an
  // older child in place.
  for (int g = 0; g < G; ++g)
    for (const PairRecord& pair : replay_.generations[static_cast<std::size_t>(g)].pairs)
      pop[static_cast<std::size_t>(replay_.tables[static_cast<std::size_t>(g)][static_cast<std::size_t>(pair.row)].index)] = pair.child;
  const auto& tiles = window_->populationTiles()->tiles();
  ASSERT_EQ(tiles.size(), static_cast<std::size_t>(scene_.population));
  for (std::size_t rank = 0; rank < tiles.size(); ++rank) {
    // Table G ranks the population after all G generations, so its indices are only right against
    // the rebuilt `pop`, not the initial one.
    const RankRow& row = replay_.tables[static_cast<std::size_t>(G)][rank];
    EXPECT_EQ(tiles[rank].block, pop[static_cast<std::size_t>(row.index)].decode()) << rank;
    EXPECT_EQ(tiles[rank].caption.at(1), QString("apt. %1").arg(row.fitness));
  }
  const auto& pairs = window_->pairTiles()->tiles();
  // Generation G's pairs are the last entry, at G - 1, since the pairs are counted from 0 and the
  // initial population has none.
  const auto& made = replay_.generations.back().pairs;
  ASSERT_EQ(pairs.size(), made.size());
  for (std::size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(pairs[i].block, made[i].child.decode());
    EXPECT_EQ(pairs[i].marks.cut, made[i].cut);
    EXPECT_EQ(pairs[i].marks.mutatedPosition, made[i].position);
    // `arg` replaces every occurrence of the lowest-numbered marker, so the first call fills both
    // `%1`: with i = 3 and partner = 7 the text is "Pareja 3: rangos 3 y 7".
    EXPECT_EQ(pairs[i].caption.at(0), QString("Pareja %1: rangos %1 y %2").arg(made[i].i).arg(made[i].partner));
    EXPECT_EQ(pairs[i].caption.at(2), QString("hijo → fila %1, apt. %2").arg(made[i].row).arg(made[i].fitness));
  }
  EXPECT_EQ(window_->bestLabel()->text(),
            QString("Mejor hasta ahora: aptitud %1").arg(replay_.tables[static_cast<std::size_t>(G)][0].fitness));
  EXPECT_FALSE(window_->nextButton()->isEnabled());
  EXPECT_TRUE(window_->previousButton()->isEnabled());
}

TEST_F(InspectorWindowTest, AnteriorAndSiguienteStepOneGenerationWithinTheBounds) {
  EXPECT_FALSE(window_->previousButton()->isEnabled());
  QTest::mouseClick(window_->nextButton(), Qt::LeftButton);
  EXPECT_EQ(window_->generation(), 1);
  EXPECT_EQ(window_->generationSlider()->value(), 1);
  EXPECT_EQ(window_->generationLabel()->text(), QString("Generación 1 de %1").arg(scene_.iterations));
  // Generation 1 on the slider corresponds to entry 0 of the recorded generations.
  EXPECT_EQ(window_->pairTiles()->tiles().size(), replay_.generations[0].pairs.size());
  QTest::mouseClick(window_->nextButton(), Qt::LeftButton);
  EXPECT_EQ(window_->generation(), 2);
  QTest::mouseClick(window_->previousButton(), Qt::LeftButton);
  QTest::mouseClick(window_->previousButton(), Qt::LeftButton);
  EXPECT_EQ(window_->generation(), 0);
  EXPECT_FALSE(window_->previousButton()->isEnabled());
  // Called directly because a disabled button would swallow the clicks, and the limit in the
  // method itself would go untested. Nine calls from generation 0 must stop at 6.
  for (int g = 0; g < scene_.iterations + 3; ++g) window_->nextGeneration();
  EXPECT_EQ(window_->generation(), scene_.iterations);
}

// Which tile of which grid, at which generation.
struct ClickCase {
  const char* name;
  // The order matters: the value is used as an index into the array of grids in the test below.
  enum Grid { Seeds, Population, Pairs, Smoothing } grid;
  int generation;  // -1: the last
  int index;       // -1: the last
};

// A case on the pairs needs generation 1 or later, because the test reads entry g - 1. The
// smoothing case must use tile 0, as the fitness expected there is the winner's.
const ClickCase kClicks[] = {
    {"FirstSeed", ClickCase::Seeds, 0, 0},
    {"ThirdSeed", ClickCase::Seeds, 0, 2},
    {"BestOfTheFirstTable", ClickCase::Population, 0, 0},
    {"WorstOfTheFirstTable", ClickCase::Population, 0, -1},
    {"BestOfTheLastTable", ClickCase::Population, -1, 0},
    {"WorstOfTheLastTable", ClickCase::Population, -1, -1},
    {"FirstChildOfTheFirstGeneration", ClickCase::Pairs, 1, 0},
    {"LastChildOfTheLastGeneration", ClickCase::Pairs, -1, -1},
    {"BestBeforeSmoothing", ClickCase::Smoothing, 0, 0},
};

// `WithParamInterface` rather than `TestWithParam`, since the fixture already derives from `Test`
// and a second copy of that base would be ambiguous.
class ClickedTileTest : public InspectorWindowTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickedTileTest, ItsFitnessTakenApartAddsUpToTheFitnessRecorded) {
  const ClickCase& c = GetParam();
  const int g = c.generation < 0 ? scene_.iterations : c.generation;
  // The generation is set before the index is resolved: the population and pair tiles depend on
  // it, and -1 means the last tile of the grid as it then stands.
  window_->showGeneration(g);
  QApplication::processEvents();
  TileGrid* grids[] = {window_->seedTiles(), window_->populationTiles(), window_->pairTiles(), window_->smoothingTiles()};
  TileGrid* grid = grids[c.grid];
  const int index = c.index < 0 ? static_cast<int>(grid->tiles().size()) - 1 : c.index;
  std::int32_t recorded = 0;
  switch (c.grid) {
    case ClickCase::Seeds: recorded = replay_.seeds[static_cast<std::size_t>(index)].fitness; break;
    case ClickCase::Population: recorded = replay_.tables[static_cast<std::size_t>(g)][static_cast<std::size_t>(index)].fitness; break;
    case ClickCase::Pairs: recorded = replay_.generations[static_cast<std::size_t>(g) - 1].pairs[static_cast<std::size_t>(index)].fitness; break;
    case ClickCase::Smoothing: recorded = window_->inspection()->winner->fitness; break;
  }
  clickTile(grid, index);
  const BreakdownPanel* panel = window_->breakdown();
  ASSERT_TRUE(panel->breakdown());
  EXPECT_EQ(grid->selected(), index);
  EXPECT_EQ(panel->breakdown()->fitness, recorded);
  // The summary must end in the recorded fitness, so the sum shown to the user agrees with the
  // value the search ranked by.
  EXPECT_TRUE(panel->summary()->text().endsWith(QString("= %1.").arg(recorded))) << panel->summary()->text().toStdString();
  // Every one of the 64 terms is in the table, coloured by its part.
  const QTableWidget* table = panel->table();
  // The 64 terms fill 16 rows by 4 columns, starting at column 2. Cells are counted by their exact
  // background colour, so a change of that colour in the panel has to be made here too.
  int quadratic = 0;
  for (int row = 0; row < 16; ++row)
    for (int k = 0; k < 4; ++k) {
      const QTableWidgetItem* item = table->item(row, 2 + k);
      ASSERT_NE(item, nullptr);
      if (item->background().color() == QColor(200, 240, 200)) ++quadratic;
    }
  EXPECT_EQ(quadratic, panel->breakdown()->quadraticTerms);
}

INSTANTIATE_TEST_SUITE_P(Tiles, ClickedTileTest, ::testing::ValuesIn(kClicks), CaseName());

TEST_F(InspectorWindowTest, TheFinalSmoothingShowsTheBestAndTheResult) {
  const auto& tiles = window_->smoothingTiles()->tiles();
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[0].block, replay_.bestBeforeSmoothing);
  EXPECT_EQ(tiles[1].block, replay_.result);
  // The second tile, the smoothed result, is the one expected to have its levels marked.
  EXPECT_TRUE(tiles[1].marks.levels);
}

TEST_F(InspectorWindowTest, TheOriginViewNamesTheWinnersSources) {
  const BlockOrigins& origins = *window_->inspection()->winnerOrigins;
  // The origins are stored row by row, so the pixel at row 2, column 3 of the block is entry 11.
  for (int r = 0; r < 4; ++r)
    for (int s = 0; s < 4; ++s)
      EXPECT_EQ(window_->originView()->nameAt(r, s), originName(origins[static_cast<std::size_t>(4 * r + s)].member));
  EXPECT_TRUE(window_->originText()->text().contains(QString("individuo %1").arg(window_->inspection()->winner->member)));
}

TEST_F(InspectorWindowTest, GuardarTrazaWritesTheTraceOfTheBlock) {
  TempFolder temp;
  const auto file = temp.path() / "traza.json";
  // The answer is queued before the click because the dialog is asked for, and answered, while the
  // click is being handled.
  dialogs_.queueFile(QString::fromStdString(file.string()));
  QTest::mouseClick(window_->saveTraceButton(), Qt::LeftButton);
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_EQ(dialogs_.asked()[0].kind, AskedKind::SaveFile);
  // The suggested name carries the pixel inspected, row 5 from the top and column 9, not the
  // block's corner at (8, 8).
  EXPECT_EQ(dialogs_.asked()[0].file.fileName, QString("traza-bloque-5-9.json"));
  // Read in binary so that the comparison is byte for byte, with no translation of line ends.
  std::ifstream in(file, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const BlockPlace place = *blockAtPixel(5, 9, scene_.H, scene_.H, scene_.W).place;
  EXPECT_EQ(written, blockTraceJson(replay_, place, scene_.input(5, 9).texts));
}

TEST_F(InspectorWindowTest, ACancelledSaveWritesNothing) {
  // An empty answer stands for a cancelled dialog. Cancelling is not an error, so no message may
  // follow.
  dialogs_.queueFile(std::nullopt);
  window_->saveTrace();
  EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(InspectorWindowTest, APixelOutsideTheGridIsRefusedAndTheBlockShownStays) {
  // Column 17 is one of the three the restoration leaves out.
  EXPECT_FALSE(window_->inspect(scene_.input(5, 17)));
  ASSERT_EQ(dialogs_.messages().size(), 1u);
  EXPECT_EQ(dialogs_.messages()[0].title, QString("No se puede inspeccionar el bloque"));
  EXPECT_TRUE(dialogs_.messages()[0].text.contains("columna 17")) << dialogs_.messages()[0].text.toStdString();
  // The refused pixel must leave the earlier inspection whole, still on the block at row 8.
  EXPECT_EQ(window_->inspection()->place.a, 8);
}

TEST_F(InspectorWindowTest, AnotherBlockStartsAgainAtGenerationZero) {
  // Moves away from 0 first, so that the return to generation 0 can be told from never having left
  // it.
  window_->showGeneration(3);
  // Row 15 from the top is row 16 - 1 - 15 = 0 from the bottom, which puts the pixel in the block
  // at (0, 0).
  ASSERT_TRUE(window_->inspect(scene_.input(15, 0)));
  EXPECT_EQ(window_->inspection()->place.a, 0);
  EXPECT_EQ(window_->inspection()->place.b, 0);
  EXPECT_EQ(window_->generation(), 0);
  EXPECT_FALSE(window_->breakdown()->breakdown());
}

}  // namespace
}  // namespace zub::test
