// The compare view on the offscreen platform: the shared zoom and pan as the
// mouse and the keys drive them, what the panes paint, the readout, and the
// view reached from the window's menu through the workflow.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

#include "pipeline/difference_maps.h"
#include "shell/compare/compare_legend_bar.h"
#include "shell/compare/compare_pane.h"
#include "shell/compare/compare_window.h"
#include "transforms/gray_conversion.h"
#include "window_fixture.h"

namespace zub::test {
namespace {

using test::PrintTo;

// Stages held as plain values, for pictures chosen by the test.
class FakeStages final : public StageSources {
 public:
  // An empty optional stands for a stage that the workflow has not made yet. A test fills in just
  // the stages it needs.
  std::optional<Picture> colour, gray, doubled, result;
  GrayImage averaged, bilinear;

  // The getters hand out pointers into this object's own fields, so what a caller sees changes as
  // soon as a test assigns a field. No signal goes with such an assignment, which is why the tests
  // call the window's refresh() afterwards.
  const Picture* colourOriginal() const override { return held(colour); }
  const Picture* originalGray() const override { return held(gray); }
  const Picture* expandedGray() const override { return held(doubled); }
  const Picture* restored() const override { return held(result); }
  // The seeds have no optional around them. An image for which empty() is true counts as missing
  // and comes back as null, like an unset picture.
  const GrayImage* zoomAveraged() const override { return averaged.empty() ? nullptr : &averaged; }
  const GrayImage* zoomBilinear() const override { return bilinear.empty() ? nullptr : &bilinear; }

 private:
  // The pointer refers to the optional's own storage, so it holds for as long as the optional
  // keeps a value and the fake lives.
  static const Picture* held(const std::optional<Picture>& p) { return p ? &*p : nullptr; }
};

// level(row, column) in all three bytes, rows counted from the top as shown.
template <class Level>
Picture grayPicture(int width, int height, Level level) {
  Picture p(width, height);
  // The picture stores its rows from the bottom up, while y counts from the top, hence height - 1
  // - y. In a picture 8 high, shown row 2 is stored row 5.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int k = 0; k < 3; ++k) p.row(height - 1 - y)[3 * x + k] = static_cast<std::uint8_t>(level(y, x));
  return p;
}

// A picture whose every pixel tells where it is.
Picture placePicture(int width, int height) {
  // Row 2, column 5 gets 2 * 7 + 5 * 3 = 29. One column to the side changes the level by 3 and one
  // row by 7, modulo 256, so a picture drawn one pixel off shows a different level.
  return grayPicture(width, height, [](int y, int x) { return (y * 7 + x * 3) % 256; });
}

Picture checkerboard(int side) {
  // The top left pixel is black, since 0 + 0 is even, and neighbours along a row or a column
  // differ.
  return grayPicture(side, side, [](int y, int x) { return (x + y) % 2 ? 255 : 0; });
}

// Holds one CompareWindow over a FakeStages and drives it through real Qt events. The tests then
// read the outcome from the shared ZoomPan, the readout or a grab of a pane.
class CompareViewTest : public ::testing::Test {
 public:  // the helpers are also used by the table rows' actions
  // Puts the same picture in all four picture stages, so every error between them is zero, and
  // leaves the two seeds as they were. The last assignment moves the picture, so it has to come
  // after the three copies.
  void open(Picture picture) {
    stages().colour = picture;
    stages().gray = picture;
    stages().doubled = picture;
    stages().result = std::move(picture);
    window_->refresh();
    settle();
  }
  void SetUp() override {
    auto fake = std::make_unique<FakeStages>();
    // The raw pointer must be taken before std::move empties the unique_ptr on the next line. It
    // lets the tests change the stages after the window has become their owner.
    fake_ = fake.get();
    window_ = std::make_unique<CompareWindow>(std::move(fake), nullptr);
    // A fixed size keeps the pane sizes, and so the fitted zoom, the same for the tests in this
    // fixture. Showing the window is also what lets isVisible() be true for its children.
    window_->resize(820, 640);
    window_->show();
    settle();
  }
  // Handling one batch of events can post more, as when a layout change leads to resizes and
  // repaints. Several passes let those follow-up events run before a test measures or grabs
  // anything.
  static void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  FakeStages& stages() { return *fake_; }
  CompareWindow& window() { return *window_; }
  ComparePane* pane(int i) { return window_->pane(i); }
  QSizeF paneSize(int i) { return pane(i)->size(); }
  const ZoomPan& view() { return window_->view(); }

  // Sends a wheel turn to one pane, with at in that pane's own coordinates. Positive notches zoom
  // in and negative ones out.
  void wheel(int paneIndex, QPointF at, int notches) {
    // Qt reports wheel angles in eighths of a degree, and a usual notch is 15 degrees, hence 120
    // for each notch. The pixel delta stays empty, as with an ordinary mouse.
    QWheelEvent event(at, pane(paneIndex)->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers the event before it returns, so the view can be read straight afterwards
    // without settle().
    QApplication::sendEvent(pane(paneIndex), &event);
  }
  void mouse(int paneIndex, QEvent::Type type, QPointF at, Qt::MouseButtons held) {
    // Qt's convention for a move is that no button caused it. The buttons still down travel
    // separately in held, and that is what tells a drag from a plain hover.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, pane(paneIndex)->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(pane(paneIndex), &event);
  }
  // Sends a full press, move and release. The move comes in two steps, so a pan that measured each
  // step from the wrong starting point would end somewhere other than to - from.
  void drag(int paneIndex, QPointF from, QPointF to) {
    mouse(paneIndex, QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(paneIndex, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    mouse(paneIndex, QEvent::MouseMove, to, Qt::LeftButton);
    // By the time of a release the button no longer counts as held, so the held set is empty here.
    mouse(paneIndex, QEvent::MouseButtonRelease, to, Qt::NoButton);
  }
  // The keys go to the window and not to a pane, so the zoom keys are tested without any pane
  // being clicked first.
  void key(Qt::Key which, int times = 1) {
    for (int i = 0; i < times; ++i) QTest::keyClick(window_.get(), which);
  }
  // Renders the pane into an image. Format_RGB32 gives every pixel full alpha, so pixel() can be
  // compared directly with qRgb().
  QImage grab(int paneIndex) { return pane(paneIndex)->grab().toImage().convertToFormat(QImage::Format_RGB32); }

 private:
  // Does not own the fake: the window received the unique_ptr. It is valid only while window_
  // lives.
  FakeStages* fake_ = nullptr;
  std::unique_ptr<CompareWindow> window_;
};

// --- Zoom limits ------------------------------------------------------------------------------

struct LimitCase {
  const char* name;
  int width, height;
  // The action gets the fixture as an argument because the table rows are built outside any test.
  // That is why the helpers it calls are public.
  std::function<void(CompareViewTest&)> act;
  double zoom;
};

class CompareZoomLimit : public CompareViewTest, public ::testing::WithParamInterface<LimitCase> {};

// Each row pushes the zoom well past a limit or asks for a fit beyond it. A wheel notch is a
// factor of the square root of 2, so 40 notches are 20 doublings. A key press doubles or halves,
// and from 1/8 to 32 takes 8 doublings, so 12 presses cross the whole range from any start.
TEST_P(CompareZoomLimit, StaysWithinOneEighthAnd32) {
  open(placePicture(GetParam().width, GetParam().height));
  GetParam().act(*this);
  EXPECT_DOUBLE_EQ(view().zoom(), GetParam().zoom);
}

// At 32 x the 4 pixel picture is just 128 across, so a larger pane would ask for more zoom. The
// 12000 pixel picture is still 1500 wide at 1/8, wider than the 820 pixel window, so a true fit
// would need less. The last row zooms in three times first, to give the 1 key something to undo.
INSTANTIATE_TEST_SUITE_P(
    Limits, CompareZoomLimit,
    ::testing::Values(
        LimitCase{"WheelInStopsAt32", 64, 48, [](CompareViewTest& v) { v.wheel(0, {50, 50}, 40); }, 32},
        LimitCase{"WheelOutStopsAtOneEighth", 64, 48, [](CompareViewTest& v) { v.wheel(1, {50, 50}, -40); },
                  0.125},
        LimitCase{"PlusStopsAt32", 64, 48, [](CompareViewTest& v) { v.key(Qt::Key_Plus, 12); }, 32},
        LimitCase{"MinusStopsAtOneEighth", 64, 48, [](CompareViewTest& v) { v.key(Qt::Key_Minus, 12); }, 0.125},
        LimitCase{"FitOfATinyPictureIs32", 4, 4, [](CompareViewTest& v) { v.key(Qt::Key_0); }, 32},
        LimitCase{"FitOfAVeryWidePictureIsOneEighth", 12000, 4, [](CompareViewTest& v) { v.key(Qt::Key_0); },
                  0.125},
        LimitCase{"OneToOne", 64, 48, [](CompareViewTest& v) { v.key(Qt::Key_Plus, 3); v.key(Qt::Key_1); }, 1}),
    CaseName());

// --- Zoom at the pointer ----------------------------------------------------------------------

struct AtPointerCase {
  const char* name;
  int pane;
  double x, y;
  int notches;
};

class CompareZoomAtPointer : public CompareViewTest, public ::testing::WithParamInterface<AtPointerCase> {};

TEST_P(CompareZoomAtPointer, KeepsThePictureUnderThePointerWhereItIs) {
  open(placePicture(400, 300));
  // Starting from 1 x keeps every row away from the limits: the results run from about 0.707 for
  // one notch out to 4 for four notches in. A clamped zoom would break the expected factor.
  key(Qt::Key_1);
  const AtPointerCase& c = GetParam();
  const QPointF at(c.x, c.y);
  // The picture point under the pointer is taken before the wheel turns, then again from the same
  // pane position afterwards. Any drift between the two means the zoom was not anchored at the
  // pointer.
  const QPointF before = view().toPicture(at, paneSize(c.pane));
  const double zoom = view().zoom();
  wheel(c.pane, at, c.notches);
  // Two notches double the zoom, so one notch gives about 1.414 and four give 4.
  EXPECT_NEAR(view().zoom(), zoom * std::pow(2.0, c.notches / 2.0), 1e-12);
  const QPointF after = view().toPicture(at, paneSize(c.pane));
  EXPECT_NEAR(after.x(), before.x(), 1e-9);
  EXPECT_NEAR(after.y(), before.y(), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Points, CompareZoomAtPointer,
                         ::testing::Values(AtPointerCase{"InTopLeft", 0, 120.5, 80.25, 1},
                                           AtPointerCase{"InTopRightTwoNotches", 1, 40, 200, 2},
                                           AtPointerCase{"OutInBottomLeft", 2, 250, 30, -1},
                                           AtPointerCase{"InBottomRightFourNotches", 3, 10, 10, 4}),
                         CaseName());

// --- Fit and 1:1 --------------------------------------------------------------------------------

TEST_F(CompareViewTest, DoubleClickAndZeroFitTheWholePictureCentredWithItsShape) {
  open(placePicture(400, 300));
  // Two lambdas have different types, so both are wrapped in std::function to share one list. The
  // double click goes to pane 2 and the key to the window, yet both must give the same shared
  // view.
  for (auto fit : {std::function<void()>([&] { mouse(2, QEvent::MouseButtonDblClick, {30, 40}, Qt::LeftButton); }),
                   std::function<void()>([&] { key(Qt::Key_0); })}) {
    // Each round first zooms in and pans away, so the fit has to restore both the zoom and the
    // centre. Without this the second round would begin already fitted and prove nothing.
    key(Qt::Key_Plus, 3);
    drag(0, {100, 100}, {20, 30});
    fit();
    // There is one zoom for four panes, so the fit has to go by the smallest width and the
    // smallest height among them. boundedTo takes the minimum of each separately.
    QSizeF pane = paneSize(0);
    for (int i = 1; i < 4; ++i) pane = pane.boundedTo(paneSize(i));
    EXPECT_DOUBLE_EQ(view().zoom(), std::min(pane.width() / 400, pane.height() / 300));
    EXPECT_EQ(view().centre(), QPointF(200, 150));
    for (int i = 0; i < 4; ++i) {
      const QRectF shown(view().toPane({0, 0}, paneSize(i)), view().toPane({400, 300}, paneSize(i)));
      // The pane's rectangle is widened by a billionth of a pixel because the fitted side touches
      // the edge, where rounding could put it just outside.
      EXPECT_TRUE(QRectF(QPointF(0, 0), paneSize(i)).adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(shown)) << i;
      // The same scale both ways: no stretching.
      EXPECT_DOUBLE_EQ(shown.width() / 400, shown.height() / 300);
    }
  }
}

TEST_F(CompareViewTest, OneShowsOnePicturePixelPerScreenPixel) {
  open(placePicture(400, 300));
  key(Qt::Key_Minus);
  key(Qt::Key_1);
  // The second point lies one column right and two rows down. The unequal steps would show up an
  // exchange of the axes as well as a wrong scale.
  const QPointF a = view().toPane({10, 10}, paneSize(0)), b = view().toPane({11, 12}, paneSize(0));
  EXPECT_DOUBLE_EQ(b.x() - a.x(), 1);
  EXPECT_DOUBLE_EQ(b.y() - a.y(), 2);
}

// --- Pan --------------------------------------------------------------------------------------

TEST_F(CompareViewTest, ADragMovesThePictureWithThePointer) {
  open(placePicture(400, 300));
  key(Qt::Key_1);
  key(Qt::Key_Plus);  // 2 x
  const QPointF centre = view().centre();
  drag(1, {200, 150}, {240, 175});
  // The drag of (40, 25) screen pixels is (20, 12.5) picture pixels at 2 x. The centre moves
  // against the drag, because the picture follows the pointer and what lay further left and up
  // comes into the middle.
  EXPECT_EQ(view().centre(), centre - QPointF(20, 12.5));
}

// Every pane shows the same picture, so after a pan in one pane all four must
// paint the same pixels at the same places from their centres.
TEST_F(CompareViewTest, APanInOnePaneMovesAllFour) {
  open(placePicture(400, 300));
  key(Qt::Key_1);
  key(Qt::Key_Plus, 2);  // 4 x
  // The drag goes by (-90, -80) on the screen, which at 4 x moves the shared centre by (22.5, 20)
  // picture pixels.
  drag(3, {150, 120}, {60, 40});
  settle();
  // The sample points are counted from the middle of each pane, since the shared centre is what
  // the panes have in common. They lie on different sides of the middle, to catch a shift in
  // either direction.
  const QPoint offsets[] = {{0, 0}, {-30, -20}, {40, 25}, {-60, 35}};
  const QImage first = grab(0);
  for (int i = 1; i < 4; ++i) {
    const QImage other = grab(i);
    for (QPoint d : offsets) {
      const QPoint a = QPoint(first.width() / 2, first.height() / 2) + d;
      const QPoint b = QPoint(other.width() / 2, other.height() / 2) + d;
      EXPECT_EQ(first.pixel(a), other.pixel(b)) << "pane " << i << " at " << d.x() << ", " << d.y();
    }
  }
  // And what they paint there is the picture pixel the shared view puts there.
  const QPointF shown = view().toPicture(QPointF(first.width() / 2 + 0.5, first.height() / 2 + 0.5), paneSize(0));
  // Repeats the formula of placePicture for the pixel found. The casts cut off the fraction, which
  // gives the right pixel because the coordinates here are not negative.
  const int level = (static_cast<int>(shown.y()) * 7 + static_cast<int>(shown.x()) * 3) % 256;
  EXPECT_EQ(first.pixel(first.width() / 2, first.height() / 2), qRgb(level, level, level));
}

// --- Nearest and smooth -----------------------------------------------------------------------

struct DrawingCase {
  const char* name;
  // Counts of key presses, each a doubling or a halving: plus 3 gives 8 x and minus 2 gives 1/4 x.
  int plus, minus;  // from 1:1
  bool onlyBlackAndWhite;
};

class CompareDrawing : public CompareViewTest, public ::testing::WithParamInterface<DrawingCase> {};

// A one-pixel checkerboard: drawn nearest-neighbour it stays black and white
// whatever the zoom; drawn smoothly below 1 x, its pixels blend into grays.
TEST_P(CompareDrawing, NearestFromOneUpSmoothBelow) {
  open(checkerboard(64));
  key(Qt::Key_1);
  key(Qt::Key_Plus, GetParam().plus);
  key(Qt::Key_Minus, GetParam().minus);
  settle();
  const QImage shown = grab(0);
  const QRectF picture(view().toPane({0, 0}, paneSize(0)), view().toPane({64, 64}, paneSize(0)));
  // Inside the picture and inside the pane's one-pixel border.
  const QRect inside = picture.toAlignedRect().adjusted(2, 2, -2, -2) & shown.rect().adjusted(1, 1, -1, -1);
  int grays = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QRgb px = shown.pixel(x, y);
      if (px != qRgb(0, 0, 0) && px != qRgb(255, 255, 255)) ++grays;
    }
  // A smooth drawing need not blend every pixel, so more than half of the area being gray is
  // enough. For nearest-neighbour a single gray pixel fails the test.
  if (GetParam().onlyBlackAndWhite) EXPECT_EQ(grays, 0);
  else EXPECT_GT(grays, inside.width() * inside.height() / 2);
}

INSTANTIATE_TEST_SUITE_P(Zooms, CompareDrawing,
                         ::testing::Values(DrawingCase{"OneToOne", 0, 0, true},
                                           DrawingCase{"Twice", 1, 0, true},
                                           DrawingCase{"EightTimes", 3, 0, true},
                                           DrawingCase{"Half", 0, 1, false},
                                           DrawingCase{"Quarter", 0, 2, false}),
                         CaseName());

// The lengths of the runs of one colour along a line of the grab, without
// the first and the last, which the picture's or the pane's edge may cut.
std::vector<int> innerRuns(const QImage& shown, QPoint from, QPoint step, int count) {
  std::vector<int> runs{1};
  for (int i = 1; i < count; ++i) {
    if (shown.pixel(from + step * i) == shown.pixel(from + step * (i - 1))) ++runs.back();
    else runs.push_back(1);
  }
  // With fewer than three runs there is no whole one between the two ends, so the result is empty.
  if (runs.size() < 3) return {};
  return {runs.begin() + 1, runs.end() - 1};
}

// At 8 x each pixel of the one-pixel checkerboard is an 8 x 8 square: along
// a row and along a column, every whole run of one colour is 8 long.
TEST_F(CompareViewTest, AboveOneEachPixelIsASquare) {
  open(checkerboard(64));
  key(Qt::Key_1);
  key(Qt::Key_Plus, 3);
  settle();
  const QImage shown = grab(0);
  const QPoint middle(shown.width() / 2, shown.height() / 2);
  // Half the shorter side less 2 keeps both lines clear of the border and equally long. With a
  // shorter side of 300 the reach is 148 and a line covers 296 pixels.
  const int reach = std::min(shown.width(), shown.height()) / 2 - 2;
  const auto across = innerRuns(shown, middle - QPoint(reach, 0), {1, 0}, 2 * reach);
  const auto down = innerRuns(shown, middle - QPoint(0, reach), {0, 1}, 2 * reach);
  // An empty list would pass the loops below without checking anything, so there must be enough
  // whole runs first.
  ASSERT_GE(across.size(), 10u);
  ASSERT_GE(down.size(), 10u);
  for (int run : across) EXPECT_EQ(run, 8);
  for (int run : down) EXPECT_EQ(run, 8);
}

// --- Painting from the pictures' memory -------------------------------------------------------

TEST_F(CompareViewTest, PanesPaintTheStagesOwnBytesWithoutACopy) {
  open(placePicture(40, 30));
  // A second model over the same fake, apart from the window's own, so its images can be asked for
  // directly.
  CompareStages model(stages());
  // Equal addresses prove that the image is a view onto the stage's memory. constBits() is needed
  // here, because bits() may detach a QImage into a copy of its own. Such an image must not be
  // used after its stage's memory is freed or replaced.
  EXPECT_EQ(model.image(PaneContent::Restored)->constBits(), stages().result->bytes().data());
  EXPECT_EQ(model.image(PaneContent::ColourOriginal)->constBits(), stages().colour->bytes().data());
  // The seed is set after the model was built, so the model has to look the stage up when image()
  // is called.
  stages().averaged = GrayImage(28, 40);
  EXPECT_EQ(model.image(PaneContent::ZoomAveraged)->constBits(), stages().averaged.levels().data());
}

// --- Readout ----------------------------------------------------------------------------------

struct ReadoutCase {
  const char* name;
  PaneContent fourth;
  const char* fourthText;  // after "· "
};

class CompareReadout : public CompareViewTest, public ::testing::WithParamInterface<ReadoutCase> {};

// Pixel (row 2, column 5) from the top left: original 100, doubling 90,
// restoration 97; the colour original's red, green and blue; the seeds' own
// levels.
TEST_P(CompareReadout, NamesTheRowColumnAndEveryPanesLevel) {
  stages().colour = grayPicture(8, 8, [](int y, int x) { return y == 2 && x == 5 ? 77 : 0; });
  // Stored row 5 is shown row 2, and the bytes of a pixel run blue, green, red, so offset 2 is
  // red. The pixel becomes R 200, G 77, B 77, which would expose swapped channels.
  stages().colour->row(8 - 1 - 2)[3 * 5 + 2] = 200;  // red
  stages().gray = grayPicture(8, 8, [](int, int) { return 100; });
  stages().doubled = grayPicture(8, 8, [](int, int) { return 90; });
  // The restoration is off by |97 - 100| = 3 and the doubling by |90 - 100| = 10. So the magnitude
  // row expects 3 and the sign row expects the restoration to be nearer.
  stages().result = grayPicture(8, 8, [](int, int) { return 97; });
  // The bilinear seed stays empty on purpose: the MissingSeed row expects a dash in place of a
  // level.
  stages().averaged = GrayImage(8, 8);
  stages().averaged.set(8 - 1 - 2, 5, 42);
  window().refresh();
  window().showInFourth(GetParam().fourth);
  key(Qt::Key_1);
  key(Qt::Key_Plus, 3);
  // Aims at the middle of the pixel, so that at 8 x there are 4 screen pixels to spare on each
  // side.
  const QPointF at = view().toPane({5.5, 2.5}, paneSize(1));
  // No button is held, so this is a hover that updates the readout and not a drag that would pan.
  mouse(1, QEvent::MouseMove, at, Qt::NoButton);
  EXPECT_EQ(window().readout(),
            QString::fromUtf8("Fila 2, columna 5 · Original en grises: 100 · Expandida en grises: 90 · "
                              "Restaurada: 97 · ") +
                QString::fromUtf8(GetParam().fourthText) + QString::fromUtf8(" · Zoom 800\u00A0%"));
}

INSTANTIATE_TEST_SUITE_P(
    Fourth, CompareReadout,
    ::testing::Values(ReadoutCase{"ColourOriginal", PaneContent::ColourOriginal, "Original en color: R 200, G 77, B 77"},
                      ReadoutCase{"Seed", PaneContent::ZoomAveraged, "Semilla: promedio de vecinos: 42"},
                      ReadoutCase{"MissingSeed", PaneContent::ZoomBilinear, "Semilla: interpolación bilineal: —"},
                      ReadoutCase{"Magnitude", PaneContent::MagnitudeMap, "Diferencia: magnitud: 3"},
                      ReadoutCase{"Sign", PaneContent::SignMap, "Diferencia: signo: más cerca la restauración"}),
    CaseName());

// The pointer stays still while a key zooms: the readout names the pixel
// that is under it now.
struct KeyUnderPointerCase {
  const char* name;
  std::vector<Qt::Key> before;  // from 1:1, before the pointer comes
  Qt::Key key;
};

class CompareReadoutAfterAKey : public CompareViewTest,
                                public ::testing::WithParamInterface<KeyUnderPointerCase> {};

TEST_P(CompareReadoutAfterAKey, NamesThePixelNowUnderThePointer) {
  open(placePicture(400, 300));
  key(Qt::Key_1);
  for (Qt::Key each : GetParam().before) key(each);
  // The point lies off the middle of the pane, where a change of scale moves the picture under it.
  // A distance of 37.5 screen pixels from the middle is 37.5 picture pixels at 1 x but 18.75 at 2
  // x.
  const QPointF at(paneSize(1).width() / 2 - 37.5, paneSize(1).height() / 2 - 23.5);
  mouse(1, QEvent::MouseMove, at, Qt::NoButton);
  const QString before = window().readout();
  key(GetParam().key);
  // No mouse event follows the key, so the window has to work the readout out again from the last
  // pointer position. The expected pixel comes from the view as it is after the key.
  const QPointF now = view().toPicture(at, paneSize(1));
  // Off the picture the readout has another form, and for negative coordinates the casts below
  // would round towards zero to a wrong pixel. This guards the choice of the point.
  ASSERT_TRUE(now.x() >= 0 && now.y() >= 0 && now.x() < 400 && now.y() < 300) << "choose a point on the picture";
  const QString place = QString("Fila %1, columna %2").arg(static_cast<int>(now.y())).arg(static_cast<int>(now.x()));
  EXPECT_TRUE(window().readout().startsWith(place + QString::fromUtf8(" · "))) << window().readout().toStdString();
  EXPECT_NE(window().readout(), before);
}

// The last three rows begin at 4 x, so that their key really changes the zoom. From 1 x the 1 key
// would leave the readout as it was and the final comparison would fail.
INSTANTIATE_TEST_SUITE_P(
    Keys, CompareReadoutAfterAKey,
    ::testing::Values(KeyUnderPointerCase{"Plus", {}, Qt::Key_Plus},
                      KeyUnderPointerCase{"Minus", {Qt::Key_Plus, Qt::Key_Plus}, Qt::Key_Minus},
                      KeyUnderPointerCase{"Fit", {Qt::Key_Plus, Qt::Key_Plus}, Qt::Key_0},
                      KeyUnderPointerCase{"OneToOne", {Qt::Key_Plus, Qt::Key_Plus}, Qt::Key_1}),
    CaseName());

// At 4 x a pixel is outlined in every pane: the outline follows a key's zoom too.
TEST_F(CompareViewTest, TheMarkedPixelFollowsAKeysZoom) {
  open(placePicture(400, 300));
  key(Qt::Key_1);
  key(Qt::Key_Plus, 2);
  const QPointF at(paneSize(0).width() / 2 + 41, paneSize(0).height() / 2 + 17);
  mouse(0, QEvent::MouseMove, at, Qt::NoButton);
  // Goes from 4 x to 8 x with no mouse event in between, so the outline has to be placed anew from
  // the remembered pointer.
  key(Qt::Key_Plus);
  settle();
  const QPointF now = view().toPicture(at, paneSize(0));
  // Rounding down gives the top left corner of the marked pixel, which is then turned back into
  // pane coordinates.
  const QPointF corner = view().toPane(QPointF(std::floor(now.x()), std::floor(now.y())), paneSize(0));
  // The pointer is over pane 0 but pane 2 is grabbed, to show that the mark is shared. Using pane
  // 0's coordinates there relies on the panes being of one size.
  const QImage shown = grab(2);
  // The outline is drawn 1 pixel outside the pixel's square, 2 wide.
  EXPECT_EQ(shown.pixel(corner.toPoint() + QPoint(static_cast<int>(view().zoom()) / 2, -1)), qRgb(255, 140, 0));
}

// The four panes are of one size, whatever the fourth shows: a fitted picture
// is whole in each.
struct PaneSizeCase {
  const char* name;
  PaneContent fourth;
};

class ComparePaneSizes : public CompareViewTest, public ::testing::WithParamInterface<PaneSizeCase> {};

TEST_P(ComparePaneSizes, AreOneAndHoldTheFittedPictureWhole) {
  open(placePicture(400, 300));
  window().showInFourth(GetParam().fourth);
  // Changing the fourth pane's content can show or hide the legend and the scale choice, so the
  // layout has to finish before the sizes are compared.
  settle();
  for (int i = 1; i < 4; ++i) EXPECT_EQ(pane(i)->size(), pane(0)->size()) << "pane " << i;
  for (int i = 0; i < 4; ++i) {
    // No fit key is pressed here, so the picture must still be fitted after the panes have taken
    // their new size.
    const QRectF shown(view().toPane({0, 0}, paneSize(i)), view().toPane({400, 300}, paneSize(i)));
    EXPECT_TRUE(QRectF(QPointF(0, 0), paneSize(i)).adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(shown))
        << "pane " << i;
    // Being inside the pane is not enough, since a tiny picture would pass too. One of the two
    // sides must fill the pane for the zoom to be the largest that fits.
    EXPECT_TRUE(std::abs(shown.width() - paneSize(i).width()) < 1e-9 ||
                std::abs(shown.height() - paneSize(i).height()) < 1e-9)
        << "fitted to pane " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Contents, ComparePaneSizes,
                         ::testing::Values(PaneSizeCase{"ColourOriginal", PaneContent::ColourOriginal},
                                           PaneSizeCase{"Seed", PaneContent::ZoomAveraged},
                                           PaneSizeCase{"Magnitude", PaneContent::MagnitudeMap},
                                           PaneSizeCase{"Sign", PaneContent::SignMap}),
                         CaseName());

TEST_F(CompareViewTest, OffThePictureTheReadoutSaysHowToUseTheView) {
  open(placePicture(40, 30));
  key(Qt::Key_1);
  // Three pixels left of the picture but still in the pane, so the view gets the move and has no
  // pixel to name.
  mouse(0, QEvent::MouseMove, view().toPane({-3, 5}, paneSize(0)), Qt::NoButton);
  EXPECT_TRUE(window().readout().startsWith(QString::fromUtf8("Zoom 100\u00A0% · Rueda: zoom")))
      << window().readout().toStdString();
  // The middle of the last pixel of a 40 x 30 picture still counts as on it, with row and column
  // counted from 0.
  mouse(0, QEvent::MouseMove, view().toPane({39.5, 29.5}, paneSize(0)), Qt::NoButton);
  EXPECT_TRUE(window().readout().startsWith("Fila 29, columna 39")) << window().readout().toStdString();
}

// --- Hints and legends --------------------------------------------------------------------------

TEST_F(CompareViewTest, BeforeAnyStageEveryPaneSaysToOpenAPicture) {
  // No stage has been set, since open() was not called, so each pane falls back to its hint.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pane(i)->hintShown(), "Abra una imagen") << i;
}

struct LegendCase {
  const char* name;
  PaneContent fourth;
  bool shown;
  const char* first;
  const char* last;
  // The default spares the rows for which the scale does not matter. The view itself starts on the
  // fitted scale, so the test sets this value every time.
  MagnitudeScaleChoice scale = MagnitudeScaleChoice::Fixed;
};

class CompareLegend : public CompareViewTest, public ::testing::WithParamInterface<LegendCase> {};

TEST_P(CompareLegend, ShownOnlyForAMapWithItsEnds) {
  open(placePicture(40, 32));
  window().useMagnitudeScale(GetParam().scale);
  window().showInFourth(GetParam().fourth);
  EXPECT_EQ(window().legend()->isVisible(), GetParam().shown);
  // A hidden legend has no ends to check, and those rows leave their texts empty.
  if (!GetParam().shown) return;
  const LegendBar& legend = *window().legend();
  EXPECT_EQ(legend.labels().front().text, QString::fromUtf8(GetParam().first));
  EXPECT_EQ(legend.labels().back().text, QString::fromUtf8(GetParam().last));
  // The end labels must sit exactly on the ends of the colour ramp, or the numbers would name the
  // wrong colours.
  EXPECT_EQ(legend.labels().front().value, legend.stops().front().value);
  EXPECT_EQ(legend.labels().back().value, legend.stops().back().value);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, CompareLegend,
    ::testing::Values(LegendCase{"ColourOriginal", PaneContent::ColourOriginal, false, "", ""},
                      LegendCase{"Seed", PaneContent::ZoomBilinear, false, "", ""},
                      LegendCase{"Magnitude", PaneContent::MagnitudeMap, true, "0", "255"},
                      // Every stage the same picture: no error at all, so the ramp ends at 1.
                      LegendCase{"MagnitudeFitted", PaneContent::MagnitudeMap, true, "0", "1",
                                 MagnitudeScaleChoice::Fitted},
                      LegendCase{"Sign", PaneContent::SignMap, true, "Más cerca la duplicación",
                                 "Más cerca la restauración"}),
    CaseName());

TEST_F(CompareViewTest, TheComboBoxPicksTheFourthPaneAndLetsTheKeysThrough) {
  open(placePicture(40, 32));
  QComboBox* choice = window().fourthChoice();
  // The entries are the colour original, the two seeds and the two maps, and index 3 is the
  // magnitude map. A change in their order breaks the checks below.
  ASSERT_EQ(choice->count(), 5);
  choice->setCurrentIndex(3);
  EXPECT_EQ(pane(3)->content(), PaneContent::MagnitudeMap);
  key(Qt::Key_1);
  // The key goes to the combo box itself, as when it has the focus. It must reach the zoom and
  // leave the chosen entry alone.
  QTest::keyClick(choice, Qt::Key_Plus);
  EXPECT_DOUBLE_EQ(view().zoom(), 2);
  EXPECT_EQ(choice->currentIndex(), 3);
}

// --- The magnitude map's scale -------------------------------------------------------------------

// Original 100 everywhere, the restoration 100 + (row + column) mod 10 but
// for the first four pixels of the bottom row, which are 90 off: 1276 of the
// 1280 pixels (all of them grid) are 9 or less off, 99.7 %, so the fitted
// ramp ends at 9 and those four are past its end.
class CompareScale : public CompareViewTest {
 public:
  // Row 2, column 5 gives (2 + 5) % 10 = 7, and the four pixels at the left of the bottom row, row
  // 31, give 90. The largest level made from it is 190, so no byte overflows.
  static int difference(int y, int x) { return y == 31 && x < 4 ? 90 : (y + x) % 10; }
  void openWithErrors() {
    stages().colour = grayPicture(40, 32, [](int, int) { return 100; });
    // The doubling equals the original, so the errors in this fixture come from the restoration
    // alone.
    stages().gray = stages().colour;
    stages().doubled = stages().colour;
    stages().result = grayPicture(40, 32, [](int y, int x) { return 100 + difference(y, x); });
    window().refresh();
    window().showInFourth(PaneContent::MagnitudeMap);
    settle();
  }
  // The fourth pane's colour at the middle of a picture pixel, at 8 x, with
  // the pointer on it.
  QColor shownAt(int y, int x) {
    const QPointF at = view().toPane({x + 0.5, y + 0.5}, paneSize(3));
    // The pointer stays on this pixel afterwards, so the readout names it until the next move.
    mouse(3, QEvent::MouseMove, at, Qt::NoButton);
    return grab(3).pixelColor(static_cast<int>(at.x()), static_cast<int>(at.y()));
  }
  // Bgr keeps its members in the order of the bytes, while QColor takes red, green, blue, so each
  // is passed by name.
  static QColor colourOf(Bgr c) { return {c.red, c.green, c.blue}; }
};

TEST_F(CompareScale, IsFittedUntilTheUserPicksTheOther) {
  // The default is read before any stage exists, so it cannot depend on the pictures.
  EXPECT_EQ(window().model().magnitudeScaleChoice(), MagnitudeScaleChoice::Fitted);
  ASSERT_NE(window().scaleChoice(), nullptr);
  EXPECT_EQ(window().scaleChoice()->count(), 2);
  // The order of the entries matters: index 0 is the fixed scale and index 1 the fitted one, and
  // later tests pick them by index.
  EXPECT_EQ(window().scaleChoice()->itemText(0), QString::fromUtf8("0–255"));
  EXPECT_EQ(window().scaleChoice()->itemText(1), "ajustada");
  EXPECT_EQ(window().scaleChoice()->currentText(), "ajustada");
  openWithErrors();
  // 1276 of the 1280 pixels are at 9 or less: 99.7 %.
  EXPECT_EQ(window().model().magnitudeScale(), MagnitudeScale{9});
}

struct ScaleCase {
  const char* name;
  MagnitudeScaleChoice scale;
  // The magnitude at which the ramp ends, and the number expected in the legend's title.
  int top;
  const char* last;  // the legend's right end
};

class CompareScaleChoice : public CompareScale, public ::testing::WithParamInterface<ScaleCase> {};

// Pixel (row 2, column 5) differs by 7: level 7 on 0 .. 255, level
// 255 x 7 / 9 = 198.3 on the fitted scale. Either way the readout says 7.
TEST_P(CompareScaleChoice, DrawsThePaneAndLabelsTheLegendOnItsRangeAndReadsTheTrueMagnitude) {
  const ScaleCase& c = GetParam();
  openWithErrors();
  key(Qt::Key_1);
  key(Qt::Key_Plus, 3);
  // The scale is chosen through the combo box, as a user would, and the model must follow it.
  window().scaleChoice()->setCurrentIndex(c.scale == MagnitudeScaleChoice::Fixed ? 0 : 1);
  settle();
  EXPECT_EQ(window().model().magnitudeScaleChoice(), c.scale);
  const MagnitudeScale scale{c.top};
  EXPECT_EQ(shownAt(2, 5), colourOf(magnitudeColour(rampLevelOf(7, scale))));
  // This pixel is one of the four that are off by 90. On 0 .. 255 it has a colour within the ramp,
  // while on 0 .. 9 it lies past the end, so it tests the upper end of the fitted scale.
  EXPECT_EQ(shownAt(31, 0), colourOf(magnitudeColour(rampLevelOf(90, scale))));
  // shownAt() left the pointer on the pixel at row 31, so it has to go back before the readout is
  // compared.
  mouse(3, QEvent::MouseMove, view().toPane({5.5, 2.5}, paneSize(3)), Qt::NoButton);
  EXPECT_TRUE(window().readout().contains(QString::fromUtf8("Diferencia: magnitud: 7 · ")))
      << window().readout().toStdString();
  const LegendBar& legend = *window().legend();
  EXPECT_EQ(legend.title(), QString::fromUtf8("|restaurada − original en grises|, escala 0–%1").arg(c.top));
  EXPECT_EQ(legend.labels().front().text, "0");
  EXPECT_EQ(legend.labels().back().text, QString::fromUtf8(c.last));
  // The stops are the same on both scales, for the colours belong to ramp levels. A change of
  // scale changes just the labels and the title.
  EXPECT_EQ(legend.stops(), magnitudeLegend());
}

INSTANTIATE_TEST_SUITE_P(Scales, CompareScaleChoice,
                         ::testing::Values(ScaleCase{"Fixed", MagnitudeScaleChoice::Fixed, 255, "255"},
                                           ScaleCase{"Fitted", MagnitudeScaleChoice::Fitted, 9, "9"}),
                         CaseName());

// Back and forth: the pane's pixels change with the scale and come back with
// it; the readout stays what it was.
TEST_F(CompareScale, SwitchingRedrawsThePaneButNotTheReadout) {
  openWithErrors();
  key(Qt::Key_1);
  // The pointer must stay here for the whole test: the readout depends on it, and so does anything
  // a pane draws at the pointer. A move in between would make the last comparison of images fail
  // for another reason.
  mouse(3, QEvent::MouseMove, view().toPane({5.5, 2.5}, paneSize(3)), Qt::NoButton);
  const QImage fitted = grab(3);
  const QString readout = window().readout();
  window().useMagnitudeScale(MagnitudeScaleChoice::Fixed);
  settle();
  // Setting the scale in code has to move the combo box as well, or the control would contradict
  // the map.
  EXPECT_EQ(window().scaleChoice()->currentIndex(), 0);
  const QImage fixed = grab(3);
  EXPECT_NE(fixed, fitted);
  EXPECT_EQ(window().readout(), readout);
  window().useMagnitudeScale(MagnitudeScaleChoice::Fitted);
  settle();
  EXPECT_EQ(grab(3), fitted);
  EXPECT_EQ(window().readout(), readout);
}

// The scale shows only beside the magnitude map.
TEST_F(CompareScale, IsOfferedOnlyForTheMagnitudeMap) {
  // Leaves the magnitude map in the fourth pane, so the first turn of the loop has a visible scale
  // choice to hide.
  openWithErrors();
  for (const PaneContent content : {PaneContent::ColourOriginal, PaneContent::ZoomAveraged,
                                    PaneContent::ZoomBilinear, PaneContent::SignMap}) {
    window().showInFourth(content);
    EXPECT_FALSE(window().scaleChoice()->isVisible()) << static_cast<int>(content);
  }
  window().showInFourth(PaneContent::MagnitudeMap);
  EXPECT_TRUE(window().scaleChoice()->isVisible());
}

// A new restoration is measured anew.
TEST_F(CompareScale, FollowsTheStagesAsTheyChange) {
  openWithErrors();
  EXPECT_EQ(window().legend()->labels().back().text, "9");
  // Differences now run from 0 to 3, and about a quarter of the pixels are off by 3. That is far
  // too many to be left out as outliers, so the fitted ramp ends at 3.
  stages().result = grayPicture(40, 32, [](int y, int x) { return 100 + (y + x) % 4; });
  // Assigning a field of the fake tells nobody, so this call is what makes the window measure the
  // new restoration and relabel the legend.
  window().refresh();
  EXPECT_EQ(window().model().magnitudeScale(), MagnitudeScale{3});
  EXPECT_EQ(window().legend()->labels().back().text, "3");
}

// "0–255" starts with 0: the keys zoom instead of picking it.
TEST_F(CompareScale, LetsTheKeysThrough) {
  openWithErrors();
  key(Qt::Key_1);
  QTest::keyClick(window().scaleChoice(), Qt::Key_Plus);
  EXPECT_DOUBLE_EQ(view().zoom(), 2);
  QTest::keyClick(window().scaleChoice(), Qt::Key_1);
  QTest::keyClick(window().scaleChoice(), Qt::Key_0);
  EXPECT_EQ(window().scaleChoice()->currentText(), "ajustada");
  // The 1 key has just set the zoom to exactly 1, so any other value shows that the 0 key was
  // passed on too.
  EXPECT_NE(view().zoom(), 1);  // fitted again
}

// --- From the window's menu ---------------------------------------------------------------------

QAction* compareAction(Form1& window) {
  for (QAction* menu : window.menuBar()->actions())
    if (menu->objectName() == "ver")
      for (QAction* item : menu->menu()->actions())
        if (item->objectName() == "comparar") return item;
  return nullptr;
}

TEST_F(WindowTest, VerComparaEtapasOpensOneNonModalWindow) {
  makeWindow();
  QAction* comparar = compareAction(window());
  ASSERT_NE(comparar, nullptr);
  EXPECT_EQ(comparar->text(), QString::fromUtf8("Comparar etapas…"));
  comparar->trigger();
  // The window is there as soon as trigger() returns, since the action's slot runs within the
  // call.
  CompareWindow* compare = window().compareWindow();
  ASSERT_NE(compare, nullptr);
  EXPECT_TRUE(compare->isVisible());
  EXPECT_TRUE(compare->isWindow());
  EXPECT_EQ(compare->windowModality(), Qt::NonModal);
  EXPECT_EQ(compare->windowTitle(), "Comparar etapas");
  comparar->trigger();
  // The same pointer shows that a second trigger reuses the window and does not open another.
  EXPECT_EQ(window().compareWindow(), compare);
}

struct StageCase {
  const char* name;
  WorkflowState state;
  // The hint each pane shows (empty: a picture), fourth pane on the colour
  // original, then on the averaging seed and on the magnitude map.
  const char* originalGray;
  const char* expandedGray;
  const char* restored;
  const char* colour;
  const char* seed;
  const char* map;
};

class CompareStagesInWindow : public WindowTestWithParam<StageCase> {};

// Brings the workflow to the row's state before the view opens, so the view has to pick up stages
// that already exist. The fourth pane is then switched twice to read the hints of its other
// contents.
TEST_P(CompareStagesInWindow, PanesShowWhatTheWorkflowHasMade) {
  const StageCase& c = GetParam();
  driveTo(c.state);
  compareAction(window())->trigger();
  CompareWindow& compare = *window().compareWindow();
  EXPECT_EQ(compare.pane(0)->hintShown(), QString::fromUtf8(c.originalGray));
  EXPECT_EQ(compare.pane(1)->hintShown(), QString::fromUtf8(c.expandedGray));
  EXPECT_EQ(compare.pane(2)->hintShown(), QString::fromUtf8(c.restored));
  EXPECT_EQ(compare.pane(3)->hintShown(), QString::fromUtf8(c.colour));
  compare.showInFourth(PaneContent::ZoomAveraged);
  EXPECT_EQ(compare.pane(3)->hintShown(), QString::fromUtf8(c.seed));
  compare.showInFourth(PaneContent::MagnitudeMap);
  EXPECT_EQ(compare.pane(3)->hintShown(), QString::fromUtf8(c.map));
}

// Each of the first three hints names the step that makes the missing stage. They are also used by
// the tests below the table.
constexpr const char* gray = "Aparecerá al pasar a grises";
constexpr const char* expand = "Aparecerá al expandir";
constexpr const char* run = "Aparecerá al ejecutar el algoritmo genético";
constexpr const char* open = "Abra una imagen";

// The seeds appear with the expansion, both gray panes with the gray step, and the restoration and
// the map with the run. The expansion comes before the gray step, so in Expanded the seed has a
// picture while the gray panes still show hints.
INSTANTIATE_TEST_SUITE_P(
    States, CompareStagesInWindow,
    ::testing::Values(StageCase{"NoPicture", WorkflowState::NoPicture, open, open, open, open, open, open},
                      StageCase{"Opened", WorkflowState::Opened, gray, gray, run, "", expand, run},
                      StageCase{"Contracted", WorkflowState::Contracted, gray, gray, run, "", expand, run},
                      StageCase{"Expanded", WorkflowState::Expanded, gray, gray, run, "", "", run},
                      StageCase{"Grayed", WorkflowState::Grayed, "", "", run, "", "", run},
                      StageCase{"Restored", WorkflowState::Restored, "", "", "", "", "", ""}),
    CaseName());

// The gray step turns Picture1 gray in place; the view still has the colours.
TEST_F(WindowTest, TheColourOriginalKeepsItsColoursAfterTheGrayStep) {
  driveTo(WorkflowState::Restored);
  // Must be the same picture that driveTo() opens, since the kept colour original is compared with
  // it as a whole.
  const Picture opened = gradientPicture(64, 48);
  ASSERT_NE(window().colourOriginal(), nullptr);
  EXPECT_EQ(*window().colourOriginal(), opened);
  EXPECT_NE(*window().frames().picture(Frame::Picture1), opened);
}

// The window tells the view when the stages change: a new picture takes the
// restoration and the seeds away again, and the maps are made anew.
TEST_F(WindowTest, OpeningAnotherPictureEmptiesTheLaterPanes) {
  driveTo(WorkflowState::Restored);
  compareAction(window())->trigger();
  CompareWindow& compare = *window().compareWindow();
  compare.showInFourth(PaneContent::SignMap);
  // An empty hint means that the map is drawn, so the change after the new picture is a real one.
  EXPECT_EQ(compare.pane(3)->hintShown(), "");
  // The new picture has another size than the first, so the view's picture size shows that it was
  // taken over while the compare window stayed open.
  writePicture(temp() / "otra.bmp", gradientPicture(40, 32));
  openPicture(temp() / "otra.bmp");
  EXPECT_EQ(compare.view().pictureSize(), QSizeF(40, 32));
  EXPECT_EQ(compare.pane(2)->hintShown(), QString::fromUtf8(run));
  // The sign map needs the restoration, so it gives the same hint as the restored pane.
  EXPECT_EQ(compare.pane(3)->hintShown(), QString::fromUtf8(run));
  compare.showInFourth(PaneContent::ZoomBilinear);
  EXPECT_EQ(compare.pane(3)->hintShown(), QString::fromUtf8(expand));
}

// The maps the view shows are the core's, of Picture1 after the gray step,
// Picture4 and Picture3.
TEST_F(WindowTest, TheMapsAreTheRestorationAgainstTheOriginalInGray) {
  driveTo(WorkflowState::Restored);
  compareAction(window())->trigger();
  CompareWindow& compare = *window().compareWindow();
  CompareStages& model = compare.model();
  const Picture& original = *window().frames().picture(Frame::Picture1);
  const Picture& doubled = *window().frames().picture(Frame::Picture4);
  const Picture& restored = *window().frames().picture(Frame::Picture3);
  // The sign map is listed under both scales with the same expected picture, because the choice of
  // scale must not touch it. The expected maps are computed here from the window's own frames.
  const std::tuple<PaneContent, MagnitudeScaleChoice, Picture> maps[] = {
      {PaneContent::MagnitudeMap, MagnitudeScaleChoice::Fixed, magnitudeMap(original, restored)},
      {PaneContent::MagnitudeMap, MagnitudeScaleChoice::Fitted,
       magnitudeMap(original, restored, fittedMagnitudeScale(original, restored))},
      {PaneContent::SignMap, MagnitudeScaleChoice::Fixed, signMap(original, doubled, restored)},
      {PaneContent::SignMap, MagnitudeScaleChoice::Fitted, signMap(original, doubled, restored)}};
  for (const auto& [content, scale, expected] : maps) {
    // The scale has to be set before the image is asked for, since the magnitude map depends on
    // it.
    compare.useMagnitudeScale(scale);
    const auto shown = model.image(content);
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->size(), QSize(expected.width(), expected.height()));
    // Compares stored row with stored row, so no flip is needed. The rows are taken one at a time,
    // and over 3 bytes a pixel, because a QImage line may have padding at its end that says
    // nothing about the picture.
    for (int r = 0; r < expected.height(); ++r)
      ASSERT_EQ(std::memcmp(shown->constScanLine(r), expected.row(r), 3 * expected.width()), 0) << "row " << r;
  }
}

}  // namespace
}  // namespace zub::test
