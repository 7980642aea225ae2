#include "core/detach.h"
#include "core/event_controller.h"
#include "core/search_history_store.h"
#include "fake_clock.h"
#include "fakes/test_ca.h"
#include "fakes/test_http_server.h"
#include "loopback.h"
#include "orvia_one/core/update/app_update_status_controller.h"
#include "orvia_one/core/update/pc_app_update_installer.h"
#include "orvia_one/features/shell/bloc/main_shell_controller.h"
#include "orvia_one/features/shell/bloc/pc_header_controller.h"
#include "orvia_one/features/shell/bloc/pc_update_status_controller.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "qml_screen_fixture.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QQmlComponent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace update_status_detail {

// What the release host does with the download of the update.
enum class Download { None, Running, Done };

constexpr int InstallerSize = 1000;

// The app's update over a release host on loopback, with the test's own CA. A running
// download has sent 42 % of its body and waits; a done one has sent all of it.
struct UpdateRig
{
    TestCa ca;
    TestHttpServer server;
    FakeClock clock;
    TempPreferences prefs;
    QTemporaryDir parent;
    std::unique_ptr<PcAppUpdateInstaller> installer;
    std::unique_ptr<AppUpdateStatusController> status;

    UpdateRig()
    {
        const QHostAddress address = nextLoopbackAddress();
        const TestCertificate certificate = ca.issue(address.toString(), {}, {address});
        server.setTls(certificate.certificate, certificate.key, certificate.chain);
        server.listen(address);
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates({ca.certificate()});
        installer = std::make_unique<PcAppUpdateInstaller>(
            PcAppUpdateInstaller::Inputs{.preferences = *prefs,
                .clock = clock,
                .downloadBase = QUrl(server.url(u"/pc"_s)),
                .downloadPage = QUrl(server.url(u"/download"_s)),
                .folderParent = parent.path(),
                .openUrl = [](const QUrl &) { return true; },
                .tls = tls});
        status = std::make_unique<AppUpdateStatusController>(*installer);
    }

    // Brings the update to `download`; false when the host did not get there.
    bool reach(Download download)
    {
        if (download == Download::None)
            return true;
        auto held = std::make_shared<std::shared_ptr<TestHttpExchange>>();
        const bool whole = download == Download::Done;
        server.route("GET", u"/pc/OrviaOne-2.2.0-windows-x64-setup.exe"_s,
            [held, whole](const std::shared_ptr<TestHttpExchange> &exchange) {
                *held = exchange;
                exchange->sendRaw("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                                  "Content-Length: "
                        + QByteArray::number(InstallerSize) + "\r\n\r\n"
                        + QByteArray(whole ? InstallerSize : 400, 'x'),
                    whole);
            });
        status->prepareDesktopUpdate(u"2.1.4"_s, u"Faster search"_s, u"2.2.0"_s);
        detach(status->startDesktopDownload(u"2.2.0"_s), u"test.download"_s);
        if (whole)
            return waitUntil([this] { return status->isInstallerReady(); }, 10s);
        if (!waitUntil([held] { return *held != nullptr; }, 10s))
            return false;
        // The network stack reports a download's progress at most every 100 ms of real time:
        // the rest of the 42 % comes after that, so the report is not held back.
        (void)waitUntil([] { return false; }, 150ms);
        (*held)->sendRaw(QByteArray(20, 'x'));
        return waitUntil([this] { return status->downloadProgress() == 42; }, 10s);
    }
};

QString modeName(PcUpdateStatusController::Mode mode)
{
    return QString::fromLatin1(
        QMetaEnum::fromType<PcUpdateStatusController::Mode>().valueToKey(int(mode)));
}

} // namespace update_status_detail

using namespace update_status_detail;

class PcUpdateStatusTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void footFollowsTheUpdate_data()
    {
        QTest::addColumn<QString>("displayVersion");
        QTest::addColumn<QString>("cloudVersion");
        QTest::addColumn<int>("download");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("installLabel");
        QTest::addColumn<bool>("latest");

        QTest::addRow("no display version hides the foot")
            << QString() << u"2.1.4"_s << int(Download::Running) << u"Hidden"_s << 42 << u"v2.2.0"_s
            << false;
        QTest::addRow("no version named by the cloud")
            << u"2.1.4"_s << QString() << int(Download::None) << u"Version"_s << 0 << u"v2.1.4"_s
            << false;
        QTest::addRow("older than the cloud's") << u"2.1.3"_s << u"2.1.4"_s << int(Download::None)
                                                << u"Version"_s << 0 << u"v2.1.3"_s << false;
        QTest::addRow("the newest") << u"2.1.4"_s << u"2.1.4"_s << int(Download::None)
                                    << u"Version"_s << 0 << u"v2.1.4"_s << true;
        QTest::addRow("newer than the cloud's") << u"2.2.0"_s << u"2.1.4"_s << int(Download::None)
                                                << u"Version"_s << 0 << u"v2.2.0"_s << true;
        QTest::addRow("a download runs") << u"2.1.4"_s << u"2.2.0"_s << int(Download::Running)
                                         << u"Progress"_s << 42 << u"v2.2.0"_s << false;
        QTest::addRow("the installer is ready") << u"2.1.4"_s << u"2.2.0"_s << int(Download::Done)
                                                << u"InstallButton"_s << 0 << u"v2.2.0"_s << false;
    }

    void footFollowsTheUpdate()
    {
        QFETCH(QString, displayVersion);
        QFETCH(QString, cloudVersion);
        QFETCH(int, download);
        QFETCH(QString, mode);
        QFETCH(int, percent);
        QFETCH(QString, installLabel);
        QFETCH(bool, latest);
        UpdateRig rig;
        PcUpdateStatusController foot(rig.status.get(), displayVersion);
        QSignalSpy changes(&foot, &PcUpdateStatusController::changed);
        rig.status->setRcVersion(cloudVersion);
        // Every change of the update reaches the foot.
        QCOMPARE(changes.count(), cloudVersion.isEmpty() ? 0 : 1);
        QVERIFY(rig.reach(Download(download)));
        QCOMPARE(modeName(foot.mode()), mode);
        QCOMPARE(foot.percent(), percent);
        QCOMPARE(foot.percentLabel(), QString::number(percent) + u'%');
        QCOMPARE(foot.versionLabel(), u"v"_s + displayVersion);
        QCOMPARE(foot.installVersionLabel(), installLabel);
        QCOMPARE(foot.isLatest(), latest);
    }

    void withoutUpdateChecksTheVersionAlone()
    {
        PcUpdateStatusController foot(nullptr, u"2.1.4"_s);
        QCOMPARE(foot.mode(), PcUpdateStatusController::Mode::Version);
        QCOMPARE(foot.versionLabel(), u"v2.1.4"_s);
        QVERIFY(!foot.isLatest());
        foot.blocToTapInstall();
        QCOMPARE(PcUpdateStatusController(nullptr, QString()).mode(),
            PcUpdateStatusController::Mode::Hidden);
    }

    // The install button toggles the install dialog; the download's end opened it already.
    void installButtonTogglesTheDialog()
    {
        UpdateRig rig;
        PcUpdateStatusController foot(rig.status.get(), u"2.1.4"_s);
        QVERIFY(rig.reach(Download::Done));
        QVERIFY(rig.status->isInstallDialogOpen());
        foot.blocToTapInstall();
        QVERIFY(!rig.status->isInstallDialogOpen());
        QCOMPARE(foot.mode(), PcUpdateStatusController::Mode::InstallButton);
        foot.blocToTapInstall();
        QVERIFY(rig.status->isInstallDialogOpen());
    }

    // A status that goes first leaves the foot with the version alone.
    void survivesTheStatusGoingFirst()
    {
        UpdateRig rig;
        PcUpdateStatusController foot(rig.status.get(), u"2.1.4"_s);
        QVERIFY(rig.reach(Download::Done));
        rig.status.reset();
        QCOMPARE(foot.mode(), PcUpdateStatusController::Mode::Version);
        foot.blocToTapInstall();
    }

    // The side navigation's foot in each state, wide and compact.
    void sideNavFootOnScreen_data()
    {
        QTest::addColumn<int>("download");
        QTest::addColumn<QString>("cloudVersion");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("text");

        QTest::addRow("the newest version")
            << int(Download::None) << u"2.1.4"_s << 1400 << u"updateVersionText"_s
            << u"v2.1.4 app_market_new_version"_s;
        QTest::addRow("an older version")
            << int(Download::None) << u"2.2.0"_s << 1400 << u"updateVersionText"_s << u"v2.1.4"_s;
        QTest::addRow("a download runs")
            << int(Download::Running) << u"2.2.0"_s << 1400 << u"updateProgressText"_s << u"42%"_s;
        QTest::addRow("the installer is ready")
            << int(Download::Done) << u"2.2.0"_s << 1400 << u"updateInstallText"_s
            << u"v2.2.0  version_title"_s;
        QTest::addRow("compact without a foot")
            << int(Download::Running) << u"2.2.0"_s << 800 << QString() << QString();
    }

    void sideNavFootOnScreen()
    {
        QFETCH(int, download);
        QFETCH(QString, cloudVersion);
        QFETCH(int, width);
        QFETCH(QString, shown);
        QFETCH(QString, text);
        UpdateRig rig;
        rig.status->setRcVersion(cloudVersion);
        QVERIFY(rig.reach(Download(download)));
        PcUpdateStatusController foot(rig.status.get(), u"2.1.4"_s);

        EventController events;
        auto router = createAppRouter(u"/home"_s, {}, rig.clock);
        PcHeaderController header(nullptr, {}, rig.clock);
        MainShellController shell(*router, &*rig.prefs, nullptr, &events, &header, rig.clock);
        router->setScreenPages({{QString::fromLatin1(UrlRouter::ShellScreenName),
            {u"MainShell.qml"_s,
                {{u"shell"_s, QVariant::fromValue<QObject *>(&shell)},
                    {u"updateStatus"_s, QVariant::fromValue<QObject *>(&foot)}}}}});
        rig.clock.settle();

        QmlScreenFixture screen(u"shell_update_"_s);
        QVERIFY(screen.loadText(R"(
import QtQuick
import Orvia.App
ShellView {
}
)"_ba,
            QUrl(u"qrc:/test/UpdateFootScene.qml"_s),
            {{u"router"_s, QVariant::fromValue<QObject *>(router.get())}}, QSize(width, 900)));
        rig.clock.settle();
        QmlScreenFixture::settle();

        const QStringList parts{
            u"updateVersionText"_s, u"updateProgressText"_s, u"updateInstallText"_s};
        for (const QString &part : parts) {
            QQuickItem *item = screen.find(part);
            QCOMPARE(item && item->isVisible(), part == shown);
            if (part == shown)
                QCOMPARE(item->property("text").toString(), text);
        }
        if (download == int(Download::Running) && !shown.isEmpty()) {
            QQuickItem *fill = screen.find(u"updateProgressFill"_s);
            QVERIFY(fill);
            QCOMPARE(fill->width(), fill->parentItem()->width() * 0.42);
        }
        if (!shown.isEmpty()) {
            // The foot sits at the bottom of the side navigation, above the mini player.
            QQuickItem *nav = screen.find(u"sideNav"_s);
            QQuickItem *status = screen.find(u"updateStatus"_s);
            QVERIFY(nav && status);
            const QRectF box
                = status->mapRectToItem(nav, QRectF(0, 0, status->width(), status->height()));
            QCOMPARE(box.bottom(), nav->height() - 16);
            QCOMPARE(box.width(), nav->width() - 40);
        }
        screen.grab(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
        if (download == int(Download::Done)) {
            // A click on the button closes the dialog the finished download opened.
            QQuickItem *button = screen.find(u"updateInstallButton"_s);
            QVERIFY(rig.status->isInstallDialogOpen());
            const QPointF centre
                = button->mapToScene(QPointF(button->width(), button->height()) / 2);
            QTest::mouseClick(&screen.window, Qt::LeftButton, {}, centre.toPoint());
            QVERIFY(!rig.status->isInstallDialogOpen());
        }
    }
};

} // namespace orvia::test

using orvia::test::PcUpdateStatusTest;
ORVIA_TEST(PcUpdateStatusTest)
#include "pc_update_status_test.moc"
