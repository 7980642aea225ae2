// What the FM tuner's wheel costs: the "/orviafm" page in its tablet layout at 1920 × 1080,
// the fake streamer's tuner on and polled every 2 s, over real time, for
//   rest   frames drawn in 5 s while the wheel rests and the polls change nothing (expect 0),
//   fling  frames drawn and the mean time from a frame's start to its swap while a fling runs,
//   sent   the live positions and committed frequencies a 3 s fling across the band sends
//          (at most one live position per 120 ms: 26 in 3 s).
// A plain program (it prints its figures).

#include "bench_qml_files.h"
#include "fm_rig.h"
#include "orvia_one/features/orvia_fm/bloc/orvia_fm_screen.h"
#include "orvia_one/features/orvia_fm/bloc/orvia_fm_screens.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_OrviaFmPlugin)

using namespace Qt::Literals::StringLiterals;
using namespace orvia;
using namespace orvia::test;

namespace {
namespace ORVIA_UNIT {

// Counts the window's frames and the time each took from its start to its swap.
struct FrameMeter
{
    explicit FrameMeter(QQuickWindow &window)
    {
        QObject::connect(
            &window, &QQuickWindow::beforeSynchronizing, &window, [this] { started.start(); },
            Qt::DirectConnection);
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window,
            [this] {
                ++frames;
                if (started.isValid())
                    spentNs += started.nsecsElapsed();
            },
            Qt::DirectConnection);
    }
    void reset()
    {
        frames = 0;
        spentNs = 0;
    }

    int frames = 0;
    qint64 spentNs = 0;
    QElapsedTimer started;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    fm_test::FmNetwork net;
    if (!net.started) {
        std::fprintf(stderr, "fm_wheel: the fakes did not start\n");
        return 1;
    }
    FakeStreamerControl control(net.streamer, Clock::instance());
    control.state().fmPower = true;
    control.state().fmHz = 89.1;
    EventController events;
    const DeviceConnection connection{
        .ip = net.streamer.address().toString(), .useHttps = true, .apiVersion = 9};
    OrviaFmUseCases fm(
        {.service = net.services.orviaFm, .connection = [connection] { return connection; }});
    OrviaFmScreens screens;
    screens.setMaker([&](QObject *parent) {
        return new OrviaFmScreen(
            {.fm = fm, .events = events, .clock = Clock::instance(), .tablet = true}, parent);
    });

    QQmlEngine engine;
    engine.addImportPath(u"qrc:/"_s);
    QQuickWindow window;
    window.resize(1920, 1080);
    QQmlComponent component(&engine, orvia::bench::benchQmlUrl(orvia::bench::OrviaFmPageFile));
    std::unique_ptr<QObject> created(component.createWithInitialProperties(
        {{u"fmScreens"_s, QVariant::fromValue<QObject *>(&screens)}}));
    auto *page = qobject_cast<QQuickItem *>(created.get());
    if (!page) {
        std::fprintf(stderr, "fm_wheel: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    page->setSize(window.size());
    page->setParentItem(window.contentItem());
    window.show();
    auto *screen = page->property("controller").value<OrviaFmScreen *>();
    if (!screen || !QTest::qWaitFor([&] { return screen->isTuningLit(); }, 10000)) {
        std::fprintf(stderr, "fm_wheel: the tuner did not load\n");
        return 1;
    }
    QTest::qWait(1000);

    FrameMeter meter(window);
    QTest::qWait(5000);
    std::printf("rest  frames in 5 s %d\n", meter.frames);

    net.streamer.clearRequests();
    meter.reset();
    OrviaFmTuneWheel *wheel = screen->wheel();
    wheel->start();
    wheel->update(1);
    // About the band's width of travel (v / 2 px) over the wheel's 7 widths per band.
    wheel->end(wheel->pixelsPerBand() * 2 * 0.8);
    QElapsedTimer flinging;
    flinging.start();
    QTest::qWait(3000);
    const int frames = meter.frames;
    const double meanMs = frames ? double(meter.spentNs) / frames / 1e6 : 0;
    const int live = int(net.streamer.requestsTo(u"/set.fmtuner.play"_s).size());
    if (!QTest::qWaitFor(
            [&] { return !wheel->isFlinging() && !wheel->holdsDragPosition(); }, 15000))
        std::fprintf(stderr, "fm_wheel: the fling did not end within 15 s\n");
    QTest::qWait(500);
    const int committed = int(net.streamer.requestsTo(u"/set.fmtuner.play_hz"_s).size()
        + net.streamer.requestsTo(u"/set.fmtuner.play"_s).size() - live);
    std::printf("fling  frames in 3 s %d  mean frame %.2f ms\n", frames, meanMs);
    std::printf("sent  live positions in 3 s %d  commits %d\n", live, committed);
    created.reset();
    return 0;
}
