// What the hardware equaliser's response graph costs: the time of one graph update during a
// drag with ten enabled bands (the curves computed and the plot painted), the frames drawn per
// second while a band is dragged for 2 s, and the frames drawn over 2 s while nothing changes
// (expected: none). The plot sits alone in an offscreen window 1000 x 300.
// A plain program (it prints its figures).

#include "orvia_one/features/device_settings/bloc/hw_eq_graph.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_bands.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QTimer>

#include <cmath>
#include <cstdio>

using namespace orvia;

namespace {
namespace ORVIA_UNIT {

constexpr QSize PlotSize{1000, 300};
constexpr int UpdateRounds = 2000;

// Ten enabled bands, band 6 moved to step `i` of a drag across the plot.
QList<HwEqBand> dragged(const QList<HwEqBand> &bands, int i)
{
    QList<HwEqBand> next = bands;
    const double t = double(i % 200) / 200;
    next[5]
        = next[5].copyWith({.freq = 100 * std::pow(100.0, t), .gain = 12 * std::sin(t * 6.28318)});
    return next;
}

// Runs the event loop for `ms` of real time.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const QList<HwEqBand> bands = bandsFromFixedPreset(4);

    // One update: the picture computed for the new bands and painted; and its two halves.
    {
        HwEqGraphPlot plot;
        plot.setSize(PlotSize);
        QImage image(PlotSize, QImage::Format_ARGB32_Premultiplied);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < UpdateRounds; ++i) {
            plot.setBands(dragged(bands, i), 6);
            QPainter painter(&image);
            plot.paint(&painter);
        }
        const double update = double(timer.nsecsElapsed()) / 1e3 / UpdateRounds;
        timer.restart();
        for (int i = 0; i < UpdateRounds; ++i)
            static_cast<void>(hw_eq_graph::buildGraphPicture(dragged(bands, i), 6, PlotSize));
        const double curves = double(timer.nsecsElapsed()) / 1e3 / UpdateRounds;
        std::printf("update with ten bands  %.1f us, curves %.1f us, paint %.1f us\n", update,
            curves, update - curves);
    }

    QQuickWindow window;
    window.resize(PlotSize);
    auto *plot = new HwEqGraphPlot(window.contentItem());
    plot->setSize(PlotSize);
    plot->setBands(bands, 6);
    int frames = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&frames] { ++frames; });
    window.show();
    runFor(500);

    // A scripted drag: the band moves at every 8 ms for 2 s.
    frames = 0;
    const int paintsBefore = plot->paintCount();
    int step = 0;
    QTimer mover;
    QObject::connect(
        &mover, &QTimer::timeout, plot, [&] { plot->setBands(dragged(bands, ++step), 6); });
    QElapsedTimer clock;
    clock.start();
    mover.start(8);
    runFor(2000);
    mover.stop();
    const double seconds = double(clock.elapsed()) / 1000;
    std::printf("drag  %.1f frames/s, %.1f paints/s, %d updates\n", frames / seconds,
        (plot->paintCount() - paintsBefore) / seconds, step);

    // Nothing changes: nothing should be drawn.
    runFor(300);
    frames = 0;
    const int paintsIdle = plot->paintCount();
    runFor(2000);
    std::printf("idle  %d frames in 2 s, %d paints\n", frames, plot->paintCount() - paintsIdle);
    return 0;
}
