#pragma once
// What the window's command line asks for before any window exists: --help and
// --version are answered on standard output without a display, everything else
// is left to Qt (-platform, -style, ...), which the window has always accepted.
#include <string>

namespace zub::shell {

enum class StartRequest {
  OpenWindow,  // no --help or --version: start the application
  PrintHelp,   // --help or -h
  PrintVersion,
};

// The first of --help, -h or --version wins, as in zubgenetico-cli.
StartRequest startRequest(int argc, const char* const argv[]);

// The usage text, in Spanish, ending with a newline.
std::string usageText();
// "zubgenetico " and the project's version, ending with a newline.
std::string versionText();

}  // namespace zub::shell
