// Opening a picture, which puts the workflow back to its first step, and
// saving one of the stage pictures by the number the user types.
#include <QAction>
#include <QLineEdit>
#include <QProgressBar>
#include <fstream>
#include <optional>

#include "case_name.h"
#include "platform/picture_file.h"
#include "shell/common/colours.h"
#include "shell/common/texts.h"
#include "window_fixture.h"

namespace zub::test {
namespace {

using test::PrintTo;

namespace fs = std::filesystem;
using S = WorkflowState;

// Reads the whole file in binary mode, so that no byte is translated on the way. A file that
// cannot be opened gives an empty vector, so callers check the size before they index.
std::vector<std::uint8_t> fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Paths go through a narrow string to become what the window and the dialogs report, so both sides
// of a comparison are QStrings.
QString q(const fs::path& file) { return QString::fromStdString(file.string()); }

// --- Opening -------------------------------------------------------------------------

TEST_F(WindowTest, TheOpenDialogAsksForPicturesInTheProgramFolder) {
  makeWindow();
  // A choice in another folder comes first, even though it fails to open. The folder and the empty
  // name expected below therefore show that the dialog starts afresh and does not remember the
  // last choice.
  openPicture(temp() / "no-la-hay.bmp");
  // Drops the message of that failed open; otherwise the count below would include it.
  dialogs_.forget();
  click(OpenButton);  // cancelled: no answer queued
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  const Asked asked = dialogs_.asked().front();
  EXPECT_EQ(asked.kind, AskedKind::OpenFile);
  EXPECT_EQ(asked.file.title, "Abrir imagen");
  EXPECT_EQ(asked.file.filter, "Ficheros de imagenes|*.jpg;*.bmp;*.img;*.gif");
  EXPECT_EQ(asked.file.folder, q(programFolder()));
  EXPECT_TRUE(asked.file.fileName.isEmpty());
}

// The parameter is the state the window is driven to before the dialog is cancelled.
class CancelledOpen : public WindowTestWithParam<S> {};

TEST_P(CancelledOpen, ChangesNothing) {
  driveTo(GetParam());
  const Observed before = observe();
  const bool hadFolder = fs::exists(workFolder());
  // The picture is copied, not pointed at, so that the comparison after the cancelled open is with
  // the old pixels. States without a second picture give nullopt and skip that comparison.
  const std::optional<Picture> picture2 =
      window().frames().picture(Frame::Picture2)
          ? std::optional<Picture>(*window().frames().picture(Frame::Picture2))
          : std::nullopt;
  // An explicit nullopt plays the user cancelling the dialog. This time it is opened by the menu
  // action, where the test above uses the toolbar button.
  dialogs_.queueFile(std::nullopt);
  window().findChild<QAction*>("abrir")->trigger();
  EXPECT_EQ(observe(), before);
  EXPECT_EQ(fs::exists(workFolder()), hadFolder);
  if (picture2) {
    EXPECT_EQ(*window().frames().picture(Frame::Picture2), *picture2);
  }
  EXPECT_TRUE(dialogs_.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryState, CancelledOpen,
                         ::testing::Values(S::NoPicture, S::Opened, S::Contracted, S::Expanded,
                                           S::Grayed, S::Validated, S::Restored),
                         CaseName());

struct BadFile {
  std::string name;
  S state;
  std::string content;  // written to the chosen file; empty: no file at all
};

// Each row pairs a state with a file that cannot be opened as a picture, so a refusal is tried
// both with nothing loaded and with later stages on show.
class FailedOpen : public WindowTestWithParam<BadFile> {};

// The stages already shown are kept: nothing is reset and no work file goes.
TEST_P(FailedOpen, NamesTheFileAndChangesNothing) {
  const BadFile& bad = GetParam();
  driveTo(bad.state);
  const Observed before = observe();
  const QString file1 = window().file1();
  const bool hadFolder = fs::exists(workFolder());
  const fs::path chosen = temp() / "rota.bmp";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the window reads it. With empty content the path stays missing.
  if (!bad.content.empty()) std::ofstream(chosen, std::ios::binary) << bad.content;
  dialogs_.forget();
  openPicture(chosen);
  // An assertion that stops the test, because front() on an empty list would be undefined.
  ASSERT_EQ(dialogs_.messages().size(), 1u);
  const Asked shown = dialogs_.messages().front();
  EXPECT_TRUE(shown.text.startsWith(QString::fromUtf8(texts::openFailedPrefix))) << shown;
  EXPECT_TRUE(shown.text.contains(q(chosen))) << shown;
  EXPECT_EQ(shown.title, QString::fromUtf8(texts::openFailedTitle));
  EXPECT_EQ(shown.icon, MessageIcon::Critical);
  EXPECT_EQ(observe(), before);
  EXPECT_EQ(window().file1(), file1);
  EXPECT_EQ(fs::exists(workFolder()), hadFolder);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailedOpen,
    ::testing::Values(BadFile{"TextAtTheFirstOpen", S::NoPicture, "no es una imagen"},
                      BadFile{"TruncatedBitmapAfterContraction", S::Contracted, "BM\x10\x00"},
                      BadFile{"MissingFileAfterRestoration", S::Restored, ""}),
    CaseName());

TEST_F(WindowTest, OpeningAfterACompleteRunStartsAgainFromTheFirstStep) {
  // Goes by hand from the gray step to the restoration, so that the four fields hold values known
  // here. They are looked for again after the new opening.
  driveTo(S::Grayed);
  setFields("1.5", "2", "0.5", "8");
  window().ValidateParameters();
  click(RunButton);
  // The run must really have finished and left its work file; without these two checks the reset
  // and the missing folder below would prove nothing.
  ASSERT_EQ(observe(), expectedFor(S::Restored));
  ASSERT_TRUE(fs::exists(workFolder() / "genetico.bmp"));
  openPicture(samplePath());
  EXPECT_EQ(observe(), expectedFor(S::Opened));
  // The parameters typed by the user survive the opening. Only the colour of the fields goes back
  // to the window background, together with the hidden progress bar at its minimum.
  EXPECT_EQ(field("txtUmbral")->text(), "1.5");
  EXPECT_EQ(field("txtIter")->text(), "2");
  EXPECT_EQ(field("txtWS")->text(), "0.5");
  EXPECT_EQ(field("txtPoblacion")->text(), "8");
  for (const char* name : {"txtUmbral", "txtIter", "txtWS", "txtPoblacion"})
    EXPECT_EQ(field(name)->palette().color(QPalette::Base), colours::windowBackground()) << name;
  const auto* bar = window().findChild<QProgressBar*>("progess");
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(bar->value(), bar->minimum());
  EXPECT_FALSE(fs::exists(workFolder()));
  // The folder is gone from the disk but its path is still held, so a non-empty fich() does not
  // mean that the folder exists.
  EXPECT_EQ(window().fich(), workFolder()) << "fich keeps the folder's path";
  EXPECT_EQ(window().file1(), q(samplePath()));
  EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(WindowTest, APictureIsRecognisedByItsContentNotItsExtension) {
  makeWindow();
  const fs::path file = temp() / "foto.img";
  writePicture(file, gradientPicture(8, 4));
  openPicture(file);
  EXPECT_EQ(observe(), expectedFor(S::Opened));
  // Right after an opening both frames hold the same picture, which is why choice 2 can already be
  // saved at that point.
  EXPECT_EQ(*window().frames().picture(Frame::Picture1), gradientPicture(8, 4));
  EXPECT_EQ(*window().frames().picture(Frame::Picture2), gradientPicture(8, 4));
}

// --- Saving ----------------------------------------------------------------------------

struct SaveCase {
  std::string name;
  S state;
  // Typed one after another, one for each prompt. The test wants them all used up, so a row has
  // one answer more than it has messages.
  std::vector<QString> answers;
  std::vector<const char*> messages;  // shown between the prompts, in order
  // The frame whose picture the file must equal; empty when no file may be written.
  std::optional<Frame> saved;
};

class SavingAChoice : public WindowTestWithParam<SaveCase> {};

TEST_P(SavingAChoice, SavesTheChosenPictureOrSaysWhyNot) {
  const SaveCase& c = GetParam();
  driveTo(c.state);
  dialogs_.forget();
  const fs::path target = temp() / "guardada.bmp";
  // The file name is asked for before the number, so a target is queued even in the rows that save
  // nothing.
  dialogs_.queueFile(q(target));
  for (const QString& answer : c.answers) dialogs_.queueInput(answer);
  click(SaveButton);

  std::vector<QString> expected;
  for (const char* text : c.messages) expected.push_back(QString::fromUtf8(text));
  EXPECT_EQ(dialogs_.messageTexts(), expected);
  for (const Asked& shown : dialogs_.messages()) {
    EXPECT_EQ(shown.title, "Error");
    EXPECT_EQ(shown.icon, MessageIcon::Critical);
  }
  // One prompt, then one more after every message; the repeated one names
  // choice 2 by what it is by then.
  const auto prompts = dialogs_.inputs();
  // Too few prompts mean the dialogue ended early, too many mean that it went on after it should
  // have stopped. For the answers 7 and 2 there are two prompts with one message between them.
  ASSERT_EQ(prompts.size(), c.answers.size());
  for (std::size_t i = 0; i < prompts.size(); ++i) {
    EXPECT_EQ(prompts[i].title, "Guardar imagen");
    EXPECT_TRUE(prompts[i].defaultAnswer.isEmpty());
    EXPECT_EQ(prompts[i].text.contains("2.- Imagen Expandida/Contraida."), i == 0) << i;
    EXPECT_EQ(prompts[i].text.contains("2.- Imagen Expandida.\r\r"), i > 0) << i;
  }
  // Checked in both directions: a row without a saved frame must leave no file behind, not even an
  // empty one.
  ASSERT_EQ(fs::exists(target), c.saved.has_value());
  if (c.saved) {
    // Reads the file back from disk, so the comparison covers the writing and the decoding and not
    // just the choice of frame.
    const LoadResult written = loadPictureFile(target);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written.picture, *window().frames().picture(*c.saved));
  }
  EXPECT_EQ(observe(), expectedFor(c.state)) << "saving changes no state";
}

using namespace texts;

// Choices 3 and 4 map crosswise: 3 saves Picture4 and 4 saves Picture3. Choice 1 is refused before
// the gray step although Picture1 is filled from the opening on. Halves round to the even number,
// so 1.5 and 2.5 both give 2 while 3.5 gives 4. A whole number outside 0 to 4, such as 7 or -1,
// brings a message and a new prompt, but letters, an empty answer or 40000, which is above the
// 32767 of a signed 16-bit number, end the dialogue without a word.
INSTANTIATE_TEST_SUITE_P(
    Choices, SavingAChoice,
    ::testing::Values(
        SaveCase{"ZeroSavesNothing", S::Opened, {"0"}, {}, std::nullopt},
        SaveCase{"AnEmptyFirstAnswerIsZero", S::Opened, {""}, {}, std::nullopt},
        SaveCase{"TwoRightAfterAnOpen", S::Opened, {"2"}, {}, Frame::Picture2},
        SaveCase{"TwoTheContractedPicture", S::Contracted, {"2"}, {}, Frame::Picture2},
        SaveCase{"OneBeforeTheGrayStep", S::Expanded, {"1", "0"}, {notGrayYet}, std::nullopt},
        SaveCase{"OneAfterTheGrayStep", S::Grayed, {"1"}, {}, Frame::Picture1},
        SaveCase{"ThreeBeforeTheGrayStep", S::Opened, {"3", "0"}, {noSuchPicture}, std::nullopt},
        SaveCase{"ThreeAfterTheGrayStep", S::Grayed, {"3"}, {}, Frame::Picture4},
        SaveCase{"FourBeforeTheRestoration", S::Validated, {"4", "0"}, {noSuchPicture}, std::nullopt},
        SaveCase{"FourAfterTheRestoration", S::Restored, {"4"}, {}, Frame::Picture3},
        SaveCase{"SevenThenTwo", S::Opened, {"7", "2"}, {noSuchChoice}, Frame::Picture2},
        SaveCase{"NegativeThenZero", S::Opened, {"-1", "0"}, {noSuchChoice}, std::nullopt},
        SaveCase{"TwoAndAHalfIsTwo", S::Opened, {"2.5"}, {}, Frame::Picture2},
        SaveCase{"ThreeAndAHalfIsFour", S::Restored, {"3.5"}, {}, Frame::Picture3},
        SaveCase{"ThreeAndAHalfBeforeTheRestorationIsStillFour", S::Grayed, {"3.5", "0"},
                 {noSuchPicture}, std::nullopt},
        SaveCase{"OnePointFiveIsTwo", S::Opened, {"1.5"}, {}, Frame::Picture2},
        SaveCase{"LettersEndSilently", S::Opened, {"dos"}, {}, std::nullopt},
        SaveCase{"BeyondSixteenBitsEndsSilently", S::Opened, {"40000"}, {}, std::nullopt},
        SaveCase{"AnEmptyRepeatedAnswerEndsSilently", S::Opened, {"9", ""}, {noSuchChoice},
                 std::nullopt},
        SaveCase{"SeveralRefusalsThenASave", S::Opened, {"3", "4", "1", "7", "2"},
                 {noSuchPicture, noSuchPicture, notGrayYet, noSuchChoice}, Frame::Picture2}),
    CaseName());

TEST_F(WindowTest, ThePromptListsTheChoicesTwoCarriageReturnsApart) {
  driveTo(S::Opened);
  dialogs_.queueFile(q(temp() / "x.bmp"));
  // The zero leaves the dialogue at once, so exactly one prompt is recorded.
  dialogs_.queueInput("0");
  click(SaveButton);
  ASSERT_EQ(dialogs_.inputs().size(), 1u);
  // The separators are carriage returns without line feeds, and none follows the last choice. The
  // whole text is compared, so a change to any caption shows here.
  EXPECT_EQ(dialogs_.inputs().front().text,
            QString::fromUtf8("Indique que imagen desea guardar:\r\r0.- Salir sin guardar imagen\r\r"
                              "1.- Imagen Original en escala de grises.\r\r"
                              "2.- Imagen Expandida/Contraida.\r\r"
                              "3.- Imagen Expandida en escala de grises.\r\r"
                              "4.- Imagen Restaurada mediante algoritmos genéticos."));
}

TEST_F(WindowTest, TheSaveDialogComesFirstEvenWithNothingToSave) {
  makeWindow();
  // A name is chosen, not cancelled, so the refusal that follows comes from the lack of a picture.
  dialogs_.queueFile(q(temp() / "x.bmp"));
  window().findChild<QAction*>("guardar")->trigger();
  // Two entries in all, the dialog and then the message: the prompt for a number never appears
  // when there is nothing to save.
  ASSERT_EQ(dialogs_.asked().size(), 2u);
  const Asked dialog = dialogs_.asked()[0];
  EXPECT_EQ(dialog.kind, AskedKind::SaveFile);
  EXPECT_EQ(dialog.file.title, "Guardar imagen");
  EXPECT_EQ(dialog.file.filter, "Ficheros de imagenes(*.jpg,*.bmp,*.img,*.gif)|*.jpg;*.bmp;*.img;*.gif");
  EXPECT_EQ(dialog.file.folder, q(programFolder()));
  EXPECT_TRUE(dialog.file.fileName.isEmpty());
  const Asked shown = dialogs_.asked()[1];
  EXPECT_EQ(shown.kind, AskedKind::Message);
  EXPECT_EQ(shown.text, QString::fromUtf8(texts::saveNothing));
  EXPECT_EQ(shown.title, QString::fromUtf8(texts::saveNothingTitle));
  EXPECT_EQ(shown.icon, MessageIcon::Critical);
  EXPECT_FALSE(fs::exists(temp() / "x.bmp"));
}

TEST_F(WindowTest, ACancelledSaveDialogAsksNothingMore) {
  driveTo(S::Restored);
  // Without this the dialogs met on the way to the restored state would be counted too.
  dialogs_.forget();
  dialogs_.queueFile(std::nullopt);
  click(SaveButton);
  EXPECT_EQ(dialogs_.asked().size(), 1u);
}

// The name is used as chosen, and the data are a bitmap's whatever it says.
TEST_F(WindowTest, ANameEndingInJpgGetsBitmapDataAndKeepsItsName) {
  driveTo(S::Opened);
  const fs::path target = temp() / "foto.jpg";
  // The older text must be replaced from its first byte, which the check for the letters B and M
  // below would otherwise catch.
  std::ofstream(target) << "an older file of that name";
  dialogs_.queueFile(q(target));
  dialogs_.queueInput("2");
  click(SaveButton);
  const std::vector<std::uint8_t> bytes = fileBytes(target);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  // No second extension may be added to the chosen name.
  EXPECT_FALSE(fs::exists(temp() / "foto.jpg.bmp"));
  EXPECT_EQ(*loadPictureFile(target).picture, *window().frames().picture(Frame::Picture2));
}

TEST_F(WindowTest, ASaveThatFailsSaysSoAndNamesTheFile) {
  driveTo(S::Opened);
  // The parent folder does not exist, so the file cannot be created and the write fails after a
  // valid choice.
  const fs::path target = temp() / "no-existe" / "x.bmp";
  dialogs_.queueFile(q(target));
  dialogs_.queueInput("2");
  click(SaveButton);
  ASSERT_EQ(dialogs_.messages().size(), 1u);
  const Asked shown = dialogs_.messages().front();
  EXPECT_TRUE(shown.text.startsWith(QString::fromUtf8(texts::saveFailedPrefix))) << shown;
  EXPECT_TRUE(shown.text.contains(q(target))) << shown;
  EXPECT_EQ(shown.title, QString::fromUtf8(texts::saveFailedTitle));
  EXPECT_EQ(shown.icon, MessageIcon::Critical);
  // A refused choice asks again, but a failed write ends the dialogue after its message.
  EXPECT_EQ(dialogs_.inputs().size(), 1u) << "no second prompt after a failed write";
}

}  // namespace
}  // namespace zub::test
