#include "run_stages.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "headless_window.h"
#include "pipeline/difference_maps.h"
#include "pipeline/principal.h"
#include "platform/picture_file.h"

namespace zub::cli {
namespace {

std::uint64_t clockSeed() {
  return static_cast<std::uint64_t>(
      std::chrono::system_clock::now().time_since_epoch().count());
}

bool openPicture(HeadlessWindow& window, const std::filesystem::path& file) {
  LoadResult loaded = loadPictureFile(file);
  if (!loaded) {
    std::cerr << "No se puede abrir la imagen \"" << file.string() << "\": "
              << loaded.error.message << '\n';
    return false;
  }
  // Two independent copies, as the window's open command makes them.
  window.frames().set(Frame::Picture1, *loaded.picture);
  window.frames().set(Frame::Picture2, std::move(*loaded.picture));
  return true;
}

bool prepareFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder)) {
    std::cerr << "No se puede crear la carpeta de salida \"" << folder.string() << "\": "
              << ec.message() << '\n';
    return false;
  }
  return true;
}

// The magnitude map of the restoration against the original in gray, written
// as the stage pictures are.
bool saveDifferenceMap(HeadlessWindow& window, const std::filesystem::path& folder) {
  try {
    const Picture map = magnitudeMap(*window.frames().picture(Frame::Picture1),
                                     *window.frames().picture(Frame::Picture3));
    savePictureFile(map, folder / "diferencia.bmp");
    return true;
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return false;
  }
}

void setParameters(HeadlessWindow& window, const Options& o) {
  window.setParameterText(ParameterField::Umbral, o.umbral);
  window.setParameterText(ParameterField::Iter, o.iteraciones);
  window.setParameterText(ParameterField::WS, o.ws);
  window.setParameterText(ParameterField::Poblacion, o.poblacion);
}

}  // namespace

int runStages(const Options& options) {
  const std::uint64_t seed = options.seed.value_or(clockSeed());
  const unsigned threads = options.threads ? options.threads
                                           : std::max(1u, std::thread::hardware_concurrency());
  HeadlessWindow window(options.outputFolder, seed, threads);
  setParameters(window, options);
  // A picture that cannot be opened runs nothing, so it leaves no folder.
  if (!openPicture(window, options.picture)) return 1;
  if (!prepareFolder(options.outputFolder)) return 1;
  if (!options.seed) std::cerr << "Semilla: " << seed << '\n';

  Principal principal(window);
  // Pictures never exceed Picture::maxSide (32767) on a side, so the width fits.
  static_assert(Picture::maxSide <= 32767);
  const int16 width = static_cast<int16>(window.frames().picture(Frame::Picture1)->width());
  const auto run = [&](ImageOperation op) {
    principal.RunImageOperation(Frame::Picture2, width, op, options.outputFolder);
    return !window.operationFailed();
  };
  if (!run(Contract) || !run(Expand) || !run(ToGray)) return 1;
  try {
    window.frames().save(Frame::Picture1, options.outputFolder / "original_gris.bmp");
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  if (!run(Restore) || !saveDifferenceMap(window, options.outputFolder)) return 1;
  std::cout << "Etapas escritas en " << options.outputFolder.string() << '\n';
  return 0;
}

}  // namespace zub::cli
