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

// The text of an informational option, which the program prints and ends with (exit code 0)
// before it starts or hands anything to a running instance: "--help" or "-h" gives the usage,
// "--version" the name and `version`. Any other arguments give nothing (they are links for the
// app).
[[nodiscard]] std::optional<QByteArray> answerInformationalOption(
    const QList<QByteArray> &arguments, const QByteArray &version);

// Chooses the scene graph of every window (scene_graph_backend.h: OpenGL where this machine
// has a hardware renderer, the software adaptation where it has none, ORVIA_RENDERER=opengl or
// software to say which) and prepares the application for the web engine, without loading
// it: on OpenGL its contexts share with the windows'. Call before the QGuiApplication is made.
SceneGraphBackend prepareScene();

// The whole run of the program after the application object exists; returns the exit code:
// 0 after a normal end and after handing over to the running instance, 1 when the instance lock
// cannot be made or the window cannot be created.
//
// ORVIA_GRAB_FIRST_FRAME=<file.png> saves a picture of the window once it is first shown
// (checking the window by hand or from tests, also offscreen); with ORVIA_GRAB_AFTER_MS=<n>
// the picture is taken n ms after that instead, once the app has settled on its screen.
// ORVIA_GRAB_LAUNCH_SPLASH=<file.png> saves the launch splash as the window system shows it,
// once it has drawn itself, before the app library loads.
[[nodiscard]] int runOrviaOne(const QList<QByteArray> &arguments);

} // namespace orvia::runner
