#pragma once
// The application-wide settings the program starts with: its name, style,
// icon and Qt's words in Spanish. The screenshot drivers start the same way,
// so that their pictures show the program as it is.
class QApplication;

namespace zub::shell {

void setUpApplication(QApplication& app);

}  // namespace zub::shell
