// What the inspector's sections show of the inspection, and the choice of a
// tile to take its fitness apart.
#include <QFile>
#include <QLabel>

#include "breakdown_panel.h"
#include "inspector_texts.h"
#include "inspector_window.h"
#include "origin_view.h"
#include "report/block_trace.h"
#include "report/report_file.h"
#include "tile_grid.h"

namespace zub::shell {
namespace {

namespace t = texts::inspector;

// Both overloads decode UTF-8: this one serves the literals of inspector_texts.h, the next one the
// std::string values of the inspection and of a failed save.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }
QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

// Reads inspection_ without a check, as the other fill methods do, so inspect() stores the new
// inspection before it calls any of them.
void InspectorWindow::fillHeading() {
  const BlockInspection& in = *inspection_;
  heading_->setText(text(t::heading)
                        .arg(in.place.a)
                        .arg(in.place.b)
                        .arg(in.place.fila)
                        .arg(in.place.columna)
                        .arg(in.place.index)
                        .arg(in.replay.seed));
  // The four values go through one arg call with several strings, which fills all markers in a
  // single pass; a "%1" inside a value would then stay as it is, where chained calls would replace
  // it.
  parameters_->setText(
      text(t::parametersLine).arg(text(in.texts.umbral), text(in.texts.iteraciones), text(in.texts.ws), text(in.texts.poblacion)));
}

void InspectorWindow::fillSeeds() {
  const BlockInspection& in = *inspection_;
  std::vector<TileEntry> tiles;
  // The tile's place in the grid is the seed's number in both replay.seeds and seedNames, and
  // tileChosen() looks the seed up again by that index.
  for (std::size_t n = 0; n < 3; ++n) {
    TileEntry tile;
    tile.block = in.replay.seeds[n].chromosome.decode();
    // seedErrors[n] holds a value only when there is an error to show; otherwise the caption says
    // there is no original to measure against.
    tile.caption << text(t::seedNames[n]) << text(t::seedFitness).arg(in.replay.seeds[n].fitness)
                 << (in.seedErrors[n] ? text(t::seedError).arg(number(*in.seedErrors[n])) : text(t::seedNoError));
    tiles.push_back(std::move(tile));
  }
  seeds_->setTiles(std::move(tiles));
  seeds_->setSelected(std::nullopt);
}

void InspectorWindow::fillOrigin() {
  const BlockInspection& in = *inspection_;
  // Set before the test below, so that a block without a winner also replaces the origins left by
  // the block inspected before.
  origin_->setOrigins(in.winnerOrigins);
  if (!in.winner || !in.winnerOrigins) {
    originText_->setText(text(t::originNone));
    return;
  }
  // The stored generation counts from 0 and the shown one from 1: a winner recorded with
  // generation 4 is announced as the best after generation 5. Mutations below are shifted the same
  // way.
  QString explanation = text(t::originWinner).arg(in.winner->member).arg(in.winner->generation + 1).arg(in.winner->fitness);
  explanation += "\n" + text(t::originLegend);
  for (int p = 0; p < 16; ++p)
    for (const BitMutation& m : (*in.winnerOrigins)[static_cast<std::size_t>(p)].mutations)
      explanation += "\n" + text(t::originMutation).arg(p).arg(m.bit).arg(m.generation + 1).arg(m.pair);
  originText_->setText(explanation);
}

void InspectorWindow::fillSmoothing() {
  const BlockInspection& in = *inspection_;
  // The order is fixed: tile 0 is the block before smoothing and tile 1 the result, and
  // tileChosen() tells them apart by index alone.
  std::vector<TileEntry> tiles(2);
  tiles[0].block = in.replay.bestBeforeSmoothing;
  tiles[0].caption << text(t::smoothingBefore);
  tiles[1].block = in.replay.result;
  tiles[1].caption << text(t::smoothingAfter);
  for (TileEntry& tile : tiles) tile.marks.levels = true;
  smoothing_->setTiles(std::move(tiles));
  smoothing_->setSelected(std::nullopt);
  // The text is built afresh from the note each time, so an error line of an earlier block does
  // not linger when this one has no original.
  QString explanation = text(t::smoothingNote);
  if (in.originalBlock)
    explanation += "\n" + text(t::smoothingError)
                              .arg(number(blockError(in.replay.bestBeforeSmoothing, *in.originalBlock)))
                              .arg(number(blockError(in.replay.result, *in.originalBlock)));
  smoothingText_->setText(explanation);
}

// Shows the state after generation_ generations. tables[g] is the ranking at that point, with
// tables[0] the initial population, while generations[g - 1] holds the pairs that led to it; hence
// the two different indices below.
void InspectorWindow::fillGeneration() {
  const BlockInspection& in = *inspection_;
  const int g = generation_;
  const int half = in.replay.half;
  generationLabel_->setText(text(t::generationOf).arg(g).arg(in.generations()));
  const std::vector<RankRow>& table = in.replay.tables.at(static_cast<std::size_t>(g));
  if (g == 0) {
    // The three seeds are part of the initial table, so a table of 21 rows is described as 18
    // random members.
    generationText_->setText(text(t::generationZero).arg(static_cast<int>(table.size()) - 3));
    best_->setText(text(t::bestInitial).arg(table.at(0).fitness));
  } else {
    // With half = 10 the sentence reads: 10 pairs, whose children took rows 11 to 20, while rows 0
    // to 10 survive.
    generationText_->setText(text(t::generationDone).arg(g).arg(half).arg(half + 1).arg(2 * half).arg(half));
    best_->setText(text(t::bestSoFar).arg(table.at(0).fitness));
  }

  std::vector<TileEntry> members;
  members.reserve(table.size());
  for (int rank = 0; rank < static_cast<int>(table.size()); ++rank) {
    const RankRow& row = table[static_cast<std::size_t>(rank)];
    TileEntry tile;
    // Tiles are added in rank order, so a tile's index is its rank; memberAt() needs the
    // generation as well, because the same rank can hold another member in each table.
    tile.block = in.memberAt(g, rank).decode();
    tile.caption << text(t::tileRank).arg(rank) << text(t::tileFitness).arg(row.fitness);
    tile.tooltip = text(t::tileRankTip).arg(rank).arg(row.index).arg(row.fitness);
    members.push_back(std::move(tile));
  }
  population_->setTiles(std::move(members));
  population_->setSelected(std::nullopt);

  std::vector<TileEntry> children;
  // Generation 0 has no pairs: the list stays empty, and setTiles() below then clears the children
  // of whatever generation was shown before.
  if (g > 0) {
    for (const PairRecord& pair : in.replay.generations.at(static_cast<std::size_t>(g) - 1).pairs) {
      TileEntry tile;
      tile.block = pair.child.decode();
      tile.marks.cut = pair.cut;
      tile.marks.mutatedPosition = pair.position;
      // pair.i is passed twice because the pair's number is also the rank of its first parent.
      tile.caption << text(t::pairLine1).arg(pair.i).arg(pair.i).arg(pair.partner) << text(t::pairLine2).arg(pair.cut)
                   << text(t::pairLine3).arg(pair.row).arg(pair.fitness);
      // position is empty when the child did not mutate, and it must be tested before it is
      // dereferenced.
      if (pair.position)
        tile.caption << text(t::pairMutation)
                            .arg(*pair.position)
                            .arg(pixelOfPosition(*pair.position))
                            .arg(bitOfPosition(*pair.position));
      // The cut is the number of pixels taken from the first parent: a cut of 6 gives pixels 0 to
      // 5 from rank i and 6 to 15 from the partner.
      tile.tooltip = text(t::pairTip).arg(pair.cut - 1).arg(pair.i).arg(pair.cut).arg(pair.partner);
      children.push_back(std::move(tile));
    }
  }
  pairs_->setTiles(std::move(children));
  pairs_->setSelected(std::nullopt);
}

// Finds the block behind a clicked tile by using its index in the same container the grid was
// filled from, so the order of tiles must stay that of the data. The other grids lose their
// selection, leaving one marked tile for the one breakdown shown. An index out of range makes at()
// throw.
void InspectorWindow::tileChosen(const TileGrid* grid, int index) {
  if (!inspection_) return;
  const BlockInspection& in = *inspection_;
  const auto i = static_cast<std::size_t>(index);
  for (TileGrid* each : {seeds_, population_, pairs_, smoothing_})
    if (each != grid) each->setSelected(std::nullopt);
  if (grid == seeds_) {
    showBreakdownOf(in.replay.seeds.at(i).chromosome.decode(), text(t::seedNames[i]));
  } else if (grid == population_) {
    const RankRow& row = in.replay.tables.at(static_cast<std::size_t>(generation_)).at(i);
    showBreakdownOf(in.memberAt(generation_, index).decode(),
                    text(t::whatMember).arg(index).arg(generation_).arg(row.index));
  } else if (grid == pairs_ && generation_ > 0) {
    const PairRecord& pair = in.replay.generations.at(static_cast<std::size_t>(generation_) - 1).pairs.at(i);
    showBreakdownOf(pair.child.decode(),
                    text(t::whatChild).arg(pair.i).arg(generation_));
  } else if (grid == smoothing_) {
    showBreakdownOf(index == 0 ? in.replay.bestBeforeSmoothing : in.replay.result,
                    text(index == 0 ? t::smoothingBefore : t::smoothingAfter));
  }
}

// Whatever tile it came from, the block is evaluated at the inspected place, with the reference
// picture around it and the run's own T and Ws, so the fitnesses are comparable.
void InspectorWindow::showBreakdownOf(const Block& block, const QString& what) {
  const BlockInspection& in = *inspection_;
  breakdown_->showBreakdown(
      fitnessBreakdown(in.reference, in.place.a, in.place.b, block, in.parameters.umbral, in.parameters.ws), what);
}

void InspectorWindow::saveTrace() {
  if (!inspection_) return;
  const BlockInspection& in = *inspection_;
  const QString name = text(t::saveTraceName).arg(in.place.fila).arg(in.place.columna);
  const auto file = dialogs_.saveFile({text(t::saveTraceTitle), QString(), name, text(t::saveTraceFilter)});
  if (!file) return;
  // The trace covers the whole replay, not just the generation on view.
  const std::string json = blockTraceJson(in.replay, in.place, in.texts);
  // writeReportFile() answers with a failure only when there is one to report, so a successful
  // save ends without a message.
  if (const auto failure = writeReportFile(std::filesystem::path(QFile::encodeName(*file).toStdString()), json))
    dialogs_.message(text(failure->reason), text(t::saveTraceFailedTitle), MessageIcon::Critical);
}

}  // namespace zub::shell
