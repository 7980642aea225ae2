#include "core/lenient_json.h"
#include "folder_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace folder_entries_detail {

using namespace streamer_test_support;

QStringList thumbnailsOf(const QList<FolderEntry> &entries)
{
    QStringList urls;
    for (const FolderEntry &entry : entries)
        urls.append(entry.thumbnailUrl.value_or(u"-"_s));
    return urls;
}

Json file(const QString &path, const QString &name = {})
{
    Json map{{"path", path}, {"isFile", true}};
    if (!name.isEmpty())
        map["name"] = name;
    return map;
}

} // namespace folder_entries_detail

using namespace folder_entries_detail;

// Listing replies read into entries, and the listings of the fake streamer's storage.
class FolderEntriesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entriesReadLooseFlags_data()
    {
        QTest::addColumn<QByteArray>("map");
        QTest::addColumn<bool>("isDir");
        QTest::addColumn<std::optional<QString>>("ext");
        QTest::addColumn<QString>("name");
        QTest::addRow("a name without extension is a folder")
            << sq("{'name': 'Jazz'}") << true << std::optional<QString>() << u"Jazz"_s;
        QTest::addRow("a name with one is a file, lower-cased")
            << sq("{'name': 'A.FLAC'}") << false << std::optional<QString>(u"flac"_s)
            << u"A.FLAC"_s;
        QTest::addRow("isFile given as the text 1 makes a file without extension")
            << sq("{'path': '/s/README', 'isFile': '1'}") << false << std::optional<QString>()
            << u"README"_s;
        QTest::addRow("an isDir key with null makes a file")
            << sq("{'name': 'Box', 'isDir': null}") << false << std::optional<QString>()
            << u"Box"_s;
        QTest::addRow("isDirectory before isFile")
            << sq("{'name': 'x.mp3', 'isDirectory': 'true', 'isFile': true}") << true
            << std::optional<QString>() << u"x.mp3"_s;
        QTest::addRow("the number 1 counts, 2 does not")
            << sq("{'name': 'x.mp3', 'isDir': 2}") << false << std::optional<QString>(u"mp3"_s)
            << u"x.mp3"_s;
        QTest::addRow("U+FFFD is removed from the name")
            << QByteArray("{\"name\": \"Bad\xEF\xBF\xBDName.flac\"}") << false
            << std::optional<QString>(u"flac"_s) << u"BadName.flac"_s;
    }
    void entriesReadLooseFlags()
    {
        QFETCH(QByteArray, map);
        FolderRig rig;
        const FolderEntry entry = rig.folders.entryFromMap(parseJson(map).value_or(Json()));
        QTEST(entry.isDir, "isDir");
        QTEST(entry.ext, "ext");
        QTEST(entry.name, "name");
        QCOMPARE(entry.uiPath, entry.path);
    }

    void repliesListTheirFirstPresentListOfMaps()
    {
        FolderRig rig;
        const Json reply{{"externalArr", nullptr},
            {"list", Json::array({file(u"/s/A/a.flac"_s), 7, "text", file(u"/s/A/b.flac"_s)})},
            {"items", Json::array({file(u"/s/A/c.flac"_s)})}};
        QCOMPARE(namesOf(rig.folders.entriesFromResponse(reply)),
            (QStringList{u"a.flac"_s, u"b.flac"_s}));
        QVERIFY(rig.folders.entriesFromResponse(Json{{"data", "none"}}).isEmpty());
        QVERIFY(rig.folders.entriesFromResponse(Json::array()).isEmpty());
    }

    void siblingAndReplyCoversFillFilesWithout_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("replyCover");
        QTest::addColumn<QString>("cover");
        QTest::addRow("the last cover-named file wins") << QStringList{u"a.flac"_s, u"cover.jpg"_s,
            u"folder.png"_s} << QString() << u"/mnt/media_rw/usb1/A/folder.png"_s;
        QTest::addRow("else the first jpg or jpeg, any case") << QStringList{
            u"a.flac"_s, u"x.JPEG"_s, u"y.jpg"_s} << QString() << u"/mnt/media_rw/usb1/A/x.JPEG"_s;
        QTest::addRow("the reply's cover of the listed folder, space encoded")
            << QStringList{u"a.flac"_s} << u"/storage/usb1/A/Art Work.png"_s
            << u"/storage/usb1/A/Art%20Work.png"_s;
        QTest::addRow("a reply cover of another folder is not used")
            << QStringList{u"a.flac"_s} << u"/storage/usb1/B/cover.jpg"_s << QString();
    }
    void siblingAndReplyCoversFillFilesWithout()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, replyCover);
        QFETCH(QString, cover);
        FolderRig rig;
        Json list = Json::array({Json{{"path", "/mnt/media_rw/usb1/A/Sub"}, {"isDir", true}}});
        for (const QString &name : files)
            list.push_back(file(u"/mnt/media_rw/usb1/A/"_s + name));
        Json reply{{"externalArr", list}};
        if (!replyCover.isEmpty())
            reply["coverImg"] = replyCover;
        const QList<FolderEntry> entries = rig.folders.entriesFromResponse(reply);
        QCOMPARE(entries.size(), files.size() + 1);
        QVERIFY(!entries.first().thumbnailUrl); // folders keep none
        for (qsizetype i = 1; i < entries.size(); ++i) {
            const QString expected = cover.isEmpty() ? QString() : rig.imageUrl(cover);
            QCOMPARE(entries.at(i).thumbnailUrl.value_or(QString()), expected);
            QCOMPARE(memberText(entries.at(i).raw, "thumbnail"), expected);
        }
    }

    void filesOfTwoFoldersTakeNoReplyCover()
    {
        FolderRig rig;
        const Json reply{{"externalArr",
                             Json::array({file(u"/storage/usb1/A/a.flac"_s),
                                 file(u"/storage/usb1/B/b.flac"_s)})},
            {"cover_img", "/storage/usb1/A/x.png"}};
        QCOMPARE(
            thumbnailsOf(rig.folders.entriesFromResponse(reply)), (QStringList{u"-"_s, u"-"_s}));
    }

    void hostileEntriesAreDroppedAndTheRestStays_data()
    {
        QTest::addColumn<QByteArray>("bad");
        QTest::addRow("a .. step") << sq("{'path': '/storage/usb1/../../etc/passwd', 'isFile': 1}");
        QTest::addRow("an encoded .. step") << sq("{'path': '/storage/usb1/%2e%2E/x.flac'}");
        QTest::addRow("a .. step in the display path")
            << sq("{'path': '/storage/usb1/x.flac', 'uiPath': 'USB1/../x.flac'}");
    }
    void hostileEntriesAreDroppedAndTheRestStays()
    {
        QFETCH(QByteArray, bad);
        FolderRig rig;
        const Json reply{{"externalArr",
            Json::array({file(u"/storage/usb1/A/a.flac"_s), parseJson(bad).value_or(Json()),
                file(u"/storage/usb1/A/b?#.flac"_s)})}};
        const QList<FolderEntry> entries = rig.folders.entriesFromResponse(reply);
        QCOMPARE(namesOf(entries), (QStringList{u"a.flac"_s, u"b?#.flac"_s}));
    }

    void picturesOfOtherHostsAreDropped_data()
    {
        QTest::addColumn<QString>("thumbnail");
        QTest::addColumn<bool>("kept");
        QTest::addRow("another host") << u"http://203.0.113.9:8080/x.jpg"_s << false;
        QTest::addRow("a file URL") << u"file:///etc/x.jpg"_s << false;
        QTest::addRow("the streamer itself, any port")
            << u"http://HOST:8000/v1/albumarts/1/0"_s << true;
        QTest::addRow("a streamer path") << u"/storage/usb1/x.jpg"_s << true;
        QTest::addRow("a streamer path stepping up") << u"/storage/../x.jpg"_s << false;
    }
    void picturesOfOtherHostsAreDropped()
    {
        QFETCH(QString, thumbnail);
        QFETCH(bool, kept);
        FolderRig rig;
        thumbnail.replace(u"HOST"_s, rig.rig.fake.host());
        const FolderEntry entry = rig.folders.entryFromMap(
            Json{{"path", "/storage/usb1/a.flac"}, {"thumbnail", thumbnail}});
        QCOMPARE(entry.thumbnailUrl.has_value(), kept);
        if (kept && thumbnail.startsWith(u'/'))
            QCOMPARE(*entry.thumbnailUrl, rig.imageUrl(thumbnail));
        rig.connection = {};
        QVERIFY(!rig.folders.entryFromMap(Json{{"thumbnail", "/x.jpg"}}).thumbnailUrl);
    }

    void rootsAreTheStreamersMounts()
    {
        FolderRig rig;
        QVERIFY(rig.rig.started);
        const auto roots = run(rig.folders.listRoots(u"VIDEO"_s));
        QVERIFY2(roots.value, qPrintable(errorText(roots)));
        QCOMPARE(namesOf(*roots.value), (QStringList{u"usb1"_s, u"usb2"_s}));
        QVERIFY(roots.value->first().isDir);
        QCOMPARE_JSON(
            rig.rig.receivedJson(u"/external_usb_get_mount"_s), (Json{{"mediaType", "VIDEO"}}));

        rig.connection = {};
        const auto demo = run(rig.folders.listRoots(u"MUSIC"_s));
        QCOMPARE(demo.value->size(), 1);
        QCOMPARE(demo.value->first().path, u"/mnt/usb1"_s);
        QCOMPARE(demo.value->first().name, u"USB Drive 1"_s);
    }

    void pagesOfAFolderEndByTheirFlag_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("extensions");
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("isLast");
        const QString usb2 = u"/storage/usb2"_s;
        QTest::addRow("a first page") << usb2 + u"/Paged"_s << QStringList{u"flac"_s} << 0
                                      << QStringList{u"p1.flac"_s, u"p2.flac"_s} << false;
        QTest::addRow("the last page") << usb2 + u"/Paged"_s << QStringList{u"flac"_s} << 2
                                       << QStringList{u"p5.flac"_s} << true;
        QTest::addRow("past the end: an empty page ends")
            << usb2 + u"/Paged"_s << QStringList{} << 3 << QStringList{} << true;
        QTest::addRow("a page without the flag is the last")
            << usb2 + u"/NoLast"_s << QStringList{} << 0 << QStringList{u"n1.flac"_s, u"n2.flac"_s}
            << true;
        QTest::addRow("files without an extension stay in a streamer listing")
            << usb2 + u"/Raw"_s << QStringList{u"FLAC"_s} << 0
            << QStringList{u"README"_s, u"song.FLAC"_s, u"notes"_s} << true;
    }
    void pagesOfAFolderEndByTheirFlag()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, extensions);
        QFETCH(int, page);
        FolderRig rig;
        QVERIFY(rig.rig.started);
        const auto listed
            = run(rig.folders.listChildrenPage(extensions, Json::object(), page, folder));
        QVERIFY2(listed.value, qPrintable(errorText(listed)));
        QTEST(namesOf(listed.value->entries), "names");
        QTEST(listed.value->isLast, "isLast");
        const Json body = rig.rig.receivedJson(u"/external_usb"_s);
        QCOMPARE(body["page"].get<int>(), page);
        QCOMPARE(body["musicType"].get<int>(), 10);
        QCOMPARE(memberText(body, "orviaToken"), u"tok-1"_s);
        const Json record = body["music"][0];
        QCOMPARE(memberText(record, "path"), folder);
        QCOMPARE(memberText(record, "name"), folder.section(u'/', -1));
        QCOMPARE(record["page"].get<int>(), page - 1);
    }

    void aPageFilteredEmptyStillReportsMore()
    {
        FolderRig rig;
        QVERIFY(rig.rig.started);
        // The streamer lists files it names no extension for; the browser's filter drops them.
        for (Json &entry : rig.rig.fake.state().folders[u"/storage/usb2/Paged"_s])
            entry["ext"] = "";
        const auto listed = run(
            rig.folders.listChildrenPage({u"dsf"_s}, Json::object(), 0, u"/storage/usb2/Paged"_s));
        QVERIFY(listed.value);
        QVERIFY(listed.value->entries.isEmpty());
        QVERIFY(!listed.value->isLast);
        // The record the browser holds goes as it is.
        const Json folder{{"path", "/storage/usb2/Paged"}, {"name", "Paged"}, {"isServer", false},
            {"uiPath", "USB2/Paged"}};
        const auto second = run(rig.folders.listChildrenPage({}, folder, 1, u"ignored"_s));
        QVERIFY(second.value);
        QCOMPARE(memberText(rig.rig.receivedJson(u"/external_usb"_s)["music"][0], "uiPath"),
            u"USB2/Paged"_s);
    }

    void withoutAStreamerTheDemoFolderAnswers()
    {
        FolderRig rig;
        rig.connection = {};
        const auto listed
            = run(rig.folders.listChildrenPage({u"flac"_s}, Json::object(), 0, u"/mnt/usb1"_s));
        QVERIFY(listed.value);
        QVERIFY(listed.value->isLast);
        QCOMPARE(listed.value->entries,
            StreamerStorage::filterByExt(
                rig.demo.folderChildren({u"flac"_s}, u"/mnt/usb1"_s), {u"flac"_s}));
        QVERIFY(!listed.value->entries.isEmpty());
        QVERIFY(rig.rig.fake.requests().isEmpty());
    }

    void extensionFilterKeepsFoldersAndOrder()
    {
        const QList<FolderEntry> entries{FolderEntry{.name = u"d"_s, .isDir = true},
            FolderEntry{.name = u"a"_s, .ext = u"MP3"_s}, FolderEntry{.name = u"b"_s},
            FolderEntry{.name = u"c"_s, .ext = u"wav"_s}};
        QCOMPARE(namesOf(StreamerStorage::filterByExt(entries, {u"mp3"_s})),
            (QStringList{u"d"_s, u"a"_s}));
        QCOMPARE(namesOf(StreamerStorage::filterByExt(entries, {u"Mp3"_s}, true)),
            (QStringList{u"d"_s, u"a"_s, u"b"_s}));
        QCOMPARE(StreamerStorage::filterByExt(entries, {}), entries);
    }
};

} // namespace orvia::test

using orvia::test::FolderEntriesTest;
ORVIA_TEST(FolderEntriesTest)
#include "folder_entries_test.moc"
