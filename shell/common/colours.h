#pragma once
// The window's own colours; the rest come from the system palette.
#include <QApplication>
#include <QColor>
#include <QPalette>

namespace zub::shell::colours {

inline const QColor formBackground{71, 125, 199};
inline const QColor frame5Caption{128, 64, 0};
inline const QColor creditsBackground{255, 224, 192};
inline const QColor creditsText{128, 64, 64};
inline const QColor command1Background{255, 224, 192};
inline const QColor focusedField{192, 192, 0};
inline const QColor firstField{255, 255, 255};

// The system's background for text fields.
inline QColor windowBackground() { return QApplication::palette("QLineEdit").color(QPalette::Base); }
// The system's menu-bar colour.
inline QColor menuBar() { return QApplication::palette("QMenuBar").color(QPalette::Window); }

}  // namespace zub::shell::colours
