// zub_photo_picture WIDTH HEIGHT FILE: writes a picture that compresses and
// resizes like a photograph (smooth gradients, a fine texture and some grain)
// as a 24-bit BMP, for timing whole runs of the tools on realistic input. The
// same size always gives the same bytes.
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>

#include "platform/picture_file.h"

namespace zub::test {
namespace {

// A small integer hash: the grain is the same on every run and every machine.
std::uint32_t mix(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// Grain of about +-12 levels, roughly bell-shaped (the sum of two uniforms).
double grain(int x, int y, int channel) {
  const std::uint32_t h = mix(static_cast<std::uint32_t>(x) * 73856093U ^
                              static_cast<std::uint32_t>(y) * 19349663U ^
                              static_cast<std::uint32_t>(channel) * 83492791U);
  return static_cast<double>(h & 0xFF) / 255.0 * 12.0 + static_cast<double>(h >> 24) / 255.0 * 12.0 - 12.0;
}

std::uint8_t level(double v) { return static_cast<std::uint8_t>(std::lround(std::fmin(255.0, std::fmax(0.0, v)))); }

// 1 inside an object, 0 outside, over an edge of about 1 % of the width.
double edge(double distance) { return 1.0 / (1.0 + std::exp(distance * 400.0)); }

zub::Picture photoPicture(int width, int height) {
  zub::Picture picture(width, height);
  const double pi = 3.14159265358979323846;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = picture.row(height - 1 - y);  // rows are stored bottom-up
    const double v = static_cast<double>(y) / height;
    for (int x = 0; x < width; ++x) {
      const double u = static_cast<double>(x) / width;
      // Light falling across the scene, and broad soft shapes.
      const double light = 0.55 + 0.35 * std::sin(pi * u) * std::cos(0.8 * pi * (v - 0.3));
      const double shapes = 40.0 * std::sin(5.0 * u + 3.0 * v) * std::cos(4.0 * v - 2.0 * u);
      // A fine texture, as of foliage or fabric, a few pixels across.
      const double texture = 14.0 * std::sin(x * 0.9 + 2.0 * std::sin(y * 0.21)) * std::cos(y * 0.7);
      double red = 220.0 * light + shapes + texture;
      double green = 180.0 * light + 0.6 * shapes + 60.0 * v + texture;
      double blue = 120.0 + 90.0 * (1.0 - v) * light - 0.5 * shapes + 0.7 * texture;
      // Two objects with soft edges: a dark round one and a bright one.
      const double dark = edge(std::hypot(u - 0.33, (v - 0.58) * height / width) - 0.17);
      const double bright = edge(std::hypot(u - 0.74, (v - 0.3) * height / width) - 0.1);
      red = red * (1.0 - 0.7 * dark) + 60.0 * bright;
      green = green * (1.0 - 0.6 * dark) + 70.0 * bright;
      blue = blue * (1.0 - 0.3 * dark) + 40.0 * bright;
      row[3 * x] = level(blue + grain(x, y, 0));
      row[3 * x + 1] = level(green + grain(x, y, 1));
      row[3 * x + 2] = level(red + grain(x, y, 2));
    }
  }
  return picture;
}

}  // namespace
}  // namespace zub::test

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::cerr << "Uso: zub_photo_picture ANCHO ALTO FICHERO.bmp\n";
    return 2;
  }
  const int width = std::stoi(argv[1]), height = std::stoi(argv[2]);
  if (!zub::Picture::sizeAllowed(width, height)) {
    std::cerr << "Tamaño no admitido: " << width << " x " << height << '\n';
    return 2;
  }
  if (auto error = zub::savePictureBmp(zub::test::photoPicture(width, height), argv[3])) {
    std::cerr << "No se pudo escribir " << argv[3] << ": " << error->message << '\n';
    return 1;
  }
  return 0;
}
