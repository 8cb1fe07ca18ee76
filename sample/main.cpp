// zubgenetico-muestra FILE: writes the project's own sample picture (colour
// gradients and a few discs) as a 24-bit BMP, for trying the program out.
#include <cmath>
#include <iostream>

#include "platform/picture_file.h"

namespace {

zub::Picture samplePicture(int width, int height) {
  zub::Picture picture(width, height);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = picture.row(height - 1 - y);  // rows are stored bottom-up
    for (int x = 0; x < width; ++x) {
      double red = 255.0 * x / (width - 1);
      double green = 255.0 * y / (height - 1);
      double blue = 128.0 + 127.0 * std::sin(x * 0.05) * std::cos(y * 0.07);
      const double dx = x - width * 0.35, dy = y - height * 0.5;
      if (dx * dx + dy * dy < (height * 0.22) * (height * 0.22)) red = green = blue = 240;
      const double ex = x - width * 0.72, ey = y - height * 0.38;
      if (ex * ex + ey * ey < (height * 0.15) * (height * 0.15)) red = 30, green = 40, blue = 160;
      row[3 * x] = static_cast<std::uint8_t>(blue);
      row[3 * x + 1] = static_cast<std::uint8_t>(green);
      row[3 * x + 2] = static_cast<std::uint8_t>(red);
    }
  }
  return picture;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "Uso: zubgenetico-muestra FICHERO.bmp\n";
    return 2;
  }
  if (auto error = zub::savePictureBmp(samplePicture(320, 240), argv[1])) {
    std::cerr << "No se pudo escribir " << argv[1] << ": " << error->message << '\n';
    return 1;
  }
  return 0;
}
