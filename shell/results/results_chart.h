#pragma once
// The two plots of a restoration on one generation axis, and the plots saved
// as a picture.
//
// The convergence: every value per block, the record's sums divided by its
// block count, so that pictures of any size read alike. The best individual's
// fitness, the population's mean and the three seeds' (flat dashed lines) on
// one value axis that never goes below 0, fitted to the lines shown. The mean
// starts far above the best while the random members are still in it, so the
// axis may be logarithmic; such an axis cannot show 0, and a 0 is drawn at a
// small positive floor instead.
//
// The quality: the PSNR of each generation's best against the original, with
// the candidates' PSNR as flat lines to read it against. Each series has one
// point per sort: G + 1.
#include <QByteArray>
#include <QLocale>
#include <QString>
#include <optional>

#include "pipeline/run_summary.h"
#include "restore/convergence.h"

class QChart;
class QWidget;

namespace zub::shell {

// The best is always shown; the mean and the seeds may be hidden, and the
// axis then fits what is left (the best alone shows how little it moves).
struct ConvergencePlotOptions {
  bool logarithmic = false;
  bool seedsShown = true;
  bool meanShown = true;
};

// On by default when the mean is over ten times the best at the first point.
bool logarithmicByDefault(const ConvergenceRecord& record);

// Where a logarithmic axis draws the 0 values of the lines shown: a tenth of
// the smallest positive value shown (1 when there is none); nullopt when no
// value shown is 0.
std::optional<double> logarithmicFloor(const ConvergenceRecord& record, ConvergencePlotOptions shown);

// New charts; the caller owns them (a QChartView takes them over). The
// convergence's series: best, the three seeds, mean.
QChart* convergenceChart(const ConvergenceRecord& record, const QLocale& locale,
                         ConvergencePlotOptions options = {});
// The best's PSNR per point, then a flat line for each candidate measured
// with a PSNR (the doubling, the two zooms, bicubic, Lanczos and the final
// result); nothing of the quality record when it is empty.
QChart* qualityChart(const RunSummary& run, const QLocale& locale);

enum class ChartFormat { Png, Svg };
// By the name's ending, whatever its case: .svg is SVG, anything else PNG.
ChartFormat chartFormatFor(const QString& file);

// The widget as it is drawn now, white behind it, as PNG or SVG bytes.
QByteArray renderWidget(QWidget& widget, ChartFormat format);

}  // namespace zub::shell
