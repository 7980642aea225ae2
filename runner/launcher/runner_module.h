#pragma once

// The runner (everything of runner/ but this folder) is a module beside the program, which the
// program (launcher/main.cpp) loads once it has asked for the libraries the module brings: the
// module's file and the one function it exports, the program's whole run.
#define ORVIA_RUNNER_MODULE_NAME "orvia_runner.so"
#define ORVIA_RUNNER_ENTRY_NAME "orvia_runner_main"

extern "C" {
// Takes the program's arguments as main does; returns its exit code.
using OrviaRunnerMain = int (*)(int argc, char **argv);
}
