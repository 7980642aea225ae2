/*
 * Runs the rows of the My tab against a fake cloud and checks their order, their contents and the
 * queries behind them. MyRig signs a member in and gives each of the four rows a canned answer; a
 * test then changes an answer or the user and loads the modules. A row whose request fails is
 * dropped while the others stay, whereas a row with an empty list is kept. Without a usable
 * account the result is an empty list and the cloud is not asked.
 */
#include "cloud/cloud_test_support.h"
#include "core/lenient_json.h"
#include "repositories/music_repository.h"
#include "sources/music/music_my_rows.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::music_my_detail {

using namespace cloud_test_support;

// Builds an object with one list under `key`, numbered from 1. Starting from an explicit array
// keeps a count of 0 an empty list instead of null.
Json favourites(const char *key, int count)
{
    Json list = Json::array();
    for (int i = 1; i <= count; ++i)
        list.push_back(Json{{"id", i}, {"title", "Fav " + std::to_string(i)},
            {"clientKey", "k" + std::to_string(i)}});
    return Json{{key, std::move(list)}};
}

// The My tab's rows over the fake cloud, with canned answers for each row.
struct MyRig
{
    // Runs after the members are built, so `my` exists before there is a user. That works because
    // its user function reads the member when it is called. Ten tracks, no albums and two artists
    // let the tests tell a shortened, an empty and a complete row apart.
    MyRig()
    {
        user = OrviaUser{.accessToken = rig.token(), .orviaId = QString::number(rig.member->id)};
        answer(u"track"_s, 200, favourites("tracks", 10));
        answer(u"album"_s, 200, favourites("albums", 0));
        answer(u"artist"_s, 200, favourites("artists", 2));
        rig.cloud.answerJson("GET", u"/v1/member/playlist/member/"_s + user->orviaId, 200,
            Json{{"playlists", Json::array({Json{{"id", 31}, {"title", "Mine"}}})}});
    }

    // A later answer for the same type takes the place of the earlier one, which lets a test
    // override what the constructor set.
    void answer(const QString &type, int status, const Json &body)
    {
        rig.cloud.answerJson("GET", u"/v1/member/"_s + type + u"/favorite"_s, status, body);
    }

    [[nodiscard]] QStringList titles(const QList<ContentModule> &modules) const
    {
        QStringList out;
        for (const ContentModule &module : modules)
            out.append(module.title);
        return out;
    }

    // The members below draw on this one while they are being built, so it has to come first;
    // `music` likewise has to precede `my`.
    CloudRig rig;
    std::optional<OrviaUser> user;
    MusicRepository music{rig.services.orviaMusic};
    // The device is an empty connection, so the rows have to load without a streamer. The user
    // function captures `this` and returns a copy of the current user.
    MusicMyRows my{MusicMyRows::Inputs{.device = [] { return DeviceConnection{}; },
        .user = [this] { return user; },
        .favorite = rig.services.orviaFavorite,
        .linked = OrviaLinkedSections::Services{.recent = rig.services.orviaRecent,
            .playlist = rig.services.orviaPlaylist,
            .member = rig.services.orviaMember,
            .music = music,
            .clock = Clock::instance()}}};
};

} // namespace orvia::test::music_my_detail

namespace orvia::test {

using namespace music_my_detail;
using namespace cloud_test_support;

// The rows of the music My tab: the member's playlists and favourites on the cloud.
class MusicMyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theFourRowsInTheirOrder()
    {
        MyRig rig;
        QVERIFY(rig.rig.started);
        const auto modules = run(rig.my.modules(u"TIDAL"_s, u"x"_s));
        QVERIFY(modules);
        QCOMPARE(rig.titles(*modules),
            (QStringList{u"str_my_playlist"_s, u"str_favorite_tracks"_s, u"str_favorite_albums"_s,
                u"str_favorite_artists"_s}));
        const ContentModule &playlists = modules->at(0);
        QCOMPARE(playlists.items.size(), 1);
        QCOMPARE(playlists.viewAll->path, u"library_my_playlist"_s);
        QCOMPARE(playlists.layout, std::nullopt);
        const ContentModule &tracks = modules->at(1);
        // The cloud offers ten favourite tracks and the row shows the first five; the rest are
        // left to its view-all link.
        QCOMPARE(tracks.items.size(), 5);
        QCOMPARE(tracks.layout, std::optional(ContentModuleLayout::trackList));
        QCOMPARE(tracks.viewAll,
            (std::optional(ContentViewAll{.path = u"favorite_track"_s, .type = u"MUSIC"_s})));
        // An empty list of favourites still gives a row, with its link.
        QCOMPARE(modules->at(2).items.size(), 0);
        QCOMPARE(modules->at(2).viewAll->path, u"favorite_album"_s);
        QCOMPARE(modules->at(3).items.size(), 2);
        QCOMPARE(memberText(modules->at(3).items.first().raw, "source"), u"MUSIC"_s);

        // The arguments change nothing, and the refresh gives the same rows.
        const auto again = run(rig.my.myCollectionModules());
        QVERIFY(again);
        QCOMPARE(*again, *modules);

        // What each row asked the cloud.
        for (const TestHttpRequest &request : rig.rig.cloud.requests()) {
            if (!request.path.endsWith(u"/favorite"_s))
                continue;
            // The path "/v1/member/track/favorite" starts with a slash, so part 0 is empty and
            // part 3 is "track", which makes the expected sort type TRACK_RECENT.
            const QString type = request.path.section(u'/', 3, 3);
            QCOMPARE(request.query.queryItemValue(u"sortType"_s), type.toUpper() + u"_RECENT"_s);
            QCOMPARE(request.query.queryItemValue(u"mediaTypes"_s), u"MUSIC"_s);
            // Ten entries are asked for even for the track row, which shows five.
            QCOMPARE(request.query.queryItemValue(u"size"_s), u"10"_s);
        }
    }

    void fewFavouriteTracksAreAllShown()
    {
        MyRig rig;
        QVERIFY(rig.rig.started);
        rig.answer(u"track"_s, 200, favourites("tracks", 3));
        const auto modules = run(rig.my.modules());
        // The size is checked first, because the next line reads the row at index 1.
        QVERIFY(modules && modules->size() == 4);
        QCOMPARE(modules->at(1).items.size(), 3);
    }

    // Each row of data names the request that fails and the titles that must remain, in their
    // usual order.
    void aFailedRowIsLeftOut_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QStringList>("rows");
        QTest::addRow("playlists") << u"playlist"_s
                                   << QStringList{u"str_favorite_tracks"_s,
                                          u"str_favorite_albums"_s, u"str_favorite_artists"_s};
        QTest::addRow("albums") << u"album"_s
                                << QStringList{u"str_my_playlist"_s, u"str_favorite_tracks"_s,
                                       u"str_favorite_artists"_s};
    }
    void aFailedRowIsLeftOut()
    {
        QFETCH(QString, failing);
        MyRig rig;
        QVERIFY(rig.rig.started);
        // The playlist path ends in the member's id and has no favorite part, so `answer` cannot
        // build it.
        if (failing == u"playlist") {
            rig.rig.cloud.answerJson(
                "GET", u"/v1/member/playlist/member/"_s + rig.user->orviaId, 500, Json::object());
        } else {
            rig.answer(failing, 500, Json::object());
        }
        const auto modules = run(rig.my.modules());
        // One failed request must not fail the whole load: there is still a result, one row
        // shorter.
        QVERIFY(modules);
        QTEST(rig.titles(*modules), "rows");
    }

    void nobodySignedInGetsNoRows_data()
    {
        QTest::addColumn<bool>("account");
        QTest::addRow("no account") << false;
        QTest::addRow("an account without a token") << true;
    }
    void nobodySignedInGetsNoRows()
    {
        QFETCH(bool, account);
        MyRig rig;
        QVERIFY(rig.rig.started);
        // An account whose token is empty has to be treated like no account at all.
        if (account)
            rig.user->accessToken.clear();
        else
            rig.user.reset();
        const auto modules = run(rig.my.modules());
        // Being signed out is a normal state, so the load succeeds with an empty list instead of
        // failing.
        QVERIFY(modules && modules->isEmpty());
        QVERIFY(rig.rig.cloud.requests().isEmpty());
    }
};

ORVIA_TEST(MusicMyTest)

} // namespace orvia::test

#include "music_my_test.moc"
