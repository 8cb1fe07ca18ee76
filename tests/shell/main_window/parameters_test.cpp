// The parameter fields: validation through Command1, the numbers written back
// in the user's locale, and the colour of the field holding the focus.
#include <QApplication>
#include <QPushButton>

#include "case_name.h"
#include "shell/common/colours.h"
#include "shell/common/number_format.h"
#include "shell/common/texts.h"
#include "window_fixture.h"

namespace zub::test {
namespace {

using test::PrintTo;

// Drives the four parameter fields as a user would and checks what validation makes of them. A
// Validation row sets the locale, types its texts, presses Command1 and then compares the messages
// shown, the texts left in the fields and whether they are locked. Further tests cover validation
// of locked fields, a run refused after a bad population, and the colours that follow the focus.
// The last part calls formatGeneral directly, without a window, to pin down the number format.
struct Fields {
  const char* umbral;
  const char* iter;
  const char* ws;
  const char* poblacion;
};

// typed and after use the same four texts so that a row reads as before and after. Where locked is
// false, after repeats typed, because a refused population stops anything from being written back.
struct Validation {
  std::string name;
  Fields typed;
  // An empty list does not mean that the texts were kept: words such as abc are replaced without a
  // message.
  std::vector<const char*> messages;  // in the order shown
  Fields after;                       // the texts afterwards
  bool locked;                        // whether validation completed
  const char* locale = "en_US";
};

class ValidatingParameters : public WindowTestWithParam<Validation> {
 protected:
  // The default locale belongs to the whole process, so a Spanish row would otherwise change how
  // later tests read and write numbers. The base class finishes first, while the row's locale
  // still applies.
  void TearDown() override {
    WindowTestWithParam<Validation>::TearDown();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }
};

TEST_P(ValidatingParameters, ShowsItsMessagesAndWritesTheFieldsBack) {
  const Validation& v = GetParam();
  // Set before the window is built, so that whatever takes the default locale on creation gets the
  // row's.
  QLocale::setDefault(QLocale(QString::fromLatin1(v.locale)));
  makeWindow();
  // The fields start locked. The configuration item is pressed first, so that a row whose
  // validation is refused can end with them open.
  click(ConfigButton);
  setFields(QString::fromUtf8(v.typed.umbral), QString::fromUtf8(v.typed.iter),
            QString::fromUtf8(v.typed.ws), QString::fromUtf8(v.typed.poblacion));
  window().findChild<QPushButton*>("Command1")->click();

  std::vector<QString> expected;
  for (const char* text : v.messages) expected.push_back(QString::fromUtf8(text));
  // Comparing the whole list fixes the number and the order of the messages as well as their
  // words.
  EXPECT_EQ(dialogs_.messageTexts(), expected);
  EXPECT_EQ(field("txtUmbral")->text(), QString::fromUtf8(v.after.umbral));
  EXPECT_EQ(field("txtIter")->text(), QString::fromUtf8(v.after.iter));
  EXPECT_EQ(field("txtWS")->text(), QString::fromUtf8(v.after.ws));
  EXPECT_EQ(field("txtPoblacion")->text(), QString::fromUtf8(v.after.poblacion));
  // The window's flag and the fields' enabled state must agree: validated means all four locked,
  // refused means all four open.
  EXPECT_EQ(window().ParametersValidated(), v.locked);
  for (const char* name : {"txtUmbral", "txtIter", "txtWS", "txtPoblacion"})
    EXPECT_EQ(field(name)->isEnabled(), !v.locked) << name;
}

using namespace texts;

INSTANTIATE_TEST_SUITE_P(
    Cases, ValidatingParameters,
    ::testing::Values(
        Validation{"Defaults", {"1", "3", "1", "30"}, {}, {"1", "3", "1", "30"}, true},
        Validation{"ThresholdTwo", {"2", "3", "1", "30"}, {badUmbral}, {"1", "3", "1", "30"}, true},
        Validation{"ThresholdZero", {"0", "3", "1", "30"}, {badUmbral}, {"1", "3", "1", "30"}, true},
        Validation{"ThresholdNegative", {"-0.5", "3", "1", "30"}, {badUmbral}, {"1", "3", "1", "30"}, true},
        Validation{"ThresholdJustBelowTwo", {"1.99", "3", "1", "30"}, {}, {"1.99", "3", "1", "30"}, true},
        Validation{"ThresholdTrailingZero", {"0.50", "3", "1", "30"}, {}, {"0.5", "3", "1", "30"}, true},
        Validation{"ThresholdLetters", {"abc", "3", "1", "30"}, {}, {"1", "3", "1", "30"}, true},
        Validation{"ThresholdEmpty", {"", "3", "1", "30"}, {}, {"1", "3", "1", "30"}, true},
        Validation{"NotANumberIsAWord", {"nan", "inf", "-inf", "inf"}, {}, {"1", "1", "1", "4"}, true},
        Validation{"ThresholdSevenDigits", {"0.123456789", "3", "1", "30"}, {}, {"0.1234568", "3", "1", "30"}, true},
        Validation{"OneIteration", {"1", "1", "1", "30"}, {}, {"1", "1", "1", "30"}, true},
        Validation{"FractionalIterationsKept", {"1", "2.5", "1", "30"}, {}, {"1", "2.5", "1", "30"}, true},
        Validation{"HalfAnIteration", {"1", "0.5", "1", "30"}, {badIter}, {"1", "1", "1", "30"}, true},
        Validation{"IterationsLetters", {"1", "x", "1", "30"}, {}, {"1", "1", "1", "30"}, true},
        Validation{"WeightZero", {"1", "3", "0", "30"}, {badWS}, {"1", "3", "1", "30"}, true},
        Validation{"WeightTwo", {"1", "3", "2", "30"}, {badWS}, {"1", "3", "1", "30"}, true},
        Validation{"WeightAccepted", {"1", "3", "0.25", "30"}, {}, {"1", "3", "0.25", "30"}, true},
        Validation{"PopulationThree", {"1", "3", "1", "3"}, {smallPoblacion}, {"1", "3", "1", "3"}, false},
        Validation{"PopulationThreeAndAHalfRoundsToFour", {"1", "3", "1", "3.5"}, {}, {"1", "3", "1", "3.5"}, true},
        Validation{"PopulationFourAndAHalfRoundsToFour", {"1", "3", "1", "4.5"}, {}, {"1", "3", "1", "4.5"}, true},
        Validation{"PopulationThreePointFour", {"1", "3", "1", "3.4"}, {smallPoblacion}, {"1", "3", "1", "3.4"}, false},
        Validation{"PopulationNegative", {"1", "3", "1", "-10"}, {smallPoblacion}, {"1", "3", "1", "-10"}, false},
        Validation{"PopulationKeptAsTyped", {"1", "3", "1", "30.4"}, {}, {"1", "3", "1", "30.4"}, true},
        Validation{"PopulationLetters", {"1", "3", "1", "muchos"}, {}, {"1", "3", "1", "4"}, true},
        // The population stops the validation: nothing is written back.
        Validation{"BadThresholdThenSmallPopulation", {"5", "3", "1", "2"}, {badUmbral, smallPoblacion}, {"5", "3", "1", "2"}, false},
        Validation{"BadThresholdAndBadWeight", {"5", "3", "7", "30"}, {badUmbral, badWS}, {"1", "3", "1", "30"}, true},
        Validation{"EveryFieldBad", {"2", "0", "-1", "30"}, {badUmbral, badIter, badWS}, {"1", "1", "1", "30"}, true},
        // Numbers the fields' types cannot hold.
        Validation{"ThresholdBeyondSingle", {"1e39", "3", "1", "30"}, {hugeUmbral}, {"1", "3", "1", "30"}, true},
        Validation{"IterationsBeyond16Bits", {"1", "32767.6", "1", "30"}, {hugeIter}, {"1", "1", "1", "30"}, true},
        Validation{"IterationsAtTheLimit", {"1", "32767", "1", "30"}, {}, {"1", "32767", "1", "30"}, true},
        // The run rounds the text written back, seven digits of a single.
        Validation{"IterationsWrittenBackAsTooMany", {"1", "32767.496", "1", "30"}, {hugeIter}, {"1", "1", "1", "30"}, true},
        Validation{"IterationsWrittenBackJustBelowHalf", {"1", "32767.49", "1", "30"}, {}, {"1", "32767.49", "1", "30"}, true},
        Validation{"IterationsBelow16Bits", {"1", "-32768.6", "1", "30"}, {hugeIter}, {"1", "1", "1", "30"}, true},
        Validation{"ThresholdBelowSingle", {"-1e39", "3", "1", "30"}, {hugeUmbral}, {"1", "3", "1", "30"}, true},
        Validation{"PopulationAtTheLimit", {"1", "3", "1", "32767.4"}, {}, {"1", "3", "1", "32767.4"}, true},
        Validation{"PopulationBelow16Bits", {"1", "3", "1", "-40000"}, {hugePoblacion}, {"1", "3", "1", "-40000"}, false},
        // One message per field at most, in field order, the population's last.
        Validation{"HugeThresholdBadWeightHugePopulation", {"1e39", "3", "2", "1e6"}, {hugeUmbral, badWS, hugePoblacion}, {"1e39", "3", "2", "1e6"}, false},
        Validation{"WeightBeyondSingle", {"1", "3", "-1e40", "30"}, {hugeWS}, {"1", "3", "1", "30"}, true},
        Validation{"PopulationBeyond16Bits", {"1", "3", "1", "40000"}, {hugePoblacion}, {"1", "3", "1", "40000"}, false},
        // Beyond even a double: still a number, one that no field can hold.
        Validation{"ThresholdBeyondADouble", {"1e400", "3", "1", "30"}, {hugeUmbral}, {"1", "3", "1", "30"}, true},
        Validation{"IterationsBeyondADouble", {"1", "1e400", "1", "30"}, {hugeIter}, {"1", "1", "1", "30"}, true},
        Validation{"WeightBelowADouble", {"1", "3", "-1e400", "30"}, {hugeWS}, {"1", "3", "1", "30"}, true},
        Validation{"PopulationBeyondADouble", {"1", "3", "1", "1e400"}, {hugePoblacion}, {"1", "3", "1", "1e400"}, false},
        Validation{"PopulationBelowADouble", {"1", "3", "1", "-1e400"}, {hugePoblacion}, {"1", "3", "1", "-1e400"}, false},
        // The user's locale decides the decimal separator, both ways.
        Validation{"SpanishComma", {"1,5", "2,5", "0,25", "30"}, {}, {"1,5", "2,5", "0,25", "30"}, true, "es_ES"},
        Validation{"SpanishTrailingZero", {"0,50", "3", "1", "30"}, {}, {"0,5", "3", "1", "30"}, true, "es_ES"},
        // A system with no language reads and writes back the point.
        Validation{"CLocalePoint", {"1.5", "2.5", "0.25", "30"}, {}, {"1.5", "2.5", "0.25", "30"}, true, "C"}),
    CaseName());

// Command1 is always enabled, and validation reads locked fields as well.
TEST_F(WindowTest, ValidationAlsoWorksOnLockedFields) {
  makeWindow();
  // Confirms the starting point: the parameters count as validated from the start, so the fields
  // are locked when the texts go in. Setting text from code works on a disabled field.
  ASSERT_TRUE(window().ParametersValidated());
  setFields("5", "3", "1", "30");
  window().findChild<QPushButton*>("Command1")->click();
  EXPECT_EQ(dialogs_.messageTexts(), std::vector<QString>{QString::fromUtf8(texts::badUmbral)});
  EXPECT_EQ(field("txtUmbral")->text(), "1");
  // A bad threshold is replaced by 1 and does not undo the validated state; only the population
  // can refuse.
  EXPECT_TRUE(window().ParametersValidated());
}

TEST_F(WindowTest, ARefusedPopulationLeavesTheRunRefused) {
  driveTo(WorkflowState::Grayed);
  // Only the population is changed; 3 is below the least accepted size of 4, so the press that
  // follows withdraws the validated state.
  field("txtPoblacion")->setText("3");
  window().findChild<QPushButton*>("Command1")->click();
  // Drops the message about the small population, so the single one counted below must come from
  // the run button.
  dialogs_.forget();
  click(RunButton);
  ASSERT_EQ(dialogs_.messageTexts().size(), 1u);
  EXPECT_EQ(dialogs_.messageTexts().front(), QString::fromUtf8(texts::validateFirst));
}

// --- Focus colours -------------------------------------------------------------------

class FieldFocus : public WindowTestWithParam<std::string> {};

TEST_P(FieldFocus, MarksTheFieldHoldingTheFocus) {
  makeWindow();
  window().activateWindow();
  // Qt gives keyboard focus only within the active window, and a test run may have no window
  // manager to activate one, so it is made active by hand.
  QApplication::setActiveWindow(&window());
  // A disabled widget cannot take the focus, so the fields have to be opened first.
  click(ConfigButton);
  QLineEdit* edit = field(GetParam().c_str());
  edit->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(edit->palette().color(QPalette::Base), colours::focusedField);
  // Focus is moved to another widget to make the field lose it; the colour must then be the window
  // background's, for the threshold too, although that field starts white.
  window().findChild<QPushButton*>("Command1")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(edit->palette().color(QPalette::Base), colours::windowBackground());
}

// The rows are plain strings that already are valid test names, so they are used as they stand.
INSTANTIATE_TEST_SUITE_P(Fields, FieldFocus,
                         ::testing::Values("txtUmbral", "txtIter", "txtWS", "txtPoblacion"),
                         [](const auto& row) { return row.param; });

TEST_F(WindowTest, OnlyTheThresholdStartsWhite) {
  makeWindow();
  // The white lasts only until the field has had and lost the focus; FieldFocus expects the
  // background colour after that.
  EXPECT_EQ(field("txtUmbral")->palette().color(QPalette::Base), QColor(255, 255, 255));
  for (const char* name : {"txtIter", "txtWS", "txtPoblacion"})
    EXPECT_EQ(field(name)->palette().color(QPalette::Base), colours::windowBackground()) << name;
}

// --- The general number format ----------------------------------------------------------

struct Formatting {
  std::string name;
  double value;
  const char* locale;
  const char* text;
};

// Needs no window, so it derives from the plain GoogleTest class and not from the window fixture.
class GeneralFormat : public ::testing::TestWithParam<Formatting> {};

TEST_P(GeneralFormat, WritesAtMostSevenSignificantDigits) {
  const Formatting& f = GetParam();
  // The locale is passed in, so these rows neither read nor change the process-wide default.
  EXPECT_EQ(formatGeneral(QLocale(QString::fromLatin1(f.locale)), f.value), QString::fromUtf8(f.text));
}

// Seven digits before the point still fit, so 1234567 is written out, while 12345678 turns into
// 1.234568E+07 with its last digit rounded. Trailing zeros go, in the exponential form too:
// 1.5E+07. A single's 0.1 widened to a double is slightly more than 0.1, and rounding to seven
// digits hides the difference. The locale changes the decimal sign but brings in no group
// separators.
INSTANTIATE_TEST_SUITE_P(
    Values, GeneralFormat,
    ::testing::Values(Formatting{"Whole", 3.0, "en_US", "3"},
                      Formatting{"Half", 0.5, "en_US", "0.5"},
                      Formatting{"SingleTenth", static_cast<double>(0.1f), "en_US", "0.1"},
                      Formatting{"NoGroupSeparator", 1234567.0, "en_US", "1234567"},
                      Formatting{"EightDigitsGoExponential", 12345678.0, "en_US", "1.234568E+07"},
                      Formatting{"ExponentWithoutTrailingZeros", 15000000.0, "en_US", "1.5E+07"},
                      Formatting{"Small", 0.000125, "en_US", "0.000125"},
                      Formatting{"SpanishDecimalComma", 2.5, "es_ES", "2,5"},
                      Formatting{"SpanishNoGroupSeparator", 1234567.0, "es_ES", "1234567"}),
    CaseName());

}  // namespace
}  // namespace zub::test
