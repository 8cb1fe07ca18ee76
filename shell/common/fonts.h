#pragma once
// The window's fonts by the names they were designed with, each followed by
// families of the same kind that a machine without it is likely to have.
#include <QFont>

namespace zub::shell {

QFont arialFont(double points, bool bold = true);
QFont timesFont(double points, bool bold = true);
QFont comicFont(double points, bool bold = true);

}  // namespace zub::shell
