/*
 * Shows the explanation page in a window of its own and keeps its figure sharp on the screen it
 * stands on. The constructor stores the figure and then loads the page that refers to it; showing
 * the window or moving it to another screen runs drawFigure() again, which redraws when the pixel
 * ratio differs from figureRatio_.
 */
#include "explanation_window.h"

#include <QShowEvent>
#include <QTextDocument>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>

#include "crossover_diagram.h"
#include "explanation_page.h"
#include "explanation_texts.h"

namespace zub::shell {
namespace {

namespace words = texts::explanation;

// What Qt's rich text takes of a style sheet: colours, margins, fonts.
const char* const pageStyle =
    "h1 { color: #804040; } "
    "h2 { color: #804040; margin-top: 18px; } "
    "td { padding-right: 16px; } "
    "table.formula { margin-left: 24px; background-color: #f4f1ea; } "
    "th { background-color: #e8e8e8; }";

}  // namespace

ExplanationWindow::ExplanationWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("comoFunciona");
  setWindowTitle(QString::fromUtf8(words::windowTitle));
  auto* layout = new QVBoxLayout(this);
  page_ = new QTextBrowser(this);
  page_->setObjectName("pagina");
  page_->setOpenLinks(true);  // the index's links lead within the page
  page_->setOpenExternalLinks(false);
  // Has to come before setHtml(): Qt applies the default style sheet while it parses, and text
  // already loaded keeps its look.
  page_->document()->setDefaultStyleSheet(QString::fromUtf8(pageStyle));
  drawFigure();
  page_->setHtml(explanationHtml());
  layout->addWidget(page_, 1);

  auto* buttons = new QHBoxLayout;
  auto* close = new QPushButton(QString::fromUtf8(words::closeButton), this);
  close->setObjectName("cerrar");
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  buttons->addStretch(1);
  buttons->addWidget(close);
  layout->addLayout(buttons);

  // Wide enough for the figure beside the page's margins; short enough to
  // leave the main window's toolbar and bar in sight.
  setMinimumSize(480, 320);
  resize(crossoverDiagramSize().width() + 80, 760);
}

// A figureRatio_ of 0 means nothing is drawn yet, so the constructor's call needs no new layout.
// If that call drew for 1 and the window appears at 2, the image is replaced under the same
// address and the contents are marked dirty, or the old one could stay on show.
void ExplanationWindow::drawFigure() {
  const qreal ratio = devicePixelRatioF();
  if (ratio == figureRatio_) return;
  const bool redraw = figureRatio_ != 0;
  figureRatio_ = ratio;
  QTextDocument* document = page_->document();
  document->addResource(QTextDocument::ImageResource, crossoverDiagramUrl(), drawCrossoverDiagram(ratio));
  if (redraw) document->markContentsDirty(0, document->characterCount());
}

void ExplanationWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  drawFigure();
  // The native window may not exist before the first showing. An unset screenWatch_ lets the
  // connection be made once, however often the window is shown.
  if (QWindow* handle = windowHandle(); handle && !screenWatch_)
    screenWatch_ = connect(handle, &QWindow::screenChanged, this, [this] { drawFigure(); });
}

}  // namespace zub::shell
