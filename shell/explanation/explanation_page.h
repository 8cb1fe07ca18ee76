#pragma once
// The page's rich text: the sections of explanation_texts.h in their order,
// with the formulas written as the restoration computes them and the figure
// taken from the document's resources.
#include <QString>
#include <QUrl>

namespace zub::shell {

// The name the page gives its figure; the window hands the document the
// image under it.
QUrl crossoverDiagramUrl();

QString explanationHtml();

}  // namespace zub::shell
