#pragma once
// What the screenshot drivers share: their start, the window's folders and
// steps before a run, and the file handshake with the script that takes the
// pictures from outside (FOLDER/N.listo from the driver, FOLDER/N.hecho back).
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "scripted_dialogs.h"
#include "shell/main_window/form1.h"

class QApplication;

namespace zub::test {

// The photograph's middle square scaled to side x side, saved as a 24-bit BMP
// the window opens like any other picture; false when the photograph cannot
// be read or the square written.
bool squarePhoto(const std::filesystem::path& photo, const std::filesystem::path& square, int side);

// PICTURE and FOLDER, made absolute.
struct DriverPaths {
  std::filesystem::path picture;
  std::filesystem::path folder;
};

// Starts `app` as the program does and reads `program PICTURE FOLDER`,
// creating FOLDER/programa; with another number of arguments, the usage line
// on stderr and nothing.
std::optional<DriverPaths> startDriver(QApplication& app, int argc, char** argv, const char* program);

// The window writes everything under `folder`.
shell::Form1Setup driverSetup(shell::Dialogs& dialogs, const std::filesystem::path& folder);

// Opens a picture (the open dialog answers it), then contracts, expands and
// grays it.
void openAndPrepare(shell::Form1& window);

// With the open dialog answering `picture`: opened and prepared, the
// parameters validated and the restoration run.
void runOn(shell::Form1& window, ScriptedDialogs& dialogs, const std::filesystem::path& picture);

// A few rounds of events, so that what was just asked for gets painted.
void settle();

// FOLDER/N<suffix>, one view's handshake file.
std::filesystem::path viewFile(const std::filesystem::path& folder, int view, const char* suffix);

// Keeps the window painting until `file` exists; false after `limit`.
bool waitFor(const std::filesystem::path& file, std::chrono::seconds limit);

// Settles, writes `content` into FOLDER/N.listo and keeps painting until
// FOLDER/N.hecho; false after a minute.
bool showAndWait(const std::filesystem::path& folder, int view, const std::string& content);

}  // namespace zub::test
