#pragma once
// A decorative picture drawn from an SVG resource, stretched to the control.
#include <QSvgRenderer>
#include <QWidget>

namespace zub::shell {

class StretchedImage final : public QWidget {
 public:
  StretchedImage(const QString& resource, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSvgRenderer renderer_;
};

}  // namespace zub::shell
