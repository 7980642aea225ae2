#include "core/orvia_preferences.h"
#include "failure_of.h"
#include "fake_clock.h"
#include "fakes/test_ca.h"
#include "fakes/test_http_server.h"
#include "orvia_one/core/update/app_store_version_lookup.h"
#include "orvia_one/core/update/app_update_overlay_state.h"
#include "orvia_one/core/update/app_update_status_controller.h"
#include "orvia_one/core/update/app_version_compare.h"
#include "orvia_one/core/update/pc_app_update_installer.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QDir>
#include <QFileInfo>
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
    TempPreferences prefs;
    SystemClock clock;
    QTemporaryDir parent;
    ReleaseHost host;
    QList<QUrl> opened;
    bool openSucceeds = true;
    std::unique_ptr<PcAppUpdateInstaller> installer;

    explicit InstallerRig(const QString &base = {})
    {
        installer = std::make_unique<PcAppUpdateInstaller>(
            PcAppUpdateInstaller::Inputs{.preferences = *prefs,
                .clock = clock,
                .downloadBase = QUrl(base.isEmpty() ? host.server.url(u"/pc"_s) : base),
                .downloadPage = QUrl(host.server.url(u"/download"_s)),
                .folderParent = parent.path(),
                .openUrl =
                    [this](const QUrl &url) {
                        opened.append(url);
                        return openSucceeds;
                    },
                .tls = host.tls()});
    }
};

// The update checks over scripted answers.
struct CheckRig
{
    FakeClock clock;
    TempPreferences prefs;
    QTemporaryDir parent;
    PcAppUpdateInstaller installer{{.preferences = *prefs,
        .clock = clock,
        // Refused before any request: the checks never touch the network.
        .downloadBase = QUrl(u"http://127.0.0.1:1/pc"_s),
        .downloadPage = QUrl(u"https://127.0.0.1:1/download"_s),
        .folderParent = parent.path(),
        .openUrl = [](const QUrl &) { return true; }}};
    AppUpdateStatusController controller{installer};
    DeviceConnection connection;
    std::optional<QString> answer;
    QStringList askedFirmware;
    QList<bool> notesAsked;
    QString ownVersion = u"2.1.3"_s;

    CheckRig() { connection = connected(u"1.0.9"_s); }

    static DeviceConnection connected(const std::optional<QString> &firmware)
    {
        DeviceConnection value;
        value.ip = u"127.0.0.9"_s;
        value.version = firmware;
        return value;
    }

    std::unique_ptr<AppUpdateOverlayState> overlay()
    {
        return std::make_unique<AppUpdateOverlayState>(
            AppUpdateOverlayState::Inputs{.controller = controller,
                .clock = clock,
                .connection = [this] { return connection; },
                .fetchTargetVersion = [this](QString firmware) { return target(firmware); },
                .lookupNotes = [this](bool korean) { return notes(korean); },
                .appVersion = [this] { return ownVersion; },
                .korean = [] { return true; }});
    }

    QCoro::Task<std::optional<QString>> target(QString firmware)
    {
        askedFirmware.append(firmware);
        co_return answer;
    }

    QCoro::Task<std::optional<AppStoreVersionInfo>> notes(bool korean)
    {
        notesAsked.append(korean);
        co_return AppStoreVersionInfo{.releaseNotes = u"<p>Faster search</p><p> Fixes </p>"_s};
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

    void namesTheDownloads_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("forDownload");

        QTest::addRow("four parts") << u"2.1.3.45"_s << u"2.1.3"_s;
        QTest::addRow("three parts") << u"2.1.3"_s << u"2.1"_s;
        QTest::addRow("one part") << u"7"_s << u"7"_s;
        QTest::addRow("a suffix") << u"2.1.4.1-rc"_s << u"2.1.4"_s;
    }

    void namesTheDownloads()
    {
        QFETCH(QString, version);
        QFETCH(QString, forDownload);
        QCOMPARE(versionForDownload(version), forDownload);
    }

    void triesTheTwoAddressesInTurn()
    {
        InstallerRig rig;
        rig.host.server.route("GET", u"/pc/Orvia-One-2.1.4-prod.exe"_s,
            TestHttpServer::reply(200, QByteArray(1000, 'x'), "application/octet-stream"));
        QCOMPARE(rig.installer->candidateUrls(u"2.1.4.1"_s),
            (QStringList{rig.host.server.url(u"/pc/OrviaOne-2.1.4.1-windows-x64-setup.exe"_s),
                rig.host.server.url(u"/pc/Orvia-One-2.1.4-prod.exe"_s)}));

        QList<int> progress;
        QCoro::waitFor(rig.installer->download(
            u"2.1.4.1"_s, [&progress](int percent) { progress.append(percent); }));
        QCOMPARE(rig.host.server.requestCount(), 2);
        QCOMPARE(rig.host.server.requests().first().header("User-Agent"),
            "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36"_ba);
        QCOMPARE(progress.first(), 0);
        QCOMPARE(progress.last(), 100);
        QVERIFY(std::is_sorted(progress.cbegin(), progress.cend()));
        QCOMPARE(rig.prefs->getString(PreferenceKeys::PcUpdateDownloadedVersion),
            std::optional<QString>(u"2.1.4.1"_s));
        QVERIFY(rig.installer->hasPendingInstall(u"2.1.4.1"_s));
        QVERIFY(!rig.installer->hasPendingInstall(u"2.1.5"_s));

        // The file lies in a folder of its own with a random name, for this user only, and is
        // never executable.
        const QFileInfo file(rig.installer->savePath());
        QCOMPARE(file.size(), 1000);
        QCOMPARE(file.fileName(), u"OrviaOneInstall.exe"_s);
        QCOMPARE(file.permissions()
                & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
            QFile::Permissions());
        QCOMPARE(file.permissions() & (QFile::ReadOwner | QFile::WriteOwner),
            QFile::ReadOwner | QFile::WriteOwner);
        const QFileInfo folder(file.absolutePath());
        QCOMPARE(folder.absolutePath(), QDir(rig.parent.path()).absolutePath());
        QVERIFY(folder.fileName().startsWith(u"orvia-one-update-"_s));
        QVERIFY(folder.fileName() != u"orvia-one-update-XXXXXX"_s);
        QCOMPARE(folder.permissions()
                & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                    | QFile::WriteOther | QFile::ExeOther),
            QFile::Permissions());
    }

    void failsWithTheLastFailure_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("failure");

        QTest::addRow("empty answers") << QByteArray() << 200 << u"Downloaded installer is empty"_s;
        QTest::addRow("not found") << "gone"_ba << 404 << QString();
    }

    void failsWithTheLastFailure()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, failure);
        InstallerRig rig;
        rig.host.server.setFallback(TestHttpServer::reply(status, body));
        const QString text = QCoro::waitFor(
            failureTextOf<AppUpdateError>(rig.installer->download(u"2.1.4"_s, {})));
        QVERIFY(!text.isEmpty());
        if (!failure.isEmpty())
            QCOMPARE(text, failure);
        QCOMPARE(rig.host.server.requestCount(), 2);
        QVERIFY(!rig.installer->hasPendingInstall());
        QVERIFY(!rig.prefs->containsKey(PreferenceKeys::PcUpdateDownloadedVersion));
    }

    // Only https: a plain base is never asked, and a redirect to plain http is not followed.
    void downloadsOverHttpsOnly()
    {
        TestHttpServer plain;
        QVERIFY(plain.listen());
        plain.setFallback(TestHttpServer::reply(200, "installer"_ba));
        {
            InstallerRig rig(plain.url(u"/pc"_s));
            QCOMPARE(QCoro::waitFor(
                         failureTextOf<AppUpdateError>(rig.installer->download(u"2.1.4"_s, {}))),
                u"Release download is not https"_s);
        }
        QCOMPARE(plain.requestCount(), 0);

        InstallerRig rig;
        rig.host.server.setFallback([&plain](const std::shared_ptr<TestHttpExchange> &exchange) {
            exchange->respond(302, {}, {{"Location", plain.url(u"/x"_s).toUtf8()}});
        });
        QVERIFY(
            !QCoro::waitFor(failureTextOf<AppUpdateError>(rig.installer->download(u"2.1.4"_s, {})))
                 .isEmpty());
        QCOMPARE(plain.requestCount(), 0);
        QVERIFY(!rig.installer->hasPendingInstall());
    }

    // Installing opens the download page; the downloaded file is never started.
    void installOpensTheDownloadPage()
    {
        InstallerRig rig;
        QCOMPARE(QCoro::waitFor(failureTextOf<AppUpdateError>(rig.installer->install())),
            u"Installer file missing"_s);
        QVERIFY(rig.opened.isEmpty());

        rig.host.server.setFallback(TestHttpServer::reply(200, "#!/bin/sh\ntouch ran\n"_ba));
        QCoro::waitFor(rig.installer->download(u"2.1.4"_s, {}));
        QCoro::waitFor(rig.installer->install());
        QCOMPARE(rig.opened, QList<QUrl>{QUrl(rig.host.server.url(u"/download"_s))});
        QVERIFY(!QFileInfo::exists(QDir::current().filePath(u"ran"_s)));
        QVERIFY(!(QFileInfo(rig.installer->savePath()).permissions() & QFile::ExeOwner));

        rig.openSucceeds = false;
        QVERIFY(!QCoro::waitFor(failureTextOf<AppUpdateError>(rig.installer->install())).isEmpty());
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
        rig.answer = u"2.1.3.45"_s;
        const auto overlay = rig.overlay();
        QCOMPARE(rig.controller.isLatest(u"2.1.3"_s), std::nullopt);
        rig.clock.advance(4'999);
        QVERIFY(rig.askedFirmware.isEmpty());
        rig.clock.advance(1);
        QCOMPARE(rig.askedFirmware, QStringList{u"1.0.9"_s});
        QCOMPARE(rig.controller.rcVersion(), std::optional<QString>(u"2.1.3.45"_s));
        // Cut to three parts, the cloud's version is this one: no update.
        QVERIFY(rig.notesAsked.isEmpty());
        QVERIFY(!rig.controller.isDownloading());
        QCOMPARE(rig.controller.isLatest(u"2.1.3"_s), std::optional<bool>(false));
        QCOMPARE(rig.controller.isLatest(u"2.1.3.45"_s), std::optional<bool>(true));

        rig.clock.advance(3'600'000);
        QCOMPARE(rig.askedFirmware.size(), 2);

        // A disconnection stops the hourly check and forgets the answer.
        rig.connection = {};
        overlay->onConnectionChanged();
        QCOMPARE(rig.controller.rcVersion(), std::nullopt);
        rig.clock.advance(3 * 3'600'000);
        QCOMPARE(rig.askedFirmware.size(), 2);
    }

    void aQuickDisconnectionLetsTheFirstCheckFindNothing()
    {
        CheckRig rig;
        rig.connection = {};
        const auto overlay = rig.overlay();
        rig.connection = CheckRig::connected(u"1.0.9"_s);
        overlay->onConnectionChanged();
        rig.clock.advance(2'000);
        rig.connection = {};
        overlay->onConnectionChanged();
        rig.clock.advance(3'000);
        QVERIFY(rig.askedFirmware.isEmpty());
        QCOMPARE(rig.clock.pendingTimers(), 0);
    }

    void noFirmwareVersionNoCheck()
    {
        CheckRig rig;
        rig.connection = CheckRig::connected(std::nullopt);
        const auto overlay = rig.overlay();
        rig.clock.advance(5'000);
        QVERIFY(rig.askedFirmware.isEmpty());
    }

    void aNewerVersionIsAnnouncedAndFetched()
    {
        CheckRig rig;
        rig.answer = u"2.1.4.1"_s;
        const auto overlay = rig.overlay();
        QSignalSpy changes(overlay.get(), &AppUpdateOverlayState::changed);
        QTest::ignoreMessage(
            QtWarningMsg, R"(pc app update download failed "Release download is not https")");
        rig.clock.advance(5'000);
        QCOMPARE(rig.notesAsked, QList<bool>{true});
        QCOMPARE(rig.controller.downloadVersion(), std::optional<QString>(u"2.1.4.1"_s));
        QCOMPARE(rig.controller.currentVersion(), std::optional<QString>(u"2.1.3"_s));
        QCOMPARE(rig.controller.releaseNoteLines(), (QStringList{u"Faster search"_s, u"Fixes"_s}));
        QVERIFY(changes.count() > 0);
        // The plain base is refused: the download fails and the dialog offers a retry.
        QVERIFY(!rig.controller.isDownloading());
        QVERIFY(rig.controller.isInstallDialogOpen());
        QVERIFY(overlay->isShown());
        QVERIFY(!rig.controller.isInstallerReady());
        QCOMPARE(rig.controller.lastErrorText(), u"Release download is not https"_s);
        QCOMPARE(rig.controller.downloadProgress(), std::nullopt);
        QVERIFY(!rig.controller.showSidebarInstallButton());

        overlay->blocToCancel();
        QVERIFY(!overlay->isShown());
        rig.controller.onSidebarUpdateTap();
        QVERIFY(rig.controller.isInstallDialogOpen());
        rig.controller.onSidebarUpdateTap();
        QVERIFY(!rig.controller.isInstallDialogOpen());
    }

    void anInstallerAlreadyOnDiskOnlyOpensTheDialog()
    {
        InstallerRig rig;
        rig.host.server.setFallback(TestHttpServer::reply(200, "installer"_ba));
        QCoro::waitFor(rig.installer->download(u"2.1.4.1"_s, {}));
        QCOMPARE(rig.host.server.requestCount(), 1);

        AppUpdateStatusController controller(*rig.installer);
        controller.restorePendingInstall();
        QVERIFY(controller.isInstallerReady());
        QVERIFY(!controller.isInstallDialogOpen());
        QVERIFY(controller.showSidebarInstallButton());

        AppUpdateStatusController fresh(*rig.installer);
        QCoro::waitFor(fresh.startDesktopDownload(u"2.1.4.1"_s));
        QVERIFY(fresh.isInstallerReady());
        QVERIFY(fresh.isInstallDialogOpen());
        QCOMPARE(rig.host.server.requestCount(), 1);

        QCoro::waitFor(fresh.install());
        QCOMPARE(rig.opened.size(), 1);
        QVERIFY(!fresh.isInstallDialogOpen());
        QVERIFY(fresh.lastErrorText().isEmpty());
    }
};

ORVIA_TEST(AppUpdateTest)

} // namespace orvia::test

#include "app_update_test.moc"
