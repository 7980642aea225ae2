#include "runner/start_up.h"

#include "engine/launch_splash.h"
#include "runner/engine_host_window.h"
#include "runner/launch_splash.h"
#include "runner/platform/placement_store.h"
#include "runner/platform/single_instance.h"
#include "runner/platform/start_read_ahead.h"
#include "runner/platform/url_scheme_registration.h"
#include "runner/scene_graph_backend.h"
#include "runner/session_end.h"

#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QSaveFile>
#include <QScreen>
#include <QSessionManager>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstring>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace orvia::runner {

namespace start_up_detail {

// How long the launch splash's first picture may hold the main window's first frame (and a
// grab of the splash, the start); a window system that shows nothing in this time (a hidden
// workspace) does not hold it back further.
constexpr int SplashDrawWaitMs = 1000;

void saveGrab(const QImage &picture, const QString &path)
{
    // Written whole or not at all, so whoever waits for the file never reads half a picture.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG"))
        file.commit();
}

// The launch splash at the main window's placement, with its title. It draws itself when the
// event loop first turns; the main window is made right after it, without waiting for that
// (but for a grab of it).
std::unique_ptr<LaunchSplash> showLaunchSplash(
    const QString &title, const WindowPlacement &placement, const QString &assetsPath)
{
    auto splash = std::make_unique<LaunchSplash>(
        assetsPath + u'/' + QLatin1StringView(engine::LaunchLogoAsset));
    splash->setTitle(title);
    // The splash's child: it follows the splash for as long as it is there.
    new FramePlacer(*splash, placement.frame(), splash.get());
    if (placement.maximized)
        splash->showMaximized();
    else
        splash->showNormal();

    // ORVIA_GRAB_LAUNCH_SPLASH=<file.png>: the splash as the window system shows it, taken
    // before the app library loads.
    const QString grabPath = qEnvironmentVariable("ORVIA_GRAB_LAUNCH_SPLASH");
    if (grabPath.isEmpty())
        return splash;
    QEventLoop loop;
    QObject::connect(
        splash.get(), &LaunchSplash::drawn, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer::singleShot(SplashDrawWaitMs, &loop, &QEventLoop::quit);
    // Without the sockets' events: a later start's hand-off waits for the main window to take it.
    if (!splash->isDrawn())
        loop.exec(QEventLoop::ExcludeSocketNotifiers);
    if (splash->isDrawn())
        saveGrab(splash->screen()->grabWindow(splash->winId()).toImage(), grabPath);
    return splash;
}

// The app the program hosts. In the build tree it sits in the folder "data" beside the
// program; an installed program finds the app library and its assets in the folders that the
// install gave them, relative to its own (cmake/OrviaInstall.cmake).
engine::EngineProject appProject()
{
    engine::EngineProject project = engine::EngineProject::inFolder(u"data"_s);
    if (QFileInfo::exists(project.appLibraryPath))
        return project;
    const QDir programFolder(QCoreApplication::applicationDirPath());
    project.appLibraryPath
        = QDir::cleanPath(programFolder.filePath(u"" ORVIA_INSTALLED_APP_FOLDER "/libapp.so"_s));
    project.assetsPath
        = QDir::cleanPath(programFolder.filePath(u"" ORVIA_INSTALLED_ASSETS_FOLDER ""_s));
    return project;
}

} // namespace start_up_detail

using namespace start_up_detail;

QByteArray utf8Argument(const char *argument)
{
    if (!argument)
        return {};
    const QByteArray bytes(argument, qsizetype(std::strlen(argument)));
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder(bytes);
    return decoder.hasError() ? QByteArray() : bytes;
}

SceneGraphBackend prepareScene()
{
    keepWebEngineStartable(::geteuid(), userNamespacesUsable);
    return applySceneGraphBackend(chooseSceneGraphBackend(readRendererProbe()));
}

QList<QByteArray> commandLineArguments(int argc, const char *const *argv)
{
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(utf8Argument(argv[i]));
    return arguments;
}

CommandLine parseCommandLine(const QList<QByteArray> &arguments, const QByteArray &version)
{
    QCommandLineParser parser;
    // Qt's own options are single-dash words ("-platform"); "-h" is one letter all the same.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{u"h"_s, u"help"_s});
    const QCommandLineOption versionOption(u"version"_s);
    parser.addOption(help);
    parser.addOption(versionOption);
    // What the application object reads and removes (QGuiApplication, and the X11 window
    // system's two); the session manager restarts the program with "-session".
    for (const QString &name : {u"platform"_s, u"platformpluginpath"_s, u"platformtheme"_s,
             u"plugin"_s, u"qmljsdebugger"_s, u"qwindowgeometry"_s, u"qwindowicon"_s,
             u"qwindowtitle"_s, u"session"_s, u"display"_s, u"geometry"_s}) {
        QCommandLineOption option(name, QString(), u"value"_s);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    QCommandLineOption reverse(u"reverse"_s);
    reverse.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(reverse);

    QStringList texts{u"orvia_one"_s};
    for (const QByteArray &argument : arguments)
        texts.append(QString::fromUtf8(argument));
    CommandLine line;
    if (!parser.parse(texts)) {
        line.outcome = CommandLine::Outcome::Refuse;
        line.text = "orvia_one: " + parser.errorText().toUtf8()
            + "\nTry 'orvia_one --help' for the options.\n";
        return line;
    }
    if (parser.isSet(help)) {
        line.outcome = CommandLine::Outcome::Answer;
        line.text = QByteArray("Usage: orvia_one [orviaone://link]\n"
                               "Controls an Orvia streamer on this network.\n"
                               "\n"
                               "  -h, --help   show this help and end\n"
                               "  --version    show the version and end\n");
        return line;
    }
    if (parser.isSet(versionOption)) {
        line.outcome = CommandLine::Outcome::Answer;
        line.text = "Orvia One " + version + '\n';
        return line;
    }
    // A word that is no link (a file name, a mistyped option without its dashes) is refused as
    // an unknown option is, rather than handed to the app, which would only drop it. An empty
    // argument is what a launcher leaves for a link it did not have.
    for (const QString &link : parser.positionalArguments()) {
        if (link.isEmpty())
            continue;
        const QUrl url(link);
        if (!url.isValid() || url.scheme().isEmpty()) {
            line.outcome = CommandLine::Outcome::Refuse;
            line.text = "orvia_one: '" + link.toUtf8()
                + "' is not a link.\nTry 'orvia_one --help' for the options.\n";
            line.links.clear();
            return line;
        }
        line.links.append(link.toUtf8());
    }
    return line;
}

int runOrviaOne(const QList<QByteArray> &links)
{
    // Only the main window's closing ends the program, not the last window's.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    SingleInstance instance(SingleInstance::sessionRuntimeDirectory());
    switch (instance.acquire()) {
    case SingleInstance::Start::Failed:
        return 1;
    case SingleInstance::Start::AlreadyRunning:
        // The running instance brings its window forward when it takes the hand-off. When it
        // does not, the link would be lost without a word: say so, and end as failed.
        if (SingleInstance::handOff(SingleInstance::sessionRuntimeDirectory(), links))
            return 0;
        std::fputs(links.isEmpty()
                ? "orvia_one: Orvia One is running but did not answer\n"
                : "orvia_one: Orvia One is running but did not take the link; try again\n",
            stderr);
        return 1;
    case SingleInstance::Start::First:
        break;
    }

    const QString title = u"Orvia One"_s;
    engine::EngineProject project = appProject();
    project.entrypointArguments = links;
    const StartReadAhead readAhead(project.appLibraryPath, project.assetsPath);
    PlacementStore placementStore;
    const WindowPlacement placement = placementStore.load();
    // The window opens normal or maximised; there is no minimised or hidden start, which would
    // show no splash.
    std::unique_ptr<LaunchSplash> splash = showLaunchSplash(title, placement, project.assetsPath);

    registerUrlScheme();

    // The window and the app are made while the window system puts the splash on screen; the
    // window's first frame waits for the splash's first picture (a short while at most), so the
    // splash is not held back behind the first frame's set-up.
    EngineHostWindow window(std::move(project), placementStore);
    LaunchSplash *const shownSplash = splash.get();
    const bool splashDrawn = splash->isDrawn();
    window.setLaunchSplash(std::move(splash));
    window.setFirstFrameHeld(!splashDrawn);
    if (!window.create(
            title, QPoint(placement.x, placement.y), QSize(placement.width, placement.height))) {
        instance.release();
        return 1;
    }
    if (!splashDrawn) {
        QObject::connect(
            shownSplash, &LaunchSplash::drawn, &window, [&window] { window.beginFirstFrame(); },
            Qt::QueuedConnection);
        QTimer::singleShot(SplashDrawWaitMs, &window, [&window] { window.beginFirstFrame(); });
    }
    window.setShowMaximised(placement.maximized);
    window.setQuitOnClose(true);

    // The session's end: the placement is on the disk before anything else goes, for a session
    // that does not wait for the rest.
    TerminationSignals termination([&window](int) {
        window.flushPlacement();
        // Off the screen at once; the app's end follows behind it.
        if (QQuickWindow *shown = window.window())
            shown->hide();
        QCoreApplication::exit(0);
    });
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, &window,
        [&window](QSessionManager &) { window.flushPlacement(); });
    QObject::connect(
        qGuiApp, &QCoreApplication::aboutToQuit, &window, [&window] { window.flushPlacement(); });

    QObject::connect(&instance, &SingleInstance::handedOver, &window,
        [&window](
            const QList<QByteArray> &handedOver) { window.takeHandOff(handedOver.value(0)); });

    const QString grabPath = qEnvironmentVariable("ORVIA_GRAB_FIRST_FRAME");
    if (!grabPath.isEmpty()) {
        const int grabAfterMs = qEnvironmentVariableIntValue("ORVIA_GRAB_AFTER_MS");
        QObject::connect(
            &window, &EngineHostWindow::shown, &window, [&window, grabPath, grabAfterMs] {
                QTimer::singleShot(grabAfterMs, &window,
                    [&window, grabPath] { saveGrab(window.window()->grabWindow(), grabPath); });
            });
    }

    const int exitCode = QGuiApplication::exec();
    window.destroy();
    instance.release();
    return exitCode;
}

} // namespace orvia::runner
