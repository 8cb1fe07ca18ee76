#pragma once
// The study's chart: the mean PSNR over the seeds of the result and of the
// result before the final smoothing against the swept value, each mean with
// a bar of ± one standard deviation drawn as line segments, and a flat line
// for each reference.
#include <QChart>
#include <QLocale>

#include "study_points.h"

namespace zub::shell {

// Fills `chart` afresh (series and axes); xTitle names the parameter.
void fillStudyChart(QChart& chart, const StudyPoints& points, const QString& xTitle, const QLocale& shown);

}  // namespace zub::shell
