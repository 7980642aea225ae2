#include "core/app_error.h"
#include "core/json.h"
#include "core/lenient_json.h"
#include "music_library_rig.h"
#include "services_streamer/streamer_test_support.h"
#include "sources/music/music_source.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace streamer_test_support;
using music_library_rig::LibraryRig;

// A track of the maker's cloud as its pages give it: a library record of the streamer's USB
// drive, tagged with the source.
ContentItem libraryCloudTrack(int n)
{
    const QString id = QString::number(n);
    return ContentItem{.kind = ContentItemKind::track,
        .id = id,
        .title = u"Cloud %1"_s.arg(n),
        .raw = Json{{"#idx", id.toStdString()}, {"#tit", u"Cloud %1"_s.arg(n).toStdString()},
            {"#pat", u"/storage/usb1/Music/Cloud/%1.flac"_s.arg(n).toStdString()},
            {"source", "MUSIC"}}};
}

// The cloud as the library source reads it: a member album of `albumTracks` tracks, a
// playlist of `playlistTracks`, a feed post of one; each call noted in `asked`.
struct LibraryCloudStub
{
    MusicSource::CloudReads reads()
    {
        return {
            .albumTracks = [this](ContentItem album, int size,
                               int offset) { return albumPage(std::move(album), size, offset); },
            .playlistTracks =
                [this](ContentItem playlist, int limit, int offset, QString sortType) {
                    return playlistPage(std::move(playlist), limit, offset, std::move(sortType));
                },
            .feedTracks = [this](ContentItem entry) { return feedPage(std::move(entry)); }};
    }

    static ContentPage tracks(int from, int count, int total)
    {
        ContentPage page{.items = {}, .total = total};
        for (int n = from; n < from + count; ++n)
            page.items.append(libraryCloudTrack(n + 1));
        return page;
    }
    QCoro::Task<ContentPage> albumPage(ContentItem album, int size, int offset)
    {
        asked.append(u"album %1 %2 %3"_s.arg(album.id).arg(size).arg(offset));
        co_return tracks(offset, qMax(0, qMin(size, albumTracks - offset)), albumTracks);
    }
    QCoro::Task<ContentPage> playlistPage(ContentItem playlist, int limit, int offset, QString sort)
    {
        asked.append(u"playlist %1 %2 %3 %4"_s.arg(playlist.id).arg(limit).arg(offset).arg(sort));
        co_return tracks(offset, qMax(0, qMin(limit, playlistTracks - offset)), playlistTracks);
    }
    QCoro::Task<ContentPage> feedPage(ContentItem entry)
    {
        asked.append(u"feed "_s + entry.id);
        co_return tracks(0, 1, 1);
    }

    int albumTracks = 2;
    int playlistTracks = 1200;
    QStringList asked;
};

// The library's source as the root builds it, with the cloud reads of the stub.
struct LibraryCloudRig
{
    LibraryCloudRig()
        : content(
            library.busy, [this] { return library.connection; }, library.library,
            [] { return std::optional<QString>(u"member"_s); },
            MusicSource::Services{.music = library.rig.services.orviaMusic,
                .queue = library.rig.services.orviaQueue,
                .mountRoots = library.mountRoots,
                .newpipe = library.rig.services.newpipe,
                .artistImages = library.artistImages,
                .cloud = cloud.reads()})
    { }

    [[nodiscard]] QStringList queuedTitles() const
    {
        QStringList titles;
        const Json body = library.rig.receivedJson(u"/music_song"_s);
        for (const Json &record : body["music"])
            titles.append(memberText(record, "title"));
        return titles;
    }

    LibraryRig library;
    LibraryCloudStub cloud;
    MusicSource content;
};

// A member album of the cloud, as the cloud home hands it to the library.
const ContentItem CloudMemberAlbum{.kind = ContentItemKind::album,
    .id = u"77"_s,
    .title = u"Kept"_s,
    .imageUrl = u"https://cloud.invalid/77.jpg"_s,
    .raw = Json{{"type", "MUSIC"}, {"id", "77"}}};
const ContentItem CloudPlaylist{.kind = ContentItemKind::playlist,
    .id = u"p9"_s,
    .title = u"Long"_s,
    .raw = Json{{"type", "MUSIC"}, {"id", "p9"}}};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The maker's cloud items the library lists show (member albums, playlists, feed posts):
// their pages and their play read the cloud.
class MusicLibraryCloudTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aMemberAlbumPlaysItsCloudTracks()
    {
        LibraryCloudRig s;
        QVERIFY(s.library.rig.started);
        const auto played = run(s.content.play(CloudMemberAlbum, QueuePlayMode::replace));
        QVERIFY2(played.value, qPrintable(errorText(played)));
        QCOMPARE(s.cloud.asked, QStringList{u"album 77 300 0"_s});
        QCOMPARE(s.queuedTitles(), (QStringList{u"Cloud 1"_s, u"Cloud 2"_s}));
    }

    // A cloud playlist of 1200 tracks is read in pages of 500 from the tracks collected so
    // far, the progress told after each page, and queued whole.
    void aPlaylistPlaysWithProgress()
    {
        LibraryCloudRig s;
        QVERIFY(s.library.rig.started);
        QList<std::pair<int, std::optional<int>>> told;
        const PlayProgress progress = [&told](int collected, std::optional<int> total) {
            told.append({collected, total});
        };
        const auto played
            = run(s.content.playWithProgress(CloudPlaylist, QueuePlayMode::replace, progress));
        QVERIFY2(played.value, qPrintable(errorText(played)));
        QCOMPARE(s.cloud.asked,
            (QStringList{u"playlist p9 500 0 DESC"_s, u"playlist p9 500 500 DESC"_s,
                u"playlist p9 500 1000 DESC"_s}));
        const QList<std::pair<int, std::optional<int>>> expected{
            {500, 1200}, {1000, 1200}, {1200, 1200}};
        QCOMPARE(told, expected);
        QCOMPARE(s.queuedTitles().size(), 1200);
    }

    void anEmptyCloudAlbumHasNothingToPlay()
    {
        LibraryCloudRig s;
        QVERIFY(s.library.rig.started);
        s.cloud.albumTracks = 0;
        const auto played = run(s.content.play(CloudMemberAlbum, QueuePlayMode::replace));
        QCOMPARE(played.errorAs<AppError>().value_or(AppError(QString())).key(),
            u"no_playable_tracks"_s);
        QVERIFY(s.library.rig.fake.requestsTo(u"/music_song"_s).isEmpty());
    }

    // The pages under a cloud item's page: the member album's in pages of at least 300, the
    // playlist's in the order the page asks, a feed post's one track on its only page; all
    // with the playability marks.
    void cloudPagesComeFromTheCloud_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Json>("raw");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<int>("count");
        QTest::addColumn<std::optional<int>>("total");
        const int album = int(ContentItemKind::album);
        const int playlist = int(ContentItemKind::playlist);
        const int track = int(ContentItemKind::track);
        QTest::addRow("member album")
            << album << CloudMemberAlbum.raw << 0 << QStringList{u"album 77 300 0"_s} << 2
            << std::optional<int>(2);
        QTest::addRow("playlist, second page")
            << playlist << CloudPlaylist.raw << 50 << QStringList{u"playlist p9 50 50 DESC"_s} << 50
            << std::optional<int>(1200);
        Json ascending = CloudPlaylist.raw;
        ascending["_trackSortAscending"] = true;
        QTest::addRow("playlist, oldest first")
            << playlist << ascending << 0 << QStringList{u"playlist p9 50 0 ASC"_s} << 50
            << std::optional<int>(1200);
        const Json post{{"dataType", "TRACK"}, {"id", "f1"}};
        QTest::addRow("feed post")
            << track << post << 0 << QStringList{u"feed f1"_s} << 1 << std::optional<int>(1);
        QTest::addRow("feed post, later page")
            << track << post << 1 << QStringList{} << 0 << std::optional<int>(1);
    }
    void cloudPagesComeFromTheCloud()
    {
        QFETCH(int, kind);
        QFETCH(Json, raw);
        QFETCH(int, offset);
        QFETCH(QStringList, asked);
        QFETCH(int, count);
        QFETCH(std::optional<int>, total);
        LibraryCloudRig s;
        QVERIFY(s.library.rig.started);
        const ContentItem item{
            .kind = ContentItemKind(kind), .id = memberText(raw, "id"), .title = {}, .raw = raw};
        const auto page = run(s.content.detailItemsPage(item, 50, offset));
        QVERIFY2(page.value, qPrintable(errorText(page)));
        QCOMPARE(s.cloud.asked, asked);
        QCOMPARE(page.value->items.size(), count);
        QCOMPARE(page.value->total, total);
        if (count > 0 && item.kind != ContentItemKind::track)
            QVERIFY(page.value->items.first().raw.contains("_isPlayable"));
    }
};

ORVIA_TEST(MusicLibraryCloudTest)

} // namespace orvia::test

#include "music_library_cloud_test.moc"
