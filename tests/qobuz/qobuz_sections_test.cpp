/*
 * Loads the sections under Qobuz album, artist and playlist pages from a fake Qobuz and checks
 * their titles, order, items, view-all paths and the requests behind them. Each test case builds
 * its own QobuzSourceRig, so canned answers and recorded requests do not carry over to the next
 * case. Answers have to be set before the source is called, and the recorded requests are read
 * afterwards. Slots ending in _data supply rows that the slot of the same name takes up with
 * QFETCH.
 */
#include "app_error_key.h"
#include "qobuz_source_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace qobuz_test_support;

namespace {
namespace ORVIA_UNIT {

// An album opened from a full Qobuz answer: it carries the same-artist albums already.
ContentItem fullAlbum()
{
    // The ids in this record come back in the expected paths: artist 9 in qobuzreleases|9|album,
    // label 55 in qobuzlabel/55. The same-artist list names the album itself beside another one,
    // so the test can see that the opened album is left out.
    ContentItem album = qzItem(ContentItemKind::album, u"al"_s,
        qzJson("{'id': 'al', 'title': 'Blue', 'artist': {'id': 9, 'name': 'Miles'}, "
               "'label': {'id': 55, 'name': 'Impulse'}, 'description': '<p>Blue by Miles</p>', "
               "'albums_same_artist': {'items': [{'id': 'al'}, {'id': 'other'}]}}"));
    // The raw record has the title already; this fills the item's own field as well.
    album.title = u"Blue"_s;
    return album;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The related sections under Qobuz album, artist and playlist pages.
class QobuzSectionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The whole list is compared by title first, then each module is looked at by its place in
    // that list.
    void anAlbumPagesSectionsInPageOrder()
    {
        QobuzSourceRig s;
        // A failed QVERIFY leaves the slot, so nothing below runs against a rig that did not
        // start.
        QVERIFY(s.r.started);
        // The label's list holds the opened album al and l1. Only l1 may remain in the section.
        s.r.qobuz.answerJson("GET", u"/api.json/0.2/label/get"_s, 200,
            qzJson("{'albums': {'items': [{'id': 'al'}, {'id': 'l1'}]}}"));
        s.r.qobuz.answerJson("GET", u"/api.json/0.2/artist/getSimilarArtists"_s, 200,
            qzJson("{'artists': {'items': [{'id': 's1', 'name': 'S'}]}}"));
        const Outcome<QList<ContentModule>> modules = run(s.source.albumModules(fullAlbum()));
        QVERIFY(modules.value);
        // A mismatch ends the slot here, so the indexes 0 to 4 used below are known to exist.
        QCOMPARE(titlesOf(*modules.value),
            (QStringList{u"qobuz_label_album"_s, u"ziruziruz_content_title"_s,
                u"tidal_artist_albums"_s, u"tidal_artist_similar"_s, u"sec_about"_s}));
        const QList<ContentModule> &m = *modules.value;
        QCOMPARE(qzIds(m[0].items), QStringList{u"l1"_s});
        QCOMPARE(m[0].titleArgs->value(u"label"_s), u"Impulse"_s);
        QCOMPARE(m[0].viewAll,
            std::optional(ContentViewAll{.path = u"qobuzlabel/55"_s, .type = u"ALBUM"_s}));
        // The record listed al and other; al is the page's own album and is dropped.
        QCOMPARE(qzIds(m[2].items), QStringList{u"other"_s});
        // The path carries the artist id and then the release type, so the full list can be opened
        // without the album.
        QCOMPARE(m[2].viewAll->path, u"qobuzreleases|9|album"_s);
        QCOMPARE(m[3].viewAll->path, u"qobuzsimilar|9"_s);
        QCOMPARE(m[4].layout, std::optional(ContentModuleLayout::about));
        QVERIFY(m[4].text->contains(u"Miles"_s));
        // The record came with the item; the video search asked for title and artist.
        QVERIFY(s.r.qobuz.requestsTo(u"/album/get"_s).isEmpty());
        // The label request asks for 20 albums, although the fake answers with two.
        QCOMPARE(s.r.qobuz.requestsTo(u"/label/get"_s).first().query.queryItemValue(u"limit"_s),
            u"20"_s);
    }

    // The watching form reports the sections as they arrive, and must end with what the one-shot
    // form returns.
    void theWatchedAlbumGrowsToTheSameSections()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        QList<QList<ContentModule>> told;
        // The callback gets the whole list so far and not just the new section, so every call is
        // kept for comparison.
        QVERIFY(!run(s.source.watchAlbumModules(fullAlbum(), [&told](QList<ContentModule> modules) {
            told.append(modules);
        })).failed());
        // Five calls are expected. A call need not add a section, which is why the loop below
        // accepts equal sizes.
        QCOMPARE(told.size(), 5);
        // Starts at 1 because each list is compared with the one before it; a list that shrank
        // would make sections vanish from an open page.
        for (qsizetype i = 1; i < told.size(); ++i)
            QVERIFY(told[i].size() >= told[i - 1].size());
        QCOMPARE(titlesOf(told.last()), titlesOf(*run(s.source.albumModules(fullAlbum())).value));
    }

    // The item comes with an id alone, so its record has to be fetched, unlike that of
    // fullAlbum(). What the record lacks must not lead to further requests.
    void anAlbumWithoutLabelOrNamesAsksForNeither()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.r.qobuz.addAlbum(u"bare"_s, 1);
        const Outcome<QList<ContentModule>> modules
            = run(s.source.albumModules(qzItem(ContentItemKind::album, u"bare"_s)));
        QVERIFY(modules.value);
        // Having no sections is a successful, empty answer and not an error.
        QVERIFY(modules.value->isEmpty());
        QCOMPARE(s.r.qobuz.requestsTo(u"/album/get"_s).size(), 1);
        QVERIFY(s.r.qobuz.requestsTo(u"/label/get"_s).isEmpty());
        QVERIFY(s.r.qobuz.requestsTo(u"/artist/getSimilarArtists"_s).isEmpty());
        QVERIFY(s.videos.requests().isEmpty());
    }

    // No album was added under the id gone, so the record request fails. Both forms swallow that
    // failure: one gives an empty list, the other finishes without a report.
    void anAlbumWhoseRecordFailsHasNoSections()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        const Outcome<QList<ContentModule>> modules
            = run(s.source.albumModules(qzItem(ContentItemKind::album, u"gone"_s)));
        QVERIFY(modules.value && modules.value->isEmpty());
        // Counts reports to the watcher. It must stay 0: an empty list is not reported either.
        int calls = 0;
        QVERIFY(!run(
            s.source.watchAlbumModules(
                qzItem(ContentItemKind::album, u"gone"_s), [&calls](QList<ContentModule>) {
                    ++calls;
                })).failed());
        QCOMPARE(calls, 0);
    }

    // The rows differ in whether the artist record has playlists; without them the top tracks
    // section is missing and the other six keep their order.
    void anArtistPagesSections_data()
    {
        QTest::addColumn<bool>("playlists");
        QTest::addColumn<QStringList>("titles");
        QTest::addRow("with its top tracks")
            << true
            << QStringList{u"sec_top_tracks"_s, u"qobuz_sec_albums"_s, u"qobuz_sec_singles_eps"_s,
                   u"qobuz_sec_live"_s, u"qobuz_appears_on"_s, u"qobuz_artist_suggestions"_s,
                   u"sec_about"_s};
        QTest::addRow("without playlists: no top tracks")
            << false
            << QStringList{u"qobuz_sec_albums"_s, u"qobuz_sec_singles_eps"_s, u"qobuz_sec_live"_s,
                   u"qobuz_appears_on"_s, u"qobuz_artist_suggestions"_s, u"sec_about"_s};
    }
    void anArtistPagesSections()
    {
        QFETCH(bool, playlists);
        QFETCH(QStringList, titles);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        // The appears-on list has one item and no total of its own, yet its section is expected to
        // show a total of 1.
        Json record = qzJson("{'name': 'Miles', 'biography': {'content': 'Miles played.'}, "
                             "'tracks_appears_on': {'items': [{'id': 'ap1'}]}}");
        // The total of 40 differs from the two tracks sent, so the check on totalCount shows which
        // of the two numbers was used.
        if (playlists)
            record["playlists"] = qzJson(
                "[{'id': 'top', 'tracks': {'total': 40, 'items': [{'id': 't1'}, {'id': 't2'}]}}]");
        s.r.qobuz.answerJson("GET", u"/api.json/0.2/artist/get"_s, 200, record);
        // One answer serves every release type, so the album, single and live sections are all
        // filled from it.
        s.r.qobuz.answerJson("GET", u"/api.json/0.2/artist/getReleasesList"_s, 200,
            qzJson("{'items': [{'id': 'rel'}]}"));
        s.r.qobuz.answerJson("GET", u"/api.json/0.2/artist/getSimilarArtists"_s, 200,
            qzJson("{'artists': {'items': [{'id': 's1', 'name': 'S'}]}}"));
        ContentItem artist = qzItem(ContentItemKind::artist, u"9"_s);
        const Outcome<QList<ContentModule>> modules = run(s.source.artistModules(artist));
        QVERIFY(modules.value);
        QCOMPARE(titlesOf(*modules.value), titles);
        if (playlists) {
            // The titles matched above, so the first module is the top tracks section in this row.
            const ContentModule &top = modules.value->first();
            QCOMPARE(top.layout, std::optional(ContentModuleLayout::trackList));
            QCOMPARE(top.totalCount, std::optional(40));
            QCOMPARE(top.trackLimit, std::optional(5));
            QCOMPARE(top.viewAll->path, u"qobuztoptracks|9"_s);
        }
        const ContentModule *appears = moduleTitled(*modules.value, u"qobuz_appears_on"_s);
        QCOMPARE(appears->totalCount, std::optional(1));
        QCOMPARE(appears->viewAll->path, u"qobuzappears|9"_s);
        QCOMPARE(moduleTitled(*modules.value, u"qobuz_sec_live"_s)->viewAll->path,
            u"qobuzreleases|9|live"_s);
        // The request order is not part of the check, so the types are sorted first. Comparing the
        // full list also catches a type that was asked for twice.
        QStringList types;
        for (const TestHttpRequest &request : s.r.qobuz.requestsTo(u"/artist/getReleasesList"_s))
            types.append(request.query.queryItemValue(u"release_type"_s));
        types.sort();
        QCOMPARE(types, (QStringList{u"album"_s, u"epSingle"_s, u"live"_s}));
        // The value contains a comma, which may travel percent-encoded; full decoding lets it be
        // compared as plain text.
        QCOMPARE(s.r.qobuz.requestsTo(u"/artist/get"_s)
                     .first()
                     .query.queryItemValue(u"extra"_s, QUrl::FullyDecoded),
            u"playlists,tracks_appears_on"_s);
    }

    // raw is the record the opened item carries and answer is what Qobuz returns for it. wide
    // tells whether the wide layout is expected, and requests how many playlist requests may go
    // out.
    void playlistSections_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("requests");
        // The list includes the opened playlist pl, which must be filtered out. The remaining s1
        // has a rectangular picture, so the wide layout is expected.
        QTest::addRow("suggestions and about")
            << QByteArray("{}")
            << sq("{'description': 'Late night', 'similarPlaylist': {'items': [{'id': 'pl'}, "
                  "{'id': 's1', 'image_rectangle': ['https://img.invalid/w.jpg']}]}}")
            << QStringList{u"qobuz_playlist_suggestions"_s, u"sec_about"_s} << true << 1;
        // The answer has no description here, so the about section has to come from the item's own
        // record.
        QTest::addRow("the plural key, no wide pictures")
            << sq("{'description': 'Mine'}")
            << sq("{'similarPlaylists': {'items': [{'id': 's2'}]}}")
            << QStringList{u"qobuz_playlist_suggestions"_s, u"sec_about"_s} << false << 1;
        // The type in the item's own record settles it, so the expected number of requests is 0.
        QTest::addRow("a weekly playlist has none")
            << sq("{'type': 'weekly'}") << QByteArray("{}") << QStringList{} << false << 0;
        QTest::addRow("a cloud-kept playlist has none")
            << sq("{'isOrvia': true}") << QByteArray("{}") << QStringList{} << false << 0;
    }
    void playlistSections()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, titles);
        QFETCH(bool, wide);
        QFETCH(int, requests);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.r.qobuz.answerJson(
            "GET", u"/api.json/0.2/playlist/get"_s, 200, parseJson(answer).value_or(Json()));
        const ContentItem playlist
            = qzItem(ContentItemKind::playlist, u"pl"_s, parseJson(raw).value_or(Json::object()));
        const Outcome<QList<ContentModule>> modules = run(s.source.playlistModules(playlist));
        QVERIFY(modules.value);
        QCOMPARE(titlesOf(*modules.value), titles);
        QCOMPARE(int(s.r.qobuz.requestsTo(u"/playlist/get"_s).size()), requests);
        // Rows without sections have no first module to read, and they sent no playlist request to
        // inspect.
        if (!titles.isEmpty()) {
            const ContentModule &suggestions = modules.value->first();
            QVERIFY(!qzIds(suggestions.items).contains(u"pl"_s));
            // An unset layout compares as unequal, so a row with wide set to false accepts no
            // layout as well as a different one.
            QCOMPARE(suggestions.layout == ContentModuleLayout::qobuzWidePlaylist, wide);
            QCOMPARE(s.r.qobuz.lastRequest()->query.queryItemValue(u"extra"_s),
                u"getSimilarPlaylists"_s);
        }
    }

    // Without a login all three page kinds give the same error key, and not an empty list that
    // would look like a page without sections.
    void sectionsNeedTheLogin()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        // Takes the login away after the rig has started.
        s.user.reset();
        QCOMPARE(
            appErrorKey(run(s.source.albumModules(fullAlbum())).error), u"qobuz_login_required"_s);
        QCOMPARE(
            appErrorKey(run(s.source.artistModules(qzItem(ContentItemKind::artist, u"9"_s))).error),
            u"qobuz_login_required"_s);
        QCOMPARE(
            appErrorKey(
                run(s.source.playlistModules(qzItem(ContentItemKind::playlist, u"p"_s))).error),
            u"qobuz_login_required"_s);
    }

    // A query of two spaces counts as blank and gives an empty success. The real query after it
    // shows that the fake does record requests, so the empty record before it means something.
    void aBlankVideoQueryAsksForNothing()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        QVERIFY(run(s.source.ziruzIruzSearch(u"  "_s)).value->isEmpty());
        QVERIFY(s.videos.requests().isEmpty());
        QVERIFY(!run(s.source.ziruzIruzSearch(u"Blue Miles"_s)).value->isEmpty());
        // The count covers both searches, so the single request belongs to the second one.
        QCOMPARE(s.videos.requests().size(), 1);
    }
};

} // namespace orvia::test

using orvia::test::QobuzSectionsTest;
ORVIA_TEST(QobuzSectionsTest)
#include "qobuz_sections_test.moc"
