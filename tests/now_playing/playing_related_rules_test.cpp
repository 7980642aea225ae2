/*
 * Checks the rules behind the related sections with inputs built by hand, without a server or a
 * screen. Most tests fill a PlaybackState or a ContentModule, call one function and compare its
 * result. The slot tests instead drive M::streamSlots through Stream, which completes the futures
 * on demand and records the titles of the lists told. Results reach that record through the event
 * loop, so a test that completes a slot without Stream::answer must call pump before it reads the
 * record.
 */
#include "core/completer.h"
#include "core/detach.h"
#include "core/lenient_json.h"
#include "models/playback_state.h"
#include "orvia_one/features/now_playing/related/playing_related_meta.h"
#include "orvia_one/features/now_playing/related/playing_related_modules.h"
#include "orvia_one/features/now_playing/related/playing_related_rules.h"
#include "orvia_one/features/now_playing/related/playing_related_sources.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::playing_related_rules_detail {

namespace M = PlayingRelatedModules;

ContentItem item(ContentItemKind kind, const QString &id, const QString &source = QString())
{
    Json raw = Json::object();
    // An item without a source leaves the member out altogether, which lets the tap test tell "no
    // source" from "another source".
    if (!source.isEmpty())
        raw["source"] = source.toStdString();
    return ContentItem{.kind = kind, .id = id, .title = id, .raw = raw};
}

ContentModule named(const QString &title)
{
    // The title doubles as the item's id. The dereference relies on the factory giving a section
    // for a non-empty list.
    return *M::albums(title, {item(ContentItemKind::album, title)});
}

QStringList shownTitles(const QList<ContentModule> &modules)
{
    QStringList titles;
    for (const ContentModule &module : modules)
        titles.append(module.title);
    return titles;
}

void pump()
{
    // Work done in one round may queue more for the next, so several rounds run. The count is
    // bounded, so a slot left open does not hang the test.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Slots the test answers by hand, and every list the stream told.
struct Stream
{
    explicit Stream(int count, RelatedSectionPlaces seed = {})
    {
        ContentModuleSlots slots;
        for (int i = 0; i < count; ++i) {
            answers.emplace_back();
            slots.push_back(answers.back().future());
        }
        // The callback holds its own share of the list, so a late call from the detached stream
        // still has somewhere to write.
        detach(M::streamSlots(
                   std::move(slots),
                   [lists = told](
                       QList<ContentModule> modules) { lists->append(shownTitles(modules)); },
                   std::move(seed)),
            u"test.stream"_s);
        // Lets the stream tell its first list before a slot is answered, so told starts with the
        // seeded places alone.
        pump();
    }
    // The slots left unanswered end, so that nothing waits on them after the test.
    ~Stream()
    {
        // The loop also passes over slots a test has already completed, hence safeComplete here
        // and complete in answer.
        for (const auto &slot : answers)
            slot.safeComplete(std::nullopt);
        pump();
    }
    void answer(int slot, std::optional<ContentModule> module)
    {
        // Pumping after one answer keeps the answers apart: their lists are recorded one by one,
        // in the order the test gives them.
        answers.at(std::size_t(slot)).complete(std::move(module));
        pump();
    }

    std::vector<Completer<std::optional<ContentModule>>> answers;
    std::shared_ptr<QList<QStringList>> told = std::make_shared<QList<QStringList>>();
};

} // namespace orvia::test::playing_related_rules_detail

namespace orvia::test {

using namespace playing_related_rules_detail;

// QTest runs the private slots as tests and takes a slot ending in _data as the table of rows for
// its namesake. The tests share no fields, so their order does not matter.
class PlayingRelatedRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noSlotsTellOneEmptyList()
    {
        Stream stream(0);
        // The expected value holds one list without titles. It is not an empty record: listeners
        // hear that there is nothing to show.
        QCOMPARE(*stream.told, (QList<QStringList>{{}}));
    }

    // Sections keep their slot order whatever order they come in; a seeded place shows until
    // its slot answers, even with none.
    void sectionsKeepTheirOrder()
    {
        // A seed's index is its slot's index, and the seed may be shorter than the slots: here 4
        // places for 7 slots, with only place 3 filled.
        RelatedSectionPlaces seed(4);
        seed[3] = named(u"seed"_s);
        Stream stream(7, seed);
        stream.answer(6, named(u"six"_s));
        stream.answer(0, named(u"zero"_s));
        stream.answer(3, std::nullopt);
        stream.answer(1, std::nullopt);
        // One list at the start and one for each of the four answers. Slot 3's none removes the
        // seed; slot 1's none changes nothing, yet the same list is told again.
        QCOMPARE(*stream.told,
            (QList<QStringList>{{u"seed"_s}, {u"seed"_s, u"six"_s},
                {u"zero"_s, u"seed"_s, u"six"_s}, {u"zero"_s, u"six"_s}, {u"zero"_s, u"six"_s}}));
    }

    void aFailingSlotLeavesItsPlace()
    {
        RelatedSectionPlaces seed(1);
        seed[0] = named(u"seed"_s);
        Stream stream(2, seed);
        // An error is not the same as an answer of none: the seed stays, and the list is still
        // told once more. This bypasses answer, so the pump below is needed.
        stream.answers.at(0).completeError(std::make_exception_ptr(std::runtime_error("down")));
        pump();
        stream.answer(1, named(u"one"_s));
        QCOMPARE(
            *stream.told, (QList<QStringList>{{u"seed"_s}, {u"seed"_s}, {u"seed"_s, u"one"_s}}));
    }

    void factoriesGiveNoSectionForNothing()
    {
        QVERIFY(!M::tracks(u"t"_s, {}));
        QVERIFY(!M::videos(u"v"_s, {}));
        QVERIFY(!M::credits({}));
        QVERIFY(!M::about(u"a"_s, u""_s));
        // Two names under one role stay one credit entry with two contributors. They are kept in
        // credits, so items is empty.
        const ContentModule credits
            = *M::credits({{.role = u"Composer"_s, .names = {u"A"_s, u"B"_s}}});
        QCOMPARE(credits.title, u"Track Credits"_s);
        QVERIFY(credits.items.isEmpty());
        QCOMPARE(credits.credits->first().contributors.size(), 2);
        QVERIFY(credits.rawTitle);
        // The default preview length is 5, which the tap test depends on.
        QCOMPARE(M::tracks(u"t"_s, {item(ContentItemKind::track, u"1"_s)})->trackLimit,
            std::optional(5));
    }

    void artistsOfThePlayback()
    {
        PlaybackState playback;
        playback.artist = u"Fallback"_s;
        playback.artUrl = u"https://img.invalid/a.jpg"_s;
        // Three artists go in and two come out. The name "No id" is not among them, and the first
        // title is the playback's own artist text.
        playback.artists = {{.id = u""_s, .name = u"No id"_s}, {.id = u"3"_s, .name = u""_s},
            {.id = u"4"_s, .name = u"Four"_s}};
        const QList<ContentItem> artists = M::artistItemsFromPlayback(playback, u"BUGS"_s);
        QCOMPARE(artists.size(), 2);
        QCOMPARE(artists.at(0).title, u"Fallback"_s);
        QCOMPARE(artists.at(1).title, u"Four"_s);
        QCOMPARE(artists.at(0).imageUrl, playback.artUrl);
        QCOMPARE(memberText(artists.at(0).raw, "source"), u"BUGS"_s);
        QVERIFY(!hasMember(artists.at(0).raw, "#aml"));
    }

    void qobuzCredits()
    {
        // " - " parts the people; within one, the text before the first comma is the name and the
        // rest is the role, kept whole as "Producer, Mixer". The repeated Ann gives one name, and
        // "nobody", having no role, is dropped.
        const QList<RelatedCreditEntry> entries = parseQobuzRelatedCredits(
            u"Ann, Composer - Ann, Composer - Bo, Producer, Mixer - nobody"_s);
        QCOMPARE(entries,
            (QList<RelatedCreditEntry>{{.role = u"Composer"_s, .names = {u"Ann"_s}},
                {.role = u"Producer, Mixer"_s, .names = {u"Bo"_s}}}));
        QVERIFY(parseQobuzRelatedCredits(u"  "_s).isEmpty());
    }

    void aLibraryTrackOfAnUnknownArtist()
    {
        PlaybackState playback;
        playback.playType = u"MUSIC"_s;
        playback.artist = u"Unknown"_s;
        playback.album = u"A"_s;
        playback.artUrl = u" "_s;
        // The numeric id 9 is read as text. The blank artUrl above counts as no picture, so
        // album_art is used, and the artist "Unknown" becomes empty.
        playback.subAppJson
            = uR"({"mMusicSongInfo":{"id":9,"generid":"g2","album_art":"http://x/a.jpg"}})"_s;
        const MusicRelatedMeta meta = MusicRelatedMeta::fromPlayback(playback);
        QCOMPARE(meta.trackId, u"9"_s);
        QCOMPARE(meta.genreId, u"g2"_s);
        QVERIFY(meta.artist.isEmpty());
        QCOMPARE(meta.art, std::optional(u"http://x/a.jpg"_s));
    }

    void theServicesRecordsOfTheTrack()
    {
        PlaybackState qobuz;
        qobuz.playType = u"QOBUZ"_s;
        // The album artist's empty id counts as missing, so the performer's 77 is taken, turned
        // from number to text.
        qobuz.subAppJson
            = uR"({"id":11,"album":{"id":"a5","artist":{"id":""}},"performer":{"id":77},"performers":"Ann, Composer"})"_s;
        const QobuzRelatedMeta q = QobuzRelatedMeta::fromPlayback(qobuz);
        QCOMPARE(q.trackId, u"11"_s);
        QCOMPARE(q.albumId, u"a5"_s);
        QCOMPARE(q.artistId, u"77"_s);
        QCOMPARE(q.performers, std::optional(u"Ann, Composer"_s));

        PlaybackState bugs;
        bugs.playType = u"BUGS"_s;
        bugs.trackId = u"t1"_s;
        // The empty id falls back to the playback's t1. The text "12" is read as a number, while
        // "x" is not one and gives no genre instead of an error.
        bugs.subAppJson
            = uR"({"id":"","artists":[{"artist_id":"12","genres":[{"genre_id":"x"}]}]})"_s;
        const BugsRelatedMeta b = BugsRelatedMeta::fromPlayback(bugs);
        QCOMPARE(b.trackId, u"t1"_s);
        QCOMPARE(b.artistId, std::optional<qint64>(12));
        QVERIFY(!b.genreId);
        QVERIFY(!b.albumId);

        PlaybackState tidal;
        tidal.playType = u"TIDAL_VIDEO"_s;
        tidal.artists = {{.id = u""_s, .name = u"A"_s}, {.id = u"9"_s, .name = u"B"_s}};
        // The Tidal record sits under "item". Its artist has an empty id, so the playback's
        // artists are searched, and the first of them is passed over for the same reason.
        tidal.subAppJson = uR"({"item":{"id":5,"artists":[{"id":""}]}})"_s;
        const TidalRelatedMeta t = TidalRelatedMeta::fromPlayback(tidal);
        QCOMPARE(t.trackId, u"5"_s);
        QCOMPARE(t.artistId, std::optional(u"9"_s));
        QVERIFY(t.video);
    }

    // Apple Music's own record names the artists; without them the playback's stand in.
    void appleMusicArtists_data()
    {
        QTest::addColumn<QString>("subApp");
        QTest::addColumn<QString>("artist");
        // The second entry has no id and adds no item, so one artist is left.
        QTest::addRow("from the record")
            << uR"({"relationships":{"artists":{"data":[{"id":"a1","attributes":{"name":"Ann"}},{"name":"x"}]}}})"_s
            << u"a1"_s;
        QTest::addRow("no artists in the record") << uR"({"relationships":{}})"_s << u"p9"_s;
        // Text that is not valid JSON is treated like a record without artists.
        QTest::addRow("no record") << u"{oops"_s << u"p9"_s;
    }
    void appleMusicArtists()
    {
        QFETCH(QString, subApp);
        QFETCH(QString, artist);
        PlaybackState playback;
        playback.playType = u"APPLE_MUSIC"_s;
        playback.artists = {{.id = u"p9"_s, .name = u"Player"_s}};
        playback.subAppJson = subApp;
        const QList<ContentModule> seeds = appleMusicRelatedSeedModules(playback);
        QCOMPARE(seeds.size(), 1);
        QCOMPARE(seeds.first().items.size(), 1);
        QCOMPARE(seeds.first().items.first().id, artist);
        QCOMPARE(seeds.first().items.first().kind, ContentItemKind::artist);
    }

    void theVideoServiceSectionsGoWithoutTheVideoService()
    {
        const ContentModule found
            = *M::videos(qtTrId("ziruziruz_content_title"), {item(ContentItemKind::video, u"v"_s)});
        const ContentModule channel = *M::videos(
            u"Channel"_s, {item(ContentItemKind::video, u"v"_s)}, {.headerCircle = true});
        // The library's and Tidal's track sections carry this title too, so this case is checked
        // under the video service's own play type.
        const ContentModule related
            = *M::videos(qtTrId("current_relate_content"), {item(ContentItemKind::video, u"v"_s)});
        const ContentModule other = named(u"other"_s);
        QCOMPARE(shownTitles(visibleRelatedModules({found, other}, false, u"TIDAL"_s)),
            (QStringList{u"other"_s}));
        QCOMPARE(
            shownTitles(visibleRelatedModules({related, channel, other}, false, u"ZIRUZIRUZ"_s)),
            (QStringList{u"other"_s}));
        QCOMPARE(visibleRelatedModules({found, other}, true, u"TIDAL"_s).size(), 2);
    }

    void taps()
    {
        QList<ContentItem> tracks;
        // Eight tracks against a preview of five: a tap on index 2 plays the five shown from
        // there, while index 6 lies outside the preview and does nothing.
        for (int i = 0; i < 8; ++i)
            tracks.append(item(ContentItemKind::track, QString::number(i), u"MUSIC"_s));
        const ContentModule list = *M::tracks(u"t"_s, tracks);
        const RelatedTap third = relatedItemTap(list, tracks.at(2), u"MUSIC"_s);
        QCOMPARE(third.kind, RelatedTap::Kind::playFrom);
        QCOMPARE(third.index, 2);
        QCOMPARE(third.items.size(), 5);
        QCOMPARE(relatedItemTap(list, tracks.at(6), u"MUSIC"_s).kind, RelatedTap::Kind::nothing);

        const ContentItem bugsAlbum = item(ContentItemKind::album, u"b"_s, u"BUGS"_s);
        const ContentModule versions = *M::albums(u"v"_s, {bugsAlbum});
        QCOMPARE(relatedItemTap(versions, bugsAlbum, u"TIDAL"_s),
            (RelatedTap{.kind = RelatedTap::Kind::foreign, .source = u"BUGS"_s}));
        // With no source of its own, the item belongs to the panel's source, so it opens there and
        // is not foreign.
        const ContentItem own = item(ContentItemKind::album, u"a"_s);
        QCOMPARE(relatedItemTap(versions, own, u"TIDAL"_s),
            (RelatedTap{.kind = RelatedTap::Kind::openDetail, .source = u"TIDAL"_s}));
        const ContentItem video = item(ContentItemKind::video, u"v"_s, u"TIDAL"_s);
        QCOMPARE(relatedItemTap(*M::videos(u"v"_s, {video}), video, u"TIDAL"_s).kind,
            RelatedTap::Kind::enqueue);
        // The video that was enqueued just above does nothing when the section holds text.
        ContentModule about = *M::about(u"a"_s, u"text"_s);
        QCOMPARE(relatedItemTap(about, video, u"TIDAL"_s).kind, RelatedTap::Kind::nothing);
    }

    void viewAll()
    {
        const ContentModule albums = named(u"x"_s);
        // A section needs no viewAll target of its own to offer the link; a text section does not
        // offer it.
        QVERIFY(!albums.viewAll);
        QVERIFY(relatedShowsViewAll(albums));
        QVERIFY(!relatedShowsViewAll(*M::about(u"a"_s, u"text"_s)));
        const ContentModule channel = *M::videos(u"c"_s, {item(ContentItemKind::video, u"v"_s)},
            {.headerCircle = true,
                .viewAll = ContentViewAll{.path = u" c1 "_s, .type = u"ZIRUZIRUZ_CHANNEL"_s}});
        // The path " c1 " is trimmed to the id. The callback is left empty, so this result must
        // not depend on it.
        QCOMPARE(relatedViewAll(channel, u"ZIRUZIRUZ"_s, {}),
            (RelatedViewAll{
                .kind = RelatedViewAll::Kind::channel, .source = u"ZIRUZIRUZ"_s, .id = u"c1"_s}));
        ContentItem track = item(ContentItemKind::track, u"1"_s, u"MUSIC"_s);
        // The genre id comes from the track's raw record and becomes the target's id.
        track.raw["genreId"] = "g1";
        const ContentModule genre = *M::tracks(u"t"_s, {track});
        const auto library = [](const QString &) { return true; };
        QCOMPARE(relatedViewAll(genre, u"MUSIC"_s, library),
            (RelatedViewAll{
                .kind = RelatedViewAll::Kind::genreTracks, .source = u"MUSIC"_s, .id = u"g1"_s}));
        QCOMPARE(relatedViewAll(versionsOf(), u"MUSIC"_s, library),
            (RelatedViewAll{.kind = RelatedViewAll::Kind::list, .source = u"TIDAL"_s}));
    }

private:
    // An album from TIDAL, viewed from a MUSIC panel: the full list must open under the item's
    // source, not the panel's.
    static ContentModule versionsOf()
    {
        return *M::albums(u"v"_s, {item(ContentItemKind::album, u"a"_s, u"TIDAL"_s)});
    }
};

} // namespace orvia::test

using orvia::test::PlayingRelatedRulesTest;
// The .moc include that follows is required because the Q_OBJECT class is defined in this .cpp;
// without it the class's meta-object code would be missing at link time.
ORVIA_TEST(PlayingRelatedRulesTest)

#include "playing_related_rules_test.moc"
