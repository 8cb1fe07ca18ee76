// zub_render_icon SVG SIZE PNG: the program's icon drawn at SIZE x SIZE pixels
// for the icon theme's fixed sizes, at build time. Exit 1 when the SVG cannot
// be read or the PNG cannot be written.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("uso: zub_render_icon SVG TAMAÑO PNG\n", stderr);
    return 2;
  }
  // No window is shown: the offscreen platform lets this run where there is
  // no display, as a build step.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int size = std::stoi(argv[2]);
  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  if (!svg.isValid() || size < 1) {
    std::fprintf(stderr, "No se puede leer el icono %s.\n", argv[1]);
    return 1;
  }
  QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  svg.render(&painter, QRectF(0, 0, size, size));
  painter.end();
  if (!picture.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
    std::fprintf(stderr, "No se puede escribir %s.\n", argv[3]);
    return 1;
  }
  return 0;
}
