#include "failure_of.h"
#include "fake_app_update_sources.h"
#include "fake_clock.h"
#include "fakes/test_ca.h"
#include "fakes/test_http_server.h"
#include "orvia_one/app_state/update/app_store_version_lookup.h"
#include "orvia_one/app_state/update/app_update_overlay_state.h"
#include "orvia_one/app_state/update/app_update_status_controller.h"
#include "orvia_one/app_state/update/app_version_compare.h"
#include "orvia_one/app_state/update/pc_app_update_installer.h"
#include "test_registry.h"

#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace app_update_detail {

// A release host on loopback with a certificate of the test's own CA.
struct ReleaseHost
{
    TestCa ca;
    TestHttpServer server;

    ReleaseHost()
    {
        const QHostAddress address = nextLoopbackAddress();
        const TestCertificate certificate = ca.issue(address.toString(), {}, {address});
        server.setTls(certificate.certificate, certificate.key, certificate.chain);
        server.listen(address);
    }

    [[nodiscard]] QSslConfiguration tls() const
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setCaCertificates({ca.certificate()});
        return configuration;
    }
};

struct InstallerRig
{
    ReleaseHost host;
    QList<QUrl> opened;
    bool openSucceeds = true;
    std::unique_ptr<PcAppUpdateInstaller> installer;

    explicit InstallerRig(const QString &page = {})
    {
        installer = std::make_unique<PcAppUpdateInstaller>(PcAppUpdateInstaller::Inputs{
            .downloadPage = QUrl(page.isEmpty() ? host.server.url(u"/download"_s) : page),
            .openUrl = [this](const QUrl &url) {
                opened.append(url);
                return openSucceeds;
            }});
    }
};

// The update checks over scripted answers.
struct CheckRig
{
    FakeClock clock;
    // The release host: the update is offered as its download page, and nothing asks it for
    // a file.
    ReleaseHost host;
    QList<QUrl> opened;
    PcAppUpdateInstaller installer{
        {.downloadPage = QUrl(host.server.url(u"/download"_s)), .openUrl = [this](const QUrl &url) {
             opened.append(url);
             return true;
         }}};
    AppUpdateStatusController controller{installer};
    FakeAppUpdateSources sources;

    CheckRig()
    {
        sources.device = connected(u"1.0.9"_s);
        sources.speaksKorean = true;
        sources.storeNotes
            = AppStoreVersionInfo{.releaseNotes = u"<p>Faster search</p><p> Fixes </p>"_s};
    }

    static DeviceConnection connected(const std::optional<QString> &firmware)
    {
        DeviceConnection value;
        value.ip = u"127.0.0.9"_s;
        value.version = firmware;
        return value;
    }

    std::unique_ptr<AppUpdateOverlayState> overlay()
    {
        return std::make_unique<AppUpdateOverlayState>(AppUpdateOverlayState::Inputs{
            .controller = controller, .clock = clock, .sources = sources});
    }
};

} // namespace app_update_detail

using namespace app_update_detail;

class AppUpdateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void comparesVersions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");

        QTest::addRow("a later patch") << u"1.2.10"_s << u"1.2.9"_s << 1;
        QTest::addRow("a missing part is 0") << u"1.2"_s << u"1.2.0"_s << 0;
        QTest::addRow("a suffix is ignored") << u"1.2.3-beta"_s << u"1.2.3"_s << 0;
        QTest::addRow("a word counts as 0") << u"1.x.1"_s << u"1.0.1"_s << 0;
        QTest::addRow("older") << u"2.1.3"_s << u"2.1.4"_s << -1;
        QTest::addRow("longer and later") << u"2.1.3.1"_s << u"2.1.3"_s << 1;
    }

    void comparesVersions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        const int result = compareAppVersions(a, b);
        QCOMPARE((result > 0) - (result < 0), sign);
    }

    // Installing opens the download page, an https page only.
    void installOpensTheDownloadPage()
    {
        InstallerRig rig;
        QCoro::waitFor(rig.installer->install());
        QCOMPARE(rig.opened, QList<QUrl>{QUrl(rig.host.server.url(u"/download"_s))});
        QCOMPARE(rig.host.server.requestCount(), 0);

        rig.openSucceeds = false;
        QCOMPARE(QCoro::waitFor(failureTextOf<AppUpdateError>(rig.installer->install())),
            u"Download page could not be opened"_s);

        InstallerRig plain(u"http://127.0.0.1:1/download"_s);
        QCOMPARE(QCoro::waitFor(failureTextOf<AppUpdateError>(plain.installer->install())),
            u"Download page is not https"_s);
        QVERIFY(plain.opened.isEmpty());
    }

    void readsTheStoreNotes_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<std::optional<QString>>("notes");

        QTest::addRow("notes")
            << uR"(<html><div class="x" itemprop="description">New<br>things</div></html>)"_s
            << std::optional<QString>(u"New<br>things"_s);
        QTest::addRow("none") << u"<html><div>nothing</div></html>"_s << std::optional<QString>();
    }

    void readsTheStoreNotes()
    {
        QFETCH(QString, page);
        QFETCH(std::optional<QString>, notes);
        QCOMPARE(AppStoreVersionLookup::notesOf(page), notes);
    }

    void askesTheStoreInTheAppsLanguage()
    {
        ReleaseHost host;
        host.server.route("GET", u"/store"_s,
            TestHttpServer::reply(
                200, R"(<span itemprop="description">Fixes</span>)"_ba, "text/html"));
        AppStoreVersionLookup lookup(QUrl(host.server.url(u"/store"_s)), host.tls());
        const std::optional<AppStoreVersionInfo> info = QCoro::waitFor(lookup.lookup(true));
        QVERIFY(info);
        QCOMPARE(info->releaseNotes, std::optional<QString>(u"Fixes"_s));
        const QUrlQuery query = host.server.requests().first().query;
        QCOMPARE(query.queryItemValue(u"id"_s), u"com.tessel.orviaone"_s);
        QCOMPARE(query.queryItemValue(u"gl"_s), u"kr"_s);
        QCOMPARE(query.queryItemValue(u"hl"_s), u"ko"_s);

        host.server.route("GET", u"/store"_s, TestHttpServer::reply(500, "no"_ba));
        QCOMPARE(QCoro::waitFor(lookup.lookup(false)).has_value(), false);
        QCOMPARE(host.server.requests().last().query.queryItemValue(u"hl"_s), u"en"_s);
    }

    void checksFiveSecondsAfterConnectingThenHourly()
    {
        CheckRig rig;
        rig.sources.answer = u"2.1.3.45"_s;
        const auto overlay = rig.overlay();
        QCOMPARE(rig.controller.isLatest(u"2.1.3"_s), std::nullopt);
        rig.clock.advance(4'999);
        QVERIFY(rig.sources.askedFirmware.isEmpty());
        rig.clock.advance(1);
        QCOMPARE(rig.sources.askedFirmware, QStringList{u"1.0.9"_s});
        QCOMPARE(rig.controller.rcVersion(), std::optional<QString>(u"2.1.3.45"_s));
        // Cut to three parts, the cloud's version is this one: no update.
        QVERIFY(rig.sources.notesAsked.isEmpty());
        QVERIFY(!rig.controller.isUpdateOffered());
        QCOMPARE(rig.controller.isLatest(u"2.1.3"_s), std::optional<bool>(false));
        QCOMPARE(rig.controller.isLatest(u"2.1.3.45"_s), std::optional<bool>(true));

        rig.clock.advance(3'600'000);
        QCOMPARE(rig.sources.askedFirmware.size(), 2);

        // A disconnection stops the hourly check and forgets the answer.
        rig.sources.device = {};
        overlay->onConnectionChanged();
        QCOMPARE(rig.controller.rcVersion(), std::nullopt);
        rig.clock.advance(3 * 3'600'000);
        QCOMPARE(rig.sources.askedFirmware.size(), 2);
    }

    void aQuickDisconnectionLetsTheFirstCheckFindNothing()
    {
        CheckRig rig;
        rig.sources.device = {};
        const auto overlay = rig.overlay();
        rig.sources.device = CheckRig::connected(u"1.0.9"_s);
        overlay->onConnectionChanged();
        rig.clock.advance(2'000);
        rig.sources.device = {};
        overlay->onConnectionChanged();
        rig.clock.advance(3'000);
        QVERIFY(rig.sources.askedFirmware.isEmpty());
        QCOMPARE(rig.clock.pendingTimers(), 0);
    }

    void noFirmwareVersionNoCheck()
    {
        CheckRig rig;
        rig.sources.device = CheckRig::connected(std::nullopt);
        const auto overlay = rig.overlay();
        rig.clock.advance(5'000);
        QVERIFY(rig.sources.askedFirmware.isEmpty());
    }

    // A newer version is offered as its download page: nothing is downloaded, not even into a
    // temporary folder, and nothing is left for the next run.
    void aNewerVersionOffersTheDownloadPage()
    {
        CheckRig rig;
        rig.host.server.setFallback(TestHttpServer::reply(200, "installer"_ba));
        rig.sources.answer = u"2.1.4.1"_s;
        const auto overlay = rig.overlay();
        QSignalSpy changes(overlay.get(), &AppUpdateOverlayState::changed);
        // The user's temporary folder, watched from the check on.
        QTemporaryDir temporary;
        const bool hadTemporary = qEnvironmentVariableIsSet("TMPDIR");
        const QByteArray oldTemporary = qgetenv("TMPDIR");
        qputenv("TMPDIR", temporary.path().toUtf8());
        const auto restoreTemporary = qScopeGuard([hadTemporary, &oldTemporary] {
            if (hadTemporary)
                qputenv("TMPDIR", oldTemporary);
            else
                qunsetenv("TMPDIR");
        });
        rig.clock.advance(5'000);
        QCOMPARE(rig.sources.notesAsked, QList<bool>{true});
        QCOMPARE(rig.controller.downloadVersion(), std::optional<QString>(u"2.1.4.1"_s));
        QCOMPARE(rig.controller.currentVersion(), std::optional<QString>(u"2.1.3"_s));
        QCOMPARE(rig.controller.releaseNoteLines(), (QStringList{u"Faster search"_s, u"Fixes"_s}));
        QVERIFY(changes.count() > 0);
        QVERIFY(rig.controller.isUpdateOffered());
        QVERIFY(rig.controller.isInstallDialogOpen());
        QVERIFY(overlay->isShown());
        QVERIFY(rig.controller.showSidebarInstallButton());
        QVERIFY(rig.controller.lastErrorText().isEmpty());
        QCOMPARE(rig.host.server.requestCount(), 0);
        QVERIFY(QDir(temporary.path()).isEmpty());

        // The hourly check does not open the dialog again.
        overlay->blocToCancel();
        QVERIFY(!overlay->isShown());
        rig.clock.advance(3'600'000);
        QVERIFY(!overlay->isShown());
        rig.controller.onSidebarUpdateTap();
        QVERIFY(rig.controller.isInstallDialogOpen());

        overlay->blocToConfirm();
        QCOMPARE(rig.opened.size(), 1);
        QCOMPARE(rig.opened.first(), QUrl(rig.host.server.url(u"/download"_s)));
        QVERIFY(!rig.controller.isInstallDialogOpen());
        QCOMPARE(rig.host.server.requestCount(), 0);
    }

    // The dialog shows why the page did not open and stays, so the user can try again.
    void aPageThatDoesNotOpenIsShown()
    {
        CheckRig rig;
        rig.sources.answer = u"2.1.4.1"_s;
        PcAppUpdateInstaller failing{{.downloadPage = QUrl(rig.host.server.url(u"/download"_s)),
            .openUrl = [](const QUrl &) { return false; }}};
        AppUpdateStatusController controller(failing);
        controller.offerDesktopUpdate(u"2.1.3"_s, {}, u"2.1.4.1"_s);
        QTest::ignoreMessage(
            QtWarningMsg, R"(pc app update install failed "Download page could not be opened")");
        QCoro::waitFor(controller.install());
        QCOMPARE(controller.lastErrorText(), u"Download page could not be opened"_s);
        QVERIFY(controller.isInstallDialogOpen());
    }
};

ORVIA_TEST(AppUpdateTest)

} // namespace orvia::test

#include "app_update_test.moc"
