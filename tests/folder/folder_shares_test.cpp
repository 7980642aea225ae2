#include "core/app_error.h"
#include "core/lenient_json.h"
#include "core/redaction.h"
#include "folder_metatypes.h"
#include "folder_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace folder_shares_detail {

using namespace streamer_test_support;

NetworkFolderEntry share(const QString &ip, const QString &path, const QString &login = {})
{
    return NetworkFolderEntry{.name = u"//"_s + ip,
        .path = path,
        .ip = ip,
        .isServer = true,
        .audios = 1,
        .videos = 1,
        .raw = Json{{"id", login}}};
}

FolderScannerStatus status(const QString &dir, int audios, std::optional<int> videos = 9)
{
    return FolderScannerStatus{.path = dir, .audios = audios, .videos = videos, .status = 3};
}

} // namespace folder_shares_detail

using namespace folder_shares_detail;

// The streamer's saved shares, its favourite folders and the scan counts of shares.
class FolderSharesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sharesAndUsbDevicesAreListedApart()
    {
        FolderRig rig;
        QVERIFY(rig.rig.started);
        const auto listed = run(rig.folders.listNetworkFolders());
        QVERIFY2(listed.value, qPrintable(errorText(listed)));
        QCOMPARE(namesOf(listed.value->shares), (QStringList{u"//192.168.0.30"_s, u"//nas"_s}));
        QCOMPARE(namesOf(listed.value->usbDevices), QStringList{u"USB1"_s});
        QVERIFY(!listed.value->shares.first().audios);
        QCOMPARE(memberText(listed.value->shares.first().raw.json(), "id"), u"me"_s);
        QCOMPARE_JSON(rig.rig.receivedJson(u"/external_usb"_s),
            (Json{{"music", Json::array()}, {"musicType", 10}, {"orviaToken", "tok-1"}}));

        rig.rig.fake.route(streamer_port::Control, "POST", u"/external_usb"_s,
            [](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respondJson(200, Json{{"externalArr", "oops"}});
            });
        QVERIFY(run(rig.folders.listNetworkFolders()).failed());

        rig.connection = {};
        const auto demo = run(rig.folders.listNetworkFolders());
        QCOMPARE(demo.value->shares.size(), 1);
        QCOMPARE(demo.value->shares.first().videos, std::optional<int>(1));
        QCOMPARE(namesOf(demo.value->usbDevices), QStringList{u"USB Drive 1"_s});
    }

    void aShareIsRegisteredWithItsLogin()
    {
        FolderRig rig;
        QVERIFY(rig.rig.started);
        QVERIFY(!run(
            rig.folders.addNetworkShare(u"me"_s, u"p@ss:w/rd"_s, u"SMB://host/Music/Jazz/Old"_s))
                     .failed());
        const Json body = rig.rig.receivedJson(u"/remote_network_share"_s);
        QCOMPARE(memberText(body, "orderstate"), u"DIRECT"_s);
        const Json info = body["fileInfo"];
        QCOMPARE(keysOf(info),
            (QStringList{u"name"_s, u"path"_s, u"uiPath"_s, u"ext"_s, u"ip"_s, u"id"_s, u"pw"_s,
                u"smbParamPath"_s, u"rcloneServe"_s, u"thumbnail"_s, u"albumKey"_s, u"isUp"_s,
                u"isDir"_s, u"isFile"_s, u"isDlna"_s, u"isServer"_s, u"isCloud"_s, u"isShare"_s,
                u"isNetworkAdd"_s}));
        QCOMPARE(memberText(info, "path"), u"Music/Jazz/Old/"_s);
        QCOMPARE(memberText(info, "name"), u"//host"_s);
        QCOMPARE(memberText(info, "ip"), u"host"_s);
        QCOMPARE(memberText(info, "pw"), u"p@ss:w/rd"_s);
        QCOMPARE(memberText(info, "smbParamPath"), u"smb://me:p%40ss%3Aw%2Frd@host/"_s);
        QCOMPARE(memberText(info, "uiPath"), u"smb://me:p%40ss%3Aw%2Frd@host/Music/Jazz/"_s);
        QCOMPARE_JSON(info["isShare"], Json(true));
        QCOMPARE(memberText(body, "orviaToken"), u"tok-1"_s);

        // The fake keeps it; deleting sends the record back as the streamer gave it.
        const auto listed = run(rig.folders.listNetworkFolders());
        const QList<NetworkFolderEntry> known = listed.value->shares + listed.value->usbDevices;
        const auto added = std::find_if(known.begin(), known.end(),
            [](const NetworkFolderEntry &entry) { return entry.name == u"//host"_s; });
        QVERIFY(added != known.end());
        QVERIFY(!run(rig.folders.deleteNetworkShare(*added)).failed());
        const Json removal = rig.rig.receivedJson(u"/remote_network_share"_s);
        QCOMPARE(memberText(removal, "orderstate"), u"DELETE"_s);
        QCOMPARE_JSON(removal["fileInfo"], added->raw.json());
    }

    void badSharesAreRefusedBeforeAnythingIsSent_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("key");
        QTest::addRow("no streamer") << false << u"smb://host/Music"_s << u"no_connected_device"_s;
        QTest::addRow("only a host") << true << u"smb://host/"_s << u"smb_folder_check"_s;
        QTest::addRow("nothing") << true << QString() << u"smb_folder_check"_s;
    }
    void badSharesAreRefusedBeforeAnythingIsSent()
    {
        QFETCH(bool, connected);
        QFETCH(QString, url);
        FolderRig rig;
        QVERIFY(rig.rig.started);
        if (!connected)
            rig.connection = {};
        QTEST(errorKey(run(rig.folders.addNetworkShare(u"me"_s, u"pw"_s, url))), "key");
        if (!connected) {
            QCOMPARE(errorKey(run(rig.folders.deleteNetworkShare(share(u"h"_s, u"M/"_s)))),
                u"no_connected_device"_s);
            QCOMPARE(errorKey(run(rig.folders.addFavoriteFolder(u"a"_s, u"/b"_s))),
                u"no_connected_device"_s);
            QCOMPARE(errorKey(run(rig.folders.removeFavoriteFolders({share(u"h"_s, u"M/"_s)}))),
                u"no_connected_device"_s);
            QVERIFY(run(rig.folders.listFavoriteFolders()).value->isEmpty());
        }
        QVERIFY(rig.rig.fake.requests().isEmpty());
    }

    void favouriteFoldersAreReadAddedAndRemoved()
    {
        FolderRig rig;
        QVERIFY(rig.rig.started);
        const auto listed = run(rig.folders.listFavoriteFolders());
        QVERIFY2(listed.value, qPrintable(errorText(listed)));
        QCOMPARE(listed.value->size(), 1);
        QCOMPARE(listed.value->first().name, u"Blue"_s);
        QCOMPARE(listed.value->first().path, u"/storage/usb2/Albums/Blue"_s);
        QVERIFY(listed.value->first().ip.isEmpty());

        const QString folder = StreamerStorage::albumFavQueryPath(u"smb://me:pw@nas/Video/"_s);
        QVERIFY(!run(rig.folders.addFavoriteFolder(u"Video"_s, folder)).failed());
        QCOMPARE_JSON(rig.rig.receivedJson(u"/media.album.folder.fav.add"_s),
            (Json{{"data",
                Json::array({Json{{"albumFavName", "Video"},
                    {"albumFavPath", "/mnt/media_rw/cifs/nas/Video/"}}})}}));

        rig.rig.fake.clearRequests();
        QVERIFY(!run(rig.folders.removeFavoriteFolders({})).failed());
        QVERIFY(rig.rig.fake.requests().isEmpty());
        const auto both = run(rig.folders.listFavoriteFolders());
        QVERIFY(!run(rig.folders.removeFavoriteFolders(*both.value)).failed());
        const Json removal = rig.rig.receivedJson(u"/media.album.folder.fav.delete"_s);
        QCOMPARE(removal["data"].size(), std::size_t(2));
        QCOMPARE(memberText(removal["data"][1], "albumFavPath"), folder);
        QVERIFY(run(rig.folders.listFavoriteFolders()).value->isEmpty());
    }

    void scanCountsReachTheMatchingShareOnly()
    {
        FolderRig rig;
        QVERIFY(rig.rig.started);
        const auto statuses = run(rig.folders.fetchScannerStatuses());
        QVERIFY(statuses.value);
        QCOMPARE(statuses.value->size(), 3);
        const auto listed = run(rig.folders.listNetworkFolders());
        const QList<NetworkFolderEntry> counted
            = StreamerStorage::applyScannerStatuses(listed.value->shares, *statuses.value);
        QCOMPARE(counted.size(), 2);
        QCOMPARE(counted.at(0).audios, std::optional<int>(12));
        QCOMPARE(counted.at(0).videos, std::optional<int>(3));
        QVERIFY(!counted.at(1).audios);

        rig.connection = {};
        QVERIFY(run(rig.folders.fetchScannerStatuses()).value->isEmpty());
    }

    // A share's counts are those of the scanner folder of its mount. The media library's compare
    // path gives that mount for a share with a login; a guest share is mounted in the same place,
    // and a share path with or without its last "/" names the same folder.
    void scanCountsMatchByTheSharesMount_data()
    {
        QTest::addColumn<NetworkFolderEntry>("share");
        QTest::addColumn<QString>("dir");
        QTest::addColumn<std::optional<int>>("audios");
        const QString mount = u"/mnt/media_rw/cifs/nas/Music"_s;
        QTest::addRow("a share with a login")
            << share(u"nas"_s, u"Music/"_s, u"me"_s) << mount << std::optional<int>(5);
        QTest::addRow("a guest share")
            << share(u"nas"_s, u"Music/"_s) << mount << std::optional<int>(5);
        QTest::addRow("a path without its last slash")
            << share(u"nas"_s, u"Music"_s, u"me"_s) << mount + u'/' << std::optional<int>(5);
        QTest::addRow("the prefix further in")
            << share(u"nas"_s, u"Music/"_s, u"me"_s) << u"/x"_s + mount << std::optional<int>(5);
        QTest::addRow("a status without the prefix") << share(u"nas"_s, u"Music/"_s,
            u"me"_s) << u"/storage/nas/Music"_s << std::optional<int>(1);
        QTest::addRow("another folder of the host")
            << share(u"nas"_s, u"Music/"_s, u"me"_s) << mount + u"/Jazz"_s << std::optional<int>(1);
    }
    void scanCountsMatchByTheSharesMount()
    {
        QFETCH(NetworkFolderEntry, share);
        QFETCH(QString, dir);
        const QList<NetworkFolderEntry> counted = StreamerStorage::applyScannerStatuses(
            {share}, {status(dir, 5, std::nullopt), status(dir, 6)});
        QTEST(counted.first().audios, "audios");
        // An absent count keeps the share's own; the first matching status wins.
        QCOMPARE(counted.first().videos, std::optional<int>(1));
    }

    void sharesLoginsNeverReachTheLog_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("redacted");
        QTest::addRow("the body that registers a share")
            << u"{\"fileInfo\":{\"uiPath\":\"smb://me:p%40ss@host/Music/\",\"pw\":\"p@ss\"}}"_s
            << u"{\"fileInfo\":{\"uiPath\":\"smb://***@host/Music/\",\"pw\":\"***\"}}"_s;
        QTest::addRow("the network queue, in any case")
            << u"{\"music\":[{\"smbParamPath\":\"SMB://guest:x@nas/\"}]}"_s
            << u"{\"music\":[{\"smbParamPath\":\"SMB://***@nas/\"}]}"_s;
        QTest::addRow("a log line") << u"playing smb://me:secret@nas/Music/a.flac now"_s
                                    << u"playing smb://***@nas/Music/a.flac now"_s;
        QTest::addRow("a URL without a login stays")
            << u"smb://nas/Music"_s << u"smb://nas/Music"_s;
    }
    void sharesLoginsNeverReachTheLog()
    {
        QFETCH(QString, text);
        QTEST(redaction::redactText(text), "redacted");
        const Json json = parseJson(text.toUtf8()).value_or(Json(text.toStdString()));
        const QString redacted = QString::fromStdString(redaction::redactJson(json).dump());
        QVERIFY2(!redacted.contains(u"p%40ss"_s) && !redacted.contains(u"secret"_s)
                && !redacted.contains(u"guest:x"_s),
            qPrintable(redacted));
    }
};

} // namespace orvia::test

using orvia::test::FolderSharesTest;
ORVIA_TEST(FolderSharesTest)
#include "folder_shares_test.moc"
