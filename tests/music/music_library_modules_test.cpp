/*
 * Drives the music source's section and related-item calls against a fake streamer and checks what
 * comes back and which requests went out. Small builders make content items whose raw JSON carries
 * the id lists that the source reads. Each test builds its own LibraryRig, so neither routes nor
 * recorded requests pass from one to the next. A failure has to be set up on the rig before the
 * call is run. Sections are recognised by their title keys, and one that fails is expected to be
 * left out while the rest of the page stays.
 */
#include "core/lenient_json.h"
#include "music_library_rig.h"
#include "services_streamer/streamer_test_support.h"
#include "sources/music/music_source.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::music_library_modules_detail {

using namespace streamer_test_support;
using music_library_rig::LibraryRig;

// Keeps the modules' order, so comparing the result checks the order of the sections as well as
// which ones are there.
QStringList sectionTitles(const QList<ContentModule> &modules)
{
    QStringList out;
    for (const ContentModule &module : modules)
        out.append(module.title);
    return out;
}

QStringList titlesIn(const ContentModule &module)
{
    QStringList out;
    for (const ContentItem &item : module.items)
        out.append(item.title);
    return out;
}

// Starts from an explicit array because a default Json is null: with no values the result is then
// an empty array, which is what miraSol({}) puts under "#aml".
Json ids(const QStringList &values)
{
    Json list = Json::array();
    for (const QString &value : values)
        list.push_back(value);
    return list;
}

// "Blue Hours" by Mira Sol as the album grid shows it.
ContentItem blueHours()
{
    // The raw record matters as much as the title: the test below that erases "#trl" loses the
    // artist's albums section, while title and subtitle together form the video search text.
    return ContentItem{.kind = ContentItemKind::album,
        .id = u"1"_s,
        .title = u"Blue Hours"_s,
        .subtitle = u"Mira Sol"_s,
        .raw = Json{{"source", "MUSIC"}, {"#trl", ids({u"101"_s, u"102"_s, u"103"_s})}}};
}

// The default ids 1 and 3 are the library's Blue Hours and Amber. Passing an empty list makes an
// artist that has to be looked up by its id.
ContentItem miraSol(const QStringList &albums = {u"1"_s, u"3"_s})
{
    return ContentItem{.kind = ContentItemKind::artist,
        .id = u"a1"_s,
        .title = u"Mira Sol"_s,
        .raw = Json{{"source", "MUSIC"}, {"#aml", ids(albums)}}};
}

// Sets the answer for one port, method and path only, so other requests still reach the fake's
// usual answers. Call it before running the operation under test.
void failWith500(FakeStreamer &fake, quint16 port, const QByteArray &method, const QString &path)
{
    fake.route(port, method, path, [](const std::shared_ptr<TestHttpExchange> &exchange) {
        exchange->respond(500, "broken");
    });
}

} // namespace orvia::test::music_library_modules_detail

namespace orvia::test {

using namespace music_library_modules_detail;

// The sections of the library's album, artist and genre pages, and the items that open a
// track's album, artist and genre.
class MusicLibraryModulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void albumSectionsComeInSlotOrderWithoutTheFailedOne_data()
    {
        QTest::addColumn<bool>("tracksFail");
        QTest::addColumn<int>("searchStatus");
        QTest::addColumn<QStringList>("sections");

        // The two sections fail independently: the first depends on a tracks request, the second
        // on the video search. A row with one failure expects the other section alone, and two
        // failures give an empty list, not an error.
        QTest::addRow("both") << false << 200
                              << QStringList{
                                     u"tidal_artist_albums"_s, u"ziruziruz_content_title"_s};
        QTest::addRow("the artist's albums fail")
            << true << 200 << QStringList{u"ziruziruz_content_title"_s};
        QTest::addRow("the video search fails")
            << false << 500 << QStringList{u"tidal_artist_albums"_s};
        QTest::addRow("both fail") << true << 500 << QStringList{};
    }
    void albumSectionsComeInSlotOrderWithoutTheFailedOne()
    {
        QFETCH(bool, tracksFail);
        QFETCH(int, searchStatus);
        LibraryRig rig;
        QVERIFY(rig.rig.started && rig.videoSearch.started);
        // Failing the POST to /v1/tracks is enough to lose the artist's albums, because the
        // section starts from the album's own tracks.
        if (tracksFail)
            failWith500(rig.rig.fake, streamer_port::MusicDatabase, "POST", u"/v1/tracks"_s);
        rig.videoSearch.status = searchStatus;
        const auto modules = run(rig.content.albumModules(blueHours()));
        QVERIFY2(modules.value, qPrintable(errorText(modules)));
        QTEST(sectionTitles(*modules.value), "sections");
        // The search text is title, space, subtitle. It is checked in every row, so a search that
        // answers 500 must still have been made exactly once.
        QCOMPARE(rig.videoSearch.queries, QStringList{u"Blue Hours Mira Sol"_s});
        // Only here is the first module known to be the artist's albums. When the tracks fail, the
        // first module is the video section or there is none, and first() on an empty list is not
        // allowed.
        if (!tracksFail) {
            // The artist's albums, this one included.
            QCOMPARE(titlesIn(modules.value->first()), (QStringList{u"Blue Hours"_s, u"Amber"_s}));
        }
    }

    void someAlbumsHaveNoArtistSectionOrSearch_data()
    {
        QTest::addColumn<ContentItem>("album");
        QTest::addColumn<bool>("artistAlbums");
        QTest::addColumn<QStringList>("queries");

        // The video search needs only title and artist name, so it is still expected once the
        // track list is gone.
        ContentItem noTracks = blueHours();
        noTracks.raw.erase("#trl");
        QTest::addRow("no track list")
            << noTracks << false << QStringList{u"Blue Hours Mira Sol"_s};
        // The track list stays in this record; the type alone is what suppresses the artist
        // section.
        ContentItem cloud = blueHours();
        cloud.raw["type"] = "ORVIA";
        QTest::addRow("an album of the maker's cloud")
            << cloud << false << QStringList{u"Blue Hours Mira Sol"_s};
        // With no subtitle the artist is put together from the list: an object gives its name, a
        // plain string counts as a name, and an object without a name is skipped. That makes
        // "Mira, Sol".
        ContentItem byArtists = blueHours();
        byArtists.subtitle.clear();
        byArtists.raw["artists"] = Json::array({Json{{"name", "Mira"}}, "Sol", Json{{"id", 3}}});
        QTest::addRow("the artist from a list of artists")
            << byArtists << true << QStringList{u"Blue Hours Mira, Sol"_s};
        // With nothing to search for, the expected query list is empty, meaning that no request
        // reaches the video search at all.
        ContentItem nameless{.kind = ContentItemKind::album, .raw = Json{{"source", "MUSIC"}}};
        QTest::addRow("no title and no artist: no search") << nameless << false << QStringList{};
    }
    void someAlbumsHaveNoArtistSectionOrSearch()
    {
        QFETCH(ContentItem, album);
        LibraryRig rig;
        QVERIFY(rig.rig.started && rig.videoSearch.started);
        const auto modules = run(rig.content.albumModules(album));
        QVERIFY2(modules.value, qPrintable(errorText(modules)));
        // Looks only for the artist section, since the rows say nothing about whether a video
        // section follows.
        QTEST(sectionTitles(*modules.value).contains(u"tidal_artist_albums"_s), "artistAlbums");
        QTEST(rig.videoSearch.queries, "queries");
    }

    void anArtistPageShowsTopTracksThenAlbums()
    {
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        // Collects every list that the watcher hands over. The callback holds a reference to it,
        // so it has to outlive the run below.
        QList<QList<ContentModule>> emitted;
        const auto watched = run(rig.content.watchArtistModules(
            miraSol(), [&emitted](QList<ContentModule> modules) { emitted.append(modules); }));
        QVERIFY2(watched.value, qPrintable(errorText(watched)));
        // Two lists are expected for one watch, and the last one is the complete page. Code that
        // shows them should therefore replace the earlier list, not append to it.
        QCOMPARE(emitted.size(), 2);
        QCOMPARE(sectionTitles(emitted.last()),
            (QStringList{u"sec_top_tracks"_s, u"tidal_artist_albums"_s}));

        const auto modules = run(rig.content.artistModules(miraSol()));
        QVERIFY2(modules.value, qPrintable(errorText(modules)));
        // The one-shot call has to end in the same sections as the last list of the watching call.
        QCOMPARE(sectionTitles(*modules.value), sectionTitles(emitted.last()));
        const ContentModule &top = modules.value->first();
        // All six tracks are in the section although its track limit is 5. The limit and the total
        // of 6 travel beside the items and do not shorten them.
        QCOMPARE(titlesIn(top),
            (QStringList{u"Glow"_s, u"Late Train"_s, u"Night Walk"_s, u"Opening"_s, u"Resin"_s,
                u"Sunset Road"_s}));
        QCOMPARE(top.layout, std::optional(ContentModuleLayout::trackList));
        QCOMPARE(top.trackLimit, std::optional<int>(5));
        QCOMPARE(top.totalCount, std::optional<int>(6));
        // Each track must carry the playable mark; the value itself is not checked here.
        for (const ContentItem &track : top.items)
            QVERIFY(hasMember(track.raw, "_isPlayable"));
        QCOMPARE(titlesIn(modules.value->at(1)), (QStringList{u"Blue Hours"_s, u"Amber"_s}));
    }

    void anArtistWithoutAlbumIdsIsReadById()
    {
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        // With an empty "#aml" there are no albums to start from, so the source asks /v1/artists
        // first and must still reach the same two sections as the page that had the ids.
        const auto modules = run(rig.content.artistModules(miraSol({})));
        QVERIFY2(modules.value, qPrintable(errorText(modules)));
        QCOMPARE(sectionTitles(*modules.value),
            (QStringList{u"sec_top_tracks"_s, u"tidal_artist_albums"_s}));
        QVERIFY(rig.rig.fake.lastRequestTo(u"/v1/artists"_s));
    }

    void onlyAnArtistsFirst100AlbumsAreRead()
    {
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        // Builds x0 to x149 and then puts the real id 1 in place of x0, so one of the ids asked
        // for exists in the library and 149 do not.
        QStringList many;
        for (int i = 0; i < 150; ++i)
            many.append(u"x%1"_s.arg(i));
        many[0] = u"1"_s;
        const auto modules = run(rig.content.artistModules(miraSol(many)));
        QVERIFY2(modules.value, qPrintable(errorText(modules)));
        const Json asked = rig.rig.receivedJson(u"/v1/albums"_s);
        // Counts the ids in the request body, not the albums returned: 150 went in and 100 may be
        // asked for.
        QCOMPARE(asked["#aml"].size(), std::size_t(100));
    }

    void aGenrePageKeepsTheSectionsThatLoaded_data()
    {
        QTest::addColumn<bool>("composersFail");
        QTest::addColumn<QStringList>("sections");
        QTest::addRow("all three")
            << false
            << QStringList{u"music_album"_s, u"music_artist"_s, u"classic_genre_composer"_s};
        QTest::addRow("the composers fail")
            << true << QStringList{u"music_album"_s, u"music_artist"_s};
    }
    void aGenrePageKeepsTheSectionsThatLoaded()
    {
        QFETCH(bool, composersFail);
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        if (composersFail)
            failWith500(rig.rig.fake, streamer_port::MusicDatabase, "GET", u"/v1/composers"_s);
        // Each id list feeds one section: "#aml" the albums, "#atl" the artists and "#cpl" the
        // composers. Failing the composers' request therefore takes away the last section only.
        const ContentItem jazz{.kind = ContentItemKind::category,
            .id = u"g1"_s,
            .title = u"Jazz"_s,
            .raw = Json{{"source", "MUSIC"}, {"#aml", ids({u"1"_s, u"3"_s})},
                {"#atl", ids({u"a1"_s})}, {"#cpl", ids({u"c1"_s})}}};
        const auto modules = run(rig.content.genreModules(jazz));
        QVERIFY2(modules.value, qPrintable(errorText(modules)));
        QTEST(sectionTitles(*modules.value), "sections");
        // Composers are shown as artist items too, so both sections other than the albums must
        // hold that kind. Reading first() also needs a section never to be delivered empty.
        for (const ContentModule &module : *modules.value) {
            if (module.title != u"music_album"_s)
                QCOMPARE(module.items.first().kind, ContentItemKind::artist);
        }
    }

    void theSameGenresTracksForThePlayingTrack_data()
    {
        QTest::addColumn<QString>("genreId");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("asked");
        QTest::addRow("jazz") << u"g1"_s << 6 << true;
        // An unknown genre and a missing one both give no tracks, but only the unknown one costs a
        // request. The "asked" column tells them apart.
        QTest::addRow("an unknown genre") << u"g9"_s << 0 << true;
        QTest::addRow("no genre") << QString() << 0 << false;
    }
    void theSameGenresTracksForThePlayingTrack()
    {
        QFETCH(QString, genreId);
        QFETCH(int, count);
        QFETCH(bool, asked);
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        const auto tracks = run(rig.content.relatedGenreTracks(genreId, 50, u"1"_s, QString()));
        QVERIFY2(tracks.value, qPrintable(errorText(tracks)));
        QCOMPARE(tracks.value->size(), count);
        // The genre id and name have to be on each returned track, whatever the record looked like
        // when it arrived. In the rows that expect no tracks the loop checks nothing.
        for (const ContentItem &track : *tracks.value) {
            QCOMPARE(memberText(track.raw, "genreId"), genreId);
            QCOMPARE(memberText(track.raw, "#gne"), u"Jazz"_s);
            QVERIFY(hasMember(track.raw, "_isPlayable"));
        }
        // Any recorded request counts as having asked, so the row without a genre proves that
        // nothing at all was sent.
        QCOMPARE(!rig.rig.fake.requests().isEmpty(), asked);
    }

    void aTracksAlbumAndArtist_data()
    {
        QTest::addColumn<Json>("raw");
        QTest::addColumn<QString>("album");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("artistName");

        QTest::addRow("both") << Json{{"albumId", "1"}, {"album", "Blue Hours"}, {"artistId", "a1"},
            {"artist", {{"id", "a1"}, {"name", "Mira Sol"}}}}
                              << u"Blue Hours"_s << u"a1"_s << u"Mira Sol"_s;
        // Without an artist object the name falls back to the track's subtitle, here "Subtitle".
        // The album id is accepted under "#abi" as well as "albumId".
        QTest::addRow("the album id under #abi, the artist named by the subtitle")
            << Json{{"#abi", "3"}, {"album", "Amber"}, {"artistId", "a1"}} << u"Amber"_s << u"a1"_s
            << u"Subtitle"_s;
        // An album id without a title is not enough to open an album, and a subtitle without an
        // artist id is not enough to open an artist. The name column goes unread in this row.
        QTest::addRow("no album title, no artist id")
            << Json{{"albumId", "1"}} << QString() << QString() << QString();
    }
    void aTracksAlbumAndArtist()
    {
        QFETCH(Json, raw);
        QFETCH(QString, album);
        QFETCH(QString, artist);
        // The rig's start is not checked, because the two calls below return their items directly
        // and are not run as requests.
        LibraryRig rig;
        const ContentItem track{.kind = ContentItemKind::track,
            .title = u"Song"_s,
            .subtitle = u"Subtitle"_s,
            .raw = raw};
        const auto opened = rig.content.relatedAlbum(track);
        QCOMPARE(opened ? opened->title : QString(), album);
        if (opened) {
            QCOMPARE(opened->kind, ContentItemKind::album);
            QCOMPARE(opened->subtitle, u"Subtitle"_s);
        }
        const auto artistItem = rig.content.relatedArtist(track);
        QCOMPARE(artistItem ? artistItem->id : QString(), artist);
        if (artistItem) {
            QTEST(artistItem->title, "artistName");
            // The artist item starts with just the track's own album, "#abi" being preferred to
            // "albumId": the first row expects 1 and the second 3.
            QCOMPARE(strings(artistItem->raw["#aml"]),
                QStringList{firstPresentMemberText(raw, {"#abi", "albumId"})});
        }
    }

    void theArtistPageItemOfAnId()
    {
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        // Without an id there is nothing to look up, so the item is made from the name alone and
        // no request may go out.
        const auto plain = run(rig.content.artistNavItem(QString(), u"Somebody"_s));
        QVERIFY(plain.value);
        QCOMPARE(plain.value->title, u"Somebody"_s);
        QCOMPARE(plain.value->kind, ContentItemKind::artist);
        QVERIFY(rig.rig.fake.requests().isEmpty());

        // The lookup adds the album ids but leaves the caller's name: "Mira" stays, although the
        // library calls this artist Mira Sol.
        const auto known = run(rig.content.artistNavItem(u"a1"_s, u"Mira"_s));
        QVERIFY(known.value);
        QCOMPARE(known.value->title, u"Mira"_s);
        QCOMPARE(strings(known.value->raw["#aml"]), (QStringList{u"1"_s, u"3"_s}));
        // An id that the library does not have still gives an item to open, built from the id and
        // name passed in, and not an error.
        const auto unknown = run(rig.content.artistNavItem(u"a9"_s, u"Nobody"_s));
        QVERIFY(unknown.value);
        QCOMPARE(unknown.value->id, u"a9"_s);
        QCOMPARE(unknown.value->title, u"Nobody"_s);
    }

private:
    // Reads each element in its lenient text form, so ids may be strings or numbers. Anything but
    // an array gives an empty list.
    static QStringList strings(const Json &list)
    {
        QStringList out;
        if (list.is_array()) {
            for (const Json &value : list)
                out.append(lenientTextForm(value));
        }
        return out;
    }
};

} // namespace orvia::test

using orvia::test::MusicLibraryModulesTest;
// The using line above lets the macro take the class by its plain name. The .moc include has to
// stay, because a class with Q_OBJECT defined in a .cpp file gets its meta-object code that way.
ORVIA_TEST(MusicLibraryModulesTest)
#include "music_library_modules_test.moc"
