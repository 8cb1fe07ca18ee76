#pragma once
// The command that repeats a restoration with the command-line tool and
// leaves the same genetico.bmp, byte for byte: the four parameters as the
// tool reads them (a decimal point, never the user's separator) holding the
// very values the window read, the seed, and the picture's path quoted for a
// POSIX shell.
#include <QLocale>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "pipeline/run_summary.h"

namespace zub::shell {

// `text` in single quotes, where nothing is special; a quote inside closes
// the quoted part, is escaped and opens the next one: ' becomes '\''.
std::string posixQuoted(std::string_view text);

// A path as the tool's picture argument, quoted. The tool takes any argument
// that starts with '-' for an option and has no "--" to end them, so such a
// (relative) path is written ./path, which names the same file.
std::string pictureArgument(std::string_view path);

// The shortest text with a decimal point that reads back as the same double,
// whatever the locale.
std::string decimalPointText(double value);

// A parameter text as the window read it in `typedIn` (the user's locale),
// written as the tool reads the same value; the text itself when it is no
// number (such a run would not have started).
std::string parameterForTool(const std::string& text, const QLocale& typedIn);

// zubgenetico-cli --umbral T --iteraciones G --ws W --poblacion N --semilla S 'PATH'
QString repeatCommand(const RestorationTexts& parameters, std::uint64_t seed, const QString& picture,
                      const QLocale& typedIn);

}  // namespace zub::shell
