#pragma once
// The winner's 16 pixels, each coloured by the member of the first
// population it came from (the three seeds apart, the random members alike)
// and named S1..S3 or A n, a red dot where a bit was mutated on the way.
#include <QWidget>
#include <optional>

#include "pixel_origin.h"

namespace zub::shell {

class OriginView final : public QWidget {
 public:
  OriginView(int pixelSide, QWidget* parent);

  void setOrigins(std::optional<BlockOrigins> origins);
  // The name shown on pixel (r, s): "S1".."S3", "A7"; empty with no winner.
  QString nameAt(int r, int s) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int pixelSide_;
  std::optional<BlockOrigins> origins_;
};

// "S1".."S3" for the seeds (members 0..2), "A n" for a random member n.
QString originName(int member);

}  // namespace zub::shell
