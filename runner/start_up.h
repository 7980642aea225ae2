#pragma once

#include "runner/scene_graph_backend.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace orvia::runner {

// The program's arguments without the program name, in order, each as UTF-8. An argument that
// is not valid UTF-8 becomes an empty text in its place.
[[nodiscard]] QList<QByteArray> commandLineArguments(int argc, const char *const *argv);
[[nodiscard]] QByteArray utf8Argument(const char *argument);

// What the command line asks for, read before the program starts or hands anything to a
// running instance.
struct CommandLine
{
    enum class Outcome {
        // Start, or hand `links` to the running instance.
        Run,
        // Print `text` on standard output and end with 0 ("--help", "-h", "--version").
        Answer,
        // Print `text` on standard error and end with 2: an option the program does not know,
        // or one without its value.
        Refuse,
    };
    Outcome outcome = Outcome::Run;
    QByteArray text = {};
    // The arguments that are not options, in order (links for the app).
    QList<QByteArray> links = {};
};

// Reads `arguments` (commandLineArguments): "--help" or "-h" gives the usage, "--version" the
// name and `version`, wherever they stand; any other option is refused, except the Qt's own
// that the application object takes (such as "-platform" or the session manager's
// "-session"), which are passed over. After "--" every argument is a link.
[[nodiscard]] CommandLine parseCommandLine(
    const QList<QByteArray> &arguments, const QByteArray &version);

// Chooses the scene graph of every window (scene_graph_backend.h: OpenGL where this machine
// has a hardware renderer, the software adaptation where it has none, ORVIA_RENDERER=opengl or
// software to say which) and prepares the application for the web engine, without loading
// it: on OpenGL its contexts share with the windows', and run as root, or where no user namespace
// can be made, the engine starts without its sandbox (keepWebEngineStartable). Call before the
// QGuiApplication is made.
SceneGraphBackend prepareScene();

// The whole run of the program after the application object exists, with the command line's
// links (parseCommandLine); returns the exit code:
// 0 after a normal end and after handing over to the running instance, 1 when the instance lock
// cannot be made or the window cannot be created.
//
// ORVIA_GRAB_FIRST_FRAME=<file.png> saves a picture of the window once it is first shown
// (checking the window by hand or from tests, also offscreen); with ORVIA_GRAB_AFTER_MS=<n>
// the picture is taken n ms after that instead, once the app has settled on its screen.
// ORVIA_GRAB_LAUNCH_SPLASH=<file.png> saves the launch splash as the window system shows it,
// once it has drawn itself, before the app library loads.
[[nodiscard]] int runOrviaOne(const QList<QByteArray> &links);

} // namespace orvia::runner
