/*
 * Runs the global search bloc against a rig of fakes and compares the state it reaches. A test
 * prepares the rig, makes the bloc, adds an event and calls drain() to let the pending work run
 * before it looks at bloc->state() or at the calls the fakes recorded. Answers can be held back,
 * by a gate or by their query, so that a newer event overtakes an older one in a fixed order. The
 * wait before suggestions is driven by advancing the rig's clock.
 */
#include "core/detach.h"
#include "global_search_rig.h"
#include "services/http/http_response.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Lets the enum serve as a data column. The macro specialises a Qt template, so it has to stand
// outside the namespaces and use the full name.
Q_DECLARE_METATYPE(orvia::SearchService)

namespace orvia::test {

using namespace global_search_rig;
using K = ContentItemKind;
using S = SearchService;

namespace {
namespace ORVIA_UNIT {

// Builds the failure without throwing it. The text meant for the user is the message in the JSON
// body; "refused" belongs to the failure itself and must not end up in the toast.
std::exception_ptr rateLimited(const QString &message)
{
    HttpResponse response;
    response.statusCode = 429;
    response.data
        = ResponseBody::fromJson(Json{{"code", "429.1"}, {"message", message.toStdString()}});
    return std::make_exception_ptr(
        HttpFailure(RequestOptions{}, HttpFailureKind::BadResponse, u"refused"_s, response));
}

// Keeps the order of the kinds, and names make a failed comparison easier to read than enum
// values.
QStringList kindNames(const QList<ContentItemKind> &kinds)
{
    QStringList names;
    for (ContentItemKind kind : kinds)
        names.append(contentItemKindName(kind));
    return names;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class GlobalSearchBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A tab's count: each kind that shows items by its reported total, else by its length; a
    // kind whose answer shows nothing adds nothing, whatever total came with it.
    void aTabCountsWhatItShows_data()
    {
        QTest::addColumn<int>("videos");
        QTest::addColumn<int>("videoTotal");
        QTest::addColumn<int>("playlists");
        QTest::addColumn<int>("expected");
        // The playlists come without a total in these rows, and a videoTotal of -1 means that the
        // videos do too. Here the count is 20 + 2 = 22; in the next row it is 3 + 2 = 5.
        QTest::addRow("totals with items") << 3 << 20 << 2 << 22;
        QTest::addRow("lengths without totals") << 3 << -1 << 2 << 5;
        // With no video to show, the reported 26 must not appear on the tab.
        QTest::addRow("a total without items") << 0 << 26 << 0 << 0;
        QTest::addRow("one kind empty") << 0 << 26 << 2 << 2;
    }
    void aTabCountsWhatItShows()
    {
        QFETCH(int, videos);
        QFETCH(int, videoTotal);
        QFETCH(int, playlists);
        QFETCH(int, expected);
        const auto pageOf = [](ContentItemKind kind, int count, std::optional<int> total) {
            ContentPage page{.total = total};
            for (int i = 0; i < count; ++i)
                page.items.append(itemOf(kind, QString::number(i)));
            return page;
        };
        Rig rig;
        rig.available.insert(S::ziruzIruz);
        FakeSearchSource &source = rig.source(S::ziruzIruz);
        source.answers.insert(K::video,
            pageOf(K::video, videos, videoTotal >= 0 ? std::optional(videoTotal) : std::nullopt));
        source.answers.insert(K::playlist, pageOf(K::playlist, playlists, std::nullopt));
        auto bloc = rig.makeBloc();
        bloc->add(GlobalSearchSubmittedEvent{.query = u"miles"_s});
        rig.drain();
        const ServiceSearchResult result = bloc->state().resultOf(S::ziruzIruz);
        QVERIFY(result.isFullyLoaded());
        QCOMPARE(result.totalCount(), expected);
    }

    void searchesEachSourceByItsTable_data()
    {
        // A recorded call reads as kind, limit and query, so "track 10 q" asks for ten tracks. The
        // order of the calls is compared as well.
        QTest::addColumn<SearchService>("service");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("expectedKinds");
        QTest::newRow("orvia home") << S::orviaHome << QStringList{u"playlist 50 q"_s} << 1;
        QTest::newRow("music") << S::music
                               << QStringList{u"track 10 q"_s, u"album 10 q"_s, u"artist 10 q"_s,
                                      u"composer 10 q"_s}
                               << 4;
        QTest::newRow("bugs") << S::bugs
                              << QStringList{u"track 5 q"_s, u"album 10 q"_s, u"artist 5 q"_s,
                                     u"playlist 10 q"_s, u"video 10 q"_s}
                              << 5;
        QTest::newRow("kugou") << S::kugou
                               << QStringList{u"track 10 q"_s, u"album 10 q"_s, u"artist 10 q"_s,
                                      u"playlist 10 q"_s}
                               << 4;
        QTest::newRow("apple music")
            << S::appleMusic
            << QStringList{u"track 25 q"_s, u"album 25 q"_s, u"artist 25 q"_s, u"playlist 25 q"_s}
            << 4;
        QTest::newRow("video service")
            << S::ziruzIruz << QStringList{u"video 10 q"_s, u"playlist 10 q"_s} << 2;
        QTest::newRow("radio") << S::vuruzIrido << QStringList{u"track 10 q"_s} << 1;
    }
    void searchesEachSourceByItsTable()
    {
        QFETCH(SearchService, service);
        QFETCH(QStringList, calls);
        QFETCH(int, expectedKinds);
        Rig rig;
        rig.available.insert(service);
        auto bloc = rig.makeBloc();
        // The blanks around the query must be gone by the time a source sees it.
        bloc->add(GlobalSearchSubmittedEvent{.query = u"  q "_s});
        rig.drain();
        QCOMPARE(rig.source(service).calls, calls);
        // The declared number of kinds has to equal the number that arrive, so a kind added to a
        // source's calls needs this number raised too.
        QCOMPARE(searchExpectedKindsFor(service), expectedKinds);
        const ServiceSearchResult result = bloc->state().resultOf(service);
        QVERIFY(result.isFullyLoaded());
        QCOMPARE(result.items.size(), expectedKinds);
        QCOMPARE(result.totalCount(), expectedKinds); // one item per kind, no totals
    }

    void includesOnlyAvailableSourcesAndLeavesKugouOutOnABlockedRegion()
    {
        Rig rig;
        // Replaces the rig's whole set, which leaves tidal out. Kugou is in the set, so the closed
        // region alone is what removes it.
        rig.available = {S::music, S::kugou};
        rig.regionOpen = false;
        auto bloc = rig.makeBloc();
        bloc->add(GlobalSearchSubmittedEvent{.query = u"miles"_s});
        rig.drain();
        QCOMPARE(bloc->state().results.keys(), QList<SearchService>{S::music});
        QVERIFY(rig.source(S::kugou).calls.isEmpty());
        QVERIFY(rig.source(S::tidal).calls.isEmpty());
        QVERIFY(rig.tidalCalls.isEmpty());
    }

    void blankSubmitChangesNothing()
    {
        Rig rig;
        auto bloc = rig.makeBloc();
        // The whole state is compared, so a blank query may not even start a loading state or
        // clear earlier results.
        const GlobalSearchState before = bloc->state();
        bloc->add(GlobalSearchSubmittedEvent{.query = u"   "_s});
        rig.drain();
        QCOMPARE(bloc->state(), before);
        QVERIFY(rig.history.load().isEmpty());
    }

    void tidalLoadsUntilFiveKindsAndFillsArtistImagesAfterwards()
    {
        Rig rig;
        rig.available.insert(S::tidal);
        // Holds back the playlists, which leaves four of the five kinds. Albums and videos are
        // among the four although they are empty, because an empty kind has an entry too.
        rig.tidalPlaylistGate = Completer<>();
        auto bloc = rig.makeBloc();
        bloc->add(GlobalSearchSubmittedEvent{.query = u"miles"_s});
        rig.drain();
        ServiceSearchResult tidal = bloc->state().resultOf(S::tidal);
        QCOMPARE(tidal.items.size(), 4);
        QVERIFY(tidal.isLoading);
        QVERIFY(tidal.topHit);
        // The second emit of the main preview brought the pictures.
        QCOMPARE(tidal.items.value(K::artist).first().imageUrl.value_or(QString()),
            u"https://img.invalid/a1"_s);
        QCOMPARE(tidal.topHit->imageUrl.value_or(QString()), u"https://img.invalid/top"_s);
        rig.tidalPlaylistGate->complete();
        rig.drain();
        tidal = bloc->state().resultOf(S::tidal);
        QVERIFY(tidal.isFullyLoaded());
        // Tracks by their total (40), the artist by its length, no albums or videos, 7
        // playlists; the top hit adds nothing.
        QCOMPARE(tidal.totalCount(), 40 + 1 + 7);
    }

    void failedPreviewEndsLoadingWithEmptyKinds()
    {
        Rig rig;
        rig.available.insert(S::tidal);
        // The four kinds of the main preview must still get empty entries, or the service would go
        // on loading. The playlists are fetched separately, and their 7 make up the whole count.
        rig.tidalMainFails = true;
        auto bloc = rig.makeBloc();
        bloc->add(GlobalSearchSubmittedEvent{.query = u"miles"_s});
        rig.drain();
        const ServiceSearchResult tidal = bloc->state().resultOf(S::tidal);
        QVERIFY(tidal.isFullyLoaded());
        QCOMPARE(kindNames(tidal.items.keys()),
            (QStringList{u"album"_s, u"playlist"_s, u"artist"_s, u"track"_s, u"video"_s}));
        QCOMPARE(tidal.totalCount(), 7);
    }

    void qobuzMostPopularCountsOne()
    {
        Rig rig;
        rig.available.insert(S::qobuz);
        auto bloc = rig.makeBloc();
        bloc->add(GlobalSearchSubmittedEvent{.query = u"miles"_s});
        rig.drain();
        const ServiceSearchResult qobuz = bloc->state().resultOf(S::qobuz);
        QVERIFY(qobuz.isFullyLoaded());
        QCOMPARE(qobuz.extraCount, 1);
        // The most popular entry lies outside the kinds and is added through extraCount: 4 from
        // the kinds and 1 more.
        QCOMPARE(qobuz.totalCount(), 4 + 1);
        QCOMPARE(rig.qobuzCalls, QStringList{u"miles 20"_s});
    }

    void anOlderQuerysAnswerIsDropped()
    {
        Rig rig;
        // The source keeps its answer to "first" until release(). Music needs no insert, as the
        // rig starts with it available.
        rig.source(S::music).held.insert(u"first"_s);
        auto bloc = rig.makeBloc();
        bloc->add(GlobalSearchSubmittedEvent{.query = u"first"_s});
        rig.drain();
        bloc->add(GlobalSearchSubmittedEvent{.query = u"second"_s});
        rig.drain();
        // The old answer arrives after the new one is in place. If it were taken, the track's id
        // would no longer be "music-second".
        rig.source(S::music).release(u"first"_s);
        rig.drain();
        const ServiceSearchResult music = bloc->state().resultOf(S::music);
        QCOMPARE(bloc->state().query, u"second"_s);
        QCOMPARE(music.items.value(K::track).first().id, u"music-second"_s);
    }

    void aSubmitOvertakenDuringItsChecksEmitsNothing()
    {
        Rig rig;
        rig.available.insert(S::kugou);
        // Stops the submit at the region check, before a source is asked. The clear event comes in
        // meanwhile, so once the gate opens the submit must notice that it is out of date, leave
        // the state alone and start no search.
        rig.regionGate = Completer<>();
        auto bloc = rig.makeBloc();
        bloc->add(GlobalSearchSubmittedEvent{.query = u"old"_s});
        rig.drain();
        bloc->add(GlobalSearchQueryClearEvent{});
        rig.drain();
        rig.regionGate->complete();
        rig.drain();
        QCOMPARE(bloc->state().query, QString());
        QVERIFY(bloc->state().results.isEmpty());
        QVERIFY(rig.source(S::music).calls.isEmpty());
    }

    void countOverrideEndsLoadingForTheCurrentQueryOnly()
    {
        Rig rig;
        rig.available.insert(S::vuruzIrido);
        rig.source(S::vuruzIrido).held.insert(u"jazz"_s);
        auto bloc = rig.makeBloc();
        bloc->add(GlobalSearchSubmittedEvent{.query = u"jazz"_s});
        rig.drain();
        QVERIFY(bloc->state().resultOf(S::vuruzIrido).isLoading);
        // A count that belongs to another query must not end the loading of this one.
        bloc->add(GlobalSearchCountOverrideEvent{
            .query = u"blues"_s, .service = S::vuruzIrido, .count = 9});
        rig.drain();
        QVERIFY(bloc->state().resultOf(S::vuruzIrido).isLoading);
        // The count stands in for the answer: loading ends with a total of 120 although the source
        // is still holding its reply.
        bloc->add(GlobalSearchCountOverrideEvent{
            .query = u"jazz"_s, .service = S::vuruzIrido, .count = 120});
        rig.drain();
        const ServiceSearchResult radio = bloc->state().resultOf(S::vuruzIrido);
        QVERIFY(radio.isFullyLoaded());
        QCOMPARE(radio.totalCount(), 120);
        // Lets the held answer finish before the bloc and the rig go; nothing is compared after
        // it.
        rig.source(S::vuruzIrido).release(u"jazz"_s);
        rig.drain();
    }

    // The report holds the query and the total, which is 4 for four kinds with one item each.
    void kugouIsReportedOnceWhenComplete()
    {
        Rig rig;
        rig.available.insert(S::kugou);
        auto bloc = rig.makeBloc();
        bloc->add(GlobalSearchSubmittedEvent{.query = u"song"_s});
        rig.drain();
        // The artist kind is emitted twice (its pictures filled); the report goes once.
        QCOMPARE(rig.reports, QStringList{u"song 4"_s});
    }

    void suggestionsWaitAreSingleFlightAndDroppedAfterAClear()
    {
        Rig rig;
        rig.available.insert(S::ziruzIruz);
        auto bloc = rig.makeBloc();
        bloc->add(GlobalSearchQueryChangedEvent{.query = u"mi"_s});
        rig.drain();
        // The second change restarts the wait of 300. At 299 after it, which is 499 after the
        // first, nothing may have been asked. One step more sends "mil", and "mi" is never sent.
        rig.clock.advance(200);
        bloc->add(GlobalSearchQueryChangedEvent{.query = u"mil"_s});
        rig.drain();
        rig.clock.advance(299);
        QVERIFY(rig.suggestionCalls.isEmpty());
        rig.clock.advance(1);
        rig.drain();
        QCOMPARE(rig.suggestionCalls, QStringList{u"mil"_s});
        rig.suggestionGates.last().complete();
        rig.drain();
        QCOMPARE(bloc->state().suggestions, (QStringList{u"mil live"_s, u"mil remix"_s}));

        // The request for "miles" is already under way when the query is cleared, so its answer
        // has to be discarded on arrival.
        bloc->add(GlobalSearchQueryChangedEvent{.query = u"miles"_s});
        rig.drain();
        rig.clock.advance(300);
        rig.drain();
        bloc->add(GlobalSearchQueryClearEvent{});
        rig.drain();
        rig.suggestionGates.last().complete();
        rig.drain();
        QVERIFY(bloc->state().suggestions.isEmpty());
    }

    // The wait runs out as usual, but suggestions depend on the video service, so without it no
    // request is made.
    void suggestionsAreEmptyWithoutTheVideoService()
    {
        Rig rig;
        auto bloc = rig.makeBloc();
        bloc->add(GlobalSearchQueryChangedEvent{.query = u"mil"_s});
        rig.drain();
        rig.clock.advance(300);
        rig.drain();
        QVERIFY(rig.suggestionCalls.isEmpty());
        QVERIFY(bloc->state().suggestions.isEmpty());
    }

    void historyPutsTheQueryFirstOnceAndStopsWhenOff()
    {
        Rig rig;
        auto bloc = rig.makeBloc();
        // 101 different queries bring the history to MaxQueries. Submitting q50 again moves it to
        // the front without a second copy, so q100, the newest until then, comes second.
        for (int i = 0; i < 101; ++i)
            bloc->add(GlobalSearchSubmittedEvent{.query = u"q%1"_s.arg(i)});
        rig.drain();
        bloc->add(GlobalSearchSubmittedEvent{.query = u"q50"_s});
        rig.drain();
        QStringList history = bloc->state().history;
        QCOMPARE(history.size(), SearchHistoryStore::MaxQueries);
        QCOMPARE(history.first(), u"q50"_s);
        QCOMPARE(history.count(u"q50"_s), 1);
        QCOMPARE(history.at(1), u"q100"_s);
        QCOMPARE(rig.history.load(), history);
        bloc->add(GlobalSearchHistoryRemovedEvent{.query = u"q50"_s});
        rig.drain();
        QVERIFY(!bloc->state().history.contains(u"q50"_s));
        QVERIFY(!rig.history.load().contains(u"q50"_s));

        // The change runs as a detached task, and drain() lets it take effect before the next
        // submit.
        detach(rig.history.setEnabled(false), u"test"_s);
        rig.drain();
        bloc->add(GlobalSearchSubmittedEvent{.query = u"unsaved"_s});
        rig.drain();
        QVERIFY(!bloc->state().history.contains(u"unsaved"_s));
        QVERIFY(!rig.history.load().contains(u"unsaved"_s));
    }

    void qobuzZoneOfTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("zone");
        QTest::newRow("German") << u"de"_s << u"DE"_s;
        QTest::newRow("English") << u"en"_s << u"US"_s;
        // Korean gets no zone of its own and falls back to US, as does an empty language.
        QTest::newRow("Korean") << u"ko"_s << u"US"_s;
        QTest::newRow("Spanish") << u"es"_s << u"ES"_s;
        QTest::newRow("empty") << QString() << u"US"_s;
    }
    void qobuzZoneOfTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, zone);
        QCOMPARE(qobuzSearchZone(language), zone);
    }

    void qobuzFilterOptionsAreFetchedOnce()
    {
        Rig rig;
        rig.available.insert(S::qobuz);
        rig.language = u"de"_s;
        rig.filterOptions = {{.query = u" tag:jazz"_s, .label = u"Jazz"_s}};
        auto bloc = rig.makeBloc();
        bloc->add(GlobalSearchSubmittedEvent{.query = u"a"_s});
        rig.drain();
        bloc->add(GlobalSearchSubmittedEvent{.query = u"b"_s});
        rig.drain();
        // The call records the language and the zone derived from it. Two submits lead to one
        // call, so the options are kept after the first.
        QCOMPARE(rig.filterCalls, QStringList{u"de DE"_s});
        QCOMPARE(bloc->state().qobuzFilterOptions, rig.filterOptions);
    }

    void aNewQobuzFilterSearchesQobuzAgainAndDropsTheOldFiltersAnswer()
    {
        Rig rig;
        rig.available.insert(S::qobuz);
        auto bloc = rig.makeBloc();
        bloc->add(GlobalSearchSubmittedEvent{.query = u"miles"_s});
        rig.drain();
        const QStringList musicCalls = rig.source(S::music).calls;
        const QobuzSearchFilter first{.tags = {u" #one"_s}};
        // The tag brings its own leading space, so applying it to "miles" gives "miles #two", the
        // id expected below.
        const QobuzSearchFilter second{.tags = {u" #two"_s}};
        // The gate is keyed by the query with the filter applied, so it holds the first filter's
        // search and lets the second through.
        rig.qobuzGates.insert(first.applyTo(u"miles"_s), Completer<>());
        bloc->add(GlobalSearchQobuzFilterChanged{.filter = first});
        rig.drain();
        QVERIFY(bloc->state().resultOf(S::qobuz).isLoading);
        bloc->add(GlobalSearchQobuzFilterChanged{.filter = second});
        rig.drain();
        // The first filter's answer now arrives last, for the same query text but an outdated
        // filter, so comparing the query alone would not be enough to reject it.
        rig.qobuzGates.value(first.applyTo(u"miles"_s)).complete();
        rig.drain();
        const ServiceSearchResult qobuz = bloc->state().resultOf(S::qobuz);
        QCOMPARE(qobuz.items.value(K::track).first().id, u"miles #two"_s);
        // The same filter again searches nothing; the other sources were left alone.
        const int calls = int(rig.qobuzCalls.size());
        bloc->add(GlobalSearchQobuzFilterChanged{.filter = second});
        rig.drain();
        QCOMPARE(rig.qobuzCalls.size(), calls);
        QCOMPARE(rig.source(S::music).calls, musicCalls);
    }

    void aRateLimitedPlaylistSearchShowsItsMessageOnce()
    {
        Rig rig;
        rig.available.insert(S::orviaHome);
        rig.source(S::orviaHome).failing = {K::playlist};
        // The blanks around the message must be trimmed for the toast. The failed kind still
        // counts as answered, so the service finishes loading.
        rig.source(S::orviaHome).failure = rateLimited(u"  Too many searches  "_s);
        auto bloc = rig.makeBloc();
        bloc->add(GlobalSearchSubmittedEvent{.query = u"mix"_s});
        rig.drain();
        QCOMPARE(bloc->state().toastMessage, std::optional<QString>(u"Too many searches"_s));
        QVERIFY(bloc->state().resultOf(S::orviaHome).isFullyLoaded());
        // The message stays in the state until this event reports that it was shown; without the
        // reset it could be shown again.
        bloc->add(GlobalSearchToastShownEvent{});
        rig.drain();
        QCOMPARE(bloc->state().toastMessage, std::nullopt);
    }
};

} // namespace orvia::test

using orvia::test::GlobalSearchBlocTest;
ORVIA_TEST(GlobalSearchBlocTest)

#include "global_search_bloc_test.moc"
