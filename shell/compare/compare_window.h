#pragma once
// "Comparar etapas": a window beside the main one with four panes that share
// one zoom and one pan: the original in gray, the doubling in gray, the
// restoration, and a fourth that shows what the user picks (the colour
// original, either seed of the restoration or a difference map), all four of
// one size. Under them, the legend of the map shown and a readout of the
// pixel under the pointer in every pane (red, green and blue for the colour
// original), kept up to date through a zoom from the keys. Beside the fourth
// pane's list, while it shows the magnitude map, the choice of that map's
// scale.
//
// The wheel zooms at the pointer, a drag pans, a double-click fits; the keys
// + - 0 1 zoom in, zoom out, fit and show the picture at 1:1.
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "compare_stages.h"
#include "compare_zoom_pan.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;

namespace zub::shell {

class ComparePane;
class LegendBar;

// "Inspeccionar bloque", from the panes' right-click menu or the key I: the
// pixel under the pointer handed to whoever holds the restoration, which
// says whether there is a finished one to inspect.
struct BlockInspectHook {
  std::function<bool()> possible;
  std::function<void(PixelPlace)> inspect;
};

class CompareWindow final : public QWidget {
 public:
  CompareWindow(std::unique_ptr<StageSources> sources, QWidget* parent);
  ~CompareWindow() override;

  // The stages may have changed: drop what was made of them and repaint. A
  // picture of another size is fitted anew.
  void refresh();

  void zoomIn();
  void zoomOut();
  void fitPicture();
  void showOneToOne();

  void setInspectHook(BlockInspectHook hook);
  // Inspects the block under the pointer, when there is one and a finished
  // restoration to replay it from.
  void inspectPointedBlock();
  // The pixel under the pointer, as the readout names it; nullopt off the
  // picture.
  std::optional<PixelPlace> pointedPixel() const;

  // --- What tests and tools may look at --------------------------------------
  const ZoomPan& view() const noexcept { return view_; }
  ComparePane* pane(int index) const { return panes_.at(static_cast<std::size_t>(index)); }
  QComboBox* fourthChoice() const noexcept { return fourth_; }
  QComboBox* scaleChoice() const noexcept { return scale_; }
  LegendBar* legend() const noexcept { return legend_; }
  QMenu* contextMenu() const noexcept { return menu_; }
  QAction* inspectAction() const noexcept { return inspect_; }
  QString readout() const;
  CompareStages& model() noexcept { return stages_; }
  // Picks the fourth pane's content, as the combo box does.
  void showInFourth(PaneContent content);
  // Picks the magnitude map's scale, as its combo box does.
  void useMagnitudeScale(MagnitudeScaleChoice choice);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  QWidget* buildFourthCell();
  QWidget* buildScaleBox(QWidget* parent);
  bool handleKey(int key);
  void viewChanged(bool byUser);
  void hovered(const ComparePane& pane, std::optional<QPointF> at);
  void panesResized();
  bool inspectionPossible() const;
  void updateActions();
  // The picture point under the pointer, through the view as it is now.
  std::optional<QPointF> pointed() const;
  void updateMarks();
  void updateLegend();
  void updateReadout();
  QString paneValue(PaneContent content, PixelPlace place) const;
  QSizeF paneSize() const;

  std::unique_ptr<StageSources> sources_;
  CompareStages stages_;
  ZoomPan view_;
  // Until the user zooms or pans, the picture follows the panes' size.
  bool fitted_ = true;
  // Where the pointer stands, in the pane it is over: a zoom from the keys
  // moves the picture under a pointer that stays still.
  const ComparePane* hoveredPane_ = nullptr;
  QPointF hoveredAt_;
  std::array<ComparePane*, 4> panes_{};
  QComboBox* fourth_ = nullptr;
  QWidget* scaleBox_ = nullptr;  // the scale's label and list, shown together
  QComboBox* scale_ = nullptr;
  LegendBar* legend_ = nullptr;
  QLabel* readout_ = nullptr;
  BlockInspectHook inspectHook_;
  QMenu* menu_ = nullptr;
  QAction* inspect_ = nullptr;
};

}  // namespace zub::shell
