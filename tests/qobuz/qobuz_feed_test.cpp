/*
 * Runs the Qobuz source's tabs, cloud rows and genre list against canned HTTP answers and a test
 * cloud, then checks both the modules that come back and the requests that went out. Each slot
 * builds its own QobuzSourceRig, so answers, accounts and the request log start fresh. The order
 * inside a slot matters: answers and sign-in state are set first, run() then drives one call to
 * its end and yields a value or an error, and the request log is read last.
 */
#include "app_error_key.h"
#include "demo_data.h"
#include "qobuz_source_rig.h"
#include "test_registry.h"

#include <QFile>
#include <QTest>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace qobuz_test_support;

namespace {
namespace ORVIA_UNIT {

// Canned answers are registered under the full path with this prefix, while requestsTo is given
// only the part after it.
const QString Api = u"/api.json/0.2"_s;

// A module without viewAll gives an empty string, so the list stays aligned with the rows and
// callers have to let empty entries pass.
QStringList pathsOf(const QList<ContentModule> &modules)
{
    QStringList paths;
    for (const ContentModule &module : modules)
        paths.append(module.viewAll ? module.viewAll->path : QString());
    return paths;
}

// The featured lists, the personalised playlists and the tags of a believable catalogue.
void seedCatalogue(QobuzSourceRig &s, bool withTailored = true)
{
    // An answer belongs to a path and not to its query, so every featured album row gets this one
    // list. The entry without an id must drop out and leave a1.
    s.r.qobuz.answerJson("GET", Api + u"/album/getFeatured"_s, 200,
        qzJson("{'albums': {'items': [{'id': 'a1', 'title': 'One'}, {'title': 'no id'}]}}"));
    s.r.qobuz.answerJson("GET", Api + u"/playlist/getFeatured"_s, 200,
        qzJson("{'playlists': {'items': [{'id': 7, 'name': 'Picks'}]}}"));
    // Without personalised playlists the answer is an empty list, not an error, so the row is
    // missing because it has nothing to show. Of the full list only weekly is expected on the row,
    // not the bare type x.
    s.r.qobuz.answerJson("GET", Api + u"/dynamic-tracks/list"_s, 200,
        withTailored ? qzJson("{'items': [{'type': 'weekly', 'title': 'Weekly'}, {'type': 'x'}]}")
                     : qzJson("{'items': []}"));
    // Tag names travel as JSON inside a text.
    const Json tags
        = Json::array({Json{{"slug", "jazz"}, {"name_json", Json{{"fr", "Le jazz"}}.dump()}},
            Json{{"slug", "rock"}, {"name_json", Json{{"en", "Rock"}}.dump()}, {"name", "R"}},
            Json{{"slug", "pop"}, {"name", Json{{"en", "Pop"}}}}, Json{{"name", "no slug"}},
            Json{{"slug", "blank"}, {"name", ""}}, Json("not a tag")});
    // Three of the six tags are usable. jazz has no English name, rock has both name_json and
    // name, where name_json wins over R, and pop has its name as a map rather than as text.
    s.r.qobuz.answerJson("GET", Api + u"/playlist/getTags"_s, 200, Json{{"tags", tags}});
}

// A track the member played lately from Qobuz, on album `album`.
Json recentTrack(const std::string &id, const std::string &album)
{
    // The title is built from the id, so 801 gives "Track 801", which the test of the played rows
    // expects as a row title.
    return Json{{"id", id}, {"title", "Track " + id}, {"type", "QOBUZ"},
        {"album", Json{{"id", album}, {"title", "Album " + album}}}};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class QobuzFeedTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The untitled entry in the home lists is the tag row. Explore is given personalised playlists
    // and tags too but must show neither, and the second home case shows that a row without
    // content leaves the order of the rest unchanged.
    void homeAndExploreTabsKeepTheirOrderAndFilter()
    {
        struct Case
        {
            const char *name;
            QobuzFeedKind kind;
            QString genres;
            bool tailored;
            QStringList titles;
            // The genre filter is the last part of each view-all path: 112,80 is kept as it is,
            // and an empty filter is written as a dash.
            QString pathEnd;
        };
        const std::vector<Case> cases{
            {"home without a filter", QobuzFeedKind::home, {}, true,
                {u"qobuz_sec_new_releases"_s, u"qobuz_sec_tailored"_s, u"qobuz_sec_playlists"_s,
                    u""_s, u"qobuz_sec_ideal_discography"_s, u"qobuz_sec_qobuzissime"_s},
                u"/-"_s},
            {"home without personalised playlists", QobuzFeedKind::home, u"112,80"_s, false,
                {u"qobuz_sec_new_releases"_s, u"qobuz_sec_playlists"_s, u""_s,
                    u"qobuz_sec_ideal_discography"_s, u"qobuz_sec_qobuzissime"_s},
                u"/112,80"_s},
            {"explore", QobuzFeedKind::explore, u"10"_s, true,
                {u"qobuz_sec_ideal_discography"_s, u"qobuz_sec_press_awards"_s,
                    u"qobuz_sec_qobuzissime"_s, u"qobuz_sec_top_release"_s},
                u"/10"_s},
        };
        for (const Case &c : cases) {
            // A new rig for each case keeps the request logs apart; otherwise the loop over
            // requests below would also see the previous case's genres.
            QobuzSourceRig s;
            QVERIFY2(s.r.started, c.name);
            seedCatalogue(s, c.tailored);
            const auto tab = run(s.source.feed(c.kind, c.genres));
            QVERIFY2(tab.value, c.name);
            QVERIFY2(titlesOf(*tab.value) == c.titles, c.name);
            for (const QString &path : pathsOf(*tab.value)) {
                QVERIFY2(path.isEmpty() || path.endsWith(c.pathEnd), qPrintable(path));
                QVERIFY2(path.isEmpty() || path.startsWith(u"qobuzfeatured/"_s), c.name);
            }
            for (const TestHttpRequest &asked : s.r.qobuz.requestsTo(u"/album/getFeatured"_s)) {
                // Asked separately because queryItemValue also returns an empty string for a
                // missing parameter. Without a filter genre_ids must still be sent, with an empty
                // value.
                QVERIFY2(asked.query.hasQueryItem(u"genre_ids"_s), c.name);
                QVERIFY2(asked.query.queryItemValue(u"genre_ids"_s, QUrl::FullyDecoded) == c.genres,
                    c.name);
                QVERIFY2(asked.query.queryItemValue(u"limit"_s) == u"20"_s, c.name);
            }
        }
    }

    void homeSectionsCarryTheirLayoutsAndItems()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        seedCatalogue(s);
        const auto tab = run(s.source.feed(QobuzFeedKind::home, QString()));
        QVERIFY(tab.value);
        const QList<ContentModule> &rows = *tab.value;
        // Stops the slot here if a row is missing, before the at() calls below reach past the end.
        QCOMPARE(rows.size(), 6);
        QCOMPARE(qzIds(rows.at(0).items), QStringList{u"a1"_s});
        QCOMPARE(rows.at(0).viewAll->path, u"qobuzfeatured/album/new-releases-full/-"_s);
        QCOMPARE(rows.at(0).viewAll->type, u"ALBUM"_s);
        QCOMPARE(rows.at(1).layout, std::optional(ContentModuleLayout::qobuzBanner));
        QCOMPARE(qzIds(rows.at(1).items), QStringList{u"weekly"_s});
        QVERIFY(rows.at(1).items.first().raw["tailored"] == Json(true));
        QVERIFY(!rows.at(1).viewAll);
        QCOMPARE(rows.at(2).layout, std::optional(ContentModuleLayout::qobuzWidePlaylist));
        QCOMPARE(rows.at(2).viewAll->path, u"qobuzfeatured/playlist/editor-picks/-"_s);
        QCOMPARE(rows.at(2).viewAll->type, u"PLAYLIST"_s);
        // Tags without a slug or a name are skipped; a name map without English gives its first.
        const ContentModule &tags = rows.at(3);
        QCOMPARE(tags.layout, std::optional(ContentModuleLayout::qobuzTagGrid));
        QCOMPARE(tags.chipRows, 2);
        QVERIFY(tags.rawTitle);
        // A tag item's id is its slug behind the prefix qobuztag:, so jazz becomes qobuztag:jazz.
        QCOMPARE(qzIds(tags.items),
            (QStringList{u"qobuztag:jazz"_s, u"qobuztag:rock"_s, u"qobuztag:pop"_s}));
        QStringList names;
        for (const ContentItem &tag : tags.items)
            names.append(tag.title);
        QCOMPARE(names, (QStringList{u"Le jazz"_s, u"Rock"_s, u"Pop"_s}));
        QCOMPARE(memberText(tags.items.first().raw, "source"), u"QOBUZ"_s);
        QCOMPARE(rows.at(5).viewAll->path, u"qobuzfeatured/album/qobuzissims/-"_s);
    }

    void aFailingSectionIsLeftOut()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        seedCatalogue(s);
        // These replace the answers that seedCatalogue has just set, so they have to come after
        // it.
        s.r.qobuz.answerJson("GET", Api + u"/playlist/getFeatured"_s, 500, Json::object());
        s.r.qobuz.answerJson("GET", Api + u"/playlist/getTags"_s, 500, Json::object());
        const auto tab = run(s.source.feed(QobuzFeedKind::home, QString()));
        QVERIFY(tab.value);
        // The tab as a whole still succeeds. Two of the six rows are gone and the other four keep
        // their order.
        QCOMPARE(titlesOf(*tab.value),
            (QStringList{u"qobuz_sec_new_releases"_s, u"qobuz_sec_tailored"_s,
                u"qobuz_sec_ideal_discography"_s, u"qobuz_sec_qobuzissime"_s}));
    }

    void myTabAndCollectionScreen()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.r.qobuz.addFavoriteAlbums(3);
        s.r.qobuz.answerJson("GET", Api + u"/playlist/getUserPlaylists"_s, 200,
            qzJson("{'playlists': {'items': [{'id': 31, 'name': 'Mine'}]}}"));
        const auto tab = run(s.source.feed(QobuzFeedKind::my, QString()));
        QVERIFY(tab.value);
        QCOMPARE(titlesOf(*tab.value),
            (QStringList{u"tidal_sec_my_playlists"_s, u"tidal_sec_my_albums"_s}));
        QVERIFY(tab.value->at(0).items.first().raw["_qobuzMyPlaylist"] == Json(true));
        // The fields are split by bars. Playlists leave the third one empty, so two bars meet;
        // dropping it would shift the fields after it.
        QCOMPARE(tab.value->at(0).viewAll->path,
            u"qobuzmy|playlist/getUserPlaylists||playlists|playlist"_s);
        QCOMPARE(tab.value->at(1).viewAll->path,
            u"qobuzmy|favorite/getUserFavorites|albums|albums|album"_s);
        QCOMPARE(tab.value->at(1).viewAll->type, u"ALBUM"_s);
        QCOMPARE(tab.value->at(1).items.size(), 3);
        // Purchases were asked for, favourite tracks five at a time.
        QCOMPARE(s.r.qobuz.requestsTo(u"/purchase/getUserPurchases"_s).size(), 2);
        // Without this flag the slot would pass even if no tracks request were made, since the
        // limit is only checked inside the if.
        bool tracksAsked = false;
        for (const TestHttpRequest &asked : s.r.qobuz.requestsTo(u"/favorite/getUserFavorites"_s)) {
            QCOMPARE(asked.query.queryItemValue(u"sort"_s), u"updated_at"_s);
            if (asked.query.queryItemValue(u"type"_s) == u"tracks"_s) {
                tracksAsked = true;
                QCOMPARE(asked.query.queryItemValue(u"limit"_s), u"5"_s);
            }
        }
        QVERIFY(tracksAsked);

        // Clears what the first tab asked for, so the last check speaks for the collection screen
        // alone, which must not ask for purchases.
        s.r.qobuz.clearRequests();
        const auto collection = run(s.source.myCollectionModules());
        QVERIFY(collection.value);
        QCOMPARE(titlesOf(*collection.value),
            (QStringList{u"tidal_sec_my_playlists"_s, u"tidal_sec_my_albums"_s,
                u"tidal_sec_my_tracks"_s, u"tidal_sec_my_artists"_s}));
        // Unlike the tab above, the collection screen keeps a tracks row without items; it carries
        // a limit of 5 and a view-all.
        QVERIFY(collection.value->at(2).items.isEmpty());
        QCOMPARE(collection.value->at(2).trackLimit, std::optional(5));
        QCOMPARE(collection.value->at(2).viewAll->type, u"TRACK"_s);
        QVERIFY(s.r.qobuz.requestsTo(u"/purchase/getUserPurchases"_s).isEmpty());
    }

    void signedOutTabsFailBeforeAnyRequestButClassicsLoads()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.user.reset();
        for (const QobuzFeedKind kind :
            {QobuzFeedKind::home, QobuzFeedKind::explore, QobuzFeedKind::my}) {
            QCOMPARE(
                appErrorKey(run(s.source.feed(kind, u"1"_s)).error), u"qobuz_login_required"_s);
        }
        QCOMPARE(appErrorKey(run(s.source.myCollectionModules()).error), u"qobuz_login_required"_s);
        QCOMPARE(appErrorKey(run(s.source.genreList()).error), u"qobuz_login_required"_s);
        // An empty log shows that the login error is raised before the first request, not as a
        // reaction to a refused one.
        QVERIFY(s.r.qobuz.requests().isEmpty());

        // The classical tab reads its categories from the cloud, so a cloud account is enough
        // while the Qobuz user stays signed out.
        s.memberToken = s.cloud.addAccount(u"mina@mail.invalid"_s, u"Mina"_s, u"pw-1"_s).token;
        s.cloud.classicCategories() = qzJson(
            "{'new': {'category': [{'name': 'Piano', 'items': [{'id': 'q1', 'title': 'Etudes'},"
            " {'applemusic_id': 'a1', 'title': 'Apple only'}]}]}}");
        const auto classics = run(s.source.feed(QobuzFeedKind::classics, QString()));
        QVERIFY(classics.value);
        QVERIFY(!classics.value->isEmpty());
        // The second entry has only an applemusic_id, which does not serve as a Qobuz id, so it is
        // left out.
        QCOMPARE(qzIds(classics.value->first().items), QStringList{u"q1"_s});
        QCOMPARE(memberText(classics.value->first().items.first().raw, "source"), u"QOBUZ"_s);
        QVERIFY(s.r.qobuz.requests().isEmpty());
    }

    // The demo's Qobuz and cloud: every album and playlist the home and the classical tab show
    // opens with its tracks, and a classical genre's page lists names.
    void theDemoDataOpensWhatItsTabsShow()
    {
        const std::optional<Json> services = demoData("demo_services.json"_L1);
        const std::optional<Json> cloud = demoData("demo_cloud.json"_L1);
        // The && order lets contains run only on loaded data, and the at() calls below would throw
        // without these keys.
        QVERIFY(services && services->contains("qobuz") && cloud && cloud->contains("classic"));
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        const Json qobuz = services->at("qobuz");
        s.r.qobuz.host().answerAll(qobuz.value("answers", Json::array()));
        s.r.qobuz.addCatalogue(qobuz.value("catalogue", Json::object()));
        s.memberToken = s.cloud.addAccount(u"mina@mail.invalid"_s, u"Mina"_s, u"pw-1"_s).token;
        s.cloud.classicCategories() = cloud->at("classic").value("categories", Json::object());
        s.cloud.classicEntity() = cloud->at("classic").value("entity", Json::array());

        QList<ContentItem> shown;
        for (const QobuzFeedKind kind : {QobuzFeedKind::home, QobuzFeedKind::classics}) {
            const auto tab = run(s.source.feed(kind, QString()));
            QVERIFY2(tab.value, qPrintable(appErrorKey(tab.error)));
            for (const ContentModule &row : *tab.value) {
                for (const ContentItem &item : row.items) {
                    if (item.kind == ContentItemKind::album
                        || item.kind == ContentItemKind::playlist)
                        shown.append(item);
                }
            }
        }
        // The featured lists of every kind get the demo's one answer.
        QStringList ids = qzIds(shown);
        // Only the id list is reduced for the comparison; shown keeps its duplicates, as one album
        // can be in several rows.
        ids.removeDuplicates();
        ids.sort();
        QCOMPARE(ids, (QStringList{u"qa1"_s, u"qa2"_s, u"qp1"_s}));
        for (const ContentItem &item : std::as_const(shown)) {
            const auto tracks = run(s.source.detailItemsPage(item));
            QVERIFY2(tracks.value, qPrintable(appErrorKey(tracks.error)));
            QVERIFY2(!tracks.value->items.isEmpty(), qPrintable(item.id));
            // A total equal to the page's size means that the first page already holds the
            // complete track list.
            QCOMPARE(tracks.value->total, std::optional(int(tracks.value->items.size())));
        }
        const auto composers = run(s.source.classicEntity(u"composer"_s));
        QVERIFY(composers.value);
        QCOMPARE(qzIds(*composers.value), (QStringList{u"qr1"_s, u"qr2"_s, u"qr3"_s}));
    }

    void genresForThePicker()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.r.qobuz.answerJson("GET", Api + u"/genre/list"_s, 200,
            qzJson("{'genres': {'items': [{'id': 112, 'name': 'Jazz'}, 3, {'id': 80}]}}"));
        const auto genres = run(s.source.genreList());
        QVERIFY(genres.value);
        // The bare 3 is skipped, while genre 80 stays although it has no name.
        QCOMPARE(genres.value->size(), 2);
        QCOMPARE(memberText(genres.value->first(), "name"), u"Jazz"_s);
        QCOMPARE(s.source.qobuzGenreFilterIds(), QString());
    }

    void cloudRowsWithoutAQobuzLoginKeepTheRowsThatNeedNone()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.memberToken = s.cloud.addAccount(u"mina@mail.invalid"_s, u"Mina"_s, u"pw-1"_s).token;
        s.cloud.recent(u"track"_s).push_back(recentTrack("801", "al1"));
        s.user.reset();
        const auto rows = run(s.source.orviaSections(QobuzFeedKind::home));
        QVERIFY(rows.value);
        // The history row is built from the cloud's recent list, so it survives the missing Qobuz
        // login.
        QVERIFY(moduleTitled(*rows.value, u"sec_my_history"_s));
        // Rows with rawTitle are the ones built on a played artist or track. They need Qobuz
        // lookups, so none may appear here.
        for (const ContentModule &row : *rows.value)
            QVERIFY(!row.rawTitle);
        QVERIFY(s.r.qobuz.requests().isEmpty());

        for (const QobuzFeedKind kind :
            {QobuzFeedKind::explore, QobuzFeedKind::classics, QobuzFeedKind::my}) {
            // These kinds have no cloud rows: they succeed with an empty list instead of failing
            // for want of a login.
            const auto none = run(s.source.orviaSections(kind));
            QVERIFY(none.value && none.value->isEmpty());
        }
    }

    void cloudRowsBuiltOnWhatTheMemberPlayed()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.memberToken = s.cloud.addAccount(u"mina@mail.invalid"_s, u"Mina"_s, u"pw-1"_s).token;
        // Five tracks of one album give one row, built on the first; a track whose id is no
        // number gets none.
        for (const char *id : {"801", "802", "803", "804", "805"})
            s.cloud.recent(u"track"_s).push_back(recentTrack(id, "al1"));
        s.cloud.recent(u"track"_s).push_back(recentTrack("x9", "al2"));
        s.cloud.recent(u"artist"_s)
            .push_back(Json{{"id", "9"}, {"name", "Miles"}, {"title", "Miles"}, {"type", "QOBUZ"}});
        // The older album comes first in the answer; the row must turn this round and put 900
        // before 100.
        s.r.qobuz.answerJson("GET", Api + u"/artist/get"_s, 200,
            qzJson("{'id': 9, 'albums_without_last_release': {'items': ["
                   "{'id': 'old', 'title': 'Old', 'released_at': 100},"
                   " {'id': 'new', 'title': 'New', 'released_at': 900}]}}"));
        // Supplies the ids for the suggestion request: artist 9 as a number, genre 112 as text,
        // and a label without an id.
        s.r.qobuz.answerJson("GET", Api + u"/album/get"_s, 200,
            qzJson("{'id': 'al1', 'artist': {'id': 9}, 'genre': {'id': '112'}, 'label': {}}"));
        // Track 2 has no album and gives no item. Tracks 1 and 3 share s1, which is then listed
        // twice, since repeats are not removed.
        s.r.qobuz.answerJson("POST", Api + u"/dynamic/suggest"_s, 200,
            qzJson("{'tracks': {'items': [{'id': 1, 'album': {'id': 's1', 'title': 'S'}},"
                   " {'id': 2}, {'id': 3, 'album': {'id': 's1', 'title': 'S'}}]}}"));
        const auto rows = run(s.source.orviaSections(QobuzFeedKind::home));
        QVERIFY(rows.value);
        QList<ContentModule> relations;
        for (const ContentModule &row : *rows.value) {
            if (row.rawTitle)
                relations.append(row);
        }
        // The artist's row comes before the track's. The latter is named after the played track
        // and has that track's album as its header item.
        QCOMPARE(titlesOf(relations), (QStringList{u"Miles"_s, u"Track 801"_s}));
        QVERIFY(relations.at(0).headerCircle);
        QCOMPARE(qzIds(relations.at(0).items), (QStringList{u"new"_s, u"old"_s}));
        QCOMPARE(relations.at(1).layout, std::optional(ContentModuleLayout::carousel));
        QVERIFY(relations.at(1).orviaRecentTrack);
        QCOMPARE(qzIds(relations.at(1).items), (QStringList{u"s1"_s, u"s1"_s}));
        QVERIFY(relations.at(1).headerItem);
        QCOMPARE(relations.at(1).headerItem->id, u"al1"_s);

        const QList<TestHttpRequest> suggested = s.r.qobuz.requestsTo(u"/dynamic/suggest"_s);
        // Six played tracks lead to one request, so neither the repeats of the album nor x9 cause
        // one of their own.
        QCOMPARE(suggested.size(), 1);
        const Json body = suggested.first().json().value_or(Json());
        QCOMPARE(body.value("limit", 0), 100);
        const Json seed = body["track_to_analyse"][0];
        // The recent list holds 801 as text, and so does the album answer with 112, yet both go
        // out as JSON numbers.
        QVERIFY(seed["track_id"] == Json(801));
        QVERIFY(seed["artist_id"] == Json(9));
        QVERIFY(seed["genre_id"] == Json(112));
        // The label map has no id, but the member must still be sent, as null: on a const Json,
        // operator[] needs the key to exist.
        QVERIFY(seed["label_id"].is_null());
    }
};

ORVIA_TEST(QobuzFeedTest)

} // namespace orvia::test

#include "qobuz_feed_test.moc"
