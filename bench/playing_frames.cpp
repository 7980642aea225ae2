// What a playing streamer costs on screen: frames drawn per second and CPU time as % of one core
// while the fake streamer plays and its position moves, over a few seconds of real time, for
//   player+queue  the player page with its queue tab (the playing row's bars move),
//   player paused the same page while the streamer is paused (nothing should move),
//   mini player   the mini player bar alone, as the home page shows it over still content
//                 (the seek bar and the time move once a second),
//   opened+related  the player page just opened on its related tab while the related load has
//                 not answered, from 0.5 s after the opening; beside it the same page once the
//                 load answered nothing (the now-playing card: the bars and the position move).
//                 The two should draw alike: nothing turns while the panel waits.
// The CPU time is the whole process's (the fake streamer answering the polls included).
// A plain program (it prints its figures). It measures the scene-graph backend it runs with;
// --all runs itself once per backend: the software renderer (QT_QUICK_BACKEND=software, which
// repaints only what changed) and OpenGL (on a machine without a GPU, Mesa's llvmpipe). OpenGL
// needs a display; run it in a network namespace of its own, with one:
//
//     unshare -n sh -c 'ip link set lo up && xvfb-run -a -s "-screen 0 1920x1080x24"
//         ./build/release/bench/playing_frames --all'   (one line)
//
// --seconds N measures N seconds a scene (default 5); --step N lets the app's clock follow real
// time every N ms instead of every 16 (a frame's time). ORVIA_BENCH_GRAB=<prefix> saves the window
// after each scene as <prefix>_<backend>_<scene>.png.

#include "../tests/queue/queue_bloc_rig.h"
#include "core/completer.h"
#include "fakes/fake_content_source.h"
#include "orvia_one/features/now_playing/related/playing_related_bloc.h"
#include "orvia_one/features/now_playing/related/playing_related_panel.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "player_screen_scene.h"

#include <QCommandLineParser>
#include <QCoroQml>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QSGRendererInterface>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
// The app's own QML modules.
#include "orvia_qml_plugins.h"

using namespace Qt::Literals::StringLiterals;

namespace {
namespace ORVIA_UNIT {

const QByteArray MiniPlayerScene = R"(
import QtQuick
import Orvia.Features.NowPlaying
Item {
    id: scene
    required property PcMiniPlayerController miniPlayer
    required property PcMiniPlayerVolumeController miniPlayerVolume
    Rectangle { anchors.fill: parent; color: "black" }
    PcMiniPlayer {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        player: scene.miniPlayer
        volume: scene.miniPlayerVolume
        shell: true
    }
}
)";

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

const char *backendName(QQuickWindow &window)
{
    switch (window.rendererInterface()->graphicsApi()) {
    case QSGRendererInterface::Software:
        return "software";
    case QSGRendererInterface::OpenGL:
        return "opengl";
    default:
        return "other";
    }
}

// How often the app's clock follows real time, in ms: as often as a display draws unless
// --step says otherwise. Each step wakes the process, which a scene with nothing that animates
// would not do in the app: a coarser step leaves the app's own cost.
int followStepMs = 16;

// Lets `ms` of real time pass with the app's clock following it (every followStepMs) and the
// streamer's position moving while it plays.
void follow(orvia::test::PlayerScreenScene &scene, qint64 ms)
{
    orvia::test::FakeStreamerState &state = scene.rig.fake();
    QElapsedTimer real;
    real.start();
    qint64 followed = 0;
    QEventLoop loop;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        const qint64 now = real.elapsed();
        if (state.isPlaying)
            state.curPositionMs += now - followed;
        scene.rig.clock.advance(now - followed);
        followed = now;
        if (now >= ms)
            loop.quit();
    });
    tick.start(followStepMs);
    loop.exec();
}

// Prints the frames per second and the CPU used over `seconds`, after `leadMs` (a second and a
// half unless given) that lets the opening draw and the first answers arrive.
void measure(
    orvia::test::PlayerScreenScene &scene, const char *name, double seconds, qint64 leadMs = 1500)
{
    QQuickWindow &window = scene.screen.window;
    follow(scene, leadMs);
    int frames = 0;
    const QMetaObject::Connection counting
        = QObject::connect(&window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    QElapsedTimer real;
    real.start();
    const double cpuBefore = cpuSeconds();
    follow(scene, qint64(seconds * 1000));
    const double span = double(real.elapsed()) / 1000;
    const double cpu = cpuSeconds() - cpuBefore;
    QObject::disconnect(counting);
    std::printf("%-8s %-14s %6.1f frames/s  %6.1f %% of a core\n", backendName(window), name,
        frames / span, 100 * cpu / span);
    std::fflush(stdout);
    const QString grab = qEnvironmentVariable("ORVIA_BENCH_GRAB");
    if (!grab.isEmpty())
        window.grabWindow().save(grab + u"_"_s + QString::fromLatin1(backendName(window)) + u"_"_s
            + QString::fromLatin1(name).replace(u' ', u'_') + u".png"_s);
}

int runAll(const QStringList &arguments)
{
    int status = 0;
    for (const char *backend : {"software", ""}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (*backend)
            env.insert(u"QT_QUICK_BACKEND"_s, QString::fromLatin1(backend));
        else
            env.remove(u"QT_QUICK_BACKEND"_s);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), arguments);
        child.waitForFinished(-1);
        status |= child.exitCode();
    }
    return status;
}

// The related content of the playing track as the composition root makes it, over a load that
// answers only when told (`answer`), with a source for the Tidal panel's sections.
struct RelatedContent
{
    explicit RelatedContent(orvia::Clock &clock)
        : bloc({.sources = {},
            .imageFill = nullptr,
            .clock = &clock,
            .load = [this](QString, orvia::PlaybackState,
                        orvia::ContentModulesListener) { return untilAnswered(answered); }})
        , panels({.related = &bloc,
              .actions = &actions,
              .navigator = &navigator,
              .sectionServices = &sectionServices,
              .sources = {.tidal = &tidal},
              .music = nullptr,
              .router = {},
              .ziruzIruzInstalled = {},
              .channelAvailable = {}})
    { }
    ~RelatedContent() { answer(); }

    // The load ends, with no sections.
    void answer() { answered.safeComplete(); }

    static QCoro::Task<> untilAnswered(orvia::Completer<> answered)
    {
        QCoro::Task<> waiting = answered.future();
        co_await std::move(waiting);
    }

    orvia::Completer<> answered;
    orvia::test::FakeContentSource tidal{u"tidal"_s};
    orvia::PlayCommands actions;
    orvia::ContentNavigator navigator{{}};
    orvia::ContentSectionServices sectionServices{{}};
    orvia::PlayingRelatedBloc bloc;
    orvia::PlayingRelatedPanels panels;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCoro::Qml::registerTypes();
    QCommandLineParser parser;
    const QCommandLineOption all(u"all"_s, u"Runs once per scene-graph backend."_s);
    const QCommandLineOption secondsOption(
        u"seconds"_s, u"Seconds measured per scene."_s, u"seconds"_s, u"5"_s);
    const QCommandLineOption stepOption(
        u"step"_s, u"Milliseconds the app's clock follows real time in."_s, u"ms"_s, u"16"_s);
    parser.addOptions({all, secondsOption, stepOption});
    parser.process(app);
    const double seconds = parser.value(secondsOption).toDouble();
    followStepMs = std::max(1, parser.value(stepOption).toInt());
    if (parser.isSet(all))
        return runAll(
            {u"--seconds"_s, parser.value(secondsOption), u"--step"_s, parser.value(stepOption)});

    orvia::test::PlayerScreenScene scene(false);
    orvia::test::FakeStreamerState &state = scene.rig.fake();
    for (int i = 0; i < 12; ++i) {
        state.queue.append(orvia::test::QueueBlocRig::entry(
            u"TIDAL"_s, u"Song %1"_s.arg(i), 1'760'000'000'000 + i));
    }
    // The fifth entry plays.
    state.queuePosition = 4;
    state.playType = u"TIDAL"_s;
    state.titleName = u"Song 4"_s;
    state.artistName = u"Someone"_s;
    RelatedContent related(scene.rig.clock);
    orvia::PlayerScreens::Inputs screenInputs = scene.rig.screenInputs();
    screenInputs.related = &related.panels;
    scene.rig.screens.setInputs(std::move(screenInputs));
    if (!scene.rig.start()) {
        std::fprintf(stderr, "playing_frames: the fake streamer did not answer\n");
        return 1;
    }

    // The queue tab is the player page's second.
    if (!scene.show({1440, 900}, 1)) {
        std::fprintf(stderr, "playing_frames: %s\n", qPrintable(scene.screen.errors));
        return 1;
    }
    measure(scene, "player+queue", seconds);
    state.isPlaying = false;
    measure(scene, "player paused", seconds);
    state.isPlaying = true;

    // The related tab just opened, its load not answered yet; then answered with nothing.
    related.bloc.blocToEnsureLoaded(scene.rig.bloc.state().playback);
    if (!scene.show({1440, 900}, 0, false) || !related.bloc.state().loading) {
        std::fprintf(stderr, "playing_frames: %s\n", qPrintable(scene.screen.errors));
        return 1;
    }
    measure(scene, "opened+related", seconds, 500);
    related.answer();
    measure(scene, "related card", seconds);

    scene.screen.root.reset();
    orvia::test::QmlScreenFixture::settle();
    if (!scene.screen.loadText(MiniPlayerScene, QUrl(u"qrc:/playing_frames/Mini.qml"_s),
            {{u"miniPlayer"_s, QVariant::fromValue<QObject *>(&scene.rig.mini)},
                {u"miniPlayerVolume"_s, QVariant::fromValue<QObject *>(scene.rig.volume.get())}},
            {1440, 900})) {
        std::fprintf(stderr, "playing_frames: %s\n", qPrintable(scene.screen.errors));
        return 1;
    }
    measure(scene, "mini player", seconds);
    return 0;
}
