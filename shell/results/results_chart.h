#pragma once
// The convergence plot of a restoration, and the plot saved as a picture.
//
// Every value is per block, the record's sums divided by its block count, so
// that pictures of any size read alike: the best individual's fitness and the
// three seeds' (drawn as flat dashed lines) on the left axis, the population's
// mean on the right one, which starts far higher while the random members are
// still in it. Each series has one point per sort: G + 1.
#include <QByteArray>
#include <QLocale>
#include <QString>

#include "restore/convergence.h"

class QChart;
class QWidget;

namespace zub::shell {

// A new chart; the caller owns it (a QChartView takes it over).
QChart* convergenceChart(const ConvergenceRecord& record, const QLocale& locale);

enum class ChartFormat { Png, Svg };
// By the name's ending, whatever its case: .svg is SVG, anything else PNG.
ChartFormat chartFormatFor(const QString& file);

// The widget as it is drawn now, white behind it, as PNG or SVG bytes.
QByteArray renderWidget(QWidget& widget, ChartFormat format);

}  // namespace zub::shell
