/*
 * Scans the arguments once and builds the two texts that answer without a window. An argument it
 * does not know is no error: it falls through to OpenWindow.
 */
#include "command_line.h"

#include <string_view>

#include "version/project_version.h"

namespace zub::shell {

StartRequest startRequest(int argc, const char* const argv[]) {
  // Starts at 1, past the program's name. In "-style fusion --version --help" the first two match
  // nothing, and --version returns before --help is read.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return StartRequest::PrintHelp;
    if (arg == "--version") return StartRequest::PrintVersion;
  }
  return StartRequest::OpenWindow;
}

std::string usageText() {
  return "Uso: zubgenetico [OPCIONES DE QT]\n"
         "     zubgenetico --help | --version\n"
         "\n"
         "Abre la ventana de Zubgenético, maximizada: se abre una imagen (BMP, JPEG o\n"
         "GIF), se contrae, se expande, se pasa a grises y se restaura con el algoritmo\n"
         "genético, cada etapa en su marco.\n"
         "\n"
         "  --help     muestra esta ayuda\n"
         "  --version  muestra la versión\n"
         "\n"
         "Las demás opciones son las de Qt (por ejemplo -platform o -style).\n";
}

std::string versionText() { return std::string("zubgenetico ") + projectVersion + "\n"; }

}  // namespace zub::shell
