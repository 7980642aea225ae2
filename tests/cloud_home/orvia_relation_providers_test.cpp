/*
 * Runs the related rows of three music services end to end, from seeds in the fake cloud's recent
 * lists down to the HTTP requests they cause. A test adds recent artists and tracks, cans the
 * answers of a service's fake, runs the sections' modules and then compares the rows and the
 * recorded requests. Seeds and answers have to be in place before modules runs. The callbacks read
 * the rig's fields when they are called, so a test can change a login after the rig is built. The
 * last two tests call the providers' id and genre helpers directly, without a rig.
 */
#include "test_registry.h"

#include "fakes/fake_apple_music.h"
#include "fakes/fake_bugs.h"
#include "fakes/fake_qobuz.h"
#include "services/apple_music/apple_music_services.h"
#include "services/bugs/bugs_config.h"
#include "services/qobuz/qobuz_services.h"
#include "sources/cloud/orvia_relation_providers.h"
#include "sources/cloud/orvia_relation_sections.h"
#include "tube/tube_test_support.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace tube_test_support;

namespace {
namespace ORVIA_UNIT {

const QString QobuzToken = u"qobuz-user-token"_s;
const QString BugsToken = u"bugs-access-made-up"_s;
const QString DevToken = u"dev-token-made-up"_s;
const QString AppleUserToken = u"apple-user-token"_s;

// The related rows of Qobuz, Bugs and Apple Music over their fakes and the fake cloud's recent
// lists, with the providers as the root builds them.
struct ProviderRig
{
    // Goes on to configure everything even if a server did not start. A failed check in a
    // constructor could not end the test, so the result is kept in started and a test has to
    // verify it before anything else.
    ProviderRig()
    {
        started = tube.started && qobuz.start() && bugs.start() && apple.start();
        DioServices &services = tube.rig.services;
        configureQobuzServices(services,
            QobuzConfig{.api = qobuz.apiBase(),
                .redirectUri = u"https://web.invalid/qobuz"_s,
                .clientId = u"900000017"_s,
                .clientSecret = u"t3stsecretnotreal0000000000000000"_s});
        const BugsConfig config{.oauthOrigin = bugs.origin(),
            .apiOrigin = bugs.origin(),
            .clientName = u"made-up-client"_s,
            .clientSecret = u"made-up-secret"_s,
            .callbackUri = u"https://web.invalid/bugs"_s};
        services.bugsContent.setConfig(config);
        configureAppleMusicServices(services,
            AppleMusicBases{.api = apple.apiBase(), .cloud = tube.rig.cloud.origin() + u"/v1"_s});
        // The providers get callbacks instead of users, so a login changed later in a test still
        // counts. The lambdas capture this, so the rig has to stay at the address where it was
        // built.
        providers.insert(u"QOBUZ"_s,
            relation_providers::qobuz(services.qobuzContent, [this] { return qobuzUser; }));
        providers.insert(u"BUGS"_s,
            relation_providers::bugs(
                services.bugsContent, [this] { return bugsUser; },
                [this] { return tube.connection; }));
        providers.insert(u"APPLE_MUSIC"_s,
            relation_providers::appleMusic(
                services.appleMusicContent, [this] { return appleUser; },
                [this] { return devToken(); }));
        // The Tidal user callback stays empty, as no test here seeds a Tidal artist or track.
        sections = std::make_unique<OrviaRelationSections>(
            OrviaRelationSections::Inputs{.device = [this] { return tube.connection; },
                .memberToken = [this] { return std::optional(tube.rig.token()); },
                .tidalUser = {},
                .providers = [this](QString source) -> const OrviaRelationSections::Provider * {
                    // The contains check has to come first: operator[] on the hash would insert an
                    // empty provider for an unknown source. The pointer leads into the hash itself
                    // and holds only until the hash is changed.
                    return providers.contains(source) ? &providers[source] : nullptr;
                }},
            OrviaRelationSections::Services{.recent = tube.rig.services.orviaRecent,
                .tidal = tube.rig.services.tidalContent,
                .newpipe = tube.rig.services.newpipe});
    }

    QCoro::Task<QString> devToken()
    {
        ++devTokenCalls;
        co_return QString(DevToken);
    }

    // The order of the calls is the order of the seeds, and so decides which artists get the rows.
    // The source is turned into JSON text during the call, so the pointer need not outlive it.
    void recentArtist(const char *source, const QString &id, const QString &name)
    {
        tube.rig.cloud.recent(u"artist"_s)
            .push_back(
                Json{{"id", id.toStdString()}, {"name", name.toStdString()}, {"type", source}});
    }
    void recentTrack(Json track) { tube.rig.cloud.recent(u"track"_s).push_back(std::move(track)); }

    // An artist's albums at each service: "<id>-1", "<id>-2".
    void qobuzArtist(const QString &id)
    {
        // The album of 2001 stands before the one of 2021, so a row that starts with "<id>-2"
        // shows that the provider puts the newest first and does not just keep the order of the
        // answer.
        qobuz.answerJson("GET", u"/api.json/0.2/artist/getReleasesList"_s, 200,
            Json{{"items",
                {Json{{"id", (id + u"-1"_s).toStdString()}, {"title", "Old"},
                     {"release_date_original", "2001-01-01"}},
                    Json{{"id", (id + u"-2"_s).toStdString()}, {"title", "New"},
                        {"release_date_original", "2021-01-01"}}}}});
    }
    void bugsArtist(const QString &id, int status = 200)
    {
        // The body is a complete list whatever the status is. With status 500 it is therefore the
        // HTTP status, not a missing album, that makes the row fail.
        Json list = Json::array();
        for (const char *n : {"-1", "-2"})
            list.push_back(Json{
                {"album_id", (id + QString::fromLatin1(n)).toStdString()}, {"title", "Album"}});
        bugs.answerJson("GET", u"/open/5/artist/"_s + id + u"/album"_s, status,
            Json{{"ret_code", 0}, {"list", list}});
    }
    void appleArtist(const QString &id)
    {
        // Builds the answer for one artist, with the albums under views, then the view's name,
        // then data. For artist "9" and the suffix "-1" the album's id is "9-1".
        const auto view = [&id](const char *name, const char *suffix) {
            Json album = Json{{"id", (id + QString::fromLatin1(suffix)).toStdString()},
                {"type", "albums"}, {"attributes", Json{{"name", "Album"}}}};
            Json views = Json::object();
            // With Json::array a list of one stays a list; plain braces around a single object may
            // be read as a copy of that object.
            views[name] = Json{{"data", Json::array({album})}};
            return Json{{"data",
                Json::array(
                    {Json{{"id", id.toStdString()}, {"type", "artists"}, {"views", views}}})}};
        };
        // Both views are asked on one path (the query tells them apart): the canned answer
        // holds the full albums only.
        apple.answerJson("GET", u"/v1/catalog/us/artists/"_s + id, 200, view("full-albums", "-1"));
    }

    // The paths are grouped by service, not by time: Qobuz, then Bugs, then Apple Music. An empty
    // result means that none of the three fakes got a request.
    QStringList requestPaths() const
    {
        QStringList paths;
        for (const auto *requests : {&qobuz.requests(), &bugs.requests(), &apple.requests()}) {
            for (const TestHttpRequest &request : *requests)
                paths.append(request.path);
        }
        return paths;
    }

    // Members are built in the order of their declaration, and the fakes below are built from a
    // part of tube, so tube has to stay first. The sections come after the providers and the
    // services they use, and so are destroyed before them.
    TubeRig tube;
    FakeQobuz qobuz{&tube.rig.ca};
    FakeBugs bugs{u"made-up-client"_s, u"made-up-secret"_s, &tube.rig.ca};
    FakeAppleMusic apple{&tube.rig.ca};
    // All three services start signed in; a test that needs a signed-out one resets the field.
    std::optional<QobuzUser> qobuzUser = QobuzUser{.authToken = QobuzToken};
    std::optional<BugsUser> bugsUser = BugsUser{.accessToken = BugsToken};
    std::optional<AppleMusicUser> appleUser
        = AppleMusicUser{.userToken = AppleUserToken, .storefront = u"us"_s};
    int devTokenCalls = 0;
    QHash<QString, OrviaRelationSections::Provider> providers;
    std::unique_ptr<OrviaRelationSections> sections;
    bool started = false;
};

// Keeps the order of the items, so a comparison with it also checks how the row is sorted.
QStringList providerIdsOf(const QList<ContentItem> &items)
{
    QStringList ids;
    for (const ContentItem &item : items)
        ids.append(item.id);
    return ids;
}

// For rows whose order is not part of the check: only a missing, extra or wrong id makes the
// comparison fail.
QStringList sortedProviderIdsOf(const QList<ContentItem> &items)
{
    QStringList ids = providerIdsOf(items);
    ids.sort();
    return ids;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qt Test runs each private slot as a test and calls the slot of the same name with _data first to
// get its rows. Tests that need services build their own rig, so no seed, login or request is
// carried from one to the next.
class OrviaRelationProvidersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The artist's row comes first and the track's second. The track's row takes two requests: its
    // album is read for the artist, genre and label ids, which then go into the body of the
    // suggest request.
    void qobuzRowsOfAnArtistAndOfATrack()
    {
        ProviderRig s;
        QVERIFY(s.started);
        s.recentArtist("QOBUZ", u"7"_s, u"Artist Q"_s);
        s.qobuzArtist(u"7"_s);
        s.recentTrack(js("{'id': 21, 'title': 'Song', 'type': 'QOBUZ',"
                         " 'album': {'id': 'alb', 'title': 'The Album'}}"));
        // The genre id is text and the label has no id at all. The body compared at the end needs
        // 6 as a number and null for the label, so this covers both the conversion and the gap.
        s.qobuz.answerJson("GET", u"/api.json/0.2/album/get"_s, 200,
            js("{'id': 'alb', 'title': 'The Album', 'artist': {'id': 5}, 'genre': {'id': '6'},"
               " 'label': {'name': 'no id'}}"));
        // Three entries, but the album of the middle one is no object, so only s1 and s2 become
        // items.
        s.qobuz.answerJson("POST", u"/api.json/0.2/dynamic/suggest"_s, 200,
            js("{'tracks': {'items': [{'album': {'id': 's1', 'title': 'One'}},"
               " {'album': 'not a map'}, {'album': {'id': 's2', 'title': 'Two'}}]}}"));
        const auto modules = run(s.sections->modules(QString()));
        QVERIFY(modules);
        QCOMPARE(modules->size(), 2);
        // Newest first.
        QCOMPARE(providerIdsOf(modules->at(0).items), (QStringList{u"7-2"_s, u"7-1"_s}));
        const TestHttpRequest releases = s.qobuz.requestsTo(u"/artist/getReleasesList"_s).value(0);
        QCOMPARE(releases.query.queryItemValue(u"release_type"_s), u"album"_s);
        QCOMPARE(releases.query.queryItemValue(u"limit"_s), u"50"_s);

        const ContentModule &track = modules->at(1);
        QCOMPARE(track.title, u"The Album"_s);
        QCOMPARE(sortedProviderIdsOf(track.items), (QStringList{u"s1"_s, u"s2"_s}));
        QCOMPARE(track.headerItem.value_or(ContentItem{}).id, u"alb"_s);
        // If no such request was made, value(0) and value_or give empty defaults, so the
        // comparison fails instead of the test reading past the end of a list.
        const Json sent
            = s.qobuz.requestsTo(u"/dynamic/suggest"_s).value(0).json().value_or(Json());
        QVERIFY(sent
            == js("{'limit': 100, 'listened_tracks_ids': [], 'track_to_analyse':"
                  " [{'track_id': 21, 'artist_id': 5, 'genre_id': 6, 'label_id': null}]}"));
    }

    void bugsRowsOfAnArtistAndOfATrack()
    {
        ProviderRig s;
        QVERIFY(s.started);
        s.recentArtist("BUGS", u"8"_s, u"Artist B"_s);
        s.bugsArtist(u"8"_s);
        // The id 'x' is no number, so the provider has to fall back on the client key; that is why
        // the answer is canned for track 31.
        s.recentTrack(js("{'id': 'x', 'clientKey': '31', 'title': 'Song', 'type': 'BUGS'}"));
        // Two tracks of one album give it once; an album without a usable id, or one that
        // makes no item, is left out.
        s.bugs.answerJson("GET", u"/open/5/track/31/relation"_s, 200,
            js("{'ret_code': 0, 'list': [{'album': {'album_id': 91, 'title': 'A'}},"
               " {'album': {'album_id': '91', 'title': 'A again'}}, {'album': 'not a map'},"
               " {'album': {'album_id': 0, 'title': 'None'}}, {'album': {'id': 92, 'album_id': "
               "null,"
               " 'title': 'B'}}, {'album': {'album_id': 93, 'title': 'C'}}]}"));
        const auto modules = run(s.sections->modules(QString()));
        QVERIFY(modules);
        QCOMPARE(modules->size(), 2);
        QCOMPARE(providerIdsOf(modules->at(0).items), (QStringList{u"8-1"_s, u"8-2"_s}));
        // Of the six entries, 91 and '91' count as one album although one is a number and the
        // other text. The entry with a null album_id is dropped even though it has an id of 92, so
        // that field is no substitute.
        QCOMPARE(providerIdsOf(modules->at(1).items), (QStringList{u"91"_s, u"93"_s}));
        // The device id is the streamer's token without its last four characters.
        const TestHttpRequest albums = s.bugs.requests().value(0);
        // One character is left here, so the rig's streamer token has five. A token of four would
        // leave nothing to send, which is the short-token case further down.
        QCOMPARE(albums.query.queryItemValue(u"device_id"_s), u"t"_s);
        QCOMPARE(albums.header("Authorization"), ("Bearer " + BugsToken).toUtf8());
    }

    // An artist costs two requests, one for each view. A track is matched by the name of its
    // genre: the name is looked up in the catalogue's genre list, and the chart of that genre's id
    // fills the row.
    void appleMusicRowsOfAnArtistAndOfTracksByGenre()
    {
        ProviderRig s;
        QVERIFY(s.started);
        s.recentArtist("APPLE_MUSIC", u"9"_s, u"Artist A"_s);
        s.appleArtist(u"9"_s);
        // Both tracks name the same genres: each gets one of its own.
        for (const char *id : {"41", "42"}) {
            Json track = js("{'title': 'Song', 'type': 'APPLE_MUSIC',"
                            " 'data': {'attributes': {'genreNames': ['Pop', 'Rock']}}}");
            track["id"] = id;
            s.recentTrack(std::move(track));
        }
        s.apple.answerJson("GET", u"/v1/catalog/us/genres"_s, 200,
            js("{'data': [{'id': '14', 'attributes': {'name': 'Pop'}},"
               " {'id': '21', 'attributes': {'name': 'Rock'}}]}"));
        // Both genres get this same answer, as it is canned for the path alone. The two track rows
        // thus hold the same album, and both are still expected.
        s.apple.answerJson("GET", u"/v1/catalog/us/charts"_s, 200,
            js("{'results': {'albums': [{'data': [{'id': 'c1', 'type': 'albums',"
               " 'attributes': {'name': 'Chart'}}]}]}}"));
        const auto modules = run(s.sections->modules(QString()));
        QVERIFY(modules);
        QVERIFY(!modules->isEmpty());
        QCOMPARE(modules->at(0).title, u"Artist A"_s);
        // Only the first item is compared, because the request for singles gets the answer with
        // the full albums too.
        QCOMPARE(modules->at(0).items.first().id, u"9-1"_s);
        QStringList views;
        QStringList genres;
        for (const TestHttpRequest &request : s.apple.requests()) {
            if (request.path == u"/v1/catalog/us/artists/9")
                views.append(request.query.queryItemValue(u"views"_s));
            if (request.path == u"/v1/catalog/us/charts")
                genres.append(request.query.queryItemValue(u"genre"_s));
            QCOMPARE(request.header("Authorization"), ("Bearer " + DevToken).toUtf8());
        }
        // The views are compared unsorted, so full albums have to be asked before singles. The
        // genres are sorted first, which leaves the order of the two chart requests open.
        QCOMPARE(views, (QStringList{u"full-albums"_s, u"singles"_s}));
        genres.sort();
        QCOMPARE(genres, (QStringList{u"14"_s, u"21"_s}));
        int genreLists = 0;
        for (const TestHttpRequest &request : s.apple.requests())
            genreLists += request.path == u"/v1/catalog/us/genres" ? 1 : 0;
        // Two tracks need the genre list, but it is fetched once for both.
        QCOMPARE(genreLists, 1);
        QCOMPARE(modules->size(), 3);
        QCOMPARE(providerIdsOf(modules->at(1).items), QStringList{u"c1"_s});
    }

    // There are three artists for two artist rows. The first one fails, so the second and third
    // move up, and the failure neither leaves a gap nor spoils the whole result.
    void aFailingProviderLeavesItsSlotToTheNextSeed()
    {
        ProviderRig s;
        QVERIFY(s.started);
        s.recentArtist("BUGS", u"8"_s, u"Failing"_s);
        s.recentArtist("QOBUZ", u"7"_s, u"Second"_s);
        s.recentArtist("APPLE_MUSIC", u"9"_s, u"Third"_s);
        s.bugsArtist(u"8"_s, 500);
        s.qobuzArtist(u"7"_s);
        s.appleArtist(u"9"_s);
        const auto modules = run(s.sections->modules(QString()));
        QVERIFY(modules);
        QStringList titles;
        for (const ContentModule &module : *modules)
            titles.append(module.title);
        QCOMPARE(titles, (QStringList{u"Second"_s, u"Third"_s}));
        // Shows that Bugs was really asked and failed; a provider that was skipped would give the
        // same titles.
        QVERIFY(!s.bugs.requests().isEmpty());
    }

    // The values are service names except BUGS_DEVICE, which exists only in this test: the Bugs
    // user stays signed in, but the streamer's token is too short for a device id.
    void signedOutServicesAreNotAsked_data()
    {
        QTest::addColumn<QString>("signedOut");
        QTest::newRow("qobuz") << u"QOBUZ"_s;
        QTest::newRow("bugs") << u"BUGS"_s;
        QTest::newRow("bugs with a short streamer token") << u"BUGS_DEVICE"_s;
        QTest::newRow("apple music without a storefront") << u"APPLE_MUSIC"_s;
    }
    // The one artist and one track belong to the service under test, so the other services, which
    // stay signed in, have nothing to do.
    void signedOutServicesAreNotAsked()
    {
        QFETCH(QString, signedOut);
        ProviderRig s;
        QVERIFY(s.started);
        s.qobuzUser.reset();
        s.bugsUser.reset();
        s.appleUser.reset();
        if (signedOut != u"QOBUZ")
            s.qobuzUser = QobuzUser{.authToken = QobuzToken};
        if (signedOut != u"BUGS")
            s.bugsUser = BugsUser{.accessToken = BugsToken};
        // Taking the last four characters off this token leaves an empty device id.
        if (signedOut == u"BUGS_DEVICE")
            s.tube.connection.orviaToken = u"abcd"_s;
        // The user token is kept in each case; for APPLE_MUSIC just the storefront is empty, and
        // that alone has to stop the requests.
        s.appleUser = AppleMusicUser{.userToken = AppleUserToken,
            .storefront = signedOut == u"APPLE_MUSIC" ? QString() : u"us"_s};
        const QString service = signedOut == u"BUGS_DEVICE" ? u"BUGS"_s : signedOut;
        s.recentArtist(service.toLatin1().constData(), u"8"_s, u"Artist"_s);
        // One record serves all three services: a numeric id for Bugs, an album id for Qobuz and a
        // genre name for Apple Music. The empty result is then due to the login and not to an
        // unusable seed.
        Json track = js("{'id': '31', 'title': 'Song', 'album': {'id': 'alb'},"
                        " 'data': {'attributes': {'genreNames': ['Pop']}}}");
        track["type"] = service.toStdString();
        s.recentTrack(std::move(track));
        const auto modules = run(s.sections->modules(QString()));
        QVERIFY(modules);
        QCOMPARE(modules->size(), 0);
        QCOMPARE(s.requestPaths(), QStringList());
    }

    // The rows go through the places of the id in the order they are tried, each with the earlier
    // places missing or unusable. The types are written out because a column takes exactly its
    // declared type: a plain literal would arrive as int, or as QString instead of QByteArray.
    void bugsTrackIdOfASeed_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("its own id") << u"12"_s << QByteArray("{}") << qint64(12);
        QTest::newRow("the client key")
            << u"x"_s << QByteArray("{'clientKey': '13'}") << qint64(13);
        QTest::newRow("the data's track id")
            << QString() << QByteArray("{'data': {'track_id': 14}}") << qint64(14);
        // An own id of "0" does not count as an id, so the search goes on to the data, where the
        // text '15' is read as a number.
        QTest::newRow("the data's camel-case id")
            << u"0"_s << QByteArray("{'data': {'trackId': '15'}}") << qint64(15);
        QTest::newRow("the record itself without data")
            << QString() << QByteArray("{'track_id': 16}") << qint64(16);
        // Neither "-3" nor 'abc' gives a number above zero, and 0 stands for no id.
        QTest::newRow("none above zero")
            << u"-3"_s << QByteArray("{'clientKey': 'abc'}") << qint64(0);
    }
    void bugsTrackIdOfASeed()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, raw);
        QFETCH(qint64, expected);
        const ContentItem seed{
            .kind = ContentItemKind::track, .id = id, .raw = js(raw.constData())};
        QCOMPARE(relation_providers::bugsTrackId(seed), expected);
    }

    // Pop is 14 and Rock is 21 in the catalogue. With Pop already used the choice moves on to
    // Rock; with both used it returns to Pop, so a repeated genre is preferred to none.
    void uniqueGenreOfASeed_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QStringList>("used");
        QTest::addColumn<QString>("genre"); // "" for none
        QTest::newRow("the first name")
            << QByteArray("{'genreNames': ['Pop', 'Rock']}") << QStringList() << u"14"_s;
        QTest::newRow("the next unused name")
            << QByteArray("{'data': {'attributes': {'genreNames': ['Pop', 'Rock']}}}")
            << QStringList{u"Pop"_s} << u"21"_s;
        QTest::newRow("all used: the first name again")
            << QByteArray("{'genreNames': ['Pop', 'Rock']}") << QStringList{u"Pop"_s, u"Rock"_s}
            << u"14"_s;
        QTest::newRow("not in the catalogue")
            << QByteArray("{'genreNames': ['Jazz']}") << QStringList() << QString();
        QTest::newRow("no names") << QByteArray("{}") << QStringList() << QString();
    }
    void uniqueGenreOfASeed()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QStringList, used);
        QFETCH(QString, genre);
        // These entries are flat, with the name beside the id, unlike the service's answer, where
        // the name sits under attributes.
        const QList<Json> catalog{
            js("{'id': '14', 'name': 'Pop'}"), js("{'id': '21', 'name': 'Rock'}")};
        QSet<QString> names(used.begin(), used.end());
        const Json chosen = relation_providers::uniqueGenre(js(raw.constData()), catalog, names);
        // Anything but an object means that no genre was found, which the table writes as an empty
        // string.
        QCOMPARE(chosen.is_object() ? memberText(chosen, "id") : QString(), genre);
    }
};

} // namespace orvia::test

using orvia::test::OrviaRelationProvidersTest;
ORVIA_TEST(OrviaRelationProvidersTest)
#include "orvia_relation_providers_test.moc"
