/*
 * Turns argv into an Options value, or into the Spanish text of the first error met. One pass from
 * left to right checks the form of each option on its own and stores its value; the rules that
 * join several options, and the ranges of the four restoration parameters, wait until the pass has
 * ended, so they hold whatever the order of the options. Parameter values stay as text here and
 * are judged by the study's rules, which also supply the ranges shown in the help. An error comes
 * back without options, so a half-filled Options never reaches the caller.
 */
#include "options.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "pipeline/number_text.h"
#include "pipeline/parameters.h"
#include "run_files.h"
#include "study/study_plan.h"
#include "version/project_version.h"

namespace zub::cli {
namespace {

constexpr unsigned maximumThreads = 1024;

std::string number(int value) { return std::to_string(value); }

// "mayor que 0 y menor que 2": what Umbral and Ws accept.
std::string realRange() { return study::acceptedRange(study::StudyParameter::Umbral); }

// One line per file the run writes, the names in a column.
std::string runFileLines() {
  // With a widest name of 12 characters, a name of 8 is followed by 12 + 2 - 8 = 6 spaces, so each
  // description starts in column 14 after the indent. Measuring all the names first also keeps the
  // unsigned subtraction from wrapping.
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
  // The first literal is wrapped in a std::string because + cannot join two plain literals or a
  // literal and a const char*. From there on the chain runs left to right on strings, and
  // neighbouring literals without a + are merged by the compiler.
  return std::string(
             "Uso: zubgenetico-cli [--salida DIR] [--umbral T] [--iteraciones G] [--ws W]\n"
             "                     [--poblacion N] [--semilla S] [--hilos N] [--informe FICHERO]\n"
             "                     [--bloque FILA,COLUMNA --traza FICHERO] [--silencioso] IMAGEN\n"
             "     zubgenetico-cli --estudio FICHERO.csv [--barrido PARAM=VALORES]...\n"
             "                     [--repeticiones K] [--parte I/N] [--umbral T] [--iteraciones G]\n"
             "                     [--ws W] [--poblacion N] [--semilla S] [--hilos N]\n"
             "                     [--silencioso] IMAGEN [IMAGEN...]\n"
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
         "Estudio de parámetros: las etapas de cada IMAGEN se hacen una vez, en memoria\n"
         "(no se escribe DIR), y después una restauración por cada combinación de los\n"
         "barridos y cada semilla, con todos los hilos (o --hilos).\n"
         "  --estudio FICHERO  escribe en FICHERO (CSV) una fila por restauración y una\n"
         "                     por cada referencia de cada imagen; lo reescribe entero\n"
         "                     tras cada restauración, y al final muestra un resumen\n"
         "  --barrido PARAM=VALORES\n"
         "                     hace variar PARAM (umbral, iteraciones, ws o poblacion)\n"
         "                     en una lista (1,2,5) o un intervalo DESDE:HASTA:PASO\n"
         "                     (0.1:0.5:0.1); varios forman una rejilla, en su orden,\n"
         "                     y el último varía más deprisa\n"
         "  --repeticiones K   cada combinación con las semillas S, S+1, ..., S+K-1\n"
         "                     (por omisión 1)\n"
         "  --parte I/N        solo la parte I de N partes iguales y seguidas de las\n"
         "                     restauraciones del estudio\n"
         "Un estudio admite como mucho " + std::to_string(study::maximumRuns) + " restauraciones.\n"
         "\n"
         "Los números se escriben con punto decimal.\n"
         "\n"
         "Ctrl+C (SIGINT), SIGTERM, SIGHUP o SIGQUIT detienen la restauración tras la\n"
         "fila de bloques en curso: genetico.bmp y los ficheros que lo siguen no se\n"
         "escriben y las etapas ya escritas quedan completas. En un estudio, FICHERO\n"
         "conserva las restauraciones terminadas.\n"
         "\n"
         "Código de salida: 0 bien; 1 una etapa falló o la imagen no pudo abrirse;\n"
         "2 orden mal escrita; 130 detenida con SIGINT; 143 detenida con SIGTERM;\n"
         "129 detenida con SIGHUP; 131 detenida con SIGQUIT.\n";
}

// The largest seed --semilla takes: the restoration's seed has 64 bits.
constexpr const char* largestSeed = "18446744073709551615";
// Only the number is compared with the type's maximum; the text above is not, so the two must be
// changed together.
static_assert(std::numeric_limits<std::uint64_t>::max() == 18446744073709551615u, "largestSeed names it");

// The rule comes without its final period, which is added here: "--hilos" with "0" gives: El
// parámetro --hilos no es válido ("0"): debe ser un entero entre 1 y 1024.
std::string invalid(const char* name, const std::string& text, const std::string& rule) {
  return std::string("El parámetro ") + name + " no es válido (\"" + text + "\"): " + rule + ".";
}

// The window's rules; where a field would show a message or put a fallback in
// place of the text, the tool refuses instead.
std::string validateParameters(const Options& o) {
  // The rows must stand in the order of study::allStudyParameters, since the loop pairs the two by
  // index: a parameter added or moved there needs the same change here, or a text would be judged
  // by another's rule. The second members refer to the strings in o and copy nothing.
  const std::pair<const char*, const std::string&> given[] = {
      {"--umbral", o.umbral}, {"--iteraciones", o.iteraciones}, {"--ws", o.ws}, {"--poblacion", o.poblacion}};
  // An empty rule means the text is accepted. The first refusal is the one told, and defaults the
  // user did not touch go through the same check.
  for (std::size_t k = 0; k < study::allStudyParameters.size(); ++k)
    if (std::string rule = study::parameterRefusal(study::allStudyParameters[k], given[k].second); !rule.empty())
      return invalid(given[k].first, given[k].second, rule);
  return {};
}

// What a study takes and a single run does not, and the other way round; a
// parameter both swept and given, or swept twice; too many runs.
std::string checkStudy(const Options& o, const std::vector<std::string>& givenParameters) {
  // These options are noticed by their effect and not by their presence: --repeticiones 1 or
  // --parte 1/1 leaves the defaults as they were and passes without --estudio. Testing parts alone
  // is enough, because parts = 1 allows no part but 1.
  if (!o.study) {
    if (!o.sweeps.empty()) return "La opción --barrido solo vale con --estudio.";
    if (o.repetitions != 1) return "La opción --repeticiones solo vale con --estudio.";
    if (o.parts != 1) return "La opción --parte solo vale con --estudio.";
    return {};
  }
  if (o.report) return "La opción --informe no vale con --estudio: el estudio escribe su CSV.";
  if (o.block || o.trace) return "Las opciones --bloque y --traza no valen con --estudio.";
  // Compared with the default as well, so --salida naming that same folder passes.
  if (o.outputFolder != defaultOutputFolder) return "La opción --salida no vale con --estudio: no se escriben etapas.";
  for (std::size_t k = 0; k < o.sweeps.size(); ++k) {
    const std::string name = study::parameterName(o.sweeps[k].parameter);
    // Looking only at earlier sweeps compares each pair once and never a sweep with itself.
    for (std::size_t j = 0; j < k; ++j)
      if (o.sweeps[j].parameter == o.sweeps[k].parameter)
        return "El parámetro " + name + " tiene dos --barrido.";
    // The list of typed options is searched, not the values: --umbral given with its default text
    // still clashes with a sweep of umbral, which a comparison of values would miss.
    if (std::find(givenParameters.begin(), givenParameters.end(), name) != givenParameters.end())
      return "El parámetro " + name + " tiene a la vez --" + name + " y --barrido.";
  }
  // This plan serves only to count the runs. The part is left out of it, so the limit applies to
  // the whole study, and a small --parte does not make an oversized one acceptable.
  study::StudyPlan plan;
  plan.pictures = o.pictures.size();
  plan.sweeps = o.sweeps;
  plan.repetitions = o.repetitions;
  if (!study::runCountOf(plan)) return study::tooManyRunsText(study::runCountSaturated(plan));
  return {};
}

// "I/N" with 1 <= I <= N.
bool parsePart(const std::string& text, Options& o) {
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return false;
  const auto part = parseUnsignedNumber(text.substr(0, slash)).value;
  const auto parts = parseUnsignedNumber(text.substr(slash + 1)).value;
  // The two comparisons also rule out N = 0: "0/0" fails the first and "1/0" the second, while
  // "2/4" passes. Nothing is stored in o until both numbers are known to be good.
  if (!part || !parts || *part < 1 || *part > *parts) return false;
  o.part = *part;
  o.parts = *parts;
  return true;
}

// "FILA,COLUMNA": two unsigned decimal numbers no picture side can pass.
std::optional<PixelPosition> parsePixel(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto row = parseUnsignedNumber(text.substr(0, comma)).value;
  const auto column = parseUnsignedNumber(text.substr(comma + 1)).value;
  // The limit makes the casts to int below lossless. Whether the pixel lies inside the picture
  // cannot be known yet, as no picture has been opened.
  constexpr std::uint64_t largestSide = 32767;
  if (!row || !column || *row > largestSide || *column > largestSide) return std::nullopt;
  return PixelPosition{static_cast<int>(*row), static_cast<int>(*column)};
}

}  // namespace

const char* usageText() {
  // Built on the first call and kept until the program ends, so the returned pointer stays valid
  // and the caller must not free it.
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
  std::vector<std::string> givenParameters;  // "umbral", ... as typed as options
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Returns at once, before the checks that follow the loop: "--umbral abc --help" shows the
    // help without an IMAGEN and without judging abc. An error met earlier in the pass still wins,
    // as in "--hilos 0 --help".
    if (arg == "--help" || arg == "-h") { o.help = true; return {o, {}}; }
    if (arg == "--version") { o.version = true; return {o, {}}; }
    if (arg == "--silencioso") { o.quiet = true; continue; }
    // A lone "-" or an empty argument counts as an IMAGEN. A picture whose name starts with a dash
    // has to be written with a folder, as in ./-a.bmp, because "--" does not end the options here.
    if (arg.size() > 1 && arg[0] == '-') {
      // From here on each option takes a value, so flags without one must be handled above. This
      // test comes before the name is looked up: an unknown option in last place is told as
      // lacking its value.
      if (i + 1 >= argc) return {std::nullopt, "Falta el valor de " + std::string(arg) + "."};
      // The next argument is taken whatever it looks like, so "--umbral -1" reaches the rule for
      // umbral instead of being read as an option. A repeated option replaces its earlier value,
      // except --barrido, which adds another sweep.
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
      } else if (arg == "--umbral" || arg == "--iteraciones" || arg == "--ws" || arg == "--poblacion") {
        (arg == "--umbral" ? o.umbral : arg == "--iteraciones" ? o.iteraciones : arg == "--ws" ? o.ws : o.poblacion) =
            value;
        // Dropping the two dashes leaves the form checkStudy() compares with
        // study::parameterName().
        givenParameters.emplace_back(arg.substr(2));
      } else if (arg == "--estudio") {
        if (value.empty()) return {std::nullopt, "El parámetro --estudio no puede estar vacío."};
        o.study = value;
      } else if (arg == "--barrido") {
        study::SweepParse sweep = study::parseSweep(value);
        // The sweep's error is passed on as it is, without the wording of invalid().
        if (!sweep.sweep) return {std::nullopt, sweep.error};
        o.sweeps.push_back(std::move(*sweep.sweep));
      } else if (arg == "--repeticiones") {
        const auto k = parseUnsignedNumber(value).value;
        // This bounds the repetitions alone; their product with the pictures and the sweeps is
        // checked in checkStudy().
        if (!k || *k < 1 || *k > study::maximumRuns)
          return {std::nullopt, invalid("--repeticiones", value,
                                        "debe ser un entero entre 1 y " + std::to_string(study::maximumRuns))};
        o.repetitions = *k;
      } else if (arg == "--parte") {
        if (!parsePart(value, o))
          return {std::nullopt, invalid("--parte", value, "se escribe I/N, con enteros 1 <= I <= N")};
      } else if (arg == "--semilla") {
        // The whole result is kept, not just its value, to tell a number too large from text that
        // is no number: 18446744073709551616 is answered with the range.
        const UnsignedNumber seed = parseUnsignedNumber(value);
        if (seed.outOfRange)
          return {std::nullopt,
                  invalid("--semilla", value, std::string("debe ser un entero entre 0 y ") + largestSeed)};
        if (!seed.value) return {std::nullopt, invalid("--semilla", value, "debe ser un entero sin signo")};
        o.seed = seed.value;
      } else if (arg == "--hilos") {
        const auto n = parseUnsignedNumber(value).value;
        // Zero is refused because Options::threads uses it for all cores, which is asked for by
        // leaving --hilos out. The upper limit makes the cast below lossless.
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
  if (positional.empty()) return {std::nullopt, "Falta la IMAGEN."};
  if (positional.size() != 1 && !o.study)
    return {std::nullopt, "Sobran argumentos: solo se admite una IMAGEN (varias, con --estudio)."};
  // The first picture is kept by itself for a single run, and all of them, this one included, for
  // a study.
  o.picture = std::string(positional.front());
  for (std::string_view picture : positional) o.pictures.emplace_back(std::string(picture));
  // Both or neither: when they differ, the one present decides which partner the message asks for.
  if (o.block.has_value() != o.trace.has_value())
    return {std::nullopt, o.block ? "--bloque necesita --traza FICHERO, donde escribir la traza del bloque."
                                  : "--traza necesita --bloque FILA,COLUMNA, el píxel cuyo bloque se traza."};
  // Run after the loop so that only the last text given for each parameter is judged. It comes
  // before checkStudy(), so a bad parameter is told ahead of a bad combination.
  if (std::string error = validateParameters(o); !error.empty()) return {std::nullopt, error};
  if (std::string error = checkStudy(o, givenParameters); !error.empty()) return {std::nullopt, error};
  return {o, {}};
}

}  // namespace zub::cli
