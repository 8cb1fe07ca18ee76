// The page on how the algorithm works: its item under Ayuda, the one
// non-modal window it opens and closes with the main one, and what the page
// holds: the sections' headings, the formulas as the restoration computes
// them, with their sub- and superscripts, and the figure drawn for it.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <functional>

#include "case_name.h"
#include "shell/explanation/crossover_diagram.h"
#include "shell/explanation/explanation_page.h"
#include "shell/explanation/explanation_window.h"
#include "window_fixture.h"

namespace zub::test {
namespace {

using shell::ExplanationWindow;
using test::PrintTo;

// Every fragment of the document, in order.
void forEachFragment(const QTextDocument& document, const std::function<void(const QTextFragment&)>& visit) {
  // Blocks come in document order and, within each, its fragments: runs of text that share one
  // character format. A link, a subscript or an image therefore arrives apart from the plain text
  // around it, which is what lets the tests below compare a whole fragment's text. An empty block
  // has no fragments and is passed over.
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().isValid()) visit(it.fragment());
}

// The helpers all start from window(), so each test calls makeWindow() before using them. The page
// is reached through its menu item, as a user would reach it, and not by constructing it here.
class Explanation : public WindowTest {
 protected:
  // Looked up by object name through the whole tree below the main window. The result is null when
  // there is no such action; the first test checks for that, while opened() uses it straight away.
  QAction* item() { return window().findChild<QAction*>("comoFunciona"); }
  // Each call triggers the item again, so calling it twice is a second use of the menu and not a
  // plain getter. The events are processed so that the showing has taken effect before a test
  // looks at the window. Null comes back if the main window holds no page.
  ExplanationWindow* opened() {
    item()->trigger();
    QApplication::processEvents();
    return window().explanationWindow();
  }
  int windows() {
    // A window given up with deleteLater() stays among the children until its deferred deletion is
    // carried out, which processEvents() alone need not do. Without this step such a window would
    // still be counted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // By name: the window's class has no meta-object of its own to find it by.
    return static_cast<int>(window().findChildren<QWidget*>("comoFunciona").size());
  }
  // Opens the page as a side effect. The document belongs to the page's text browser, so the
  // reference lasts only as long as that window.
  const QTextDocument& document() { return *opened()->page()->document(); }
};

// --- The item and the window ---------------------------------------------------------

TEST_F(Explanation, TheItemStandsUnderAyudaWithItsText) {
  makeWindow();
  const auto* ayuda = window().findChild<QMenu*>("PASOAPASO");
  ASSERT_NE(ayuda, nullptr);
  ASSERT_NE(item(), nullptr);
  // Compares pointers: the very action found by name has to hang from this menu, so another entry
  // with the same text would not do.
  EXPECT_TRUE(ayuda->actions().contains(item()));
  EXPECT_EQ(item()->text(), QString::fromUtf8("Cómo funciona el algoritmo"));
  EXPECT_FALSE(item()->isCheckable()) << "a command, not one of the help's check marks";
  EXPECT_TRUE(item()->isEnabled());
}

TEST_F(Explanation, OpensAWindowThatLeavesTheMainOneUsable) {
  makeWindow();
  // Has to come before the first opened(), since the trigger in there is what makes the window.
  EXPECT_EQ(window().explanationWindow(), nullptr) << "made on first use";
  ExplanationWindow* page = opened();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isVisible());
  EXPECT_TRUE(page->isWindow());
  EXPECT_EQ(page->objectName(), "comoFunciona");
  EXPECT_EQ(page->windowTitle(), QString::fromUtf8("Cómo funciona el algoritmo"));
  // The window's own modality is checked first, then that no other widget holds the application
  // modal, since either would keep the main window from taking clicks.
  EXPECT_EQ(page->windowModality(), Qt::NonModal);
  EXPECT_FALSE(page->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(page->page()->isReadOnly());
  click(ConfigButton);
  EXPECT_FALSE(window().ParametersValidated()) << "the main window took the click";
}

TEST_F(Explanation, OpeningItLeavesTheHelpAsItWas) {
  makeWindow();
  // The help is switched on first, so that opening the page has a setting it could disturb. Both
  // marks are read afterwards, because they are two actions and one could change without the
  // other.
  window().findChild<QAction*>("explicacion")->trigger();
  opened();
  EXPECT_TRUE(window().findChild<QAction*>("explicacion")->isChecked());
  EXPECT_FALSE(window().findChild<QAction*>("noExplicacion")->isChecked());
}

TEST_F(Explanation, ASecondTriggerRaisesTheSameWindow) {
  makeWindow();
  ExplanationWindow* first = opened();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(opened(), first);
  EXPECT_EQ(windows(), 1);
  // Closing must only hide the window. The pointer is used again below, and the next trigger has
  // to return this same object, so the window may not delete itself on close.
  first->close();
  EXPECT_FALSE(first->isVisible());
  EXPECT_EQ(opened(), first) << "closed, it is shown again";
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(windows(), 1);
}

TEST_F(Explanation, ItsCerrarButtonClosesIt) {
  makeWindow();
  ExplanationWindow* page = opened();
  auto* close = page->findChild<QPushButton*>("cerrar");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->text(), "Cerrar");
  close->click();
  EXPECT_FALSE(page->isVisible());
  EXPECT_TRUE(window().isVisible());
}

TEST_F(Explanation, ClosesWithTheMainWindow) {
  makeWindow();
  ExplanationWindow* page = opened();
  // Without this the last check would also pass for a page that had never been shown.
  ASSERT_TRUE(page->isVisible());
  window().close();
  EXPECT_FALSE(page->isVisible());
}

// --- The sections ---------------------------------------------------------------------

struct HeadingCase {
  const char* name;
  // Written without the '#': the index's link carries it with the '#' in front, the target's name
  // without.
  const char* anchor;
  // Compared whole, number included, both with the heading's block and with the text of the link
  // in the index. Renumbering a section means changing its row here too.
  const char* heading;
};

// Takes WithParamInterface and not TestWithParam, because Explanation already brings in the test
// base class and a second copy of it would be ambiguous.
class Headings : public Explanation, public ::testing::WithParamInterface<HeadingCase> {};

// The heading is a heading of the page, and the index's link leads to it.
TEST_P(Headings, StandOnThePageAndTheIndexLeadsToThem) {
  makeWindow();
  const QTextDocument& page = document();
  const QString heading = QString::fromUtf8(GetParam().heading);
  int found = 0;
  // The same words also stand in the index, so the level is compared as well as the text: only a
  // block that is a level 2 heading counts, and it must be there exactly once.
  for (QTextBlock block = page.begin(); block.isValid(); block = block.next())
    if (block.blockFormat().headingLevel() == 2 && block.text() == heading) ++found;
  EXPECT_EQ(found, 1) << GetParam().heading;

  // The link and its target are different fragments, so each sets its own flag. The link's text
  // must equal the heading in one fragment; a change of format in the middle of it would split it
  // and leave the flag unset.
  bool linked = false, named = false;
  forEachFragment(page, [&](const QTextFragment& fragment) {
    const QTextCharFormat format = fragment.charFormat();
    if (format.anchorHref() == QStringLiteral("#") + GetParam().anchor && fragment.text() == heading)
      linked = true;
    if (format.anchorNames().contains(GetParam().anchor)) named = true;
  });
  EXPECT_TRUE(linked) << "the index links to " << GetParam().anchor;
  EXPECT_TRUE(named) << GetParam().anchor;
}

INSTANTIATE_TEST_SUITE_P(
    Page, Headings,
    ::testing::Values(
        HeadingCase{"Pipeline", "etapas", "1. De la imagen original a la restaurada"},
        HeadingCase{"Chromosome", "cromosoma", "2. El cromosoma: 16 píxeles × 8 bits"},
        HeadingCase{"Population", "poblacion", "3. La población inicial: tres semillas y el azar"},
        HeadingCase{"Generation", "generacion",
                    "4. Una generación: emparejamiento, cruce, mutación y reemplazo"},
        HeadingCase{"Fitness", "aptitud", "5. La aptitud: la suavidad medida con la función de Huber"},
        HeadingCase{"Smoothing", "suavizado", "6. El suavizado final de cada fila del bloque"},
        HeadingCase{"Measures", "medidas", "7. Qué muestran las medidas"}),
    CaseName());

TEST_F(Explanation, EveryLinkLeadsWithinThePage) {
  makeWindow();
  // Names and links are gathered over the whole page before they are compared, because the index
  // links forward to targets that come further down.
  QSet<QString> names, links;
  forEachFragment(document(), [&](const QTextFragment& fragment) {
    const QTextCharFormat format = fragment.charFormat();
    for (const QString& name : format.anchorNames()) names.insert(name);
    // A format can be an anchor for its name alone, with no address. Those are targets, not links,
    // and are left out here.
    if (format.isAnchor() && !format.anchorHref().isEmpty()) links.insert(format.anchorHref());
  });
  // With no links the loop below would check nothing and still pass.
  EXPECT_FALSE(links.isEmpty());
  for (const QString& link : links) {
    EXPECT_TRUE(link.startsWith('#')) << link.toStdString();
    // mid(1) drops the '#', so "#etapas" is looked for as "etapas".
    EXPECT_TRUE(names.contains(link.mid(1))) << link.toStdString();
  }
}

// --- The formulas and the key words -----------------------------------------------------

struct TextCase {
  const char* name;
  const char* text;  // as the page reads without its sub- and superscripts
};

class KeyTexts : public Explanation, public ::testing::WithParamInterface<TextCase> {};

// Plain text drops the raised and lowered positions, so a squared T reads "T2" and 255 squared
// reads "2552". Non-breaking spaces come out as ordinary ones, and paragraphs are parted by line
// breaks, so each text has to lie within one paragraph.
TEST_P(KeyTexts, AreOnThePage) {
  makeWindow();
  EXPECT_TRUE(document().toPlainText().contains(QString::fromUtf8(GetParam().text))) << GetParam().text;
}

// The worked numbers follow from the formulas beside them. With T = 1, H(5) = 2·1·(5 − 1) + 1 = 9
// and H(510) = 2·509 + 1 = 1019. The smoothing works in place from left to right: 100, 50, 200, 30
// gives 50 + 25 = 75, then 16 + 25 + 66 = 107 using the new 75, then 66 + 35 + 10 = 111, then 15 +
// 55 = 70. A change to one formula has to be carried into its example.
INSTANTIATE_TEST_SUITE_P(
    Page, KeyTexts,
    ::testing::Values(
        TextCase{"Gray", "Y = 0,299·R + 0,587·G + 0,114·B"},
        TextCase{"ZoomAveraged", "zoom promedio"},
        TextCase{"ZoomBilinear", "zoom bilineal"},
        TextCase{"Chromosome", "16 píxeles × 8 bits = 128 caracteres"},
        TextCase{"PixelPlace", "8·(4r + s) + 1 a 8·(4r + s) + 8"},
        TextCase{"ThreeSeeds", "s0: el bloque de la imagen expandida en grises"},
        TextCase{"RandomIndividuals", "Los N − 3 restantes son individuos al azar"},
        TextCase{"Half", "mitad = ⌊M / 2⌋"},
        TextCase{"Partner", "p = ⌊mitad · u⌋"},
        TextCase{"CutBetweenPixels", "c = ⌊15 · u + 1⌋, entre 1 y 15 píxeles"},
        TextCase{"CutLength", "L = 8 · c"},
        TextCase{"Mutation", "Con probabilidad 1/1000 (cuando ⌊1000 · u + 1⌋ = 1)"},
        TextCase{"WorseHalfReplaced", "El hijo ocupa el puesto i + mitad + 1"},
        TextCase{"Sort", "se vuelve a ordenar la tabla por aptitud"},
        TextCase{"Elitism", "es el elitismo"},
        TextCase{"AlongTheRow", "D0(r, s) = m(r, s − 1) + m(r, s + 1) − 2·m(r, s)"},
        TextCase{"AlongTheColumn", "D1(r, s) = m(r − 1, s) + m(r + 1, s) − 2·m(r, s)"},
        TextCase{"MainDiagonalHalved",
                 "D2(r, s) = redondeo[(m(r − 1, s − 1) + m(r + 1, s + 1) − 2·m(r, s)) / 2]"},
        TextCase{"AntiDiagonalHalved",
                 "D3(r, s) = redondeo[(m(r − 1, s + 1) + m(r + 1, s − 1) − 2·m(r, s)) / 2]"},
        TextCase{"TiesToEven", "65 / 2 da 32 y 75 / 2 da 38"},
        TextCase{"HuberWithin", "H(t) = t2"},
        TextCase{"HuberBeyond", "H(t) = 2·T·(|t| − T) + T2"},
        TextCase{"HuberExamples", "H(0) = 0, H(1) = 1, H(2) = 3, H(5) = 9 y H(510) = 1019"},
        TextCase{"Sum", "S = Σr=0…3 Σs=0…3 Σk=0…3 H(Dk(r, s))"},
        TextCase{"Fitness", "F = redondeo(Ws · S)"},
        TextCase{"Example", "16 · 19 + 2 · (10 · 9 + 2 · 19) = 304 + 256 = 560"},
        TextCase{"SmoothingFirst", "m(r, 0) ← ⌊m(r, 0)/2⌋ + ⌊m(r, 1)/2⌋"},
        TextCase{"SmoothingSecond", "m(r, 1) ← ⌊m(r, 1)/3⌋ + ⌊m(r, 0)/3⌋ + ⌊m(r, 2)/3⌋"},
        TextCase{"SmoothingThird", "m(r, 2) ← ⌊m(r, 2)/3⌋ + ⌊m(r, 1)/3⌋ + ⌊m(r, 3)/3⌋"},
        TextCase{"SmoothingLast", "m(r, 3) ← ⌊m(r, 3)/2⌋ + ⌊m(r, 2)/2⌋"},
        TextCase{"SmoothingRule", "la regla 1/2, 1/3, 1/3, 1/2"},
        TextCase{"SmoothingExamples", "100, 99, 99, 99, y la fila 100, 50, 200, 30 queda 75, 107, 111, 70"},
        TextCase{"SmoothnessNotCloseness", "premia la suavidad, no el parecido con la original"},
        TextCase{"MoreGenerations", "más generaciones bajan la aptitud, pero pueden bajar también la PSNR"},
        TextCase{"SeedsOftenBetter", "a menudo una semilla"},
        TextCase{"Psnr", "PSNR = 10·log10(2552 / ECM)"},
        TextCase{"ResultsWindow", "«Resultados» (menú Ver → Resultados…)"},
        TextCase{"PsnrPerGeneration", "la PSNR por generación"},
        TextCase{"BlockInspector", "«Inspeccionar bloque»"},
        TextCase{"InspectorKey", "la tecla I"}),
    CaseName());

// Complements the plain-text cases, which cannot tell a subscript from an ordinary character.
TEST_F(Explanation, TheFormulasCarrySubAndSuperscripts) {
  makeWindow();
  QSet<QString> subscripts, superscripts;
  forEachFragment(document(), [&](const QTextFragment& fragment) {
    const auto alignment = fragment.charFormat().verticalAlignment();
    if (alignment == QTextCharFormat::AlignSubScript) subscripts.insert(fragment.text());
    if (alignment == QTextCharFormat::AlignSuperScript) superscripts.insert(fragment.text());
  });
  // Whole fragments are compared, so "r=0…3" must be lowered as one run, without a change of
  // format inside it. The "10" is the base of the logarithm in the PSNR.
  for (const char* index : {"0", "1", "2", "3", "k", "s", "r=0…3", "10"})
    EXPECT_TRUE(subscripts.contains(QString::fromUtf8(index))) << index;
  EXPECT_TRUE(superscripts.contains("2"));
}

// --- The figure ---------------------------------------------------------------------------

TEST_F(Explanation, ThePageShowsTheFigureDrawnForIt) {
  makeWindow();
  const QTextDocument& page = document();
  // The image in the text refers to its picture by this address, and the document's resource is
  // stored under the same one. Both are checked, since a reference without its resource would show
  // no figure.
  const QString name = shell::crossoverDiagramUrl().toString();
  int shown = 0;
  forEachFragment(page, [&](const QTextFragment& fragment) {
    const QTextCharFormat format = fragment.charFormat();
    if (format.isImageFormat() && format.toImageFormat().name() == name) ++shown;
  });
  EXPECT_EQ(shown, 1);
  const QVariant resource = page.resource(QTextDocument::ImageResource, shell::crossoverDiagramUrl());
  ASSERT_TRUE(resource.canConvert<QImage>());
  const QImage figure = resource.value<QImage>();
  ASSERT_FALSE(figure.isNull());
  // The logical size is the pixel size divided by the image's own pixel ratio, so it stays the
  // same on a dense screen.
  EXPECT_EQ(figure.deviceIndependentSize().toSize(), shell::crossoverDiagramSize());
  // The figure must have been drawn for the ratio of the window that shows it; otherwise it would
  // be scaled and lose sharpness.
  EXPECT_EQ(figure.devicePixelRatio(), opened()->devicePixelRatioF());
}

struct RatioCase {
  const char* name;
  qreal ratio;
};

// Draws the figure directly, with no main window, so the ratio can be chosen freely instead of
// taken from the screen.
class Figure : public ::testing::TestWithParam<RatioCase> {};

// The figure at any pixel ratio: its logical size, and the strips' cells in
// the levels they stand for, sampled clear of their numbers and outlines.
TEST_P(Figure, IsDrawnAtItsLogicalSizeWithTheLevelsItShows) {
  const qreal ratio = GetParam().ratio;
  const QImage figure = shell::drawCrossoverDiagram(ratio);
  const QSize logical = shell::crossoverDiagramSize();
  EXPECT_EQ(figure.size(), QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)));
  EXPECT_EQ(figure.devicePixelRatio(), ratio);

  // Logical pixels, repeated from the figure's layout: they have to be changed together with the
  // drawing, or the samples fall in the wrong cells. The 16 cells of a strip run from 196 to 196 +
  // 16·34 = 740.
  constexpr int stripLeft = 196, cellWidth = 34, topA = 44, topB = 124, topChild = 214;
  // Samples 6 logical pixels in from the cell's top left corner. The image is read in device
  // pixels, hence the product by the ratio: cell 2 of strip A is at (270, 50), read at (405, 75)
  // when the ratio is 1.5. For a grey pixel qGray gives back its level unchanged.
  const auto level = [&](int top, int pixel) {
    const QPoint at(qRound((stripLeft + pixel * cellWidth + 6) * ratio), qRound((top + 6) * ratio));
    return qGray(figure.pixel(at));
  };
  const shell::DiagramLevels a = shell::diagramParentA(), b = shell::diagramParentB();
  for (int p = 0; p < 16; ++p) {
    EXPECT_EQ(level(topA, p), a[p]) << "A, pixel " << p + 1;
    EXPECT_EQ(level(topB, p), b[p]) << "B, pixel " << p + 1;
    // The child's strip is compared with the parents' levels, not with diagramChild(), so the
    // drawing is checked against the cut itself.
    EXPECT_EQ(level(topChild, p), p < shell::diagramCutPixels ? a[p] : b[p]) << "child, pixel " << p + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Ratios, Figure,
                         ::testing::Values(RatioCase{"One", 1.0}, RatioCase{"OneAndAHalf", 1.5},
                                           RatioCase{"Two", 2.0}),
                         CaseName());

TEST(FigureLevels, TheChildTakesFivePixelsOfAAndTheRestOfB) {
  const shell::DiagramLevels a = shell::diagramParentA(), b = shell::diagramParentB(),
                             child = shell::diagramChild();
  // 00111100 is 32 + 16 + 8 + 4 = 60. A different first level would make the characters written in
  // the figure wrong.
  EXPECT_EQ(a[0], 60) << "the pixel whose 8 characters the figure writes out, 00111100";
  // The 5 is written out instead of using diagramCutPixels, so a change of that constant alone
  // does not slip through.
  for (int p = 0; p < 16; ++p) EXPECT_EQ(child[p], p < 5 ? a[p] : b[p]) << p;
}

}  // namespace
}  // namespace zub::test
