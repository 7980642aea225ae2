/*
 * Tests the content list screens' rules and controllers against fakes, with a hand-driven clock in
 * the tests that have something to wait for. The small tests call a rule function or a model
 * directly; the larger ones build a screen host through ContentListScreens, push events into its
 * blocs, and read the result from the bloc state and from the requests the fake source recorded.
 * The order is the same throughout: set up the fakes, act, drain the clock, then compare, because
 * results of queued work can't be relied on before the drain. Fakes are declared ahead of the
 * objects that point at them, so they are destroyed after them.
 */
#include "test_registry.h"

#include "content_list_fakes.h"
#include "content_list_rig.h"
#include "content_list_support_fakes.h"
#include "core/event_controller.h"
#include "models/list_view_store.h"
#include "orvia_one/features/content_list/bloc/content_all_artist_viewport.h"
#include "orvia_one/features/content_list/bloc/content_all_sections.h"
#include "orvia_one/features/content_list/bloc/content_list_screens.h"
#include "orvia_one/features/content_list/bloc/content_list_sessions.h"
#include "orvia_one/features/content_list/bloc/content_search_debounce.h"
#include "orvia_one/features/content_list/bloc/genre_detail_bloc.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_builders.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/router/route_table.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"
#include "sources/cloud/orvia_linked_sections.h"
#include "temp_preferences.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Stands at global scope because the macro specializes a Qt template, which can't be done inside
// orvia::test. It lets a mark travel through the test data columns as a QVariant.
Q_DECLARE_METATYPE(orvia::ServiceSessionMark)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace content_list_fakes;
using content_list_rig::idsOf;
using content_list_rig::viewAllSource;

// A sign-in state holder as the lists follow it.
class SessionBloc final : public Bloc<ServiceSessionMark>
{
public:
    // Carries a whole mark that replaces the old one without merging, so Set{{}} is a sign-out and
    // also clears the country.
    struct Set
    {
        ServiceSessionMark mark;
    };

    // Starts from the default mark, which the tests use as signed out, so a first Set with
    // signedIn true is a real change.
    SessionBloc() : Bloc(ServiceSessionMark{})
    {
        on<Set>([](Set event, Emitter emitter) { emitter(std::move(event.mark)); });
    }
};

// The id doubles as the title, so a test can recognise an item by either. Raw defaults to an empty
// JSON object; tests pass their own when a rule reads a raw key such as "source" or "#idx".
ContentItem ruleItem(ContentItemKind kind, const QString &id, Json raw = Json::object())
{
    return ContentItem{.kind = kind, .id = id, .title = id, .raw = std::move(raw)};
}

// A genre's sections as a test sets them: `sections` of them, or a failure.
struct GenreSource
{
    bool fails = false;
    int sections = 0;
    // Base paths in the order they were requested, failed requests included, so its size is the
    // number of loads tried.
    QStringList asked = {};
};

// A coroutine that takes the path by value, so the string lives in its own frame. The source is a
// pointer and must outlive the task. The flags are read when the body runs, not when the bloc is
// built.
QCoro::Task<QList<ContentModule>> genreSectionsOf(GenreSource *source, QString basePath)
{
    // Recorded before the failure check; otherwise a failing load would leave no trace and the
    // retry count could not be compared.
    source->asked.append(basePath);
    if (source->fails)
        throw AppError(u"login_required"_s);
    // The parentheses pick the count-and-value constructor: 2 gives two equal modules, 0 gives an
    // empty list, which is the "no sections" case.
    co_return QList<ContentModule>(source->sections, ContentModule{.title = u"s"_s});
}

// The typed route a view-all screen was built with.
ContentAllRoute listRouteOf(const ScreenBuild &built)
{
    // The route travels as a QVariant under a named argument. A missing or differently typed
    // argument yields a default route instead of an error, so callers go on to check the provider
    // key.
    return built.arguments.value(QString::fromLatin1(route_builders::ContentAllRouteArgument))
        .value<ContentAllRoute>();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The screen-side rules and controllers of the content list: the search pause, the sign-ins
// that reload a list, the artists in view, the sections of a list of several kinds, the genre
// page's holder, the rows' faces, the genre filter's refresh, and the routes that open it.
class ContentListScreenRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pins the pause at 300 ms counted from the last edit. "j" comes at 0 and "ja" at 200; at 499
    // nothing has been sent although "j" is 499 old, and at 500 "ja" goes out alone. The second
    // edit therefore both replaces the text and restarts the wait.
    void theSearchWaitsForAPauseInTyping()
    {
        FakeClock clock;
        QStringList sent;
        // The callback appends to a list declared earlier, so the list outlives the search object
        // that calls it.
        ContentSearchDebounce search(clock, [&sent](QString text) { sent.append(text); });
        search.blocToEdit(u"j"_s);
        clock.advance(200);
        search.blocToEdit(u"ja"_s);
        clock.advance(299);
        QVERIFY(sent.isEmpty());
        QVERIFY(search.isWaiting());
        clock.advance(1);
        QCOMPARE(sent, QStringList{u"ja"_s});
        // The clear control sends the empty text at once and drops the text still waiting.
        search.blocToEdit(u"jaz"_s);
        // Called while "jaz" waits, with no clock step in between, so the empty text seen next
        // can't have come from the timer.
        search.blocToClear();
        QCOMPARE(sent, (QStringList{u"ja"_s, QString()}));
        // Goes far past the pause: had "jaz" survived the clear, it would arrive here as a third
        // entry.
        clock.advance(1000);
        QCOMPARE(sent.size(), 2);
        // A screen that goes drops what waits.
        auto gone = std::make_unique<ContentSearchDebounce>(
            clock, [&sent](QString text) { sent.append(text); });
        gone->blocToEdit(u"x"_s);
        // Destroyed in the middle of its wait while the clock lives on. A timer left registered
        // would fire into a dead object on the next advance.
        gone.reset();
        clock.advance(1000);
        QCOMPARE(sent.size(), 2);
    }

    // Qt Test calls this before the slot of the same name and then runs that slot once per row.
    // Column names and types must match the QFETCH lines there.
    void reloadsForASignInChange_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<ServiceSessionMark>("before");
        QTest::addColumn<ServiceSessionMark>("after");
        QTest::addColumn<bool>("reloads");
        // The marks differ in one respect at a time: out against korea changes the sign-in, korea
        // against usa just the country. A row's result can thus be traced to a single cause.
        const ServiceSessionMark out{};
        const ServiceSessionMark korea{.signedIn = true, .countryCode = u"KR"_s};
        const ServiceSessionMark usa{.signedIn = true, .countryCode = u"US"_s};
        QTest::addRow("signed in")
            << u"QOBUZ"_s << out << ServiceSessionMark{.signedIn = true} << true;
        QTest::addRow("signed out") << u"TIDAL"_s << korea << out << true;
        QTest::addRow("Tidal, another country") << u"TIDAL"_s << korea << usa << true;
        QTest::addRow("Tidal, same country") << u"TIDAL"_s << korea << korea << false;
        // The same two marks as the reloading Tidal row above. The service code alone turns the
        // answer to false, so a country change counts for TIDAL and not for BUGS.
        QTest::addRow("another service, another country") << u"BUGS"_s << korea << usa << false;
        QTest::addRow("still signed out") << u"APPLE_MUSIC"_s << out << out << false;
    }
    void reloadsForASignInChange()
    {
        QFETCH(QString, code);
        QFETCH(ServiceSessionMark, before);
        QFETCH(ServiceSessionMark, after);
        QFETCH(bool, reloads);
        QCOMPARE(contentListReloadsForSession(code, before, after), reloads);
    }

    // A service is watched when it is the list's own provider or when an item names it as its
    // source. Service codes are upper case and sources lower case, so the match must bridge the
    // two.
    void watchesTheServicesOfItsProviderAndItems()
    {
        // The second item has a number where a source name belongs. It must be passed over without
        // throwing or hiding the valid item beside it.
        const QList<ContentItem> items{
            ruleItem(ContentItemKind::playlist, u"p"_s, Json{{"source", "tidal"}}),
            ruleItem(ContentItemKind::album, u"a"_s, Json{{"source", 7}})};
        // The provider is orvia_home, so the match can come just from the playlist whose source is
        // "tidal".
        QVERIFY(contentListWatchesService(u"TIDAL"_s, u"orvia_home"_s, items));
        // With no items at all, the provider id is enough.
        QVERIFY(contentListWatchesService(u"QOBUZ"_s, u"qobuz"_s, {}));
        QVERIFY(!contentListWatchesService(u"QOBUZ"_s, u"orvia_home"_s, items));
        QVERIFY(!contentListWatchesService(u"BUGS"_s, u"tidal"_s, items));
    }

    void aSignInChangeReloadsTheListOnce()
    {
        FakeClock clock;
        SessionBloc tidal;
        SessionBloc bugs;
        int reloads = 0;
        bool watched = true;
        // Takes the watched sessions, a question asked with a service code, and the reload action.
        // It is declared after both blocs and the flags its callbacks capture, so it is destroyed
        // before them.
        ContentListSessionWatch watch(
            {{.code = u"TIDAL"_s, .notifier = &tidal, .read = [&tidal] { return tidal.state(); }},
                {.code = u"BUGS"_s, .notifier = &bugs, .read = [&bugs] { return bugs.state(); }}},
            [&watched](const QString &code) {
                // An exception from the question must count as "not watched": it may neither
                // escape the watch nor cause a reload.
                if (code == u"BUGS"_s)
                    throw std::runtime_error("items unreadable");
                return watched;
            },
            [&reloads] { ++reloads; });
        tidal.add(SessionBloc::Set{{.signedIn = true, .countryCode = u"KR"_s}});
        drain(clock);
        QCOMPARE(reloads, 1);
        // Still signed in, but KR becomes US, which for TIDAL is a change that reloads.
        tidal.add(SessionBloc::Set{{.signedIn = true, .countryCode = u"US"_s}});
        drain(clock);
        QCOMPARE(reloads, 2);
        // A list that does not watch the service, or cannot tell, does not reload.
        watched = false;
        // A sign-out that would have reloaded a moment ago; the flag is read at the time of the
        // change, so setting it to false is enough to stop it.
        tidal.add(SessionBloc::Set{{}});
        bugs.add(SessionBloc::Set{{.signedIn = true}});
        drain(clock);
        QCOMPARE(reloads, 2);
    }

    // Expected indexes are inclusive, and -1 stands for no range. At the top, the view spans -16
    // to 134: the part above zero is ignored, rows 0 and 1 show, and with four columns that is
    // items 0 to 7.
    void visibleRange_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("count");
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // Rows of 100: four columns, twelve items in three rows.
        QTest::addRow("at the top") << 4 << 12 << -16.0 << 150.0 << 0 << 7;
        // The view spans 100 to 200 and ends exactly where row 2 begins. A row merely touched at
        // its edge is not counted, so the range stops at item 7.
        QTest::addRow("one row down") << 4 << 12 << 100.0 << 100.0 << 4 << 7;
        // The view spans 150 to 550, starting inside row 1, hence item 4. Three rows hold just ten
        // items, so the end is clamped to 9 instead of running past the list.
        QTest::addRow("into the last row") << 4 << 10 << 150.0 << 400.0 << 4 << 9;
        // With one column, rows and items coincide: 250 to 550 covers rows 2 to 5.
        QTest::addRow("a list") << 1 << 50 << 250.0 << 300.0 << 2 << 5;
        QTest::addRow("nothing") << 4 << 0 << 0.0 << 300.0 << -1 << -1;
    }
    void visibleRange()
    {
        QFETCH(int, columns);
        QFETCH(int, count);
        QFETCH(qreal, offset);
        QFETCH(qreal, height);
        QFETCH(int, first);
        QFETCH(int, last);
        const auto range = contentAllVisibleRange(columns, count, 100, offset, height);
        // Compared before the values are read, so that an absent range is checked as a result and
        // never dereferenced.
        QCOMPARE(range.has_value(), first >= 0);
        if (range) {
            QCOMPARE(range->first, first);
            QCOMPARE(range->second, last);
        }
    }

    // Sections come in a fixed order, albums, playlists, tracks, even though a track is first in
    // the input. Within a section the items keep their input order, as a1 and a2 show.
    void groupsAListOfSeveralKinds()
    {
        const QList<ContentItem> items{ruleItem(ContentItemKind::track, u"t1"_s),
            ruleItem(ContentItemKind::album, u"a1"_s), ruleItem(ContentItemKind::video, u"v1"_s),
            ruleItem(ContentItemKind::playlist, u"p1"_s),
            ruleItem(ContentItemKind::album, u"a2"_s)};
        const QList<ContentModule> plain
            = contentAllGroupedModules(items, viewAllSource(u"x"_s), u"tidal"_s);
        // Four kinds go in and three sections come out: the video gets none.
        QCOMPARE(plain.size(), 3);
        QCOMPARE(plain.at(0).title, u"albums"_s);
        QCOMPARE(idsOf(plain.at(0).items), (QStringList{u"a1"_s, u"a2"_s}));
        QCOMPARE(plain.at(1).title, u"tidal_toggle_playlist"_s);
        QCOMPARE(plain.at(2).title, u"tidal_tracks"_s);
        QCOMPARE(plain.at(2).layout, std::optional(ContentModuleLayout::trackList));
        // The limit is set even with a single track in the section, so it doesn't depend on how
        // many there are.
        QCOMPARE(plain.at(2).trackLimit, std::optional(5));
        QCOMPARE(plain.at(0).layout, std::optional(ContentModuleLayout::carousel));
        QVERIFY(!plain.at(0).viewAll);

        // A history month's sections link to the month's lists of their kind.
        const ContentAllSource month{ContentAllHistory{.month = u"2024-02"_s}};
        const QList<ContentModule> history = contentAllGroupedModules(items, month, u"tidal"_s);
        QVERIFY(history.at(0).viewAll);
        // The provider id "tidal" becomes the service code TIDAL in the link, and the section's
        // kind becomes "album".
        QCOMPARE(*history.at(0).viewAll,
            OrviaLinkedSections::historyViewAll(u"TIDAL"_s, u"album"_s, u"2024-02"_s));
        // A media type in the history source takes precedence over the provider id passed in, so
        // the link names QOBUZ. The empty month is carried through as empty. Index 2 is the tracks
        // section.
        const ContentAllSource typed{ContentAllHistory{.month = u""_s, .mediaTypes = u"QOBUZ"_s}};
        QCOMPARE(*contentAllGroupedModules(items, typed, u"tidal"_s).at(2).viewAll,
            OrviaLinkedSections::historyViewAll(u"QOBUZ"_s, u"track"_s, QString()));
    }

    // Setting modules again must update matching rows where they are, since removing and inserting
    // them would make a view rebuild sections that hadn't changed.
    void sectionRowsChangeInPlace()
    {
        ContentAllSectionsModel model(true);
        // Attached while the model is still empty, so it checks the consistency of the later
        // changes as well and reports a breach as a test failure.
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        ContentModule albums{
            .title = u"albums"_s, .items = {ruleItem(ContentItemKind::album, u"a1"_s)}};
        ContentModule tracks{
            .title = u"tidal_tracks"_s, .items = {ruleItem(ContentItemKind::track, u"t1"_s)}};
        model.setModules({albums, tracks});
        QCOMPARE(model.count(), 2);
        // The spies are made after the first fill, so they count just what the following updates
        // emit.
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        albums.items.append(ruleItem(ContentItemKind::album, u"a2"_s));
        model.setModules({albums, tracks});
        QCOMPARE(removed.count(), 0);
        // Albums gained a2 while tracks stayed equal, so one signal is expected; a second would
        // mean the unchanged section was announced too.
        QCOMPARE(changed.count(), 1);
        // Every section offers its view-all here, with a link or without.
        QCOMPARE(model.data(model.index(0), ContentAllSectionsModel::ViewAllShownRole), true);
        QCOMPARE(model.data(model.index(1), ContentAllSectionsModel::TrackListRole), true);
        // Dropping the first section must move the tracks up to row 0, with their title still
        // attached.
        model.setModules({tracks});
        QCOMPARE(model.count(), 1);
        QCOMPARE(model.data(model.index(0), ContentAllSectionsModel::TitleRole), u"tidal_tracks"_s);
    }

    // Failed and empty exclude each other: the failing row also ends with no sections, yet it must
    // be told as a failure and not as an empty genre.
    void theGenrePageAlwaysTellsItsLoadEnded_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("sections");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<bool>("empty");
        QTest::addRow("sections") << false << 2 << false << false;
        QTest::addRow("no sections") << false << 0 << false << true;
        QTest::addRow("failed") << true << 0 << true << false;
    }
    void theGenrePageAlwaysTellsItsLoadEnded()
    {
        QFETCH(bool, fails);
        QFETCH(int, sections);
        QFETCH(bool, failed);
        QFETCH(bool, empty);
        FakeClock clock;
        GenreSource source{.fails = fails, .sections = sections};
        GenreDetailBloc bloc(
            [&source](QString basePath) { return genreSectionsOf(&source, std::move(basePath)); },
            u"genres/jazz"_s);
        QStringList &asked = source.asked;
        // Loading is already true before any fetch, so the page does not pass for an empty one on
        // its first frame.
        QVERIFY(bloc.isLoading());
        QCoro::Task<ResultValue<bool>> fetching = bloc.fetch();
        drain(clock);
        // The fetch resolves to true in the failing row as well. The error is told through the
        // state, so a caller must look at isFailed and not at this result.
        QCOMPARE(QCoro::waitFor(std::move(fetching)).data, std::optional(true));
        QCOMPARE(asked, QStringList{u"genres/jazz"_s});
        QCOMPARE(bloc.state().modules.size(), sections);
        QCOMPARE(bloc.isFailed(), failed);
        QCOMPARE(bloc.isEmpty(), empty);
        // A retry shows the indicator again while it runs.
        QSignalSpy states(&bloc, &BlocBase::stateChanged);
        const auto again = bloc.fetch();
        // Either answer will do: the fake never suspends, so the load may already have finished
        // and left a state change behind instead of a loading flag.
        QVERIFY(bloc.isLoading() || !states.isEmpty());
        drain(clock);
        QCOMPARE(asked.size(), 2);
    }

    // Rows follow an item's "#idx", not its position in the list. With a1 at 0, a3 at 2 and a
    // total of 4, rows 1 and 3 are gaps.
    void rowsCarryTheirFaces()
    {
        ContentAllListModel model;
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<ContentItem> items{ruleItem(ContentItemKind::album, u"a1"_s, Json{{"#idx", "0"}}),
            ruleItem(ContentItemKind::album, u"a3"_s, Json{{"#idx", "2"}})};
        items[0].subtitle = u"Band"_s;
        model.setItems(items, 4, true);
        QCOMPARE(model.count(), 4);
        const auto faceAt = [&model](int row) {
            return model.data(model.index(row), ContentAllListModel::FaceRole)
                .value<ContentItemFace>();
        };
        QCOMPARE(faceAt(0).title, u"a1"_s);
        QCOMPARE(faceAt(0).subtitle, u"Band"_s);
        QVERIFY(faceAt(0).isAlbum);
        // A row not loaded yet has an empty face, which draws as a skeleton.
        QCOMPARE(model.data(model.index(1), ContentAllListModel::PlaceholderRole), true);
        QCOMPARE(faceAt(1).title, QString());
        // A changed item shows its new face; a gap filled shows the arrived item's.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        items[0].title = u"Renamed"_s;
        // Fills the gap at row 1. The item a3 moves to list position 2 but keeps row 2, because
        // its "#idx" is unchanged.
        items.insert(1, ruleItem(ContentItemKind::album, u"a2"_s, Json{{"#idx", "1"}}));
        model.setItems(items, 4, true);
        QCOMPARE(faceAt(0).title, u"Renamed"_s);
        QCOMPARE(faceAt(1).title, u"a2"_s);
        QCOMPARE(faceAt(2).title, u"a3"_s);
        QCOMPARE(model.count(), 4);
    }

    // Follows one list from the filter's opening choice through a changed selection, a repeated
    // one and a new sort, counting the source's requests at each step.
    void aChangedGenreFilterRefreshesALoadedList()
    {
        FakeClock clock;
        TempPreferences prefs;
        EventController events;
        ScriptedListSource source;
        source.id = u"orvia_home"_s;
        source.items = {ruleItem(ContentItemKind::playlist, u"p1"_s)};
        ContentSources sources{.orviaHome = &source};
        ContentListScreens screens;
        FakeFilterChoices choices;
        choices.visible = true;
        screens.setInputs({.sources = &sources,
            .services = {.clock = &clock,
                .events = &events,
                .preferences = &prefs.prefs(),
                .filterChoices = &choices}});
        QObject page;
        // A home my-playlist list opened on a service: the filter opens on that service.
        ContentAllScreenHost *host = screens.createScreenFor(&page,
            {.title = u"My playlists"_s,
                .source = viewAllSource(u"home_my_playlist|TIDAL:PLAYLIST"_s),
                .providerKey = u"orviaHome"_s},
            {});
        QVERIFY(host);
        // Read before the first drain: the service in the list id, TIDAL, has to be stored while
        // the screen is being created, so that the filter finds it when it loads its selection.
        QCOMPARE(ListViewStore(prefs.prefs()).genreFilterSelection(u"homeMyPlaylist"_s),
            std::optional(u"TIDAL"_s));
        QCOMPARE(host->filterSetup(), ContentAllScreenHost::FilterSetup::HomeMyPlaylist);
        QCOMPARE(host->homeSortOptions().size(), 6);
        drain(clock);
        QVERIFY(host->genreFilter());
        QVERIFY(host->genreFilter()->hasGenres());
        QCOMPARE(host->genreFilter()->state().selectedIds, QStringList{u"TIDAL"_s});
        QVERIFY(host->bloc()->isLoaded());
        // Taken as a baseline, so the checks below count added requests and don't depend on how
        // many the opening took.
        const qsizetype loads = source.asked.size();

        host->genreFilter()->add(GenreFilterApplied{{u"TIDAL"_s, u"QOBUZ"_s}});
        drain(clock);
        // Exactly one more: the change must neither be missed nor load the list twice.
        QCOMPARE(source.asked.size(), loads + 1);
        // The same selection again: nothing to reload.
        host->genreFilter()->add(GenreFilterApplied{{u"QOBUZ"_s, u"TIDAL"_s}});
        drain(clock);
        // The two ids arrive in the opposite order. Selections are compared without regard to
        // order, so this is no change.
        QCOMPARE(source.asked.size(), loads + 1);
        // The bar's sort choice goes to the list; an empty one (no sorts offered) does not.
        host->blocToChangeHomeSort(QString());
        host->blocToChangeHomeSort(u"_THUMBUP"_s);
        drain(clock);
        QCOMPARE(host->bloc()->state().favoriteSortSuffix, u"_THUMBUP"_s);
        // The suffix is joined to the list id after a colon, giving
        // "home_my_playlist|TIDAL:PLAYLIST:_THUMBUP". Had the empty choice gone through, it would
        // not show here, since the later choice replaces it.
        QVERIFY(source.asked.last().startsWith(u"home_my_playlist|TIDAL:PLAYLIST:_THUMBUP 0+"_s));
    }

    void aListStillLoadingIsNotRefreshedByItsFilter()
    {
        FakeClock clock;
        TempPreferences prefs;
        ScriptedListSource source;
        source.id = u"qobuz"_s;
        // Keeps the first page unanswered, which holds the list in its loading state while the
        // filter changes.
        source.holdPages = true;
        ContentSources sources{.qobuz = &source};
        ContentListScreens screens;
        const QList<QVariantMap> genres{{{u"id"_s, u"10"_s}, {u"name"_s, u"Jazz"_s}},
            {{u"id"_s, u"11"_s}, {u"name"_s, u"Rock"_s}}};
        FakeFilterChoices choices;
        choices.genres = genres;
        screens.setInputs({.sources = &sources,
            .services
            = {.clock = &clock, .preferences = &prefs.prefs(), .filterChoices = &choices}});
        QObject page;
        ContentAllScreenHost *host = screens.createScreenFor(&page,
            {.title = u"Tag"_s,
                .source = viewAllSource(u"qobuztag/jazz"_s),
                .providerKey = u"qobuz"_s},
            {});
        QVERIFY(host);
        drain(clock);
        QCOMPARE(host->filterSetup(), ContentAllScreenHost::FilterSetup::QobuzTag);
        QVERIFY(host->genreFilter()->hasGenres());
        QCOMPARE(source.asked.size(), 1);
        host->genreFilter()->add(GenreFilterApplied{{u"10"_s}});
        drain(clock);
        // Still the one request from the opening: the new selection of "10" starts no second load
        // beside the one under way.
        QCOMPARE(source.asked.size(), 1);
        // Cleared before the release, so that pages asked for from here on are answered at once
        // while the held one is let go.
        source.holdPages = false;
        source.release();
        drain(clock);
        QVERIFY(host->bloc()->isLoaded());
    }

    // The source starts with no items, so the list loads successfully and is empty. Loaded and
    // empty is a different state from never loaded, and a sign-in change must still reach it.
    void aSignInChangeRefreshesOrFetches()
    {
        FakeClock clock;
        ScriptedListSource source;
        source.id = u"tidal"_s;
        SessionBloc tidal;
        ContentSources sources{.tidal = &source};
        ContentListScreens screens;
        screens.setInputs({.sources = &sources,
            .services = {.clock = &clock,
                .sessions = {{.code = u"TIDAL"_s, .notifier = &tidal, .read = [&tidal] {
                                  return tidal.state();
                              }}}}});
        QObject page;
        ContentAllScreenHost *host = screens.createScreenFor(&page,
            {.title = u"New"_s, .source = viewAllSource(u"tidal|new"_s), .providerKey = u"tidal"_s},
            {});
        drain(clock);
        QVERIFY(host->bloc()->isLoaded());
        QVERIFY(host->bloc()->state().items.isEmpty());
        // Empty: fetched from the start.
        tidal.add(SessionBloc::Set{{.signedIn = true}});
        drain(clock);
        QCOMPARE(source.asked.size(), 2);
        // Set before the sign-out, so the items can arrive just through the request that this
        // change causes.
        source.items = numberedItems(3);
        tidal.add(SessionBloc::Set{{}});
        drain(clock);
        QCOMPARE(source.asked.size(), 3);
        QCOMPARE(host->bloc()->state().items.size(), 3);
    }

    void everyViewAllRouteOpensTheList()
    {
        const RouteTable table = createAppRouteTable();
        // One fake serves all providers, so the source can't tell them apart; the checks have to
        // rely on the provider's kind and key.
        ScriptedListSource source;
        const ContentSources sources{.tidal = &source,
            .qobuz = &source,
            .bugs = &source,
            .kugou = &source,
            .appleMusic = &source,
            .vuruzIrido = &source,
            .ziruzIruz = &source,
            .orviaHome = &source,
            .music = &source,
            .video = &source};
        const QVariant extra
            = viewAllRouteExtra(QVariant::fromValue(viewAllSource(u"x"_s)), u"T"_s);
        // The providers' own view-all routes, each back on its own provider. The radio has
        // none: its lists are pages of its own.
        QVERIFY(
            ContentProvider::of(ContentProviderKind::VuruzIrido, source).viewAllRoute().isEmpty());
        // A round trip for nine kinds: kind to route, route to screen, screen to provider key, key
        // back to kind. A route wired to the wrong provider still builds a list but fails at the
        // last step.
        for (const ContentProviderKind kind :
            {ContentProviderKind::Tidal, ContentProviderKind::Qobuz, ContentProviderKind::Bugs,
                ContentProviderKind::Kugou, ContentProviderKind::AppleMusic,
                ContentProviderKind::ZiruzIruzMy, ContentProviderKind::OrviaHome,
                ContentProviderKind::Music, ContentProviderKind::Video}) {
            const ContentProvider provider = ContentProvider::of(kind, source);
            const RouteDefinition *route = table.match(provider.viewAllRoute());
            QVERIFY2(route, qPrintable(provider.viewAllRoute()));
            // Location, path and query are left empty and the extra is the same for each route, so
            // the differing provider key has to come from the route's own builder.
            const ScreenBuild built
                = route->build(RouteState{.location = {}, .path = {}, .query = {}, .extra = extra});
            QCOMPARE(built.screen, u"ContentAllScreen"_s);
            const auto found = contentProviderForKey(sources, listRouteOf(built).providerKey);
            QVERIFY2(found && found->kind() == kind, qPrintable(provider.viewAllRoute()));
        }
        // Every "…/all" route, the services hub's copies included, is the list with a provider,
        // but the radio's own list and the classical videos, which have screens of their own.
        int lists = 0;
        for (const RouteDefinition *route : table.allRoutes()) {
            if (!route->path.endsWith(u"/all"_s) || route->path.endsWith(u"/vuruzirido/all"_s)
                || route->path.contains(u"/orvia_tube/classic/"_s))
                continue;
            const ScreenBuild built
                = route->build(RouteState{.location = {}, .path = {}, .query = {}, .extra = extra});
            QCOMPARE(built.screen, u"ContentAllScreen"_s);
            // Checks just that the key resolves to some provider; the exact kind was compared in
            // the loop above.
            QVERIFY2(contentProviderForKey(sources, listRouteOf(built).providerKey),
                qPrintable(route->path));
            ++lists;
        }
        // Ten branch routes and the services hub's six copies.
        QCOMPARE(lists, 16);
    }

    // Goes the way the app does: push, read the typed route from the current page, then create the
    // host with that page's key.
    void aPagePushedOnAViewAllRouteGetsItsList()
    {
        FakeClock clock;
        ScriptedListSource source;
        source.id = u"MUSIC"_s;
        source.items = numberedItems(5);
        const ContentSources sources{.music = &source};
        std::unique_ptr<PlayerAwareGoRouter> router = createAppRouter(u"/music"_s, {}, clock);
        ContentListScreens screens;
        // The host factory gets the same router the page is pushed on, so the page key can be
        // looked up there.
        screens.setInputs(
            {.sources = &sources, .router = router.get(), .services = {.clock = &clock}});
        const auto pushed = router->push(u"/music/all"_s,
            viewAllRouteExtra(QVariant::fromValue(viewAllSource(u"albums"_s)), u"albums"_s));
        drain(clock);
        const RoutePage &page = router->currentPage();
        QCOMPARE(page.screen.screen, u"ContentAllScreen"_s);
        QObject owner;
        ContentAllScreenHost *host
            = screens.createScreen(&owner, listRouteOf(page.screen), page.key);
        QVERIFY(host);
        QCOMPARE(host->provider().kind(), ContentProviderKind::Music);
        // The title passed with the push is a translation id, so the host's title is compared with
        // its translated text.
        QCOMPARE(host->title(), qtTrId("albums"));
        drain(clock);
        QCOMPARE(host->bloc()->state().items.size(), 5);
        // A recorded request starts with the list id, followed by a space; the first field is
        // therefore the id alone.
        QCOMPARE(source.asked.first().section(u' ', 0, 0), u"albums"_s);
        // A page that is no list, and a page that is gone, get none.
        QVERIFY(!screens.createScreen(&owner, ContentAllRoute{}, -5));
        // The key belongs to a live page, but that page is a list, so asking for a genre screen
        // with it must give nothing.
        QVERIFY(!screens.createGenreScreen(&owner, page.key));
    }
};

} // namespace orvia::test

using orvia::test::ContentListScreenRulesTest;
// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp and not
// in a header; it has to come after the class.
ORVIA_TEST(ContentListScreenRulesTest)
#include "content_list_screen_rules_test.moc"
