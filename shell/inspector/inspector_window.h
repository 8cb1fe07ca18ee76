#pragma once
// "Inspector de bloque": a window beside the main one that follows one 4 x 4
// block of a finished restoration through its genetic algorithm, replayed
// with the restoration's seed: where the block sits in the original, the
// expanded and the restored pictures; the three seeds with their fitness and
// error; generation by generation (a slider, Anterior and Siguiente) the
// population in rank order, the pairs with their cut, mutation and the row
// each child went to, and the best so far; where each pixel of the winner
// came from; the fitness of any tile clicked, taken apart; the block before
// and after the final smoothing. "Guardar traza…" saves the run as JSON.
//
// Tiles are painted, not made widgets, and only those in view: opening it
// costs the replay and the first paint, whatever N and G.
#include <QLocale>
#include <QWidget>
#include <optional>

#include "block_inspection.h"
#include "shell/common/dialogs.h"

class QLabel;
class QPushButton;
class QSlider;

namespace zub::shell {

class BreakdownPanel;
class NeighbourhoodView;
class OriginView;
class TileGrid;

class InspectorWindow final : public QWidget {
 public:
  InspectorWindow(Dialogs& dialogs, const QLocale& locale, QWidget* parent);
  ~InspectorWindow() override;

  // Replays the block under the input's pixel and shows it from generation
  // 0. When it cannot, says why through the dialogs, keeps what it showed and
  // answers false.
  bool inspect(const InspectorInput& input);

  void showGeneration(int generation);
  void previousGeneration();
  void nextGeneration();
  void saveTrace();

  // --- What tests and tools may look at --------------------------------------
  const std::optional<BlockInspection>& inspection() const noexcept { return inspection_; }
  int generation() const noexcept { return generation_; }
  QSlider* generationSlider() const noexcept { return slider_; }
  QPushButton* previousButton() const noexcept { return previous_; }
  QPushButton* nextButton() const noexcept { return next_; }
  QPushButton* saveTraceButton() const noexcept { return saveTrace_; }
  QLabel* generationLabel() const noexcept { return generationLabel_; }
  QLabel* bestLabel() const noexcept { return best_; }
  TileGrid* seedTiles() const noexcept { return seeds_; }
  TileGrid* populationTiles() const noexcept { return population_; }
  TileGrid* pairTiles() const noexcept { return pairs_; }
  TileGrid* smoothingTiles() const noexcept { return smoothing_; }
  NeighbourhoodView* surroundings(Surroundings which) const;
  OriginView* originView() const noexcept { return origin_; }
  QLabel* originText() const noexcept { return originText_; }
  BreakdownPanel* breakdown() const noexcept { return breakdown_; }

 private:
  void build();
  QWidget* buildPlace(QWidget* parent);
  QWidget* buildSeeds(QWidget* parent);
  QWidget* buildGenerations(QWidget* parent);
  QWidget* buildOrigin(QWidget* parent);
  QWidget* buildSmoothing(QWidget* parent);
  void fillHeading();
  void fillSeeds();
  void fillOrigin();
  void fillSmoothing();
  void fillGeneration();
  void updateActions();
  // A tile of one of the grids was clicked: its fitness taken apart.
  void tileChosen(const TileGrid* grid, int index);
  void showBreakdownOf(const Block& block, const QString& what);
  QString number(double value) const;

  Dialogs& dialogs_;
  QLocale locale_;
  std::optional<BlockInspection> inspection_;
  int generation_ = 0;

  QLabel* heading_ = nullptr;
  QLabel* parameters_ = nullptr;
  std::array<NeighbourhoodView*, 3> surroundings_{};
  QLabel* originalMissing_ = nullptr;
  TileGrid* seeds_ = nullptr;
  QSlider* slider_ = nullptr;
  QPushButton* previous_ = nullptr;
  QPushButton* next_ = nullptr;
  QLabel* generationLabel_ = nullptr;
  QLabel* generationText_ = nullptr;
  QLabel* best_ = nullptr;
  TileGrid* population_ = nullptr;
  TileGrid* pairs_ = nullptr;
  OriginView* origin_ = nullptr;
  QLabel* originText_ = nullptr;
  TileGrid* smoothing_ = nullptr;
  QLabel* smoothingText_ = nullptr;
  BreakdownPanel* breakdown_ = nullptr;
  QPushButton* saveTrace_ = nullptr;
};

}  // namespace zub::shell
