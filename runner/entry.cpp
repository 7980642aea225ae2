#include "app/core/desktop_identity.h"
#include "app/core/logging.h"
#include "runner/launcher/runner_module.h"
#include "runner/start_up.h"

#include <QGuiApplication>
#include <QIcon>

#include <cstdio>
#include <type_traits>

using namespace Qt::Literals::StringLiterals;

// The program's whole run, which the program (launcher/main.cpp) hands over once it has loaded
// this module.
extern "C" Q_DECL_EXPORT int orvia_runner_main(int argc, char **argv)
{
    static_assert(std::is_same_v<decltype(&orvia_runner_main), OrviaRunnerMain>);
    orvia::Logging::useOneLineFormat();
    // Taken before the application object, which removes the options it reads from argv.
    const QList<QByteArray> arguments = orvia::runner::commandLineArguments(argc, argv);
    // Read before anything starts: an option is never handed to a running instance.
    const orvia::runner::CommandLine line
        = orvia::runner::parseCommandLine(arguments, ORVIA_APP_VERSION);
    switch (line.outcome) {
    case orvia::runner::CommandLine::Outcome::Answer:
        std::fwrite(line.text.constData(), 1, size_t(line.text.size()), stdout);
        return 0;
    case orvia::runner::CommandLine::Outcome::Refuse:
        std::fwrite(line.text.constData(), 1, size_t(line.text.size()), stderr);
        return 2;
    case orvia::runner::CommandLine::Outcome::Run:
        break;
    }
    // The scene graph is chosen before the application object, which the web engine's shared
    // OpenGL context needs; the web engine itself is loaded with the first web view.
    orvia::runner::prepareScene();
    QGuiApplication application(argc, argv);
    // The program's name on the desktop. The application name is the class of its X11
    // windows, which the desktop file's StartupWMClass names: fixed, not taken from the name it
    // was started by. (It is also the name of its folders in the user's configuration and data
    // folders, which it always was.) The desktop file name is its windows' Wayland app id.
    QGuiApplication::setApplicationName(QStringLiteral(ORVIA_WINDOW_CLASS));
    QGuiApplication::setDesktopFileName(QLatin1StringView(orvia::DesktopAppId));
    QGuiApplication::setWindowIcon(
        QIcon(u":/desktop/"_s + QLatin1StringView(orvia::DesktopAppId) + u".svg"_s));
    return orvia::runner::runOrviaOne(line.links);
}
