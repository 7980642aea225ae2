/*
 * Checks how MediaLibraryFolders joins the streamer's registered sources with the scanner's folder
 * states, and which requests its writes send. The merge and the record clean-up are tested as
 * plain static calls with data tables; the other tests go through a MediaRig, which puts the
 * library over a fake streamer that starts with no sources and no scanner entries. A test sets the
 * fake's state, runs the library's call to its end and then looks at the returned rows or at the
 * bodies the fake received. Adds and deletes change the fake's own source list, so their order
 * within a test matters.
 */
#include "core/app_error.h"
#include "core/lenient_json.h"
#include "process_http.h"
#include "repositories/music_repository.h"
#include "services_streamer/streamer_test_support.h"
#include "sources/media_library/media_library_folders.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::media_library_detail {

using namespace streamer_test_support;

// The fake streamer with a programmable source list and scanner, and the media library over
// it as the root builds it.
struct MediaRig
{
    // Empties the fake's source list and scanner, so that a test sees just the entries it sets
    // itself.
    MediaRig()
    {
        rig.fake.state().scannerStatus = QList<Json>{};
        rig.fake.state().mediaLibrarySources.clear();
        connection = DeviceConnection{
            .ip = rig.fake.host(), .orviaToken = u"tok-1"_s, .deviceId = rig.fake.state().deviceId};
    }

    // Declared first because the repository and the library are built from its services; members
    // are destroyed in reverse order, so it also outlives them.
    StreamerRig rig;
    DeviceConnection connection;
    MusicRepository repository{rig.services.orviaMusic};
    // The library gets a function instead of a connection. It is built before the constructor body
    // fills `connection`, and a test may replace that member later; the library sees the value at
    // the time it asks.
    MediaLibraryFolders library{[this] { return connection; }, rig.services.orviaMusic, repository};
};

// Comparing the dumped text is stricter than comparing values: the number 3 and the string "3"
// differ, and so does another member order. A failed comparison also prints readable JSON.
QString jsonDump(const Json &value)
{
    return QString::fromStdString(value.dump());
}

// The name is the last path segment, "Music" for /storage/usb1/Music; a path without a slash, such
// as "ALL", is its own name.
Json usbEntry(const QString &path)
{
    return Json{{"info", Json{{"path", path}, {"name", path.section(u'/', -1)}}}, {"dir", path}};
}

// Leaves out "name" and "dir" and gives "isServer" as the string "1", so the reader has to cope
// with both. An empty `id` stands for a share without a login.
Json shareEntry(const QString &path, const QString &ip, const QString &id)
{
    return Json{{"info",
        Json{{"path", path}, {"ip", ip}, {"isServer", "1"}, {"id", id}, {"pw", "s3cret"},
            {"automaticRescanTime", 2}}}};
}

// Builds a source the way a registered entry is read: the inner "info" next to the whole entry. A
// missing "info" becomes an empty object, but the entry itself must be an object, as value()
// throws on anything else.
MediaLibrarySource registered(const Json &entry)
{
    return MediaLibraryFolders::toSource(entry.value("info", Json::object()), entry);
}

// The counters default to non-zero values, so a row that wrongly took a folder's counters would
// show it.
FolderScannerStatus scanned(const QString &path, int status, int audios = 3, int videos = 1)
{
    return FolderScannerStatus{.path = path, .audios = audios, .videos = videos, .status = status};
}

QStringList pathsOf(const QList<MediaLibrarySource> &rows)
{
    QStringList paths;
    for (const MediaLibrarySource &row : rows)
        paths.append(row.path);
    return paths;
}

} // namespace orvia::test::media_library_detail

namespace orvia::test {

using namespace media_library_detail;
using namespace streamer_test_support;

// The streamer's media-library sources with their scan state, against the fake streamer.
class MediaLibraryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The last column lists one state per expected row: nullopt is a source the scanner does not
    // know, which is different from a reported status 0.
    void mergesScannerStatesIntoSources_data()
    {
        QTest::addColumn<QList<Json>>("entries");
        QTest::addColumn<QList<FolderScannerStatus>>("statuses");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QList<std::optional<int>>>("statusOfRows");

        // Besides the mount folder it holds ALL and an entry with an empty path; the two share
        // cases below expect neither as a row.
        const QList<FolderScannerStatus> cifs{scanned(u"ALL"_s, 3), scanned(QString(), 3),
            scanned(u"/mnt/media_rw/cifs/10.0.0.5/music"_s, 1)};
        // The share's path is "music/" while the mount folder ends in "music": the trailing slash
        // must not stop the match, yet it stays in the row's path.
        QTest::addRow("a share with a login matches its mount folder")
            << QList<Json>{shareEntry(u"music/"_s, u"10.0.0.5"_s, u"kim"_s)} << cifs
            << QStringList{u"smb://10.0.0.5/music/"_s} << QList<std::optional<int>>{1};
        // Same scanner answer, but the empty id rules out the mount folder, so the share gets no
        // state and the folder follows as a second row with status 1.
        QTest::addRow("without a login it matches only its own path, the mount folder stays")
            << QList<Json>{shareEntry(u"music/"_s, u"10.0.0.5"_s, QString())} << cifs
            << QStringList{u"smb://10.0.0.5/music/"_s, u"/mnt/media_rw/cifs/10.0.0.5/music"_s}
            << QList<std::optional<int>>{std::nullopt, 1};
        QTest::addRow("ALL matches a source of that path but is never a row of its own")
            << QList<Json>{usbEntry(u"ALL"_s)} << QList<FolderScannerStatus>{scanned(u"ALL"_s, 3)}
            << QStringList{u"ALL"_s} << QList<std::optional<int>>{3};
        // The scanner reports C, A, D. A goes to its registered source, so C and D remain and are
        // appended in that order after B and A.
        QTest::addRow("sources first, then scanner-only folders in scanner order")
            << QList<Json>{usbEntry(u"/storage/usb1/B"_s), usbEntry(u"/storage/usb1/A"_s)}
            << QList<FolderScannerStatus>{scanned(u"/storage/usb1/C"_s, 5),
                   scanned(u"/storage/usb1/A"_s, 4), scanned(u"/storage/usb1/D"_s, 0)}
            << QStringList{u"/storage/usb1/B"_s, u"/storage/usb1/A"_s, u"/storage/usb1/C"_s,
                   u"/storage/usb1/D"_s}
            << QList<std::optional<int>>{std::nullopt, 4, 5, 0};
        // A matched folder is not used up by the first source that takes it.
        QTest::addRow("two sources of one compare path both take its state")
            << QList<Json>{usbEntry(u"/storage/usb1/A"_s), usbEntry(u"/storage/usb1/A"_s)}
            << QList<FolderScannerStatus>{scanned(u"/storage/usb1/A"_s, 2)}
            << QStringList{u"/storage/usb1/A"_s, u"/storage/usb1/A"_s}
            << QList<std::optional<int>>{2, 2};
    }
    void mergesScannerStatesIntoSources()
    {
        QFETCH(QList<Json>, entries);
        QFETCH(QList<FolderScannerStatus>, statuses);
        QList<MediaLibrarySource> sources;
        for (const Json &entry : entries)
            sources.append(registered(entry));

        const QList<MediaLibrarySource> rows = MediaLibraryFolders::mergeSources(sources, statuses);

        QTEST(pathsOf(rows), "paths");
        QList<std::optional<int>> states;
        for (const MediaLibrarySource &row : rows)
            states.append(row.status);
        QTEST(states, "statusOfRows");
        // A source without its folder in the scanner shows no counters.
        for (const MediaLibrarySource &row : rows) {
            // Tests whether a status is there, not its value: the row with status 0 is known to
            // the scanner and may have counters.
            if (!row.status)
                QVERIFY(!row.audios && !row.videos);
        }
    }

    void readsSourcesAndScannerCountersFromTheStreamer()
    {
        MediaRig s;
        QVERIFY(s.rig.started);
        // The bare number between the two sources is an entry that cannot be read as a source.
        s.rig.fake.state().mediaLibrarySources = {usbEntry(u"/storage/usb1/Music"_s), Json(7),
            shareEntry(u"films"_s, u"10.0.0.9"_s, u"kim"_s)};
        // The counters arrive as strings. The second folder is the mount folder of the share,
        // which is found through its login, so both folders join a source and add no row.
        s.rig.fake.state().scannerStatus
            = QList<Json>{Json{{"dir", "/storage/usb1/Music"}, {"audios", "12"}, {"videos", "x12"},
                              {"status", 3}},
                Json{{"dir", "/mnt/media_rw/cifs/10.0.0.9/films"}, {"audios", "0"}, {"videos", "4"},
                    {"status", 4}}};

        const auto rows = run(s.library.listSources());
        QVERIFY2(rows.value, qPrintable(errorText(rows)));
        QCOMPARE(rows.value->size(), 2); // the entry that is no object is skipped
        const MediaLibrarySource usb = rows.value->at(0);
        QCOMPARE(usb.name, u"Music"_s);
        QCOMPARE(usb.audios, std::optional<int>(12));
        QCOMPARE(usb.videos, std::optional<int>()); // "x12" is no count
        // Status 3 counts as finished; the share's status 4 below counts as deleting.
        QVERIFY(usb.isFinished());
        const MediaLibrarySource share = rows.value->at(1);
        QCOMPARE(share.path, u"smb://10.0.0.9/films"_s);
        QCOMPARE(share.name, u"films"_s); // no "name": the raw path
        QVERIFY(share.isServer);
        // Registered with the source, not reported by the scanner.
        QCOMPARE(share.automaticRescanTime, 2);
        QVERIFY(share.isDeleting());
    }

    void aBrokenSourceListFailsAndABrokenScannerDoesNot()
    {
        MediaRig s;
        QVERIFY(s.rig.started);
        // An entry that is no object is skipped, but an object whose "info" has the wrong type
        // fails the whole list.
        s.rig.fake.state().mediaLibrarySources = {Json{{"info", "not an object"}}};
        QVERIFY(run(s.library.listRegisteredSources()).failed());

        s.rig.fake.state().mediaLibrarySources = {usbEntry(u"/storage/usb1/A"_s)};
        // Overrides the fake's scanner answer with a server error while the source list stays
        // readable.
        s.rig.fake.route(streamer_port::MusicDatabase, "GET", u"/v1/scanner"_s,
            [](const std::shared_ptr<TestHttpExchange> &exchange) { exchange->respond(500); });
        // The call itself succeeds and carries an empty optional: "no scanner state" is an answer
        // here, not an error. That is what lets listSources go on and return the sources without
        // states.
        QVERIFY(!run(s.library.tryFetchScannerStatuses()).value->has_value());
        const auto rows = run(s.library.listSources());
        QVERIFY2(rows.value, qPrintable(errorText(rows)));
        QCOMPARE(pathsOf(*rows.value), QStringList{u"/storage/usb1/A"_s});
        QVERIFY(!rows.value->first().status);
    }

    void withoutAStreamerReadsAreEmptyAndWritesRefused()
    {
        MediaRig s;
        QVERIFY(s.rig.started);
        // Takes effect at once, because the library asks for the connection through its function.
        s.connection = DeviceConnection{};
        QVERIFY(run(s.library.listRegisteredSources()).value->isEmpty());
        QVERIFY(!run(s.library.tryFetchScannerStatuses()).value->has_value());
        // The row list is empty too, yet the reported error is the absent connection and not the
        // index.
        const auto refused = run(s.library.setAutoScan({}, 0, 1));
        QCOMPARE(errorText(refused), u"no_connected_device"_s);
        QCOMPARE(errorText(run(s.library.dbInit())), u"no_connected_device"_s);
        QCOMPARE(errorText(run(s.library.rescan(MediaLibrarySource{}))), u"no_connected_device"_s);
        // Neither the reads nor the refused writes may have reached the fake, although it is still
        // running.
        QVERIFY(s.rig.fake.requests().isEmpty());
    }

    void autoScanSendsTheRegisteredListWithTheChangedRow_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("position"); // -1: nothing sent
        QTest::addRow("a registered row") << 1 << 1;
        QTest::addRow("a scanner-only row sends nothing") << 2 << -1;
    }
    void autoScanSendsTheRegisteredListWithTheChangedRow()
    {
        QFETCH(int, index);
        QFETCH(int, position);
        MediaRig s;
        QVERIFY(s.rig.started);
        // Gives three rows: 0 is the USB folder, 1 the share, 2 the folder known to the scanner
        // alone. The data rows pick index 1 and index 2.
        const QList<MediaLibrarySource> rows = MediaLibraryFolders::mergeSources(
            {registered(usbEntry(u"/storage/usb1/A"_s)),
                registered(shareEntry(u"b"_s, u"10.0.0.5"_s, u"kim"_s))},
            {scanned(u"/storage/usb1/C"_s, 3)});
        QCOMPARE(rows.size(), 3);

        const auto sent = run(s.library.setAutoScan(rows, index, 3));
        // Holds for the scanner-only row as well: nothing to send is a success, not an error.
        QVERIFY2(!sent.failed(), qPrintable(errorText(sent)));

        const auto requests = s.rig.fake.requestsTo(u"/remote_set_media_library_autoscan_list"_s);
        if (position < 0) {
            QVERIFY(requests.isEmpty());
            return;
        }
        QCOMPARE(requests.size(), 1);
        const Json body = requests.first().json().value_or(Json());
        // The default -9 matches no expected position, so a body without the member fails here.
        QCOMPARE(body.value("position", -9), position);
        // The registered sources are sent without the scanner-only row, so `position` counts
        // within this shorter list.
        QCOMPARE(body["mediaLibraryArr"].size(), size_t(2));
        // The USB entry never had an interval and must not gain one because another row changed;
        // the share's goes from 2 to 3 as a number.
        QCOMPARE(body["mediaLibraryArr"][0]["info"].contains("automaticRescanTime"), false);
        QCOMPARE(
            jsonDump(body["mediaLibraryArr"][1]["info"]["automaticRescanTime"]), jsonDump(Json(3)));
        // The add, delete and database calls carry the token in their body; this one must not.
        QVERIFY(!body.contains("orviaToken"));
    }

    void sanitisesMediaFileRecords_data()
    {
        QTest::addColumn<Json>("item");
        QTest::addColumn<QString>("fallbackName");
        QTest::addColumn<QString>("fallbackPath");
        QTest::addColumn<Json>("summary"); // the six summary fields
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");

        // The counters and states a record has when the item brings none.
        const Json zeros{{"date_finished", 0}, {"dbStatus", 0}, {"numalbums", 0}, {"numartists", 0},
            {"songCnt", 0}, {"videoCnt", 0}};
        Json scanned = zeros;
        scanned["dbStatus"] = 3;
        // With no "info" and no fallbacks, "dir" serves as both name and path, and "status" 3 is
        // moved into "dbStatus".
        QTest::addRow("a scanner folder: only dir and status")
            << Json{{"dir", "/storage/usb1/Music"}, {"status", 3}} << QString() << QString()
            << scanned << u"/storage/usb1/Music"_s << u"/storage/usb1/Music"_s;
        Json reported = zeros;
        reported["songCnt"] = 40;
        reported["dbStatus"] = 2;
        // "dbStatus" 2 wins over "status" 9, and the name and path in "info" win over the
        // fallbacks "x" and "/y".
        QTest::addRow("a reported item keeps its counters and its info")
            << Json{{"dbStatus", 2}, {"status", 9}, {"songCnt", 40},
                   {"info", Json{{"path", "/storage/usb2"}, {"name", "USB 2"}}}}
            << u"x"_s << u"/y"_s << reported << u"USB 2"_s << u"/storage/usb2"_s;
        QTest::addRow("nothing given: the fallbacks")
            << Json::object() << u"Row"_s << u"/storage/row"_s << zeros << u"Row"_s
            << u"/storage/row"_s;
        QTest::addRow("no name anywhere: the path")
            << Json::object() << QString() << u"/storage/p"_s << zeros << u"/storage/p"_s
            << u"/storage/p"_s;
    }
    void sanitisesMediaFileRecords()
    {
        QFETCH(Json, item);
        QFETCH(QString, fallbackName);
        QFETCH(QString, fallbackPath);
        QFETCH(Json, summary);
        QFETCH(QString, name);
        QFETCH(QString, path);

        const Json record
            = MediaLibraryFolders::sanitizeMediaFileInfo(item, fallbackName, fallbackPath);
        QStringList keys;
        for (const auto &[key, value] : record.items())
            keys.append(QString::fromStdString(key));
        // Checks the order as well as the set: "info" comes last, so the members are not sorted by
        // name.
        QCOMPARE(keys,
            (QStringList{u"date_finished"_s, u"dbStatus"_s, u"numalbums"_s, u"numartists"_s,
                u"songCnt"_s, u"videoCnt"_s, u"info"_s}));
        Json head = record;
        head.erase("info");
        QCOMPARE(jsonDump(head), jsonDump(summary));
        // Rebuilds the expected info in the order of precedence: the template, then the item's own
        // members, then the resolved name and path. Setting those two last is what covers the
        // cases where the item lacks them.
        Json expected = MediaLibraryFolders::fileInfoTemplate();
        if (const Json *info = presentObjectMember(item, "info")) {
            for (const auto &[key, value] : info->items())
                expected[key] = value;
        }
        expected["name"] = name;
        expected["path"] = path;
        QCOMPARE(jsonDump(record["info"]), jsonDump(expected));
        // The data rows set nothing in the info beyond name and path, so the size is the same for
        // all of them.
        QCOMPARE(record["info"].size(), size_t(28));
    }

    void addsRescansAndDeletesSources()
    {
        MediaRig s;
        QVERIFY(s.rig.started);
        // Shaped like a scanner folder, with no "info"; the listing further down shows that the
        // path was taken from "dir".
        const Json reported{{"dir", "/storage/usb1/New"}, {"status", 2}};
        const auto added = run(s.library.addSourceRaw(reported));
        QVERIFY2(!added.failed(), qPrintable(errorText(added)));
        QCOMPARE(jsonDump(s.rig.receivedJson(u"/media_library_add_delete"_s)["orviaToken"]),
            jsonDump(Json("tok-1")));
        auto rows = run(s.library.listRegisteredSources());
        QCOMPARE(pathsOf(*rows.value), QStringList{u"/storage/usb1/New"_s});

        // A row the scanner alone knows is added again as the template with its name and path.
        const MediaLibrarySource bare{
            .path = u"/storage/usb1/Bare"_s, .name = u"Bare"_s, .raw = Json::object()};
        // A rescan goes out as another add, with "isDelete" false. The empty raw record leaves
        // "dbStatus" at 0.
        QVERIFY(!run(s.library.rescan(bare)).failed());
        const Json body = s.rig.receivedJson(u"/media_library_add_delete"_s);
        QCOMPARE(jsonDump(body["isDelete"]), jsonDump(Json(false)));
        QCOMPARE(jsonDump(body["mediaFileInfo"]["dbStatus"]), jsonDump(Json(0)));
        QCOMPARE(jsonDump(body["mediaFileInfo"]["info"]["name"]), jsonDump(Json("Bare")));
        QCOMPARE(
            jsonDump(body["mediaFileInfo"]["info"]["path"]), jsonDump(Json("/storage/usb1/Bare")));
        rows = run(s.library.listRegisteredSources());
        // The rescan registered the bare folder too, as the second source after New.
        QCOMPARE(rows.value->size(), 2);

        // Removes New, the first of the two; the listing that follows must still hold Bare.
        QVERIFY(!run(s.library.deleteSource(rows.value->first())).failed());
        // Same path as the add, so the flag is what tells the two requests apart.
        QCOMPARE(jsonDump(s.rig.receivedJson(u"/media_library_add_delete"_s)["isDelete"]),
            jsonDump(Json(true)));
        rows = run(s.library.listRegisteredSources());
        QCOMPARE(pathsOf(*rows.value), QStringList{u"/storage/usb1/Bare"_s});

        QVERIFY(!run(s.library.dbInit()).failed());
        QVERIFY(!run(s.library.storageCheckFinish()).failed());
        QCOMPARE(jsonDump(s.rig.receivedJson(u"/media_library_db_init"_s)["orviaToken"]),
            jsonDump(Json("tok-1")));
    }

    void shareLoginsNeverReachTheNetworkLog()
    {
        MediaRig s;
        QVERIFY(s.rig.started);
        // The log is shared by the whole process, so its two settings are remembered here and put
        // back below.
        NetworkLog &log = processNetworkLog();
        const bool wasEnabled = log.isEnabled();
        const NetworkLogDetailMode mode = log.detailMode();
        log.setEnabled(true);
        // Full detail is the mode to test, since the entries' request and response texts are
        // searched for the login.
        log.setDetailMode(NetworkLogDetailMode::Full);
        s.rig.fake.state().mediaLibrarySources = {shareEntry(u"music"_s, u"10.0.0.5"_s, u"kim"_s)};

        const auto rows = run(s.library.listRegisteredSources());
        QVERIFY(rows.value && rows.value->size() == 1);
        // Sends the source back with its login, so the secret travels in a request as well as in
        // the listing's response.
        QVERIFY(!run(s.library.rescan(rows.value->first())).failed());
        // Put back before the entries are read; what was recorded so far stays readable.
        log.setEnabled(wasEnabled);
        log.setDetailMode(mode);

        // The streamer got the login itself.
        const Json info
            = s.rig.receivedJson(u"/media_library_add_delete"_s)["mediaFileInfo"]["info"];
        // Proves that the login is hidden in the log alone and not removed from what is sent.
        QCOMPARE(jsonDump(info["id"]), jsonDump(Json("kim")));
        QCOMPARE(jsonDump(info["pw"]), jsonDump(Json("s3cret")));
        int seen = 0;
        for (const NetworkLogEntry &entry : log.entries()) {
            if (!entry.path.startsWith(u"/media_library"_s))
                continue;
            ++seen;
            const QString text
                = entry.requestText.value_or(QString()) + entry.responseText.value_or(QString());
            // Searches request and response together; an absent text counts as empty.
            QVERIFY2(!text.contains(u"kim"_s) && !text.contains(u"s3cret"_s), qPrintable(text));
        }
        // Without this count the loop would also pass on a log that recorded nothing.
        QVERIFY(seen >= 2);
    }
};

} // namespace orvia::test

using orvia::test::MediaLibraryTest;
// The using declaration above lets the class be named without its namespace here.
ORVIA_TEST(MediaLibraryTest)
#include "media_library_test.moc"
