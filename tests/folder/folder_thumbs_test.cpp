#include "folder_rig.h"
#include "orvia_one/shared/folder/folder_thumbs.h"
#include "real_time_wait.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

FolderEntry file(const QString &path, std::optional<QString> thumb = std::nullopt)
{
    return FolderEntry{.path = path,
        .uiPath = path,
        .name = path.section(u'/', -1),
        .ext = u"flac"_s,
        .thumbnailUrl = std::move(thumb)};
}

FolderEntry folder(const QString &path)
{
    return FolderEntry{.path = path, .uiPath = path, .name = path.section(u'/', -1), .isDir = true};
}

QList<FolderEntry> files(const QString &folderPath, int count, int from = 0)
{
    QList<FolderEntry> entries;
    for (int at = from; at < from + count; ++at)
        entries.append(file(folderPath + u"/t"_s + QString::number(at) + u".flac"_s));
    return entries;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The thumbnail jobs of a folder browser against the fake streamer, the batches on the fake
// clock.
class FolderThumbsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void embeddedArtIsAskedInSpacedBatches()
    {
        FolderRig s;
        FolderThumbResolver thumbs({.folders = s.folders, .clock = s.seekClock});
        const QList<FolderEntry> listed = files(u"/storage/usb2/Many"_s, 300);
        thumbs.onEntriesChanged(listed);
        const QList<std::pair<int, qsizetype>> expected{{0, 24}, {399, 24}, {400, 124}, {1899, 124},
            {1900, 224}, {3399, 224}, {3400, 300}, {9000, 300}};
        int now = 0;
        for (const auto &[at, sent] : expected) {
            s.seekClock.advance(at - now);
            now = at;
            QCOMPARE(s.udp.requests.size(), sent);
        }
        QCOMPARE(s.udp.requests.first(), (std::pair{s.rig.fake.host(), listed.first().path}));
        QCOMPARE(s.udp.requests.last().second, listed.last().path);

        // The same list again (the view mode changed, a refresh brought the first page back)
        // asks nothing; a longer one asks only for its new files.
        thumbs.onEntriesChanged(listed);
        thumbs.onEntriesChanged(listed.mid(0, 100));
        s.seekClock.advance(5000);
        QCOMPARE(s.udp.requests.size(), 300);
        thumbs.onEntriesChanged(listed + files(u"/storage/usb2/Many"_s, 10, 300));
        s.seekClock.advance(5000);
        QCOMPARE(s.udp.requests.size(), 310);
        QCOMPARE(thumbs.udpRequested(), 310);
    }

    void aFolderChangeStopsTheOldBatches()
    {
        FolderRig s;
        FolderThumbResolver thumbs({.folders = s.folders, .clock = s.seekClock});
        thumbs.onEntriesChanged(files(u"/storage/usb2/Old"_s, 300));
        QCOMPARE(s.udp.requests.size(), 24);
        thumbs.resetThumbs();
        s.seekClock.advance(5000);
        QCOMPARE(s.udp.requests.size(), 24);

        // Disposed with a batch scheduled: nothing more goes out.
        thumbs.onEntriesChanged(files(u"/storage/usb2/New"_s, 50));
        QCOMPARE(s.udp.requests.size(), 48);
        thumbs.dispose();
        s.seekClock.advance(5000);
        QCOMPARE(s.udp.requests.size(), 48);
    }

    void answersFindTheirListedFile_data()
    {
        QTest::addColumn<QString>("filename");
        QTest::addColumn<QString>("matched"); // empty: none, the answer waits

        QTest::newRow("exact") << u"/storage/usb2/A/one.flac"_s << u"/storage/usb2/A/one.flac"_s;
        QTest::newRow("mount form, other case")
            << u"/MNT/media_rw/USB2/a/ONE.flac"_s << u"/storage/usb2/A/one.flac"_s;
        QTest::newRow("bare name held by one file")
            << u"two.flac"_s << u"/storage/usb2/A/two.flac"_s;
        QTest::newRow("bare name held by two files") << u"same.flac"_s << QString();
        QTest::newRow("unknown") << u"/storage/usb2/A/none.flac"_s << QString();
    }
    void answersFindTheirListedFile()
    {
        QFETCH(QString, filename);
        QFETCH(QString, matched);
        FolderRig s;
        FolderThumbResolver thumbs({.folders = s.folders, .clock = s.seekClock});
        thumbs.onEntriesChanged(
            {file(u"/storage/usb2/A/one.flac"_s), file(u"/storage/usb2/A/two.flac"_s),
                file(u"/storage/usb2/A/same.flac"_s), file(u"/storage/usb2/A/B/same.flac"_s)});
        QSignalSpy changed(&thumbs, &FolderThumbResolver::thumbChanged);
        thumbs.onUdpThumb({.filename = filename, .path = u"/storage/.thumb/x 1.jpg"_s});
        if (matched.isEmpty()) {
            QVERIFY(thumbs.thumbs().isEmpty());
            QCOMPARE(thumbs.pendingReplies(), 1);
            return;
        }
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), matched);
        QCOMPARE(thumbs.thumbs().value(matched), s.imageUrl(u"/storage/.thumb/x%201.jpg"_s));
        QCOMPARE(thumbs.pendingReplies(), 0);
    }

    // Answers are matched against the list given last, not against one matched before it.
    void answersFollowTheListGivenLast()
    {
        FolderRig s;
        FolderThumbResolver thumbs({.folders = s.folders, .clock = s.seekClock});
        QSignalSpy changed(&thumbs, &FolderThumbResolver::thumbChanged);
        thumbs.onEntriesChanged({file(u"/storage/usb2/A/one.flac"_s)});
        thumbs.onUdpThumb({.filename = u"one.flac"_s, .path = u"/storage/.thumb/1.jpg"_s});
        QCOMPARE(changed.size(), 1);
        thumbs.onEntriesChanged(
            {file(u"/storage/usb2/B/one.flac"_s), file(u"/storage/usb2/B/two.flac"_s)});
        thumbs.onUdpThumb({.filename = u"two.flac"_s, .path = u"/storage/.thumb/2.jpg"_s});
        thumbs.onUdpThumb(
            {.filename = u"/mnt/media_rw/usb2/b/ONE.flac"_s, .path = u"/storage/.thumb/3.jpg"_s});
        QCOMPARE(changed.size(), 3);
        QCOMPARE(changed.at(1).at(0).toString(), u"/storage/usb2/B/two.flac"_s);
        QCOMPARE(changed.at(2).at(0).toString(), u"/storage/usb2/B/one.flac"_s);
        QCOMPARE(thumbs.pendingReplies(), 0);
    }

    void anEarlyAnswerWaitsForTheNextList()
    {
        FolderRig s;
        FolderThumbResolver thumbs({.folders = s.folders, .clock = s.seekClock});
        thumbs.onEntriesChanged(files(u"/storage/usb2/Old"_s, 2));
        thumbs.resetThumbs();
        thumbs.onUdpThumb(
            {.filename = u"/mnt/media_rw/usb2/New/t1.flac"_s, .path = u"/storage/art.jpg"_s});
        QCOMPARE(thumbs.pendingReplies(), 1);
        thumbs.onEntriesChanged(files(u"/storage/usb2/New"_s, 2));
        QCOMPARE(thumbs.pendingReplies(), 0);
        QCOMPARE(thumbs.thumbs().value(u"/storage/usb2/New/t1.flac"_s),
            s.imageUrl(u"/storage/art.jpg"_s));

        // Embedded art wins over the listing's picture, and goes into the queue's entry.
        const FolderEntry listed
            = file(u"/storage/usb2/New/t1.flac"_s, s.imageUrl(u"/storage/listed.jpg"_s));
        QCOMPARE(thumbs.resolveThumb(listed), s.imageUrl(u"/storage/art.jpg"_s));
        const FolderEntry queued = thumbs.entryForQueue(listed);
        QCOMPARE(queued.thumbnailUrl, s.imageUrl(u"/storage/art.jpg"_s));
        QCOMPARE(QString::fromStdString(queued.raw.at("thumbnail").get<std::string>()),
            s.imageUrl(u"/storage/art.jpg"_s));
    }

    void anAnswerWithoutPictureShowsTheFolderCover()
    {
        FolderRig s;
        FolderThumbResolver thumbs({.folders = s.folders, .clock = s.seekClock});
        const QString track = u"/storage/usb2/Albums/Green Room/track.flac"_s;
        thumbs.onEntriesChanged({file(track)});
        thumbs.onUdpThumb({.filename = track});
        QVERIFY(waitForFake([&] { return thumbs.thumbs().contains(track); }));
        QCOMPARE(thumbs.thumbs().value(track),
            s.imageUrl(u"/mnt/media_rw/usb2/Albums/Green%20Room/folder.jpg"_s));
    }

    void folderCoversComeInWavesAfterTheList()
    {
        FolderRig s;
        FolderThumbResolver thumbs({.folders = s.folders, .clock = s.seekClock});
        const QString albums = u"/storage/usb2/Albums"_s;
        thumbs.onEntriesChanged({folder(albums + u"/Green Room"_s), folder(albums + u"/Plain"_s),
            folder(albums + u"/Red/"_s)});
        s.seekClock.advance(399);
        QVERIFY(s.imageRequests().isEmpty());
        QVERIFY(s.seekClock.followRealTime(
            [&] { return thumbs.thumbs().size() == 3; }, std::chrono::seconds(5)));
        QCOMPARE(thumbs.thumbs().value(albums + u"/Green Room"_s),
            s.imageUrl(u"/mnt/media_rw/usb2/Albums/Green%20Room/folder.jpg"_s));
        QCOMPARE(thumbs.thumbs().value(albums + u"/Plain"_s), QString()); // a miss, kept
        QVERIFY(!thumbs.thumbs().value(albums + u"/Red/"_s).isEmpty());

        // The same folders again probe nothing.
        const qsizetype probes = s.imageRequests().size();
        thumbs.onEntriesChanged({folder(albums + u"/Green Room"_s), folder(albums + u"/Plain"_s)});
        s.seekClock.advance(500);
        QCoreApplication::processEvents();
        QCOMPARE(s.imageRequests().size(), probes);
    }

    void aVideoFolderSharesItsCoverAndAsksNoArt()
    {
        FolderRig s;
        FolderThumbResolver thumbs({.folders = s.folders, .clock = s.seekClock, .isVideo = true});
        const QString room = u"/storage/usb2/Albums/Green Room"_s;
        thumbs.onEntriesChanged({file(room + u"/a.mp4"_s), file(room + u"/b.mp4"_s)});
        QVERIFY(waitForFake([&] { return thumbs.thumbs().size() == 2; }));
        QCOMPARE(
            thumbs.thumbs().value(room + u"/a.mp4"_s), thumbs.thumbs().value(room + u"/b.mp4"_s));
        QVERIFY(!thumbs.thumbs().value(room + u"/a.mp4"_s).isEmpty());
        s.seekClock.advance(5000);
        QVERIFY(s.udp.requests.isEmpty());
    }

    void onlyTheStreamersOwnPicturesAreShown_data()
    {
        QTest::addColumn<QString>("thumb");
        QTest::addColumn<bool>("video");
        QTest::addColumn<QString>("shown"); // the path on the streamer's image port; empty: none

        QTest::newRow("device path")
            << u"/storage/usb2/a.jpg"_s << false << u"/storage/usb2/a.jpg"_s;
        QTest::newRow("streamer URL") << u"@/storage/b.jpg"_s << false << u"/storage/b.jpg"_s;
        QTest::newRow("file URL") << u"file:///etc/passwd"_s << false << QString();
        QTest::newRow("other host")
            << u"http://203.0.113.9:8080/storage/a.jpg"_s << false << QString();
        QTest::newRow("other scheme") << u"ftp://x/a.jpg"_s << false << QString();
        QTest::newRow("parent step") << u"/storage/../etc/a.jpg"_s << false << QString();
        QTest::newRow("video on the image port")
            << u"/storage/v.jpg"_s << true << u"/storage/v.jpg"_s;
        QTest::newRow("blank") << u"  "_s << false << QString();
    }
    void onlyTheStreamersOwnPicturesAreShown()
    {
        QFETCH(QString, thumb);
        QFETCH(bool, video);
        QFETCH(QString, shown);
        FolderRig s;
        FolderThumbResolver thumbs({.folders = s.folders, .clock = s.seekClock, .isVideo = video});
        if (thumb.startsWith(u'@'))
            thumb = s.imageUrl(thumb.mid(1));
        const std::optional<QString> url
            = thumbs.resolveThumb(file(u"/storage/usb2/x.flac"_s, thumb));
        QCOMPARE(url, shown.isEmpty() ? std::nullopt : std::optional<QString>(s.imageUrl(shown)));
    }

    void groupsAndCandidates()
    {
        const auto groups = folderThumbGroupByParent(
            {u"/storage/a/1.mp4"_s, u"/storage/b/2.mp4"_s, u"/storage/a/3.mp4"_s, u"x.mp4"_s});
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups.at(0).first, u"/storage/a"_s);
        QCOMPARE(groups.at(0).second, (QStringList{u"/storage/a/1.mp4"_s, u"/storage/a/3.mp4"_s}));
        QCOMPARE(groups.at(1).second, QStringList{u"/storage/b/2.mp4"_s});

        QCOMPARE(folderThumbUdpPathCandidates(std::nullopt), QStringList());
        QCOMPARE(folderThumbUdpPathCandidates(u"  "_s), QStringList());
        const QStringList mount = folderThumbUdpPathCandidates(u" /mnt/media_rw/usb2/a.flac "_s);
        QCOMPARE(mount.first(), u"/mnt/media_rw/usb2/a.flac"_s);
        QCOMPARE(mount.size(), 2);
        QCOMPARE(mount.last(), u"/storage/usb2/a.flac"_s);
    }
};

} // namespace orvia::test

using orvia::test::FolderThumbsTest;
ORVIA_TEST(FolderThumbsTest)
#include "folder_thumbs_test.moc"
