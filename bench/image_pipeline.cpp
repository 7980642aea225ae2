// 500 distinct covers (600 x 600 JPEGs made here, served on loopback from a thread of their
// own) shown at 160 logical pixels through the image pipeline: the time until all are
// decoded, the peak RSS, and the CPU time the UI thread spent meanwhile (decoding runs on
// workers, so it should be small). Then the same covers again from the disk cache, with the
// memory cache emptied. Each pass's peak RSS is its own (the kernel's high-water mark is reset
// before it) and counts the program's own covers and server too (the RSS at its start); the
// pipeline's share is what it added, next to the bytes its memory cache holds at the end.
// Run by hand in a network namespace:
//   unshare -n sh -c 'ip link set lo up && ./build/release/bench/image_pipeline'
#include "core/clock.h"
#include "fakes/test_http_server.h"
#include "process_memory.h"
#include "ui_kit/orvia_image_pipeline.h"
#include "ui_kit/orvia_network_image_controller.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <time.h>

#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace orvia;

namespace {
namespace ORVIA_UNIT {

constexpr int Covers = 500;
constexpr int CoverSide = 600;
constexpr qreal ShownSide = 160;

QByteArray cover(int index)
{
    QImage image(CoverSide, CoverSide, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(index * 7 % 360, 160, 200));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.setFont(QFont(u"Sans"_s, 60));
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(index));
    for (int y = 0; y < CoverSide; y += 12)
        painter.drawLine(0, y, CoverSide, (y * index) % CoverSide);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 88);
    return bytes;
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double mib(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

// Starts the kernel's count of the most resident memory afresh (Linux's clear_refs "5"), so
// that the next peak is the next pass's own; false where it cannot.
bool resetPeakRss()
{
    QFile refs(u"/proc/self/clear_refs"_s);
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

struct Pass
{
    double wallMs = 0;
    double uiCpuMs = 0;
    int ready = 0;
    qint64 rssAtStart = 0;
    qint64 peakRss = 0;
};

Pass showAll(OrviaImagePipeline &pipeline, const QString &base)
{
    std::vector<std::unique_ptr<OrviaNetworkImageController>> controls;
    controls.reserve(Covers);
    const bool peakIsOwn = resetPeakRss();
    const qint64 rssAtStart = test::residentBytes();
    int ready = 0;
    QEventLoop loop;
    QElapsedTimer wall;
    wall.start();
    const double cpuStart = threadCpuMs();
    for (int i = 0; i < Covers; ++i) {
        auto control = std::make_unique<OrviaNetworkImageController>();
        QObject::connect(control.get(), &OrviaNetworkImageController::lookChanged, control.get(),
            [&ready, &loop, c = control.get()] {
                if (c->look() == OrviaNetworkImageController::Look::Ready && ++ready == Covers)
                    loop.quit();
            });
        control->setBoxWidth(ShownSide);
        control->setBoxHeight(ShownSide);
        control->setUrl(base + u"/cover/"_s + QString::number(i) + u".jpg"_s);
        control->setPipeline(&pipeline);
        controls.push_back(std::move(control));
    }
    // The loop sleeps between events: its own time is not counted as the pipeline's.
    QTimer::singleShot(120'000, &loop, &QEventLoop::quit);
    if (ready < Covers)
        loop.exec();
    const double wallMs = double(wall.nsecsElapsed()) / 1e6;
    const double uiCpuMs = threadCpuMs() - cpuStart;
    return Pass{.wallMs = wallMs,
        .uiCpuMs = uiCpuMs,
        .ready = ready,
        .rssAtStart = rssAtStart,
        // Without the reset the high-water mark is the program's, since its start.
        .peakRss = peakIsOwn ? test::peakResidentBytes() : 0};
}

void print(const char *name, const Pass &pass, OrviaImagePipeline &pipeline)
{
    // One line a pass, its name first: scripts/bench prints each figure after it.
    std::printf("%-18s %4d/%d decoded  %8.1f ms wall  %7.1f ms UI-thread CPU  %4.0f MiB peak RSS  "
                "%4.0f MiB at its start  the pipeline's %.0f MiB  %d pictures cached  %.1f MiB "
                "decoded\n",
        name, pass.ready, Covers, pass.wallMs, pass.uiCpuMs, mib(pass.peakRss),
        mib(pass.rssAtStart), mib(pass.peakRss - pass.rssAtStart), pipeline.memory().count(),
        mib(pipeline.memory().bytes()));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    std::vector<QByteArray> covers;
    for (int i = 0; i < Covers; ++i)
        covers.push_back(cover(i));

    QThread serverThread;
    QObject anchor;
    anchor.moveToThread(&serverThread);
    serverThread.start();
    // Made in its thread, so its sockets live there.
    test::TestHttpServer *server = nullptr;
    QString base;
    QMetaObject::invokeMethod(
        &anchor,
        [&server, &covers, &base] {
            server = new test::TestHttpServer;
            for (int i = 0; i < Covers; ++i) {
                server->route("GET", u"/cover/"_s + QString::number(i) + u".jpg"_s,
                    test::TestHttpServer::reply(200, covers[size_t(i)], "image/jpeg"));
            }
            server->listen(QHostAddress(u"127.0.0.1"_s));
            base = server->baseUrl();
        },
        Qt::BlockingQueuedConnection);
    qint64 coverBytes = 0;
    for (const QByteArray &bytes : covers)
        coverBytes += bytes.size();
    std::printf("%-18s %.1f MiB of JPEG on the server  %.0f MiB RSS before the first pass\n",
        "covers", mib(coverBytes), mib(test::residentBytes()));

    SystemClock clock;
    {
        QTemporaryDir folder;
        OrviaImagePipeline pipeline(clock, folder.path());
        pipeline.setProfile(OrviaImageCacheProfile::desktop());
        const Pass pass = showAll(pipeline, base);
        print("from the network", pass, pipeline);
    }
    {
        QTemporaryDir folder;
        OrviaImagePipeline pipeline(clock, folder.path());
        OrviaImageCacheProfile profile = OrviaImageCacheProfile::desktop();
        profile.diskCacheEnabled = true;
        profile.maxDiskObjects = Covers;
        pipeline.setProfile(profile);
        const Pass filling = showAll(pipeline, base);
        print("filling the disk", filling, pipeline);
        pipeline.memory().clear();
        pipeline.tables().resetSessionCaches(true);
        // The disk-path table was cleared too: every control finds its file anew.
        const Pass fromDisk = showAll(pipeline, base);
        print("from the disk", fromDisk, pipeline);
    }

    QMetaObject::invokeMethod(
        &anchor, [server] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
