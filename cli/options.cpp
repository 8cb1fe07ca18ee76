#include "options.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "pipeline/number_text.h"
#include "pipeline/parameters.h"
#include "run_files.h"
#include "version/project_version.h"

namespace zub::cli {
namespace {

constexpr unsigned maximumThreads = 1024;

std::string number(int value) { return std::to_string(value); }

// "mayor que 0 y menor que 2": what Umbral and Ws accept.
std::string realRange() {
  return "mayor que " + number(parameters::realAbove) + " y menor que " + number(parameters::realBelow);
}

// "entre 4 y 32767": what a count from `lowest` accepts.
std::string countRange(int lowest) { return "entre " + number(lowest) + " y " + number(parameters::maximumCount); }

// One line per file the run writes, the names in a column.
std::string runFileLines() {
  std::size_t widest = 0;
  for (const RunFile& file : runFileList) widest = std::max(widest, std::string_view(file.name).size());
  std::string lines;
  for (const RunFile& file : runFileList)
    lines += "  " + std::string(file.name) + std::string(widest + 2 - std::string_view(file.name).size(), ' ') +
             file.description + "\n";
  return lines;
}

// The defaults and ranges come from the rules the window shares; the files
// from the list the run writes.
std::string usageWithRules() {
  return std::string(
             "Uso: zubgenetico-cli [--salida DIR] [--umbral T] [--iteraciones G] [--ws W]\n"
             "                     [--poblacion N] [--semilla S] [--hilos N] [--informe FICHERO]\n"
             "                     [--bloque FILA,COLUMNA --traza FICHERO] [--silencioso] IMAGEN\n"
             "     zubgenetico-cli --help | --version\n"
             "\n"
             "Abre IMAGEN (BMP, JPEG o GIF), la contrae, la expande, la pasa a grises y la\n"
             "restaura con el algoritmo genético. Deja en DIR (por omisión \"") +
         defaultOutputFolder +
         "\") estas\n"
         "imágenes de 24 bits:\n" +
         runFileLines() +
         "\n"
         "  --salida DIR       carpeta de trabajo (se crea si no existe)\n"
         "  --umbral T         umbral de Huber, " + realRange() + " (por omisión " + parameters::defaultUmbral + ")\n"
         "  --iteraciones G    número de iteraciones, al menos " + number(parameters::minimumIterations) +
         " (por omisión " + parameters::defaultIter + ")\n"
         "  --ws W             peso del suavizado, " + realRange() + " (por omisión " + parameters::defaultWS + ")\n"
         "  --poblacion N      tamaño de la población, al menos " + number(parameters::minimumPopulation) +
         " (por omisión " + parameters::defaultPoblacion + ")\n"
         "  --semilla S        semilla de la restauración (por omisión, el reloj)\n"
         "  --hilos N          hilos de la restauración (por omisión, todos los núcleos)\n"
         "  --silencioso       muestra solo los errores\n"
         "  --informe FICHERO  escribe en FICHERO un informe JSON de la restauración:\n"
         "                     medidas de calidad, convergencia, semilla y tiempos\n"
         "  --bloque FILA,COLUMNA  con --traza, el bloque que contiene ese píxel (fila desde\n"
         "                     arriba y columna desde la izquierda, desde 0)\n"
         "  --traza FICHERO    escribe en FICHERO, en JSON, todo lo que hizo el algoritmo\n"
         "                     genético de ese bloque: semillas, población, tablas,\n"
         "                     parejas, cruces, mutaciones y el bloque devuelto\n"
         "  --help             muestra esta ayuda\n"
         "  --version          muestra la versión\n"
         "\n"
         "Los números se escriben con punto decimal.\n"
         "\n"
         "Ctrl+C (SIGINT), SIGTERM, SIGHUP o SIGQUIT detienen la restauración tras la\n"
         "fila de bloques en curso: genetico.bmp y los ficheros que lo siguen no se\n"
         "escriben y las etapas ya escritas quedan completas.\n"
         "\n"
         "Código de salida: 0 bien; 1 una etapa falló o la imagen no pudo abrirse;\n"
         "2 orden mal escrita; 130 detenida con SIGINT; 143 detenida con SIGTERM;\n"
         "129 detenida con SIGHUP; 131 detenida con SIGQUIT.\n";
}

// Umbral and Ws are singles: a number typed between the bounds may become a
// bound as a single, and its refusal would read as a mistake without this note.
std::string roundedToBound(const std::string& text) {
  const auto value = parseDecimalNumber(text);
  const auto bound = value ? parameters::realBoundAsSingle(*value) : std::nullopt;
  if (!bound) return {};
  return " (" + text + " es " + number(*bound) + " en precisión simple)";
}

// The largest seed --semilla takes: the restoration's seed has 64 bits.
constexpr const char* largestSeed = "18446744073709551615";
static_assert(std::numeric_limits<std::uint64_t>::max() == 18446744073709551615u, "largestSeed names it");

std::string invalid(const char* name, const std::string& text, const std::string& rule) {
  return std::string("El parámetro ") + name + " no es válido (\"" + text + "\"): " + rule + ".";
}

// The window's rules; where a field would show a message or put a fallback in
// place of the text, the tool refuses instead.
std::string validateParameters(const Options& o) {
  using parameters::Verdict;
  const auto accepted = [](const std::string& text, Verdict (*check)(double)) {
    const auto value = parseDecimalNumber(text);
    return value && check(*value) == Verdict::Accepted;
  };
  if (!accepted(o.umbral, parameters::checkUmbral))
    return invalid("--umbral", o.umbral, "debe ser un número " + realRange() + roundedToBound(o.umbral));
  if (!accepted(o.iteraciones, parameters::checkIterations))
    return invalid("--iteraciones", o.iteraciones, "debe ser un número " + countRange(parameters::minimumIterations));
  if (!accepted(o.ws, parameters::checkWs))
    return invalid("--ws", o.ws, "debe ser un número " + realRange() + roundedToBound(o.ws));
  if (!accepted(o.poblacion, parameters::checkPoblacion))
    return invalid("--poblacion", o.poblacion, "debe ser un número " + countRange(parameters::minimumPopulation));
  return {};
}

// "FILA,COLUMNA": two unsigned decimal numbers no picture side can pass.
std::optional<PixelPosition> parsePixel(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto row = parseUnsignedNumber(text.substr(0, comma)).value;
  const auto column = parseUnsignedNumber(text.substr(comma + 1)).value;
  constexpr std::uint64_t largestSide = 32767;
  if (!row || !column || *row > largestSide || *column > largestSide) return std::nullopt;
  return PixelPosition{static_cast<int>(*row), static_cast<int>(*column)};
}

}  // namespace

const char* usageText() {
  static const std::string usage = usageWithRules();
  return usage.c_str();
}

const char* versionText() {
  static const std::string text = std::string("zubgenetico-cli ") + projectVersion + "\n";
  return text.c_str();
}

ParseOutcome parseCommandLine(int argc, const char* const argv[]) {
  Options o;
  std::vector<std::string_view> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") { o.help = true; return {o, {}}; }
    if (arg == "--version") { o.version = true; return {o, {}}; }
    if (arg == "--silencioso") { o.quiet = true; continue; }
    if (arg.size() > 1 && arg[0] == '-') {
      if (i + 1 >= argc) return {std::nullopt, "Falta el valor de " + std::string(arg) + "."};
      const std::string value = argv[++i];
      if (arg == "--salida") {
        if (value.empty()) return {std::nullopt, "El parámetro --salida no puede estar vacío."};
        o.outputFolder = value;
      } else if (arg == "--informe") {
        if (value.empty()) return {std::nullopt, "El parámetro --informe no puede estar vacío."};
        o.report = value;
      } else if (arg == "--traza") {
        if (value.empty()) return {std::nullopt, "El parámetro --traza no puede estar vacío."};
        o.trace = value;
      } else if (arg == "--bloque") {
        const auto pixel = parsePixel(value);
        if (!pixel)
          return {std::nullopt, invalid("--bloque", value,
                                        "debe ser FILA,COLUMNA: dos enteros sin signo separados por una coma")};
        o.block = pixel;
      } else if (arg == "--umbral") o.umbral = value;
      else if (arg == "--iteraciones") o.iteraciones = value;
      else if (arg == "--ws") o.ws = value;
      else if (arg == "--poblacion") o.poblacion = value;
      else if (arg == "--semilla") {
        const UnsignedNumber seed = parseUnsignedNumber(value);
        if (seed.outOfRange)
          return {std::nullopt,
                  invalid("--semilla", value, std::string("debe ser un entero entre 0 y ") + largestSeed)};
        if (!seed.value) return {std::nullopt, invalid("--semilla", value, "debe ser un entero sin signo")};
        o.seed = seed.value;
      } else if (arg == "--hilos") {
        const auto n = parseUnsignedNumber(value).value;
        if (!n || *n < 1 || *n > maximumThreads)
          return {std::nullopt, invalid("--hilos", value, "debe ser un entero entre 1 y " + std::to_string(maximumThreads))};
        o.threads = static_cast<unsigned>(*n);
      } else {
        return {std::nullopt, "Opción desconocida: " + std::string(arg) + "."};
      }
      continue;
    }
    positional.push_back(arg);
  }
  if (positional.size() != 1)
    return {std::nullopt, positional.empty() ? "Falta la IMAGEN." : "Sobran argumentos: solo se admite una IMAGEN."};
  o.picture = std::string(positional.front());
  if (o.block.has_value() != o.trace.has_value())
    return {std::nullopt, o.block ? "--bloque necesita --traza FICHERO, donde escribir la traza del bloque."
                                  : "--traza necesita --bloque FILA,COLUMNA, el píxel cuyo bloque se traza."};
  if (std::string error = validateParameters(o); !error.empty()) return {std::nullopt, error};
  return {o, {}};
}

}  // namespace zub::cli
