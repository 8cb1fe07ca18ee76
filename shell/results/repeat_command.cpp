#include "repeat_command.h"

#include <charconv>
#include <system_error>

#include "shell/common/number_format.h"

namespace zub::shell {
namespace {

// A number as it stands; anything else quoted, so that it still reaches the
// tool as one argument.
std::string shellWord(const std::string& text) {
  const bool plain = !text.empty() && text.find_first_not_of("0123456789.eE+-") == std::string::npos;
  return plain ? text : posixQuoted(text);
}

}  // namespace

std::string posixQuoted(std::string_view text) {
  std::string quoted = "'";
  for (char ch : text) {
    if (ch == '\'') quoted += "'\\''";
    else quoted += ch;
  }
  return quoted + "'";
}

std::string pictureArgument(std::string_view path) {
  if (!path.empty() && path.front() == '-') return posixQuoted("./" + std::string(path));
  return posixQuoted(path);
}

std::string decimalPointText(double value) {
  char text[64];
  // Without a format, to_chars writes the shortest text that reads back
  // exactly, always with '.', never with a group separator.
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  if (error != std::errc()) return {};
  return std::string(text, end);
}

std::string parameterForTool(const std::string& text, const QLocale& typedIn) {
  const auto value = parseNumber(typedIn, QString::fromStdString(text));
  return value ? decimalPointText(*value) : text;
}

QString repeatCommand(const RestorationTexts& parameters, std::uint64_t seed, const QString& picture,
                      const QLocale& typedIn) {
  const auto option = [&](const char* name, const std::string& text) {
    return std::string(" --") + name + " " + shellWord(parameterForTool(text, typedIn));
  };
  std::string command = "zubgenetico-cli";
  command += option("umbral", parameters.umbral);
  command += option("iteraciones", parameters.iteraciones);
  command += option("ws", parameters.ws);
  command += option("poblacion", parameters.poblacion);
  command += " --semilla " + std::to_string(seed);
  command += " " + pictureArgument(picture.toStdString());
  return QString::fromStdString(command);
}

}  // namespace zub::shell
