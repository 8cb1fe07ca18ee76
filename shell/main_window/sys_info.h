#pragma once
// The About box's system-information button.
#include "platform/program_launcher.h"
#include "platform/registry.h"
#include "shell/common/dialogs.h"

namespace zub::shell {

// Starts the program the registry names, first by its full path, then as
// "\MSINFO32.EXE" in the folder of the second place; every failure ends in the
// one message that the information is not available.
void StartSysInfo(const Registry& registry, const ProgramLauncher& launcher, Dialogs& dialogs);

}  // namespace zub::shell
