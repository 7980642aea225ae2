/*
 * Exercises the genre filter from its saved text through to its QML views, with choice lists built
 * in memory in place of a real load. A GenreFilterBloc takes loaders, a filter key and the rig's
 * preferences, event bus and cache; the tests send it events and compare its state, the stored
 * text, the published events and the drawn labels. Blocs opened on one rig share those three
 * objects, which is how one filter can follow another or start from cached choices. Work runs
 * through the event loop, so a check comes only after settle() has let an add() or publish()
 * finish.
 */
#include "core/event_controller.h"
#include "models/list_view_store.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"
#include "orvia_one/shared/genre_filter/genre_filter_popover.h"
#include "qml_screen_fixture.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Takes the list by value on purpose: the coroutine frame then owns its copy, and the result does
// not depend on how long the caller's list lives.
QCoro::Task<QList<QVariantMap>> genresOf(QList<QVariantMap> list)
{
    co_return list;
}

// Fails the way a real asynchronous load does: the exception is kept in the task and appears when
// the task is awaited, not at the call.
QCoro::Task<QList<QVariantMap>> failingLoad()
{
    throw std::runtime_error("not signed in");
    // Never reached, but it is what makes this function a coroutine. Without it the throw would
    // leave the call itself.
    co_return {};
}

// Builds loader entries with an id and a lower-case name, so TIDAL becomes id "TIDAL" and name
// "tidal". Id and name differ, so a label check for "TIDAL" cannot be met by the raw name.
QList<QVariantMap> media(const QStringList &ids)
{
    QList<QVariantMap> list;
    for (const QString &id : ids)
        list.append({{u"id"_s, id}, {u"name"_s, id.toLower()}});
    return list;
}

// Makes several passes because a handler or a resumed coroutine may post further events that a
// single pass could leave behind. Deferred deletes are not covered: processEvents() leaves them
// queued when no event loop is running.
void settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// One filter key's world: its saved selection, the app's event bus and the shared cache.
struct FilterRig
{
    // Opens a filter on the shared key and returns once its first load has run. The bloc holds
    // plain pointers into this rig, so a test must declare the rig before the bloc and let the
    // bloc be destroyed first.
    std::unique_ptr<GenreFilterBloc> open(QList<QVariantMap> choices)
    {
        // The loader captures choices by value because a reload may call it long after open() has
        // returned.
        auto bloc = std::make_unique<GenreFilterBloc>(
            GenreFilterBloc::Inputs{.loadGenres = [choices] { return genresOf(choices); },
                .filterKey = u"orviaHome"_s,
                .preferences = &*preferences,
                .events = &events,
                .cache = &cache});
        bloc->add(GenreFilterLoadRequested{});
        settle();
        return bloc;
    }

    QString saved()
    {
        return ListViewStore(*preferences)
            .genreFilterSelection(u"orviaHome"_s)
            .value_or(u"<none>"_s);
    }

    TempPreferences preferences;
    EventController events;
    GenreFilterCache cache;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qt Test runs a slot once per row of the table filled by the slot of the same name ending in
// _data. Every test builds its own FilterRig, so no selection or cached choice passes from one
// test to the next.
class GenreFilterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void restoresTheSavedSelection_data();
    void restoresTheSavedSelection();
    void appliesAndKeepsOtherFiltersInStep();
    void keepsTheStateWhenTheLoadGivesNothing();
    void reloadsForAnotherStreamer();
    void placesThePopover_data();
    void placesThePopover();
    void tickingEveryGenreMeansAll();
    void popoverAppliesOnlyOnConfirm();
    void popoverShowsTheChoices();
    void popoverScrollsPastItsHeightCap_data();
    void popoverScrollsPastItsHeightCap();
    void barChipsFollowTheSelection();
    void offersTheHomeMediaTypes_data();
    void offersTheHomeMediaTypes();
};

void GenreFilterTest::restoresTheSavedSelection_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QStringList>("selected");

    // Splitting this text gives three parts, "TIDAL", "" and "QOBUZ"; the empty one must not
    // become a selected id.
    QTest::addRow("two commas in a row")
        << u"TIDAL,,QOBUZ"_s << QStringList{u"TIDAL"_s, u"QOBUZ"_s};
    // The test offers MUSIC, TIDAL and QOBUZ, so KUGOU has no matching choice and only MUSIC is
    // restored.
    QTest::addRow("an id no longer offered") << u"KUGOU,MUSIC"_s << QStringList{u"MUSIC"_s};
    QTest::addRow("nothing saved") << QString() << QStringList{};
}

void GenreFilterTest::restoresTheSavedSelection()
{
    QFETCH(QString, saved);
    QFETCH(QStringList, selected);

    FilterRig rig;
    // Waits for the write to finish before the filter opens; otherwise the bloc could restore its
    // selection before the text is there.
    QCoro::waitFor(ListViewStore(*rig.preferences).setGenreFilterSelection(u"orviaHome"_s, saved));
    const auto bloc = rig.open(media({u"MUSIC"_s, u"TIDAL"_s, u"QOBUZ"_s}));
    QCOMPARE(bloc->state().selectedIds, selected);
    QCOMPARE(bloc->state().genres.size(), 3);
    // The dropped id stays saved until the next apply.
    QCOMPARE(rig.saved(), saved);

    // A filter opened later shows the cached choices at once.
    GenreFilterBloc later({.loadGenres = {},
        .filterKey = u"orviaHome"_s,
        .preferences = &*rig.preferences,
        .events = &rig.events,
        .cache = &rig.cache});
    // This bloc has no loader and gets no load request, and the event loop is not run in between.
    // Its choices must therefore come from the cache during construction, with the saved selection
    // already matched against them.
    QCOMPARE(later.state().genres.size(), 3);
    QCOMPARE(later.state().selectedIds, selected);
}

// Runs two filters on one key and one event bus: what home applies must reach social without
// social being touched.
void GenreFilterTest::appliesAndKeepsOtherFiltersInStep()
{
    FilterRig rig;
    const auto home = rig.open(media({u"MUSIC"_s, u"TIDAL"_s, u"QOBUZ"_s}));
    const auto social = rig.open(media({u"MUSIC"_s, u"TIDAL"_s, u"QOBUZ"_s}));
    // Declared before the subscription because the handler appends to it by reference; locals are
    // destroyed in reverse order, so the list outlives the handler.
    QList<GenreFilterSelectionChangedEvent> fired;
    const EventSubscription watch = rig.events.subscribe<GenreFilterSelectionChangedEvent>(
        [&fired](const GenreFilterSelectionChangedEvent &e) { fired.append(e); });

    home->add(GenreFilterApplied{{u"TIDAL"_s, u"MUSIC"_s}});
    settle();
    // The filter that applies keeps the order it was given, in its state and in the saved text.
    // The one that follows lists the same ids in the order of its choices, so TIDAL,MUSIC there
    // reads MUSIC,TIDAL.
    QCOMPARE(home->state().genreIds(), u"TIDAL,MUSIC"_s);
    QCOMPARE(rig.saved(), u"TIDAL,MUSIC"_s);
    // Exactly one event: a filter that follows must not publish in turn, or two filters could keep
    // answering each other.
    QCOMPARE(fired.size(), 1);
    QCOMPARE(social->state().genreIds(), u"MUSIC,TIDAL"_s);

    // The same set in another order is no change.
    home->add(GenreFilterApplied{{u"MUSIC"_s, u"TIDAL"_s}});
    settle();
    QCOMPARE(fired.size(), 1);
    // The text still has the first order, which shows that the repeated set was not written again.
    QCOMPARE(rig.saved(), u"TIDAL,MUSIC"_s);

    // All: the empty text, and the event with no ids.
    home->add(GenreFilterApplied{{}});
    settle();
    QCOMPARE(rig.saved(), QString());
    QCOMPARE(fired.size(), 2);
    QVERIFY(fired.last().selectedIds.isEmpty());
    QVERIFY(social->state().selectedIds.isEmpty());
}

void GenreFilterTest::keepsTheStateWhenTheLoadGivesNothing()
{
    FilterRig rig;
    // Each entry has only half of what a choice needs, the first an id without a name, the second
    // a name without an id. Both are skipped, which leaves no choices.
    const auto nothing = rig.open({{{u"id"_s, u"X"_s}}, {{u"name"_s, u"only a name"_s}}});
    QVERIFY(nothing->state().genres.isEmpty());

    GenreFilterBloc failing({.loadGenres = failingLoad,
        .filterKey = u"qobuz"_s,
        .preferences = &*rig.preferences,
        .events = &rig.events,
        .cache = &rig.cache});
    // The loader's exception surfaces inside the bloc when it awaits the task. It must end there:
    // the bloc stays usable and its list stays empty.
    failing.add(GenreFilterLoadRequested{});
    settle();
    QVERIFY(failing.state().genres.isEmpty());
}

void GenreFilterTest::reloadsForAnotherStreamer()
{
    FilterRig rig;
    QList<QVariantMap> offered = media({u"UNITED"_s, u"MUSIC"_s, u"KUGOU"_s});
    // Captures offered by reference, unlike FilterRig::open(), so that changing the list below
    // alters what the next load returns.
    GenreFilterBloc bloc({.loadGenres = [&offered] { return genresOf(offered); },
        .filterKey = u"orviaHome"_s,
        .preferences = &*rig.preferences,
        .events = &rig.events,
        .cache = &rig.cache});
    bloc.add(GenreFilterLoadRequested{});
    settle();
    bloc.add(GenreFilterApplied{{u"KUGOU"_s, u"MUSIC"_s}});
    settle();
    offered = media({u"UNITED"_s, u"MUSIC"_s});
    // The shorter list is already in place, so three choices after this event prove that an event
    // for the same device starts no load.
    rig.events.publish(DeviceChangedEvent{.sameDevice = true});
    settle();
    QCOMPARE(bloc.state().genres.size(), 3);
    // A different device does start one. KUGOU is gone from the two new choices, so the selection
    // KUGOU,MUSIC shrinks to MUSIC.
    rig.events.publish(DeviceChangedEvent{.sameDevice = false});
    settle();
    QCOMPARE(bloc.state().genres.size(), 2);
    QCOMPARE(bloc.state().selectedIds, QStringList{u"MUSIC"_s});
}

// The rows agree with x = anchor x - 13, kept between 16 and window width - 556, and y = anchor y
// + 30, kept between 16 and window height - 160. Near the right edge 1187 is cut to 1280 - 556 =
// 724; near the bottom 730 is cut to 720 - 160 = 560; in the corner x would be -11 and is raised
// to 16.
void GenreFilterTest::placesThePopover_data()
{
    QTest::addColumn<QPointF>("anchor");
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<QPointF>("position");

    QTest::addRow("near the right edge")
        << QPointF(1200, 100) << QSizeF(1280, 720) << QPointF(724, 130);
    QTest::addRow("near the bottom") << QPointF(300, 700) << QSizeF(1280, 720) << QPointF(287, 560);
    QTest::addRow("top left corner") << QPointF(2, 0) << QSizeF(1280, 720) << QPointF(16, 30);
    // Here the limits cross: 400 - 556 = -156 and 150 - 160 = -10 both lie below 16. The lower
    // limit must win, so the popover starts inside the window even when it cannot fit.
    QTest::addRow("window narrower than the popover")
        << QPointF(100, 100) << QSizeF(400, 150) << QPointF(16, 16);
}

void GenreFilterTest::placesThePopover()
{
    QFETCH(QPointF, anchor);
    QFETCH(QSizeF, window);
    QFETCH(QPointF, position);

    QCOMPARE(GenreFilterBloc::popoverPosition(anchor, window), position);
}

// An empty selection stands for "all", so toggled() must never return a list that names every
// genre.
void GenreFilterTest::tickingEveryGenreMeansAll()
{
    const QList<GenreFilterItem> genres{{u"A"_s, u"a"_s}, {u"B"_s, u"b"_s}};
    QStringList selected = GenreFilterBloc::toggled({}, u"A"_s, genres);
    QCOMPARE(selected, QStringList{u"A"_s});
    // Two ways to reach the empty list: unticking the only ticked genre, and ticking B when A is
    // already ticked, which completes the set.
    QCOMPARE(GenreFilterBloc::toggled(selected, u"A"_s, genres), QStringList{});
    QCOMPARE(GenreFilterBloc::toggled(selected, u"B"_s, genres), QStringList{});
    QCOMPARE(orviaHomeMediaTypesOf({u"MUSIC"_s, u"TIDAL"_s}), u"MUSIC,TIDAL"_s);
    QCOMPARE(orviaHomeMediaTypesOf({}), QString());
}

void GenreFilterTest::popoverAppliesOnlyOnConfirm()
{
    FilterRig rig;
    const auto bloc = rig.open(media({u"MUSIC"_s, u"TIDAL"_s}));
    // With nothing selected the "all" label is the only chip, and an empty sort label adds none.
    QCOMPARE(bloc->chipLabels(u"All"_s, QString()), QStringList{u"All"_s});
    const QVariantList sorts{QVariantMap{{u"value"_s, u"_RECENT"_s}, {u"label"_s, u"Recent"_s}},
        QVariantMap{{u"value"_s, u"TITLE_ASC"_s}, {u"label"_s, u"Name"_s}}};
    GenreFilterPopover *popover = bloc->createPopover(
        bloc.get(), QPointF(1200, 100), QSizeF(1280, 720), u"All"_s, sorts, u"_RECENT"_s);
    // Each tap refills both grids; Qt's model checks watch them (they go with their models).
    for (GenreFilterCellModel *cells : {popover->choices(), popover->sorts()})
        new QAbstractItemModelTester(
            cells, QAbstractItemModelTester::FailureReportingMode::QtTest, cells);
    QCOMPARE(popover->position(), QPointF(724, 130));
    // Row 0 of the choices is the "all" cell, so MUSIC is row 1 and TIDAL row 2. The sort grid has
    // no such cell: row 1 is its second entry, TITLE_ASC.
    popover->tapChoice(2);
    popover->tapSort(1);
    settle();
    // The tap is held by the popover, whose cell is ticked, while the bloc's selection stays empty
    // until confirm().
    QVERIFY(bloc->state().selectedIds.isEmpty());
    QCOMPARE(
        popover->choices()->data(popover->choices()->index(2), GenreFilterCellModel::TickedRole),
        QVariant(true));
    // confirm() hands the chosen sort value back to the caller; the ticked genres reach the bloc
    // through the event loop, hence the settle() before its state is read.
    QCOMPARE(popover->confirm(), u"TITLE_ASC"_s);
    settle();
    QVERIFY(!popover->isShown());
    QCOMPARE(bloc->state().selectedIds, QStringList{u"TIDAL"_s});
    QCOMPARE(bloc->chipLabels(u"All"_s, u"Name"_s), (QStringList{u"TIDAL"_s, u"Name"_s}));

    // Cancel changes nothing; ticking every choice is all again.
    const QPointer<GenreFilterPopover> first = popover;
    GenreFilterPopover *second = bloc->createPopover(
        bloc.get(), QPointF(0, 0), QSizeF(1280, 720), u"All"_s, {}, QString());
    new QAbstractItemModelTester(second->choices(),
        QAbstractItemModelTester::FailureReportingMode::QtTest, second->choices());
    // Delivers pending deferred deletes by hand, as settle() does not. The first popover must be
    // gone by now, or each opening would leave one more behind on the bloc.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    // This popover starts with TIDAL ticked, so ticking MUSIC in row 1 completes the two choices
    // and the selection collapses to empty.
    second->tapChoice(1);
    QVERIFY(second->selected().isEmpty());
    second->dismiss();
    settle();
    QCOMPARE(bloc->state().selectedIds, QStringList{u"TIDAL"_s});
    // Confirming after a dismissal must do nothing. The popover's own selection is empty, so
    // applying it would wipe TIDAL from the bloc.
    QCOMPARE(second->confirm(), QString());
    settle();
    QCOMPARE(bloc->state().selectedIds, QStringList{u"TIDAL"_s});
}

void GenreFilterTest::popoverShowsTheChoices()
{
    FilterRig rig;
    const auto bloc = rig.open(media({u"UNITED"_s, u"MUSIC"_s, u"TIDAL"_s, u"QOBUZ"_s, u"BUGS"_s}));
    bloc->add(GenreFilterApplied{{u"TIDAL"_s}});
    settle();
    QmlScreenFixture screen(u"links_"_s);
    GenreFilterPopover *popover = bloc->createPopover(
        bloc.get(), QPointF(20, 0), QSizeF(600, 500), u"ALL"_s, {}, QString());
    QQuickItem *view = screen.load(u"qrc:/Orvia/Shared/GenreFilterPopoverView.qml"_s,
        {{u"popover"_s, QVariant::fromValue<QObject *>(popover)}, {u"title"_s, u"filter_app"_s},
            {u"resetLabel"_s, u"reset"_s}},
        QSize(540, 330));
    QVERIFY2(view, qPrintable(screen.errors));
    const QStringList texts = screen.visibleTexts();
    // No translator is installed, so the view's own button text shows as its text id.
    QVERIFY(texts.contains(u"start_filter"_s));
    QVERIFY(texts.contains(u"reset"_s));
    QCOMPARE(texts.count(u"TIDAL"_s), 1);
    screen.grab(u"genre_filter_popover"_s);
}

// Rows lie on both sides of the 420 limit for the scrolling area. The "all" cell counts too: 8
// genres in 3 columns make 9 cells in 3 rows, 60 in 2 columns make 61 cells in 31 rows, and 40 in
// 3 columns make 41 cells in 14 rows.
void GenreFilterTest::popoverScrollsPastItsHeightCap_data()
{
    QTest::addColumn<int>("genres");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("withSorts");
    QTest::addColumn<bool>("capped");

    QTest::addRow("eight media types") << 8 << 3 << false << false;
    QTest::addRow("a long genre list") << 60 << 2 << false << true;
    QTest::addRow("media types with the sort grid") << 8 << 3 << true << false;
    QTest::addRow("forty choices and the sort grid") << 40 << 3 << true << true;
}

void GenreFilterTest::popoverScrollsPastItsHeightCap()
{
    QFETCH(int, genres);
    QFETCH(int, columns);
    QFETCH(bool, withSorts);
    QFETCH(bool, capped);

    FilterRig rig;
    QStringList ids;
    for (int i = 0; i < genres; ++i)
        ids.append(u"genre%1"_s.arg(i));
    const auto bloc = rig.open(media(ids));
    QVariantList sorts;
    if (withSorts) {
        for (const QString &value : {u"_RECENT"_s, u"_PREFERENCE"_s, u"_PLAY_FREQUENCY"_s,
                 u"_THUMBUP"_s, u"TITLE_ASC"_s, u"TITLE_DESC"_s})
            sorts.append(QVariantMap{{u"value"_s, value}, {u"label"_s, value.toLower()}});
    }
    GenreFilterPopover *popover = bloc->createPopover(
        bloc.get(), QPointF(20, 0), QSizeF(1280, 900), u"ALL"_s, sorts, u"_RECENT"_s);
    QmlScreenFixture screen(u"links_"_s);
    QQuickItem *view = screen.load(u"qrc:/Orvia/Shared/GenreFilterPopoverView.qml"_s,
        {{u"popover"_s, QVariant::fromValue<QObject *>(popover)}, {u"title"_s, u"filter_app"_s},
            {u"resetLabel"_s, u"reset"_s}, {u"sortSectionTitle"_s, u"filter_sort"_s},
            {u"columns"_s, columns}},
        QSize(540, 800));
    QVERIFY2(view, qPrintable(screen.errors));
    QQuickItem *scroll = screen.find(u"filterScroll"_s);
    QVERIFY(scroll);
    const qreal content = scroll->property("contentHeight").toReal();
    // First makes sure that the row's content really falls on the side it claims; the height check
    // after it would otherwise say little about the cap.
    QCOMPARE(content > 420, capped);
    QCOMPARE(scroll->height(), capped ? 420.0 : content);
    // The card around it grows with the scrolling area only: header and footer stay.
    QCOMPARE(view->implicitHeight(), scroll->height() + 20 + 24 + 15 + 1 + 16 + 20 + 40 + 20);
    // The fixed parts add up to 156, so a capped card is 420 + 156 = 576 high. It was loaded into
    // a height of 800 and is shrunk to its own height before the picture is taken; the row's name,
    // with underscores for spaces, keeps the pictures apart.
    if (capped) {
        view->setHeight(view->implicitHeight());
        screen.grab(
            u"genre_filter_popover_long_%1"_s.arg(QTest::currentDataTag()).replace(u' ', u'_'));
    }
}

// Binds the bar to a live bloc and changes the selection twice, so the chips must follow state
// changes and not just show what was there at loading.
void GenreFilterTest::barChipsFollowTheSelection()
{
    FilterRig rig;
    const auto bloc = rig.open(media({u"MUSIC"_s, u"TIDAL"_s, u"QOBUZ"_s}));
    QmlScreenFixture screen(u"links_"_s);
    QQuickItem *bar = screen.load(u"qrc:/Orvia/Shared/GenreFilterBar.qml"_s,
        {{u"bloc"_s, QVariant::fromValue<QObject *>(bloc.get())}, {u"allLabel"_s, u"ALL"_s},
            {u"title"_s, u"filter_app"_s}, {u"resetLabel"_s, u"reset"_s}},
        QSize(900, 37));
    QVERIFY2(bar, qPrintable(screen.errors));
    QCOMPARE(screen.visibleTexts(), QStringList{u"ALL"_s});

    bloc->add(GenreFilterApplied{{u"QOBUZ"_s, u"MUSIC"_s}});
    settle();
    // The first settle() lets the bloc change its state; this one gives the QML scene time to
    // rebuild its chips from it.
    QmlScreenFixture::settle();
    // In the choices' order, whatever order they were ticked in.
    QCOMPARE(screen.visibleTexts(), (QStringList{u"MUSIC"_s, u"QOBUZ"_s}));

    bloc->add(GenreFilterApplied{{}});
    settle();
    QmlScreenFixture::settle();
    QCOMPARE(screen.visibleTexts(), QStringList{u"ALL"_s});
}

namespace {
namespace ORVIA_UNIT {

// Wraps a plain value in a task, because the reachability check is awaited.
QCoro::Task<bool> answer(bool value)
{
    co_return value;
}

} // namespace ORVIA_UNIT
} // namespace

// The offered types keep one fixed order, and hiding a type only takes it out. KUGOU comes last
// and depends on two answers: it must be reachable, and the screen must still be mounted.
void GenreFilterTest::offersTheHomeMediaTypes_data()
{
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<bool>("kugou");
    QTest::addColumn<bool>("mounted");
    QTest::addColumn<QString>("offered");

    QTest::addRow("everything") << QStringList{} << true << true
                                << u"UNITED,MUSIC,YOUTUBE,TIDAL,BUGS,QOBUZ,APPLE_MUSIC,KUGOU"_s;
    QTest::addRow("tidal hidden, kugou unreachable") << QStringList{
        u"TIDAL"_s} << false << true << u"UNITED,MUSIC,YOUTUBE,BUGS,QOBUZ,APPLE_MUSIC"_s;
    // All three are marked hidden, yet only QOBUZ disappears; UNITED and MUSIC stay whatever the
    // setting says.
    QTest::addRow("cloud and music cannot be hidden") << QStringList{u"UNITED"_s, u"MUSIC"_s,
        u"QOBUZ"_s} << true << true << u"UNITED,MUSIC,YOUTUBE,TIDAL,BUGS,APPLE_MUSIC,KUGOU"_s;
    // KUGOU is reachable here but left out because the screen is gone; the other types are still
    // returned.
    QTest::addRow("screen gone before kugou")
        << QStringList{} << true << false << u"UNITED,MUSIC,YOUTUBE,TIDAL,BUGS,QOBUZ,APPLE_MUSIC"_s;
}

void GenreFilterTest::offersTheHomeMediaTypes()
{
    QFETCH(QStringList, hidden);
    QFETCH(bool, kugou);
    QFETCH(bool, mounted);
    QFETCH(QString, offered);

    const auto types = QCoro::waitFor(loadOrviaHomeAppTypes({
        .visibility = [hidden](const QString &type) -> std::optional<bool> {
            if (hidden.contains(type))
                return false;
            // No stored setting is different from false: a type without one is offered.
            return std::nullopt;
        },
        .kugouReachable = [kugou] { return answer(kugou); },
        .isMounted = [mounted] { return mounted; },
    }));
    QStringList ids;
    for (const QVariantMap &type : types)
        ids.append(type.value(u"id"_s).toString());
    QCOMPARE(ids.join(u','), offered);
}

ORVIA_TEST(GenreFilterTest)

} // namespace orvia::test

#include "genre_filter_test.moc"
