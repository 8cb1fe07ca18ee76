#pragma once
// "Cómo funciona el algoritmo": a window beside the main one with a page that
// explains, for a student, what each step does to the picture and what the
// genetic algorithm does to every block, with the formulas and a figure.
#include <QWidget>

class QTextBrowser;

namespace zub::shell {

class ExplanationWindow final : public QWidget {
 public:
  explicit ExplanationWindow(QWidget* parent);

  // --- What tests and tools may look at --------------------------------------
  QTextBrowser* page() const noexcept { return page_; }

 protected:
  // The figure is drawn for the screen the window is shown on, and again
  // when it moves to a screen of another pixel ratio.
  void showEvent(QShowEvent* event) override;

 private:
  void drawFigure();

  QTextBrowser* page_ = nullptr;
  qreal figureRatio_ = 0;
  QMetaObject::Connection screenWatch_;
};

}  // namespace zub::shell
