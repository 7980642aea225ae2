// The settings tab offscreen: the network log files screen over 720 hourly files (a month of
// logs) — the time from asking for it to the first frame with its rows, the frames while its
// list scrolls to the end, and resident memory before and after — then, per section, the time
// from a sidebar click to the first frame with that section's pane drawn whole. A plain program
// (it prints its figures); run it in a network namespace of its own, as the tests run:
//
//     unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen
//         ./build/release/bench/settings_panes'   (one line)

#include "../tests/settings/settings_rig.h"
#include "orvia_one/features/settings/bloc/network_log_files.h"
#include "orvia_one/features/settings/bloc/pc_settings_screen.h"
#include "process_memory.h"

#include <QCoroQml>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_App_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_App_StatePlugin)
Q_IMPORT_QML_PLUGIN(Orvia_SharedPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_SettingsPlugin)

using namespace Qt::Literals::StringLiterals;
using orvia::test::settings_rig::SettingsRig;

namespace {
namespace ORVIA_UNIT {

// Waits for the next frame the window swaps; its time on `clock` in ms.
double nextFrame(SettingsRig &rig, const QList<qint64> &frames)
{
    const qsizetype before = frames.size();
    rig.fixture.window.update();
    while (frames.size() == before)
        QCoreApplication::processEvents();
    return frames.last() / 1e6;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCoro::Qml::registerTypes();
    constexpr int Files = 720;
    const qint64 rssBefore = orvia::test::residentBytes();
    SettingsRig rig;
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"logs"_s);
    rig.networkLog.configureLogDirectory(folder);
    rig.networkLog.whenWritten().waitForFinished();
    const QDateTime first(QDate(2025, 12, 1), QTime(0, 0));
    const QByteArray block(2048, 'x');
    for (int hour = 0; hour < Files; ++hour) {
        QFile file(
            QDir(folder).filePath(orvia::NetworkLog::fileNameFor(first.addSecs(hour * 3600))));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(block);
    }

    QElapsedTimer clock;
    QList<qint64> frames;
    QObject::connect(&rig.fixture.window, &QQuickWindow::frameSwapped, &app,
        [&frames, &clock] { frames.append(clock.nsecsElapsed()); });
    clock.start();
    const QList<orvia::NetworkLogFile> files = QCoro::waitFor(
        orvia::collectNetworkLogFiles(rig.networkLog, rig.clock.now().toLocalTime()));
    auto *view = new orvia::NetworkLogFilesView(
        {.log = rig.networkLog, .developerMode = rig.developerMode, .dialogs = &rig.dialogs}, files,
        &rig.dialogs);
    const double listedMs = clock.nsecsElapsed() / 1e6;
    if (!rig.openFile(QUrl(QString::fromLatin1(orvia::SettingsScreens::NetworkLogPageFile)),
            {{u"view"_s, QVariant::fromValue<QObject *>(view)}}, {1200, 760})) {
        std::fprintf(stderr, "settings_panes: %s\n", qPrintable(rig.fixture.errors));
        return 1;
    }
    QQuickItem *list = rig.shown(u"networkLogFileList"_s);
    const double firstRowsMs = nextFrame(rig, frames);

    const double end = list->property("contentHeight").toReal() - list->height();
    QList<double> times;
    const qint64 scrollStart = clock.nsecsElapsed();
    for (double y = 0; y <= end + 600; y += 600) {
        list->setProperty("contentY", std::min(y, end));
        const qint64 start = clock.nsecsElapsed();
        times.append(nextFrame(rig, frames) - start / 1e6);
    }
    const double scrollMs = (clock.nsecsElapsed() - scrollStart) / 1e6;
    const qint64 rssAfter = orvia::test::residentBytes();
    std::sort(times.begin(), times.end());
    std::printf("log files %d, listed %.1f ms, first rows drawn %.1f ms\n", int(files.size()),
        listedMs, firstRowsMs);
    std::printf("%lld scroll frames: %.1f fps, median %.2f ms, worst %.2f ms\n",
        static_cast<long long>(times.size()), times.size() * 1000.0 / scrollMs,
        times.at(times.size() / 2), times.last());
    std::printf("RSS before %.1f MB, after %.1f MB\n", rssBefore / 1048576.0, rssAfter / 1048576.0);

    // A sidebar click to the new pane drawn whole, for each section in turn.
    QQuickItem *tab = rig.open(u"SettingsScreen"_s);
    if (!tab)
        return 1;
    auto *screen = tab->property("controller").value<orvia::PcSettingsScreen *>();
    nextFrame(rig, frames);
    QStringList lines;
    // The app settings pane once more at the end: its first opening includes making its QML.
    QList<orvia::PcSettingsSectionInfo> order = orvia::pcSettingsSections();
    order.append(orvia::pcSettingsSectionInfo(orvia::PcSettingsSection::AppSetting));
    order.last().name += u" again"_s;
    for (const orvia::PcSettingsSectionInfo &info : order) {
        const orvia::PcSettingsSection previous = info.section == orvia::PcSettingsSection::Mydevice
            ? orvia::PcSettingsSection::AppInfo
            : orvia::PcSettingsSection::Mydevice;
        screen->select(previous);
        nextFrame(rig, frames);
        const qint64 start = clock.nsecsElapsed();
        screen->blocToSelect(orvia::indexOf(info.section));
        const double drawn = nextFrame(rig, frames) - start / 1e6;
        lines.append(u"%1 %2 ms"_s.arg(info.name).arg(drawn, 0, 'f', 2));
    }
    std::printf("pane after click: %s\n", qPrintable(lines.join(u", "_s)));
    std::fflush(stdout);
    // The figures are out; the teardown is not measured.
    std::_Exit(0);
}
