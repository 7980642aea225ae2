/*
 * Exercises Qobuz search by kind, the combined preview, the search filters, and the step from a
 * track to its artist or album. Most tests set an answer on the rig's Qobuz host, call the source,
 * and compare both the result and the recorded query. The filter labels and a track's artist and
 * album are worked out from the JSON passed in, so those tests set no answer. Being signed out
 * counts as a quiet empty result here, not as an error.
 */
#include "qobuz_source_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace qobuz_test_support;

namespace {
namespace ORVIA_UNIT {

// One answer serves both the single-kind searches and the preview. It mixes shapes on purpose:
// artists lie under "data", playlists are absent, and the totals are larger than the item counts,
// so a total counted from the items would show up as wrong.
const QByteArray SearchAnswer = sq("{'tracks': {'total': 31, 'items': [{'id': 't1'}, {'id': "
                                   "'t2'}]}, 'albums': {'total': 4, 'items': [{'id': 'a1'}]}, "
                                   "'data': {'artists': {'total': 2, 'items': [{'id': 'r1', "
                                   "'name': 'R'}]}}, 'most_popular': {'items': [{'type': "
                                   "'artists', 'content': {'id': 'r1', 'name': 'R'}}]}}");

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qobuz search, its filters, and what a track leads to.
class QobuzSearchTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void searchesOneKind_data()
    {
        QTest::addColumn<ContentItemKind>("kind");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QStringList>("ids");
        // -1 stands for a page without a total, which the test turns into nullopt.
        QTest::addColumn<int>("total");
        QTest::addRow("tracks") << ContentItemKind::track << u"/track/search"_s
                                << QStringList{u"t1"_s, u"t2"_s} << 31;
        QTest::addRow("albums") << ContentItemKind::album << u"/album/search"_s
                                << QStringList{u"a1"_s} << 4;
        QTest::addRow("artists, under data")
            << ContentItemKind::artist << u"/artist/search"_s << QStringList{u"r1"_s} << 2;
        // The request is made and answered, but the answer has no playlists: an empty page without
        // a total, still a success.
        QTest::addRow("playlists, none in the answer")
            << ContentItemKind::playlist << u"/playlist/search"_s << QStringList{} << -1;
        // An empty request marks a kind that must give an empty page without asking Qobuz.
        QTest::addRow("mixes are no search")
            << ContentItemKind::mix << u""_s << QStringList{} << -1;
        QTest::addRow("videos are no search")
            << ContentItemKind::video << u""_s << QStringList{} << -1;
        QTest::addRow("composers are no search")
            << ContentItemKind::composer << u""_s << QStringList{} << -1;
    }
    void searchesOneKind()
    {
        QFETCH(ContentItemKind, kind);
        QFETCH(QString, request);
        QFETCH(QStringList, ids);
        QFETCH(int, total);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        if (!request.isEmpty())
            s.r.qobuz.answerJson(
                "GET", u"/api.json/0.2"_s + request, 200, parseJson(SearchAnswer).value_or(Json()));
        // Limit 5 and offset 10 differ from each other, so swapping them would fail the query
        // checks below.
        const Outcome<ContentPage> page = run(s.source.search(u"blue train"_s, kind, 5, 10));
        QVERIFY(page.value);
        QCOMPARE(qzIds(page.value->items), ids);
        QCOMPARE(page.value->total, total < 0 ? std::nullopt : std::optional(total));
        // Nothing was asked, so the checks on the recorded request have to be skipped: first() on
        // an empty list is invalid.
        if (request.isEmpty()) {
            QVERIFY(s.r.qobuz.requests().isEmpty());
            return;
        }
        const QList<TestHttpRequest> asked = s.r.qobuz.requestsTo(request);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().query.queryItemValue(u"query"_s), u"blue train"_s);
        QCOMPARE(asked.first().query.queryItemValue(u"limit"_s), u"5"_s);
        QCOMPARE(asked.first().query.queryItemValue(u"offset"_s), u"10"_s);
    }

    void withoutALoginNothingIsAsked()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.user.reset();
        QCOMPARE(*run(s.source.search(u"x"_s, ContentItemKind::track)).value, ContentPage{});
        const auto preview = run(s.source.searchPreview(u"x"_s, 5));
        // Signed out, the preview has no pages at all, whereas a preview that was answered holds
        // four, even if some are empty.
        QVERIFY(preview.value && preview.value->pages.empty() && !preview.value->top);
        QVERIFY(run(s.source.fetchSearchFilters(u"en"_s, u"US"_s)).value->isEmpty());
        QVERIFY(s.r.qobuz.requests().isEmpty());
    }

    // A failed first page fails the search (QobuzListFailuresTest); a later page and the
    // preview are empty.
    void aFailedLaterPageOrPreviewIsEmpty()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.r.qobuz.answerJson("GET", u"/api.json/0.2/track/search"_s, 500, Json::object());
        // The offset of 20 makes this a later page. The same failure at offset 0 would fail the
        // search instead.
        QCOMPARE(
            *run(s.source.search(u"x"_s, ContentItemKind::track, 20, 20)).value, ContentPage{});
        s.r.qobuz.answerJson("GET", u"/api.json/0.2/catalog/search"_s, 500, Json::object());
        QVERIFY(run(s.source.searchPreview(u"x"_s, 5)).value->pages.empty());
    }

    void thePreviewHoldsEveryKindAndTheTopResult()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.r.qobuz.answerJson("GET", u"/api.json/0.2/catalog/search"_s, 200,
            parseJson(SearchAnswer).value_or(Json()));
        const auto preview = run(s.source.searchPreview(u"blue"_s, 3));
        QVERIFY(preview.value);
        const auto &pages = preview.value->pages;
        // Tracks, albums, artists and playlists each get a page, though the answer has no
        // playlists; that one is an empty ContentPage.
        QCOMPARE(pages.size(), size_t(4));
        QCOMPARE(qzIds(pages.at(ContentItemKind::track).items), (QStringList{u"t1"_s, u"t2"_s}));
        QCOMPARE(pages.at(ContentItemKind::album).total, std::optional(4));
        QCOMPARE(pages.at(ContentItemKind::artist).total, std::optional(2));
        QCOMPARE(pages.at(ContentItemKind::playlist), ContentPage{});
        QVERIFY(preview.value->top);
        // The kind comes from the entry's type, "artists", and the id from its content.
        QCOMPARE(preview.value->top->kind, ContentItemKind::artist);
        QCOMPARE(preview.value->top->id, u"r1"_s);
        const TestHttpRequest asked = s.r.qobuz.requestsTo(u"/catalog/search"_s).first();
        QCOMPARE(asked.query.queryItemValue(u"limit"_s), u"3"_s);
        QCOMPARE(asked.query.queryItemValue(u"offset"_s), u"0"_s);
    }

    void aTopPlaylistIsNoTopResult()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        // The answer holds only a most popular entry of type "playlists". It gives no top result,
        // while the four pages are still there, all from an answer without lists.
        s.r.qobuz.answerJson("GET", u"/api.json/0.2/catalog/search"_s, 200,
            qzJson("{'most_popular': {'items': [{'type': 'playlists', 'content': {'id': 'p'}}]}}"));
        const auto preview = run(s.source.searchPreview(u"blue"_s, 3));
        QCOMPARE(preview.value->pages.size(), size_t(4));
        QVERIFY(!preview.value->top);
    }

    void searchFiltersInTheUsersLanguage()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        // Five filters go in and three come out. The one with an empty query and the one without
        // any label are dropped. The text "7" is read as the number 7, and "soon", which is no
        // number, counts as 0.
        s.r.qobuz.answerJson("GET", u"/api.json/0.2/admin/search-filter"_s, 200,
            qzJson("{'tracks': {'items': ["
                   "{'query': 'genre:jazz', 'type': 'unique', 'order': '7', 'info': {'fr-FR': "
                   "{'name': 'Jazz FR'}, 'en-US': {'name': 'Jazz'}}},"
                   "{'query': '', 'order': 1, 'info': {'en-US': {'name': 'No query'}}},"
                   "{'query': 'hires:1', 'order': 2, 'info': {'de-DE': {'name': 'Hi-Res'}}},"
                   "{'query': 'nolabel', 'order': 0, 'info': {}},"
                   "{'query': 'odd', 'order': 'soon', 'info': {'en-US': {'name': 'Odd'}}}]}}"));
        // The language is given in capitals and still finds "fr-FR". The filter that has only a
        // German name keeps that name.
        const auto options = run(s.source.fetchSearchFilters(u"FR"_s, u"FR"_s));
        QVERIFY(options.value);
        // Sorted by order, 0, 2, 7, which differs from the order in the answer. Only the type
        // "unique" sets isUnique.
        QList<QobuzSearchFilterOption> expected{
            {.query = u"odd"_s, .label = u"Odd"_s, .isUnique = false, .order = 0},
            {.query = u"hires:1"_s, .label = u"Hi-Res"_s, .isUnique = false, .order = 2},
            {.query = u"genre:jazz"_s, .label = u"Jazz FR"_s, .isUnique = true, .order = 7}};
        QCOMPARE(*options.value, expected);
        const TestHttpRequest asked = s.r.qobuz.requestsTo(u"/admin/search-filter"_s).first();
        QCOMPARE(asked.query.queryItemValue(u"zone"_s), u"FR"_s);
        QCOMPARE(asked.query.queryItemValue(u"app_id"_s), ClientId);
    }

    void filterLabels_data()
    {
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        // The short code "fr" finds the key "fr-FR" even though another entry stands before it.
        QTest::addRow("the language's region key") << sq("{'de-DE': {'name': 'D'}, 'fr-FR': "
                                                         "{'name': 'F'}}")
                                                   << u"fr"_s << u"F"_s;
        // With no entry for the code, en-US is preferred over an entry that stands first.
        QTest::addRow("no match: en-US")
            << sq("{'de-DE': {'name': 'D'}, 'en-US': {'name': 'E'}}") << u"ko"_s << u"E"_s;
        QTest::addRow("no match, no en-US: the first")
            << sq("{'de-DE': {'name': 'D'}, 'it-IT': {'name': 'I'}}") << u"ko"_s << u"D"_s;
        // The key matches, but its value is text with no name inside, so the label is empty.
        QTest::addRow("an entry that is no map") << sq("{'en-US': 'E'}") << u"en"_s << u""_s;
        QTest::addRow("empty") << QByteArray("{}") << u"en"_s << u""_s;
    }
    void filterLabels()
    {
        QFETCH(QByteArray, info);
        QFETCH(QString, code);
        QFETCH(QString, label);
        // A static function that works on its arguments alone, so no rig is needed.
        QCOMPARE(QobuzSource::qobuzFilterLabel(parseJson(info).value_or(Json()), code), label);
    }

    void whatATrackLeadsTo_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("album");
        QTest::addColumn<QByteArray>("albumRaw");
        // Expected items are written as "id:title", and an empty string means that no item is
        // expected. Performer 1 wins over artist 2, hence "1:P".
        QTest::addRow("the performer before the artist")
            << sq("{'performer': {'id': 1, 'name': 'P'}, 'artist': {'id': 2, 'name': 'A'}, "
                  "'album': {'id': 'al', 'title': 'T'}}")
            << u"1:P"_s << u"al:T"_s << sq("{'id': 'al', 'title': 'T', 'source': 'QOBUZ'}");
        // The album is put together from albumId and albumTitle. The title goes to the item only;
        // its raw map gets just the id and the source.
        QTest::addRow("no album map: its ids")
            << sq("{'artist': {'id': 2, 'name': 'A'}, 'albumId': 'x', 'albumTitle': 'X'}")
            << u"2:A"_s << u"x:X"_s << sq("{'id': 'x', 'source': 'QOBUZ'}");
        // An id alone is not enough for an artist: without a name there is no item.
        QTest::addRow("an artist without a name, no album")
            << sq("{'artist': {'id': 2}}") << u""_s << u""_s << QByteArray();
    }
    void whatATrackLeadsTo()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, artist);
        QFETCH(QString, album);
        QFETCH(QByteArray, albumRaw);
        QobuzSourceRig s;
        ContentItem track = qzTrack(u"t"_s, parseJson(raw).value_or(Json::object()));
        // Gives the track a picture so that the check below can show it being handed on to the
        // album, whose map has none.
        track.imageUrl = u"https://img.invalid/t.jpg"_s;
        const std::optional<ContentItem> byArtist = s.source.relatedArtist(track);
        QCOMPARE(byArtist ? byArtist->id + u':' + byArtist->title : QString(), artist);
        const std::optional<ContentItem> onAlbum = s.source.relatedAlbum(track);
        QCOMPARE(onAlbum ? onAlbum->id + u':' + onAlbum->title : QString(), album);
        if (onAlbum) {
            // Compared as parsed JSON, so the order of the keys does not matter.
            QVERIFY(onAlbum->raw == parseJson(albumRaw).value_or(Json()));
            QCOMPARE(onAlbum->imageUrl, track.imageUrl);
        }
    }

    void anArtistsPicture_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("picture");
        QTest::addRow("only large") << sq("{'image': {'large': 'https://img.invalid/l.jpg'}}")
                                    << true << u"https://img.invalid/l.jpg"_s;
        // Both sizes are present and medium wins, although large is listed first.
        QTest::addRow("medium first")
            << sq("{'image': {'large': 'https://img.invalid/l.jpg', 'medium': "
                  "'https://img.invalid/m.jpg'}}")
            << true << u"https://img.invalid/m.jpg"_s;
        // Without a picture in the answer, the item keeps the one it came with.
        QTest::addRow("none: the item's own") << QByteArray("{}") << true << u"own"_s;
        QTest::addRow("signed out: the item's own")
            << sq("{'image': 'https://img.invalid/x.jpg'}") << false << u"own"_s;
    }
    void anArtistsPicture()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, signedIn);
        QFETCH(QString, picture);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        if (!signedIn)
            s.user.reset();
        // Set for the signed-out row too, so a missing answer cannot be the reason for its
        // fallback.
        s.r.qobuz.answerJson(
            "GET", u"/api.json/0.2/artist/get"_s, 200, parseJson(answer).value_or(Json()));
        ContentItem artist = qzItem(ContentItemKind::artist, u"9"_s);
        artist.imageUrl = u"own"_s;
        // The outcome holds an optional inside an optional. value_or flattens it, so a failed call
        // and a missing picture both become nullopt, and either fails the comparison.
        QCOMPARE(
            run(s.source.artistImage(artist)).value.value_or(std::nullopt), std::optional(picture));
    }
};

} // namespace orvia::test

using orvia::test::QobuzSearchTest;
// The registration uses the bare class name, which the using line above brings out of the
// namespace.
ORVIA_TEST(QobuzSearchTest)
#include "qobuz_search_test.moc"
