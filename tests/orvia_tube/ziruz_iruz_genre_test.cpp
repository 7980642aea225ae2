/*
 * Checks how favourite genres are picked, loaded and saved. The pick rules and the record readers
 * are tested on their own; the other tests tap rows on a choice object, which shares one genre
 * holder and one toast sink with the rest of its rig. Loads and saves go from the holder to a fake
 * cloud, whose stored preference is compared with the holder's state afterwards. Time runs on a
 * fake clock that the tests must move, or nothing times out.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_genre_bloc.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_genre_choice.h"
#include "orvia_one/shared/util/bounded_wait.h"
#include "orvia_tube/orvia_tube_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace orvia_tube_rig;

namespace {
namespace ORVIA_UNIT {

using Mode = ZiruzIruzGenrePicks::Mode;
using GenrePhase = ZiruzIruzGenreState::Phase;

// The genre holder over the rig's video source, on a fake clock for its time-out.
struct GenreRig : ChannelRig
{
    // Declared before the holder because the holder is initialised with it.
    FakeClock clock;
    ZiruzIruzGenreBloc bloc{{.tube = *rig.tube, .clock = clock}};

    // Loaded does not mean successful: a fetch that timed out also ends loaded, with no genres.
    // Tests therefore check the contents after this returns true.
    [[nodiscard]] bool fetched()
    {
        return clock.followRealTime(
            [this] { return bloc.state().isLoaded(); }, std::chrono::seconds(5));
    }
    // Choices made from one rig share its holder, so a save through one is visible to those made
    // later. An empty callback is allowed, and is the default.
    [[nodiscard]] std::unique_ptr<ZiruzIruzGenreChoice> choice(
        Mode mode, std::function<void()> applied = {})
    {
        return std::make_unique<ZiruzIruzGenreChoice>(ZiruzIruzGenreChoice::Inputs{.bloc = bloc,
            .mode = mode,
            .tablet = false,
            .toasts = &toasts,
            .onApplied = std::move(applied)});
    }
    // Taps the rows in order; the toast of the last refusal, empty when none.
    QString tap(ZiruzIruzGenreChoice &on, const QList<int> &rows)
    {
        // The sequence number tells a new toast from an old one, since the message alone would
        // still hold an earlier refusal. With several rows, a refusal in the middle is still
        // reported after later taps succeed.
        const int before = toasts.sequence();
        for (const int row : rows)
            on.blocToTap(row);
        return toasts.sequence() > before ? toasts.message() : QString();
    }
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ZiruzIruzGenreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The first three rules hold in both modes, so the loop adds them twice. The modes differ on
    // the last remaining pick: onboarding lets it go, selection refuses.
    void picks_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<qint64>>("start");
        QTest::addColumn<qint64>("tap");
        QTest::addColumn<QList<qint64>>("after");
        QTest::addColumn<QString>("refusal");
        // Out of numeric order, so that a list that got sorted would be noticed: taking 1 away
        // must leave 5, 3, 2, 4.
        const QList<qint64> five{5, 3, 1, 2, 4};
        for (const Mode mode : {Mode::onboarding, Mode::selection}) {
            const char *name = mode == Mode::onboarding ? "onboarding" : "selection";
            QTest::addRow("%s: a pick goes last", name)
                << int(mode) << QList<qint64>{3, 1} << qint64(2) << QList<qint64>{3, 1, 2}
                << QString();
            // A refused tap must leave the picks exactly as they were.
            QTest::addRow("%s: a sixth is refused", name)
                << int(mode) << five << qint64(6) << five << u"genre_select_max"_s;
            QTest::addRow("%s: unpicking one of five", name)
                << int(mode) << five << qint64(1) << QList<qint64>{5, 3, 2, 4} << QString();
        }
        QTest::addRow("onboarding: the last one may go")
            << int(Mode::onboarding) << QList<qint64>{7} << qint64(7) << QList<qint64>{}
            << QString();
        QTest::addRow("selection: the last one stays")
            << int(Mode::selection) << QList<qint64>{7} << qint64(7) << QList<qint64>{7}
            << u"orvia_tube_genre_select_hint"_s;
    }
    void picks()
    {
        QFETCH(int, mode);
        QFETCH(QList<qint64>, start);
        QFETCH(qint64, tap);
        QFETCH(QList<qint64>, after);
        QFETCH(QString, refusal);
        ZiruzIruzGenrePicks picks(Mode(mode), start);
        // toggle answers with the key of the refusal text, or an empty string when the tap was
        // accepted. It has to run before ids() is read.
        QCOMPARE(picks.toggle(tap), refusal);
        QCOMPARE(picks.ids(), after);
    }

    void genreRecordsAreRead()
    {
        // When both fields are there, genreId wins over id.
        QCOMPARE(ziruzIruzGenreId(Json::parse(sq("{'genreId': 4, 'id': 9}").toStdString())), 4);
        QCOMPARE(ziruzIruzGenreId(Json::parse(sq("{'id': 9}").toStdString())), 9);
        // A numeric string is not converted. The result is 0, the same as for no usable id.
        QCOMPARE(ziruzIruzGenreId(Json::parse(sq("{'id': '9'}").toStdString())), 0);
        QCOMPARE(
            ziruzIruzGenreLabel(Json::parse(sq("{'genreName': 'Pop', 'name': 'x'}").toStdString())),
            u"Pop"_s);
        QCOMPARE(ziruzIruzGenreLabel(Json::parse(sq("{'name': 'Jazz'}").toStdString())), u"Jazz"_s);
    }

    // The onboarding: "done" saves the picks in the order picked; the preference is the cloud's.
    void theOnboardingSavesThePicksInOrder()
    {
        GenreRig g;
        QVERIFY(g.rig.started);
        // Made before the fetch, so the rows counted below must have arrived through the holder's
        // state.
        auto onboarding = g.choice(Mode::onboarding);
        g.bloc.add(ZiruzIruzGenreFetchEvent{});
        QVERIFY(g.fetched());
        QCOMPARE(onboarding->genres()->rowCount(), 8);
        QVERIFY(g.bloc.state().preferred.isEmpty());
        QCOMPARE(onboarding->pickCount(), 0);
        // In this list the id is the row plus one, so rows 4, 0, 2 pick 5, 1, 3.
        QCOMPARE(g.tap(*onboarding, {4, 0, 2}), QString());
        QCOMPARE(onboarding->picks(), (QList<qint64>{5, 1, 3}));
        // Rows 6 and 7 bring the count from three to five; row 5 would be the sixth and gives the
        // one refusal.
        QCOMPARE(g.tap(*onboarding, {6, 7, 5}), u"genre_select_max"_s);
        QCOMPARE(onboarding->pickCount(), 5);
        onboarding->blocToDone();
        // The saving phase is entered before blocToDone returns, so no waiting is needed to see
        // it.
        QCOMPARE(g.bloc.state().phase, GenrePhase::saving);
        QVERIFY(g.clock.followRealTime(
            [&] { return g.bloc.state().isLoaded(); }, std::chrono::seconds(5)));
        QCOMPARE(g.rig.rig.cloud.genrePreference(), (QList<qint64>{5, 1, 3, 7, 8}));
        QCOMPARE(g.bloc.state().preferred, (QList<qint64>{5, 1, 3, 7, 8}));
    }

    // The pair that takes longer than 4 s fails with the time-out and leaves an empty but
    // loaded state.
    void aSlowPairTimesOut()
    {
        GenreRig g;
        QVERIFY(g.rig.started);
        // The hold is set before the fetch starts, or the reads could be answered before the clock
        // is moved.
        g.rig.rig.cloud.holdGenreReads(true);
        auto reply = std::make_shared<std::optional<ResultValue<>>>();
        QCoro::Task<> fetching = keepAnswer(g.bloc.blocToFetch(), reply);
        // Both reads have to be under way before the clock moves, so that the time-out is tested
        // against the whole pair.
        QVERIFY(g.until([&] { return g.rig.rig.cloud.heldGenreReads() == 2; }));
        QCOMPARE(g.bloc.state().phase, GenrePhase::loading);
        // Stops one millisecond short of the limit: at 3999 ms there is no answer, and the next
        // step to 4000 ms brings the time-out. The limit itself already counts as too long.
        g.clock.advance(ZiruzIruzGenreBloc::FetchLimit - std::chrono::milliseconds(1));
        QVERIFY(!reply->has_value());
        g.clock.advance(1);
        QVERIFY(reply->has_value());
        QVERIFY((*reply)->error);
        QCOMPARE((*reply)->error->message, u"timed out"_s);
        QVERIFY(g.bloc.state().isLoaded());
        QVERIFY(g.bloc.state().genres.isEmpty());
        // The time-out answered the caller, not the two reads, which are still held at this point.
        g.rig.rig.cloud.releaseGenreReads();
    }

    // The selection screen starts from the saved picks, keeps one, and on becoming active
    // reloads without a spinner and drops the unsaved picks; a refused save says so and does not
    // refresh the tabs.
    void theSelectionScreen()
    {
        GenreRig g;
        QVERIFY(g.rig.started);
        // Set before the load, so that these are the picks the cloud reports.
        g.rig.rig.cloud.genrePreference() = {2, 4};
        int applied = 0;
        // The test adds no fetch event of its own, so the load has to begin without one.
        auto selection = g.choice(Mode::selection, [&applied] { ++applied; });
        QVERIFY(selection->isLoading());
        QVERIFY(g.fetched());
        QVERIFY(!selection->isLoading());
        // Picks are taken from the state when a choice is made. This one was made before the load
        // and stays empty, although the state now holds 2 and 4.
        QCOMPARE(selection->picks(), (QList<qint64>{}));
        // Made after the load: the saved picks.
        auto later = g.choice(Mode::selection);
        QCOMPARE(later->picks(), (QList<qint64>{2, 4}));
        // Row 1 is genre 2, so unpicking it leaves 4. Row 3 is that last genre, which selection
        // mode keeps.
        QCOMPARE(g.tap(*later, {1}), QString());
        QCOMPARE(g.tap(*later, {3}), u"orvia_tube_genre_select_hint"_s);
        QCOMPARE(later->picks(), (QList<qint64>{4}));

        // Becoming active: a silent reload, then the saved picks again.
        g.rig.rig.cloud.genrePreference() = {6};
        // Connected before the choice becomes active, so a brief loading phase would be caught
        // even if it had ended before the wait looks.
        QList<GenrePhase> phases;
        QObject::connect(&g.bloc, &BlocBase::stateChanged, &g.bloc,
            [&] { phases.append(g.bloc.state().phase); });
        later->setActive(true);
        QVERIFY(g.clock.followRealTime(
            [&] { return later->picks() == QList<qint64>{6}; }, std::chrono::seconds(5)));
        QVERIFY(!phases.contains(GenrePhase::loading));

        // Apply: the cloud refuses once.
        g.rig.rig.cloud.refuseGenreSaves(1);
        // Adds genre 1, making the picks 6, 1. The refused save must leave both the cloud and the
        // state at 6.
        QCOMPARE(g.tap(*later, {0}), QString());
        auto refused = std::make_shared<std::optional<bool>>();
        QCoro::Task<> first = keepAnswer(later->apply(), refused);
        QVERIFY(
            g.clock.followRealTime([&] { return refused->has_value(); }, std::chrono::seconds(5)));
        QCOMPARE(**refused, false);
        QCOMPARE(g.toasts.message(), u"error_try_again"_s);
        QCOMPARE(g.bloc.state().preferred, (QList<qint64>{6}));
        QCOMPARE(g.rig.rig.cloud.genrePreference(), (QList<qint64>{6}));

        auto applying = std::make_shared<std::optional<bool>>();
        // Made after the refusal, so it starts from the saved 6 without the unsaved 1. Row 2 then
        // adds genre 3, giving 6, 3.
        auto withApplied = g.choice(Mode::selection, [&applied] { ++applied; });
        QCOMPARE(g.tap(*withApplied, {2}), QString());
        QCoro::Task<> second = keepAnswer(withApplied->apply(), applying);
        QVERIFY(
            g.clock.followRealTime([&] { return applying->has_value(); }, std::chrono::seconds(5)));
        QCOMPARE(**applying, true);
        QCOMPARE(g.toasts.message(), u"apply_toast"_s);
        // The first choice counts into the same variable but is not applied, so the one count
        // comes from this save.
        QCOMPARE(applied, 1);
        QCOMPARE(g.rig.rig.cloud.genrePreference(), (QList<qint64>{6, 3}));
    }

    // Without a member the lists are empty and the save sends nothing.
    void withoutAMemberNothingIsAsked()
    {
        GenreRig g;
        QVERIFY(g.rig.started);
        // The member is signed out before the fetch event is added, so the fetch itself has to
        // notice it.
        g.rig.signedIn = false;
        g.bloc.add(ZiruzIruzGenreFetchEvent{});
        // The load still has to end, or a screen waiting on it would stay in its loading state.
        QVERIFY(g.fetched());
        QVERIFY(g.bloc.state().genres.isEmpty());
        QVERIFY(g.rig.cloudRequests(u"/v1/member/genres"_s).isEmpty());
    }
};

ORVIA_TEST(ZiruzIruzGenreTest)

} // namespace orvia::test

#include "ziruz_iruz_genre_test.moc"
