/*
 * Checks which sections the source builds for album, artist and playlist pages and for the home
 * feed, and in what order. Each test seeds the fake Apple Music, and for the home feed the fake
 * cloud too, with canned answers, runs the source, and compares titles, links and items with what
 * the page should show. The recorded requests are compared as well, so a needless or missing
 * request can fail a test even when the page looks right. The canned catalogue paths use the "kr"
 * storefront, so the login has to be seeded with that storefront before the source is asked.
 */
#include "apple_music_rig.h"
#include "test_registry.h"

#include "repositories/music_repository.h"
#include "services/cloud/cloud_services.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace apple_music_rig;

namespace {
namespace ORVIA_UNIT {

// The "kr" part is the storefront `signedIn` stores; with another storefront there the canned
// album would not be found under this path.
const QString AlbumPath = u"/v1/catalog/kr/albums/A1"_s;

QStringList titlesOf(const QList<ContentModule> &modules)
{
    QStringList titles;
    for (const ContentModule &module : modules)
        titles.append(module.title);
    return titles;
}

QStringList idsOf(const QList<ContentItem> &items)
{
    QStringList ids;
    for (const ContentItem &item : items)
        ids.append(item.id);
    return ids;
}

// A catalogue album whose record names `artistId` (none when empty), with notes and releases
// that also carry it.
Json albumAnswer(const QString &artistId)
{
    // The notes come in two lengths and with tags, so the about text "Great record" shows both
    // that the standard note is chosen over the short one and that its markup is stripped.
    Json album
        = js("{'id':'A1','type':'albums','attributes':{'name':'Album One',"
             "'editorialNotes':{'short':'<p>Short</p>','standard':'<p>Great <b>record</b></p>'}},"
             "'views':{'appears-on':{'attributes':{'title':'Also on'},"
             "'data':[{'id':'B1','type':'albums','attributes':{'name':'Best of'}}]}}}");
    if (!artistId.isEmpty()) {
        // Indexing a missing key on a non-const Json creates it, so the whole relationships branch
        // appears here and is absent altogether for an empty `artistId`.
        album["relationships"]["artists"]["data"] = Json::array({Json{
            {"id", toStd(artistId)}, {"type", "artists"}, {"attributes", Json{{"name", "Ann"}}}}});
    }
    return Json{{"data", Json::array({album})}};
}

Json fullAlbumsAnswer(const QString &artistId)
{
    // The album's id carries the artist, for example "F-77", so a test can tell which artist's
    // answer ended up in the section.
    Json albums = Json::array({Json{{"id", toStd(u"F-"_s + artistId)}, {"type", "albums"},
        {"attributes", Json{{"name", "Other"}}}}});
    return Json{{"data",
        Json::array({Json{{"id", toStd(artistId)}, {"type", "artists"},
            {"views", Json{{"full-albums", Json{{"data", albums}}}}}}})}};
}

// `count` songs "<prefix>1", ….
Json songs(const QString &prefix, int count)
{
    Json list = Json::array();
    for (int n = 1; n <= count; ++n) {
        list.push_back(Json{{"id", toStd(prefix + QString::number(n))}, {"type", "songs"},
            {"attributes", Json{{"name", toStd(u"Song "_s + QString::number(n))}}}});
    }
    return list;
}

// `source` and `emissions` are held by reference across the suspension, so both must outlive the
// task; the album is taken by value and moved on. Only the titles of each emission are kept, which
// is enough to check order and completeness.
QCoro::Task<> watchInto(AppleMusicSource &source, ContentItem album, QList<QStringList> &emissions)
{
    ContentModulesListener listener
        = [&emissions](QList<ContentModule> modules) { emissions.append(titlesOf(modules)); };
    co_await source.watchAlbumModules(std::move(album), std::move(listener));
}

// A recent track of the maker's cloud from the album `album` with `genres`.
Json recentTrack(int id, const QString &album, QStringList genres)
{
    Json names = Json::array();
    for (const QString &genre : genres)
        names.push_back(toStd(genre));
    return Json{{"id", id}, {"title", "Track " + std::to_string(id)}, {"type", "APPLE_MUSIC"},
        {"album", Json{{"id", toStd(album)}, {"name", toStd(u"Album "_s + album)}}},
        {"genreNames", names}};
}

Json chartOf(int count)
{
    // The ids run from c1 to c<count>. The answer names no genre, so the same chart can serve
    // whichever genre is asked for.
    Json albums = Json::array();
    for (int n = 1; n <= count; ++n) {
        albums.push_back(Json{{"id", toStd(u"c"_s + QString::number(n))}, {"type", "albums"},
            {"attributes", Json{{"name", "Chart"}}}});
    }
    return Json{{"results", Json{{"albums", Json::array({Json{{"data", albums}}})}}}};
}

} // namespace ORVIA_UNIT
} // namespace

class AppleMusicSectionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // `itemArtist` is the artist known from the opened item before the album is loaded,
    // `recordArtist` the one the loaded album names. The rows pair them as equal, different, or
    // with one of them empty.
    void albumSectionsArriveInSlotOrder_data()
    {
        QTest::addColumn<QString>("itemArtist");
        QTest::addColumn<QString>("recordArtist");
        QTest::addColumn<QStringList>("artistRequests");
        QTest::addColumn<QStringList>("titles");
        const QStringList all{u"music_album"_s, u"Also on"_s, u"sec_about"_s};
        QTest::addRow("same artist: the early request serves")
            << u"77"_s << u"77"_s << QStringList{u"/v1/catalog/kr/artists/77"_s} << all;
        // Artist 55 is asked for early from the item, then the record names 77, so a second artist
        // request is expected and its albums are the ones shown.
        QTest::addRow("the record names another artist")
            << u"55"_s << u"77"_s
            << QStringList{u"/v1/catalog/kr/artists/55"_s, u"/v1/catalog/kr/artists/77"_s} << all;
        QTest::addRow("only the record names one")
            << QString() << u"77"_s << QStringList{u"/v1/catalog/kr/artists/77"_s} << all;
        // The early request for 55 still goes out, but the record names no artist, so the
        // "music_album" section is left out.
        QTest::addRow("the record names none")
            << u"55"_s << QString() << QStringList{u"/v1/catalog/kr/artists/55"_s}
            << QStringList{u"Also on"_s, u"sec_about"_s};
    }

    void albumSectionsArriveInSlotOrder()
    {
        QFETCH(QString, itemArtist);
        QFETCH(QString, recordArtist);
        QFETCH(QStringList, artistRequests);
        QFETCH(QStringList, titles);
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        (void)run(r.session.ensureShazamToken());
        r.apple.answerJson(
            "GET", ORVIA_UNIT::AlbumPath, 200, ORVIA_UNIT::albumAnswer(recordArtist));
        // Both artists get an answer in every row, so a section built from the wrong one shows up
        // as a wrong id, not as a failed request.
        for (const QString &id : {u"55"_s, u"77"_s}) {
            r.apple.answerJson(
                "GET", u"/v1/catalog/kr/artists/"_s + id, 200, ORVIA_UNIT::fullAlbumsAnswer(id));
        }
        // The item is read from the same album resource with `itemArtist` in it, so it stands for
        // an album opened from a list that may know a different artist, or none.
        const ContentItem item = AppleMusicDto::item(ORVIA_UNIT::albumAnswer(itemArtist)["data"][0])
                                     .value_or(ContentItem{});
        QList<QStringList> emissions;
        QVERIFY(!run(ORVIA_UNIT::watchInto(r.source, item, emissions)).failed());

        QVERIFY(!emissions.isEmpty());
        QCOMPARE(emissions.back(), titles);
        // Every emission lists what has settled so far in the page's order.
        for (const QStringList &emission : emissions) {
            // Starts from the full order and drops what has not arrived: for an emission of
            // "music_album" and "sec_about", "Also on" is removed and the other two must match in
            // that order. A repeated or unknown title also fails the comparison.
            QStringList expected = titles;
            expected.removeIf([&emission](const QString &t) { return !emission.contains(t); });
            QCOMPARE(emission, expected);
        }
        QStringList asked;
        for (const TestHttpRequest &request : r.apple.requests()) {
            // Keeps the catalogue requests alone, so a request outside the catalogue does not
            // count against the expected list.
            if (request.path.startsWith(u"/v1/catalog/"_s))
                asked.append(request.path);
        }
        // One album request and the full albums of each artist asked for, the early request
        // included even when the record names another artist.
        QStringList expected = artistRequests;
        expected.append(ORVIA_UNIT::AlbumPath);
        // Both lists are sorted because the album and artist requests may arrive in either order.
        // Duplicates stay in, so asking twice for the same path still fails.
        expected.sort();
        asked.sort();
        QCOMPARE(asked, expected);

        // The one-shot call is made after the requests were compared, as its own requests would
        // otherwise be counted with those of the watched load.
        const auto modules = run(r.source.albumModules(item));
        QCOMPARE(ORVIA_UNIT::titlesOf(*modules.value), titles);
        for (const ContentModule &module : *modules.value) {
            if (module.title == u"music_album"_s) {
                // The link follows the artist the record names: with 55 on the item and 77 on the
                // record it is "applemusicartist/77/full-albums". This branch is not reached when
                // `recordArtist` is empty, since the titles checked above then lack this section.
                QCOMPARE(module.viewAll->path,
                    u"applemusicartist/"_s + recordArtist + u"/full-albums"_s);
                QCOMPARE(ORVIA_UNIT::idsOf(module.items), QStringList{u"F-"_s + recordArtist});
            } else if (module.title == u"Also on"_s) {
                // This title is text taken from Apple Music's answer, not a translation key, and
                // `rawTitle` marks it so.
                QVERIFY(module.rawTitle);
                QCOMPARE(module.viewAll->path, u"applemusicalbum/A1/appears-on"_s);
            } else {
                QCOMPARE(module.layout, std::optional(ContentModuleLayout::about));
                QCOMPARE(module.text, std::optional(u"Great record"_s));
            }
        }
    }

    void albumSectionsNeedTheLogin()
    {
        AppleRig r;
        QVERIFY(r.started);
        // Nobody is signed in on this rig, so the call must fail with the login key before it
        // sends Apple Music anything.
        const auto modules = run(r.source.albumModules(itemOf("{'id':'A1','type':'albums'}")));
        QCOMPARE(appErrorKey(modules.error), u"apple_music_login_required"_s);
        QVERIFY(r.apple.requests().isEmpty());
    }

    void artistPageShowsItsSevenViewsInOrder()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        (void)run(r.session.ensureShazamToken());
        Json views = Json::object();
        // Thirty songs are more than the section shows, so the cut to five checked below is really
        // exercised.
        views["top-songs"]["data"] = ORVIA_UNIT::songs(u"s"_s, 30);
        const char *albumViews[]
            = {"featured-albums", "full-albums", "singles", "compilation-albums"};
        for (const char *view : albumViews) {
            views[view]["data"] = Json::array({Json{{"id", std::string(view) + "-1"},
                {"type", "albums"}, {"attributes", Json{{"name", "A"}}}}});
        }
        views["featured-playlists"]["data"] = Json::array(
            {Json{{"id", "pl.1"}, {"type", "playlists"}, {"attributes", Json{{"name", "P"}}}}});
        // This is the one view given a title of its own. It must be shown as it stands, which is
        // why `rawTitle` is expected for index 3 and for no other.
        views["featured-playlists"]["attributes"]["title"] = "Playlists with Ann";
        views["similar-artists"]["data"] = Json::array(
            {Json{{"id", "9"}, {"type", "artists"}, {"attributes", Json{{"name", "Bo"}}}}});
        r.apple.answerJson("GET", u"/v1/catalog/kr/artists/77"_s, 200,
            Json{{"data",
                Json::array({Json{{"id", "77"}, {"type", "artists"}, {"views", views}}})}});

        const auto modules = run(r.source.artistModules(itemOf("{'id':'77','type':'artists'}")));
        QVERIFY(modules.value);
        // The playlists were added to the answer after the compilation albums but are expected
        // fourth, so the order comes from the page and not from the answer. This check also fixes
        // the count at seven, which the lookups by index in `types` below rely on.
        QCOMPARE(ORVIA_UNIT::titlesOf(*modules.value),
            (QStringList{u"apple_music_sec_top_songs"_s, u"apple_music_sec_albums"_s,
                u"music_album"_s, u"Playlists with Ann"_s, u"apple_music_sec_singles_eps"_s,
                u"bugs_compilation_albums"_s, u"apple_music_sec_similar_artists"_s}));
        const QStringList types{
            u"TRACK"_s, u"ALBUM"_s, u"ALBUM"_s, u"PLAYLIST"_s, u"ALBUM"_s, u"ALBUM"_s, u"ARTIST"_s};
        for (qsizetype i = 0; i < modules.value->size(); ++i) {
            const ContentModule &module = modules.value->at(i);
            QCOMPARE(module.viewAll->type, types.at(i));
            QVERIFY(module.viewAll->path.startsWith(u"applemusicartist/77/"_s));
            QCOMPARE(module.rawTitle, i == 3);
            QCOMPARE(module.layout,
                std::optional(
                    i == 0 ? ContentModuleLayout::trackList : ContentModuleLayout::carousel));
        }
        const ContentModule &top = modules.value->front();
        QCOMPARE(top.items.size(), 5);
        // The section holds five of the thirty songs and says so in its limit; the full list is
        // reached through the top-songs link.
        QCOMPARE(top.trackLimit, std::optional(5));
        QCOMPARE(top.viewAll->path, u"applemusicartist/77/top-songs"_s);
        QCOMPARE(r.apple.lastRequest()->query.queryItemValue(u"views"_s, QUrl::FullyDecoded),
            u"top-songs,featured-albums,full-albums,featured-playlists,singles,"
            u"compilation-albums,similar-artists"_s);
    }

    void cloudRowsFollowTheAlbumsPlayedLately()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        // The cloud rows are read from the fake cloud too.
        configureCloudServices(
            r.services, CloudBases::of(Env(BuildType::Production, r.cloud.origin())));
        // The account is given the token the rig's `account` already holds, so the cloud knows the
        // caller as this member.
        r.cloud.addAccount(u"mina@example.com"_s, u"Mina"_s, u"pw"_s).token = AccountToken;
        MusicRepository music{r.services.orviaMusic};
        // A source of its own is needed because the rig's source is built with empty `sections`,
        // and the cloud rows are read through those services.
        AppleMusicSource source({.busy = r.busy,
            .hooks = {.currentUser = [&r] { return r.session.currentUser(); },
                .device = [&r] { return r.connection; },
                .ensureShazamToken = [&r] { return r.session.ensureShazamToken(); },
                .shazamDevToken = [&r] { return r.session.shazamDevToken(); },
                .memberToken = [&r] { return r.account; }},
            .services = {.content = r.services.appleMusicContent,
                .auth = r.services.appleMusicAuth,
                .play = r.services.appleMusicPlay,
                .playlist = r.services.orviaPlaylist},
            .sections = AppleMusicSource::SectionServices{.recent = r.services.orviaRecent,
                .member = r.services.orviaMember,
                .classic = r.services.orviaClassic,
                .music = music},
            .clock = Clock::instance()});
        // The other feeds have no cloud rows: they give an empty list, not an error, and leave
        // Apple Music unasked. This runs before the home feed so that the request log is still
        // empty.
        for (AppleMusicFeedKind other :
            {AppleMusicFeedKind::explore, AppleMusicFeedKind::my, AppleMusicFeedKind::classics})
            QVERIFY(run(source.orviaSections(other)).value->isEmpty());
        QVERIFY(r.apple.requests().isEmpty());

        Json &tracks = r.cloud.recent(u"track"_s);
        tracks.push_back(ORVIA_UNIT::recentTrack(1, u"a1"_s, {u"K-Pop"_s, u"Pop"_s}));
        tracks.push_back(ORVIA_UNIT::recentTrack(2, u"a1"_s, {u"Rock"_s}));
        tracks.push_back(ORVIA_UNIT::recentTrack(3, u"a2"_s, {u"K-Pop"_s, u"Dance"_s}));
        tracks.push_back(ORVIA_UNIT::recentTrack(4, u"a3"_s, {u"Polka"_s}));
        tracks.push_back(ORVIA_UNIT::recentTrack(5, u"a4"_s, {u"Rock"_s}));
        r.apple.answerJson("GET", u"/v1/catalog/kr/genres"_s, 200,
            js("{'data':[{'id':'51','attributes':{'name':'K-Pop'}},{'id':'14','attributes':"
               "{'name':'Pop'}},{'id':'17','attributes':{'name':'Dance'}},{'id':'21',"
               "'attributes':{'name':'Rock'}}]}"));
        // Sixty albums per chart against the twenty items expected in each row shows that the row
        // is cut.
        r.apple.answerJson("GET", u"/v1/catalog/kr/charts"_s, 200, ORVIA_UNIT::chartOf(60));
        const auto modules = run(source.orviaSections(AppleMusicFeedKind::home));
        QVERIFY(modules.value);
        QStringList rows;
        int histories = 0;
        for (const ContentModule &module : *modules.value) {
            // Counted before the filter below, since the history section would otherwise be
            // skipped along with the other modules that are not album rows.
            histories += module.title == u"sec_my_history"_s ? 1 : 0;
            if (!module.orviaRecentTrack || !module.headerItem)
                continue;
            rows.append(module.title);
            QCOMPARE(module.items.size(), 20);
            QCOMPARE(module.headerItem->kind, ContentItemKind::album);
            QCOMPARE(module.headerItem->raw.value("type", ""), "albums");
        }
        // Track 2 repeats album a1; track 4's genre is not in the catalogue; three albums
        // were picked before track 5.
        QCOMPARE(rows, (QStringList{u"Album a1"_s, u"Album a2"_s}));
        QStringList genres;
        for (const TestHttpRequest &request : r.apple.requests()) {
            if (request.path.endsWith(u"/charts"_s))
                genres.append(request.query.queryItemValue(u"genre"_s));
        }
        genres.sort();
        // Album a1 takes its first genre, K-Pop, which is 51. Album a2 also lists K-Pop first but
        // goes on to Dance, 17, so the two rows do not repeat a genre. Neither 14 nor 21 is asked
        // for.
        QCOMPARE(genres, (QStringList{u"17"_s, u"51"_s}));
        QCOMPARE(histories, 1);
    }

    void libraryPlaylistsHaveNoSections()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        (void)run(r.session.ensureShazamToken());
        // Empties the log after the setup, so the check below sees only what the playlist call
        // itself sends.
        r.apple.clearRequests();
        const auto none
            = run(r.source.playlistModules(itemOf("{'id':'P.abc','type':'playlists'}")));
        // The id "P.abc" yields an empty list with no request at all, whereas "pl.9" further down
        // is looked up in the catalogue.
        QVERIFY(none.value->isEmpty());
        QVERIFY(r.apple.requests().isEmpty());
        r.apple.answerJson("GET", u"/v1/catalog/kr/playlists/pl.9"_s, 200,
            js("{'data':[{'id':'pl.9','type':'playlists','attributes':{'description':"
               "{'standard':'About it'}},'views':{'featured-artists':{'data':[{'id':'3',"
               "'type':'artists','attributes':{'name':'Cy'}}]}}}]}"));
        const auto some = run(r.source.playlistModules(itemOf("{'id':'pl.9','type':'playlists'}")));
        // The artists view comes before the about section, which is built from the playlist's own
        // description.
        QCOMPARE(ORVIA_UNIT::titlesOf(*some.value),
            (QStringList{u"apple_music_sec_featured_artists"_s, u"sec_about"_s}));
        QCOMPARE(some.value->front().viewAll->path, u"applemusicplaylist/pl.9/featured-artists"_s);
    }
};

ORVIA_TEST(AppleMusicSectionsTest)

} // namespace orvia::test

#include "apple_music_sections_test.moc"
