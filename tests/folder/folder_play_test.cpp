/*
 * Checks what is sent to a streamer when files, folders, videos and CD images are played, by
 * calling the storage use case and reading the JSON bodies that a fake streamer recorded. A case
 * builds its own FolderRig, makes its calls on it, and compares the endpoint, the keys in order
 * and the values. The use case gets the rig's connection through a lambda, so assigning
 * rig.connection changes the token or takes the streamer away. The seek after a video waits on a
 * fake clock that moves only when a case advances it.
 */
#include "core/app_error.h"
#include "core/lenient_json.h"
#include "folder_rig.h"
#include "models/content_item.h"
#include "sources/folder/folder_file_content_repository.h"
#include "test_registry.h"
#include "test_time_scale.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace folder_play_detail {

using namespace streamer_test_support;

// Builds the entry of one file. ext is the lower-cased part after the last dot, so "Concert.ISO"
// gives "iso"; a name with no dot (index -1) or with its only dot in front (index 0) gets none.
// raw carries just the path.
FolderEntry fileEntry(const QString &name, const QString &folder = u"/storage/usb2/Movies"_s)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return FolderEntry{.path = folder + u'/' + name,
        .uiPath = folder + u'/' + name,
        .name = name,
        .ext = dot > 0 ? std::optional<QString>(name.mid(dot + 1).toLower()) : std::nullopt,
        .raw = Json{{"path", (folder + u'/' + name).toStdString()}}};
}

// The folder sits at index 0, so a, b and c are at 1, 2 and 3; the indexes passed to playFrom
// count the folder too.
QList<FolderEntry> listing()
{
    return {FolderEntry{.path = u"/storage/usb2/Sub"_s, .name = u"Sub"_s, .isDir = true},
        fileEntry(u"a.flac"_s), fileEntry(u"b.flac"_s), fileEntry(u"c.flac"_s)};
}

QStringList pathsOf(const Json &tracks)
{
    QStringList names;
    for (const Json &track : tracks)
        names.append(memberText(track, "path").section(u'/', -1));
    return names;
}

} // namespace folder_play_detail

using namespace folder_play_detail;

// Playing files, folders and CD images of the streamer's storage: the bodies the fake records.
class FolderPlayTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A track made from an entry has exactly the template's 27 keys, while overTemplate lets
    // unknown keys through at the end. Keys are compared in stored order, so a moved key fails as
    // well as a lost one.
    void everyTrackStartsFromTheOneTemplate()
    {
        const QStringList keys{u"name"_s, u"path"_s, u"uiPath"_s, u"ext"_s, u"ip"_s, u"id"_s,
            u"pw"_s, u"smbParamPath"_s, u"rcloneServe"_s, u"thumbnail"_s, u"albumKey"_s, u"isUp"_s,
            u"isDir"_s, u"isFile"_s, u"isDlna"_s, u"isServer"_s, u"isCloud"_s, u"isShare"_s,
            u"isNetworkAdd"_s, u"isThumbNailGetting"_s, u"isLast"_s, u"page"_s, u"title"_s,
            u"artist"_s, u"duration"_s, u"album"_s, u"albumId"_s};
        const Json &track = StreamerStorage::queueTrackTemplate();
        QCOMPARE(keysOf(track), keys);
        QCOMPARE_JSON(track["isFile"], Json(true));
        QCOMPARE_JSON(track["page"], Json(-1));
        // Given keys overwrite in place; new ones follow "albumId" in the order given.
        const Json laid
            = StreamerStorage::overTemplate(Json{{"zeta", 1}, {"path", "/x"}, {"alpha", 2}});
        QCOMPARE(keysOf(laid), (keys + QStringList{u"zeta"_s, u"alpha"_s}));
        QCOMPARE(memberText(laid, "path"), u"/x"_s);

        FolderRig rig;
        FolderEntry entry = fileEntry(u"a.flac"_s);
        // This raw entry tries the rules of the conversion: titleName wins over title and is
        // trimmed, albumId also fills albumKey, the text "1" becomes a real true, and custom is
        // dropped because the template has no such key. ext comes from the entry's own field, as
        // raw has none.
        entry.raw = Json{{"titleName", "  Blue Train "}, {"title", "other"}, {"artist", "Coltrane"},
            {"albumId", "77"}, {"isShare", "1"}, {"custom", true}};
        const Json queued = rig.folders.toQueueTrack(entry);
        QCOMPARE(keysOf(queued), keys);
        QCOMPARE(memberText(queued, "name"), u"Blue Train"_s);
        QCOMPARE(memberText(queued, "title"), u"Blue Train"_s);
        QCOMPARE(memberText(queued, "artist"), u"Coltrane"_s);
        QCOMPARE(memberText(queued, "albumKey"), u"77"_s);
        QCOMPARE(memberText(queued, "albumId"), u"77"_s);
        QCOMPARE_JSON(queued["isShare"], Json(true));
        QCOMPARE(memberText(queued, "ext"), u"flac"_s);

        // A listing's picture goes to the queue only when the streamer itself serves it.
        entry.raw = Json{{"thumbnail", "/storage/usb2/Art Work.jpg"}};
        QCOMPARE(memberText(rig.folders.toQueueTrack(entry), "thumbnail"),
            rig.imageUrl(u"/storage/usb2/Art%20Work.jpg"_s));
        entry.raw = Json{{"thumbnailUrl", "http://203.0.113.9:8080/x.jpg"}};
        QCOMPARE(memberText(rig.folders.toQueueTrack(entry), "thumbnail"), QString());
    }

    // Qt Test runs the case of the same name without _data once per row. The tapped index is 2,
    // b.flac, in all of them: 17 and 19 queue b and c, 12 queues a, b and c, and the single flag
    // cuts even 12 down to b.
    void theTappedEntryChoosesTheTracks_data()
    {
        QTest::addColumn<int>("playType");
        QTest::addColumn<bool>("single");
        QTest::addColumn<QStringList>("queued");
        QTest::addRow("17 from the tapped file")
            << 17 << false << QStringList{u"b.flac"_s, u"c.flac"_s};
        QTest::addRow("19 from the tapped file")
            << 19 << false << QStringList{u"b.flac"_s, u"c.flac"_s};
        QTest::addRow("12 every file")
            << 12 << false << QStringList{u"a.flac"_s, u"b.flac"_s, u"c.flac"_s};
        QTest::addRow("single") << 12 << true << QStringList{u"b.flac"_s};
    }
    void theTappedEntryChoosesTheTracks()
    {
        QFETCH(int, playType);
        QFETCH(bool, single);
        FolderRig rig;
        QVERIFY(rig.rig.started);
        const auto done = run(rig.folders.playFrom(listing(), 2, false, playType, single));
        QVERIFY2(!done.failed(), qPrintable(errorText(done)));
        const Json body = rig.rig.receivedJson(u"/external_usb"_s);
        QTEST(pathsOf(body["music"]), "queued");
        QCOMPARE(keysOf(body),
            (QStringList{u"music"_s, u"musicPlayType"_s, u"playType"_s, u"musicType"_s,
                u"isFolderPlay"_s, u"orviaToken"_s}));
        QCOMPARE_JSON(body["musicPlayType"], Json(playType));
        QCOMPARE_JSON(body["playType"], Json(20));
        QCOMPARE_JSON(body["musicType"], Json(11));
        QCOMPARE_JSON(body["isFolderPlay"], Json(true));
        QCOMPARE(memberText(body, "orviaToken"), u"tok-1"_s);
        QCOMPARE(rig.seekClock.pendingTimers(), 0);
    }

    void aCdImageGoesAloneWhateverThePlayType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("token");
        QTest::addRow("upper case, with a token") << u"Concert.ISO"_s << u"tok-1"_s;
        QTest::addRow("lower case, without a token") << u"concert.iso"_s << QString();
    }
    void aCdImageGoesAloneWhateverThePlayType()
    {
        QFETCH(QString, name);
        QFETCH(QString, token);
        FolderRig rig;
        QVERIFY(rig.rig.started);
        // The rig starts with a token. The second row takes it away, and the orviaToken key must
        // then be missing from the body, not empty.
        rig.connection.orviaToken = token.isEmpty() ? std::nullopt : std::optional<QString>(token);
        QList<FolderEntry> entries = listing();
        entries.append(fileEntry(name));
        // listing() has four entries, so the appended image is at index 4. The play type does not
        // show in the body: the request goes to the image endpoint with one track under data, and
        // the queue endpoint gets nothing.
        const auto done = run(rig.folders.playFrom(entries, 4, true, 17, false));
        QVERIFY2(!done.failed(), qPrintable(errorText(done)));
        QVERIFY(!rig.rig.fake.lastRequestTo(u"/external_usb"_s));
        const Json body = rig.rig.receivedJson(u"/cd.iso.play"_s);
        QCOMPARE(keysOf(body),
            token.isEmpty() ? QStringList{u"data"_s} : (QStringList{u"data"_s, u"orviaToken"_s}));
        QCOMPARE(memberText(body["data"], "name"), name);
        QCOMPARE(body["data"].size(), std::size_t(27));
        QCOMPARE(rig.seekClock.pendingTimers(), 0);
    }

    void aVideoStartsOverAfter350Ms_data()
    {
        QTest::addColumn<int>("playType");
        QTest::addColumn<bool>("seeks");
        QTest::addRow("12 replaces and seeks") << 12 << true;
        QTest::addRow("13 adds without a seek") << 13 << false;
    }
    // With 12 the queue request is followed by a seek to 0 after 350 ms; with 13 the task ends at
    // the queue request. It can't simply be run to its end, since with 12 it stays suspended until
    // the fake clock is moved, so settleInto leaves the outcome in done.
    void aVideoStartsOverAfter350Ms()
    {
        QFETCH(int, playType);
        QFETCH(bool, seeks);
        FolderRig rig;
        QVERIFY(rig.rig.started);
        rig.connection.orviaToken = std::nullopt;
        FolderEntry clip = fileEntry(u"Clip.mp4"_s);
        clip.thumbnailUrl = u"https://elsewhere.example/x.jpg"_s;
        auto done = std::make_shared<std::optional<Outcome<Done>>>();
        [[maybe_unused]] auto playing
            = settleInto(rig.folders.playFrom({clip}, 0, true, playType, false), done);
        // One condition fits both rows: 13 ends and fills done, 12 stops at its timer. Either way
        // the queue request has been sent by then.
        QVERIFY(waitUntil([&] { return done->has_value() || rig.seekClock.pendingTimers() > 0; },
            scaledBudget(std::chrono::seconds(5))));
        const Json body = rig.rig.receivedJson(u"/external_usb"_s);
        QCOMPARE(keysOf(body),
            (QStringList{u"music"_s, u"musicPlayType"_s, u"playType"_s, u"musicType"_s,
                u"currentPosition"_s}));
        QCOMPARE_JSON(body["playType"], Json(21));
        QCOMPARE_JSON(body["currentPosition"], Json(0));
        // A picture of another site is not sent with a video.
        QCOMPARE(memberText(body["music"][0], "thumbnail"), QString());
        QCOMPARE(done->has_value(), !seeks);
        if (seeks) {
            // 349 ms is one short of the delay and must send nothing; the one more that makes 350
            // releases the seek. That request still has to be answered, so the end of the task is
            // waited for.
            rig.seekClock.advance(349);
            QVERIFY(!rig.rig.fake.lastRequestTo(u"/current_play_state"_s));
            rig.seekClock.advance(1);
            QVERIFY(waitUntil(
                [&] { return done->has_value(); }, scaledBudget(std::chrono::seconds(5))));
            const Json seek = rig.rig.receivedJson(u"/current_play_state"_s);
            QCOMPARE_JSON(seek["currentPlayState"], Json(22));
            QCOMPARE_JSON(seek["currentPlaySeekto"], Json(0));
        }
        QVERIFY2(!(*done)->failed(), qPrintable(errorText(**done)));
        QCOMPARE(rig.rig.fake.lastRequestTo(u"/current_play_state"_s).has_value(), seeks);
    }

    void networkTracksGoToTheNetworkQueue()
    {
        FolderRig rig;
        QVERIFY(rig.rig.started);
        // extra is unknown to the template and is kept here, so the sent track has 27 + 1 = 28
        // members. toQueueTrack, in contrast, drops such keys.
        const Json track{{"name", "a.flac"}, {"path", "/mnt/media_rw/cifs/nas/Music/a.flac"},
            {"smbParamPath", "smb://me:pw@nas/"}, {"isServer", true}, {"extra", "x"},
            {"thumbnail", "https://elsewhere.example/x.jpg"}};
        // The last two arguments refuse pictures of other sites and ask for shuffle 1. The refusal
        // does not touch music: this track keeps its picture.
        QVERIFY(!run(rig.folders.playRawTracks(false, 16, {track}, false, 1)).failed());
        const Json body = rig.rig.receivedJson(u"/music_network_play"_s);
        QCOMPARE(keysOf(body),
            (QStringList{u"music"_s, u"musicPlayType"_s, u"playType"_s, u"shuffle"_s}));
        QCOMPARE_JSON(body["musicPlayType"], Json(16));
        QCOMPARE_JSON(body["playType"], Json(20));
        QCOMPARE_JSON(body["shuffle"], Json(1));
        const Json sent = body["music"][0];
        QCOMPARE(sent.size(), std::size_t(28));
        QCOMPARE(memberText(sent, "extra"), u"x"_s);
        QCOMPARE(memberText(sent, "thumbnail"), u"https://elsewhere.example/x.jpg"_s);

        // A video keeps a picture of another site only when the caller allows it.
        for (const bool allow : {false, true}) {
            // Both passes send to the same endpoint; clearing keeps the second from reading the
            // request of the first.
            rig.rig.fake.clearRequests();
            auto done = std::make_shared<std::optional<Outcome<Done>>>();
            [[maybe_unused]] auto playing
                = settleInto(rig.folders.playRawTracks(true, 13, {track}, allow), done);
            QVERIFY(waitUntil(
                [&] { return done->has_value(); }, scaledBudget(std::chrono::seconds(5))));
            const Json video = rig.rig.receivedJson(u"/music_network_play"_s);
            QCOMPARE_JSON(video["playType"], Json(21));
            QCOMPARE(memberText(video["music"][0], "thumbnail"),
                allow ? u"https://elsewhere.example/x.jpg"_s : QString());
        }
    }

    void withoutAStreamerNothingIsSent()
    {
        FolderRig rig;
        QVERIFY(rig.rig.started);
        rig.connection = {};
        QCOMPARE(errorKey(run(rig.folders.playFrom(listing(), 1, false, 12, false))),
            u"no_connected_device"_s);
        QCOMPARE(
            errorKey(run(rig.folders.playCdIsoRawTrack(Json::object()))), u"no_connected_device"_s);
        QCOMPARE(errorKey(run(rig.folders.playFolderAll(u"/storage/usb2"_s, false))),
            u"no_connected_device"_s);
        QCOMPARE(errorKey(run(rig.folders.playRawTracks(false, 12, {Json::object()}))),
            u"no_connected_device"_s);
        // An empty list returns before the check.
        QVERIFY(!run(rig.folders.playRawTracks(false, 12, {})).failed());
        QVERIFY(rig.rig.fake.requests().isEmpty());
    }

    void nothingToPlaySendsNothing()
    {
        FolderRig rig;
        QVERIFY(rig.rig.started);
        // Having nothing to queue counts as success. Index 9 lies past the four entries, and a
        // list with just a folder in it has no file to take.
        const QList<FolderEntry> folders{listing().first()};
        QVERIFY(!run(rig.folders.playFrom(listing(), 9, false, 12, false)).failed());
        QVERIFY(!run(rig.folders.playFrom(folders, 0, false, 12, false)).failed());
        QVERIFY(!run(rig.folders.playAllFiles(folders, false, true)).failed());
        // An entry that steps up a folder is never queued.
        FolderEntry hostile = fileEntry(u"x.flac"_s);
        // Only path is changed; name, uiPath and raw keep the plain form, so the entry is turned
        // down for its path alone.
        hostile.path = u"/storage/usb2/../../x.flac"_s;
        QVERIFY(!run(rig.folders.playFrom({hostile}, 0, false, 12, true)).failed());
        QVERIFY(rig.rig.fake.requests().isEmpty());
    }

    void aFolderPlaysWholeOnTheStreamer()
    {
        FolderRig rig;
        QVERIFY(rig.rig.started);
        QVERIFY(!run(rig.folders.playFolderAll(u"/storage/usb2/Albums/Red"_s, true)).failed());
        // The shuffle flag arrives as the number 1. The values are compared as text, so the order
        // of the three keys counts too.
        QCOMPARE_JSON(rig.rig.receivedJson(u"/music.folder.all.play"_s),
            (Json{{"path", "/storage/usb2/Albums/Red"}, {"shuffle", 1}, {"orviaToken", "tok-1"}}));
        QCOMPARE(rig.busy.activeCount(), 0);
    }

    void playAllQueuesEveryFileAddedAndPlayed()
    {
        FolderRig rig;
        QVERIFY(rig.rig.started);
        QVERIFY(!run(rig.folders.playAllFiles(listing(), false, true)).failed());
        const Json body = rig.rig.receivedJson(u"/external_usb"_s);
        QCOMPARE_JSON(body["musicPlayType"], Json(15));
        // Sorted before comparing, so the case settles which files are queued but not in what
        // order.
        QStringList queued = pathsOf(body["music"]);
        queued.sort();
        QCOMPARE(queued, (QStringList{u"a.flac"_s, u"b.flac"_s, u"c.flac"_s}));
        QVERIFY(!body.contains("shuffle"));
    }

    void theRepositoryPlaysOneItemAlone()
    {
        FolderRig rig;
        QVERIFY(rig.rig.started);
        FolderFileContentRepository music{rig.folders, false};
        // raw has no path here, so the item's id is used as the path. The ext is in capitals and
        // still leads to the image endpoint.
        const ContentItem item{.id = u"/storage/usb2/Movies/Concert.ISO"_s,
            .title = u"Concert"_s,
            .raw = Json{{"ext", "ISO"}}};
        QVERIFY(!run(music.play(item, QueuePlayMode::nextAdd)).failed());
        QCOMPARE(memberText(rig.rig.receivedJson(u"/cd.iso.play"_s)["data"], "path"), item.id);

        // Here raw has a path, which wins over the id "x", and uiPath is passed on unchanged.
        // nextAdd is sent as 16.
        const ContentItem song{.id = u"x"_s,
            .title = u"Song"_s,
            .raw = Json{{"path", "/storage/usb2/Raw/song.FLAC"}, {"uiPath", "USB2/Raw/song.FLAC"}}};
        QVERIFY(!run(music.play(song, QueuePlayMode::nextAdd)).failed());
        const Json body = rig.rig.receivedJson(u"/external_usb"_s);
        QCOMPARE_JSON(body["musicPlayType"], Json(16));
        QCOMPARE(pathsOf(body["music"]), QStringList{u"song.FLAC"_s});
        QCOMPARE(memberText(body["music"][0], "uiPath"), u"USB2/Raw/song.FLAC"_s);
        const FolderEntry entry = folderEntryFromContentItem(song);
        QCOMPARE(entry.name, u"Song"_s);
        QVERIFY(!entry.isDir);
    }
};

} // namespace orvia::test

using orvia::test::FolderPlayTest;
// The Q_OBJECT class is defined in a source file, so its moc code has to be included after it.
ORVIA_TEST(FolderPlayTest)
#include "folder_play_test.moc"
