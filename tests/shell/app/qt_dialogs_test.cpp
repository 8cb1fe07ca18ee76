// The Qt dialogs the user sees: the filters as Qt writes them, and the message
// and input boxes with their texts, titles, icons and buttons, answered from a
// timer as a user would.
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "case_name.h"
#include "shell/app/qt_dialogs.h"
#include "window_fixture.h"

namespace zub::test {
namespace {

using test::PrintTo;

// Checks how the window's filter strings are rewritten for Qt, and what the real input and message
// boxes show and answer. The filter tests are plain tables of input and result. The box tests open
// a modal dialog that blocks the test until it is closed, so each calls whenShown first; its timer
// fires inside the dialog's own event loop, copies what is shown into the test's locals and
// presses the buttons. The expectations on those locals run once the dialog call has returned.
struct Filter {
  std::string name;
  const char* ours;
  const char* qts;
};

class FileFilters : public ::testing::TestWithParam<Filter> {};

TEST_P(FileFilters, BecomeQtsDescriptionsWithTheirPatterns) {
  EXPECT_EQ(qtFileFilter(QString::fromUtf8(GetParam().ours)), QString::fromUtf8(GetParam().qts));
}

INSTANTIATE_TEST_SUITE_P(
    Filters, FileFilters,
    ::testing::Values(
        Filter{"Open", "Ficheros de imagenes|*.jpg;*.bmp;*.img;*.gif",
               "Ficheros de imagenes (*.jpg *.bmp *.img *.gif)"},
        Filter{"Save", "Ficheros de imagenes(*.jpg,*.bmp,*.img,*.gif)|*.jpg;*.bmp;*.img;*.gif",
               "Ficheros de imagenes (*.jpg *.bmp *.img *.gif)"},
        Filter{"TwoEntries", "Mapas|*.bmp|Todos|*.*", "Mapas (*.bmp);;Todos (*.*)"},
        Filter{"NoPatterns", "solo una descripción", ""},
        Filter{"OwnPatternInQtsForm", "Informe JSON (*.json)|*.json", "Informe JSON (*.json)"},
        Filter{"OwnPatternsInAnotherOrder", "Imágenes (*.bmp; *.png)|*.png;*.bmp", "Imágenes (*.png *.bmp)"},
        Filter{"OtherPatternsInTheDescriptionStay", "Mapas (*.bmp)|*.png",
               "Mapas (*.bmp) (*.png)"},
        Filter{"ParenthesesNotAtTheEndStay", "Mapas (grises) del paso|*.bmp", "Mapas (grises) del paso (*.bmp)"}),
    CaseName());

// Every filter the windows hand to a file dialog, as the user reads it: each
// pattern once.
struct ShellFilter {
  std::string name;
  const char* ours;
  const char* shown;
};

class ShellFileFilters : public ::testing::TestWithParam<ShellFilter> {};

TEST_P(ShellFileFilters, ShowEachPatternOnce) {
  EXPECT_EQ(qtFileFilter(QString::fromUtf8(GetParam().ours)), QString::fromUtf8(GetParam().shown));
}

// The inputs are the constants in texts, so rewording one of those filters has to be matched here.
INSTANTIATE_TEST_SUITE_P(
    Windows, ShellFileFilters,
    ::testing::Values(ShellFilter{"OpenPicture", texts::openFilter, "Ficheros de imagenes (*.jpg *.bmp *.img *.gif)"},
                      ShellFilter{"SavePicture", texts::saveFilter, "Ficheros de imagenes (*.jpg *.bmp *.img *.gif)"},
                      ShellFilter{"SaveReport", texts::saveReportFilter, "Informe JSON (*.json)"},
                      ShellFilter{"SaveChart", texts::saveChartFilter, "Imagen PNG (*.png);;Dibujo SVG (*.svg)"}),
    CaseName());

// Runs `answer` on the first modal dialog that shows up, then closes the
// dialog if the answer did not, so that a failed check never hangs the test.
void whenShown(std::function<void(QWidget*)> answer) {
  // On the heap because whenShown returns before the dialog exists; the timer deletes itself once
  // it has found one.
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    // There is no modal widget until the dialog opens; until then each tick does nothing and the
    // next one, 10 ms later, looks again.
    if (QWidget* modal = QApplication::activeModalWidget()) {
      // Stopped before the answer runs, so that events handled during the answer cannot start it a
      // second time. The deletion is deferred because this code is running inside the timer's own
      // signal.
      timer->stop();
      timer->deleteLater();
      answer(modal);
      if (modal->isVisible()) modal->close();
    }
  });
  timer->start(10);
}

TEST(QtDialogsInput, ShowsTheCarriageReturnsAsLineBreaks) {
  QtDialogs dialogs;
  QString shown, title;
  whenShown([&](QWidget* modal) {
    auto* box = qobject_cast<QInputDialog*>(modal);
    // A failed ASSERT leaves only this lambda; whenShown then closes the dialog and the test goes
    // on to its expectations.
    ASSERT_NE(box, nullptr);
    shown = box->labelText();
    title = box->windowTitle();
    box->setTextValue("3");
    box->accept();
  });
  EXPECT_EQ(dialogs.input("Indique:\r\r0.- Salir", "Guardar imagen", ""), "3");
  EXPECT_EQ(shown, "Indique:\n\n0.- Salir");
  EXPECT_EQ(title, "Guardar imagen");
}

TEST(QtDialogsInput, ACancelledBoxAnswersEmpty) {
  QtDialogs dialogs;
  whenShown([](QWidget* modal) {
    // Text is entered before the box is rejected, so the empty answer shows that cancelling
    // discards what was typed.
    qobject_cast<QInputDialog*>(modal)->setTextValue("2");
    qobject_cast<QInputDialog*>(modal)->reject();
  });
  EXPECT_TRUE(dialogs.input("?", "Guardar imagen", "").isEmpty());
}

// title is what the caller passes and shownTitle what the box must carry.
struct Box {
  std::string name;
  MessageIcon icon;
  QMessageBox::Icon qtIcon;
  const char* title;
  const char* shownTitle;
};

class QtMessageBoxes : public ::testing::TestWithParam<Box> {};

TEST_P(QtMessageBoxes, HaveTheirTextTitleIconAndOneOkButton) {
  const Box& b = GetParam();
  QtDialogs dialogs;
  QString text, title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  // Starts at 0, so the expected 1 also proves that the lambda reached the box.
  qsizetype buttons = 0;
  whenShown([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    text = box->text();
    title = box->windowTitle();
    icon = box->icon();
    buttons = box->buttons().size();
    // The click ends the modal loop and lets message return, so everything is read from the box
    // before it.
    box->button(QMessageBox::Ok)->click();
  });
  dialogs.message("Debería abrir antes una imagen", QString::fromUtf8(b.title), b.icon, MessageButtons::Ok);
  EXPECT_EQ(text, "Debería abrir antes una imagen");
  EXPECT_EQ(title, QString::fromUtf8(b.shownTitle));
  EXPECT_EQ(icon, b.qtIcon);
  EXPECT_EQ(buttons, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Icons, QtMessageBoxes,
    ::testing::Values(Box{"Information", MessageIcon::Information, QMessageBox::Information,
                          "Acción incorrecta", "Acción incorrecta"},
                      Box{"Exclamation", MessageIcon::Exclamation, QMessageBox::Warning,
                          "Datos no validados", "Datos no validados"},
                      Box{"Critical", MessageIcon::Critical, QMessageBox::Critical, "Error", "Error"},
                      // A box with no title of its own shows the program's.
                      Box{"NoIconNoTitle", MessageIcon::None, QMessageBox::NoIcon, "",
                          "Zubgenético: restauración de imágenes"}),
    CaseName());

}  // namespace
}  // namespace zub::test
