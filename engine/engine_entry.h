#pragma once

// The one function the app library exports. The engine host resolves it by this name and calls
// it with the command-line arguments as UTF-8 texts; it returns the process exit code.
#define ORVIA_APP_ENTRY_NAME "orvia_app_main"

extern "C" {
using OrviaAppEntry = int (*)(int argc, const char *const *argv);
}
