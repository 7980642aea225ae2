/*
 * Checks how the holder of a home feed orders, shows and caches its sections, and checks the list
 * functions for them on their own. Sections are written as short strings such as "a:1", so whole
 * lists compare as text. A test fetches or publishes an event, settles the fake clock, answers a
 * pending load by its number, settles again and reads the state. Loads are numbered from 0,
 * primary and secondary apart, so the numbers in a test follow from the fetches before them.
 * Primary and secondary answers come only from the test, which can hold them back, swap their
 * order or fail them.
 */
#include "core/event_controller.h"
#include "data/stores/home_feed_cache_store.h"
#include "fake_clock.h"
#include "fake_orvia_home_feed.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/content/store_feed_cache.h"
#include "orvia_one/shared/feed/feed_module_merge.h"
#include "orvia_one/shared/feed/orvia_home_bloc.h"
#include "real_time_wait.h"
#include "service_feed/feed_test_support.h"
#include "test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::home {

namespace orvia_home_feed_test_detail {

using feed_support::MemoryFeedCache;
using Rows = QList<ContentModule>;

// "title:n" is a section of n items; "title:t" a section without items whose toggle has some.
Rows rowsOf(const QStringList &specs)
{
    Rows rows;
    for (const QString &spec : specs) {
        // The count is whatever follows the first colon: "a:3" gives title a and count 3. Text
        // that is no number reads as 0 and makes an empty section.
        const QString title = spec.section(u':', 0, 0);
        const QString count = spec.section(u':', 1);
        if (count == u"t"_s) {
            ContentModule module{.title = title};
            // The section's own items stay empty, so code that counts only those would take the
            // row for empty; its content is the single item inside the toggle.
            module.toggles = QList<ContentModuleToggle>{
                ContentModuleToggle{.items = {ContentItem{.id = u"x"_s}}}};
            rows.append(module);
            continue;
        }
        rows.append(feed_support::row(title, count.toInt(), title + u'-'));
    }
    return rows;
}

// Turns rows back into the notation of rowsOf. A row with toggles set reads "t" whatever its items
// are, so items beside a toggle do not show up in a comparison.
QStringList specsOf(const Rows &rows)
{
    QStringList out;
    for (const ContentModule &module : rows)
        out.append(
            module.title + u':' + (module.toggles ? u"t"_s : QString::number(module.items.size())));
    return out;
}

// Loads answered by the test: every call is a pending answer, with the media types and banner
// resolution it was asked for.
struct Loads
{
    // The request is noted and its completer stored before the caller gets the task, so one index
    // finds the same call in both asked and pending.
    QCoro::Task<Rows> next(QString types, QString banner)
    {
        asked.append(types + u'|' + banner);
        pending.append(Completer<Rows>());
        return pending.last().future();
    }
    // Calls count from 0 over this object's whole life. The call must have been asked already,
    // which is why tests settle the clock after a fetch and before the answer.
    void answer(int call, const QStringList &rows) { pending.at(call).complete(rowsOf(rows)); }
    // Ends the call with an exception instead of rows. The tests look only at whether an error is
    // there, not at its text.
    void fail(int call)
    {
        pending.at(call).completeError(std::make_exception_ptr(std::runtime_error("offline")));
    }

    // Completers stay in the list after their answer, so a call's number holds for as long as the
    // rig lives and the list's size is the number of loads asked so far.
    QList<Completer<Rows>> pending;
    QStringList asked;
};

// The home feed's holder over loads the test answers, an in-memory cache, the fake clock and a
// bus of its own; the streamer is `feed.device` ("dev-a" at first), the member "7".
struct FeedRig
{
    // The loads capture this and the holder gets the addresses of members, so a rig must stay
    // where it was built. A store passed in takes the place of the in-memory cache and has to
    // outlive the rig; the checks on cache.entries and cache.writes then say nothing.
    explicit FeedRig(FeedCache *store = nullptr)
    {
        feed.primary
            = [this](QString types, QString banner) { return primary.next(types, banner); };
        feed.secondary
            = [this](QString types, QString banner) { return secondary.next(types, banner); };
        // Unlike the other two loads, this one is answered at once with what recent holds at that
        // moment, so a test fills recent before it publishes the event.
        feed.recent = [this](QString types) {
            recentAsked.append(types);
            return recentLoad();
        };
        feed.member = u"7"_s;
        feed.device = u"dev-a"_s;
        bloc = std::make_unique<OrviaHomeBloc>(OrviaHomeBloc::Inputs{.loads = &feed,
            .account = &feed,
            .streamer = &feed,
            .cache = store ? store : &cache,
            .clock = &clock,
            .events = &events});
        // Every announced change appends a state, so the size of seen tells whether an answer made
        // the holder announce anything, even when the rows look the same.
        QObject::connect(bloc.get(), &BlocBase::stateChanged, bloc.get(),
            [this] { seen.append(bloc->state()); });
    }
    ~FeedRig()
    {
        // Close first, then settle: work that still waits on the clock can run out while the
        // clock, the feed and the loads are alive.
        bloc->close();
        clock.settle();
    }

    QCoro::Task<Rows> recentLoad() { co_return Rows(recent); }

    // On return the loads have been asked, or skipped for a fresh feed, but not answered. Empty
    // types mean no filter and share the cache key that starts with "all".
    void fetch(const QString &types = {}, bool force = false)
    {
        bloc->add(OrviaHomeFetchEvent{.forceRefresh = force, .mediaTypes = types});
        clock.settle();
    }
    // A first feed: primary and secondary answered.
    void load(const QStringList &first, const QStringList &second)
    {
        // The numbers are taken before the fetch, so they name the loads it is about to ask. After
        // one earlier fetch both are 1, and load still answers its own calls. The fetch is forced
        // because a fresh feed would otherwise ask nothing and leave no call to answer.
        const int p = int(primary.pending.size());
        const int s = int(secondary.pending.size());
        fetch({}, true);
        primary.answer(p, first);
        clock.settle();
        secondary.answer(s, second);
        clock.settle();
    }
    [[nodiscard]] QStringList shown() const { return specsOf(bloc->state().modules); }
    // Builds the key with the same resolution and member the rig's holder uses, so a test can
    // plant an entry before the fetch and find it again afterwards.
    [[nodiscard]] QString key(const QString &types = {}) const
    {
        return OrviaHomeBloc::cacheKey(types, u"MOBILE"_s, u"7"_s);
    }

    FakeClock clock;
    EventController events;
    MemoryFeedCache cache;
    Loads primary;
    Loads secondary;
    Rows recent;
    QStringList recentAsked;
    FakeOrviaHomeFeed feed;
    QList<OrviaHomeState> seen;
    // Declared last and so destroyed first: the holder keeps pointers to the clock, the bus, the
    // cache and the feed above.
    std::unique_ptr<OrviaHomeBloc> bloc;
};

} // namespace orvia_home_feed_test_detail

using namespace orvia_home_feed_test_detail;

// The cloud home feed's holder and its section operations.
class OrviaHomeFeedTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with mergeContentModules by the _data suffix and runs that slot once for
    // each row here. Renaming one of the two without the other would leave the slot without its
    // columns.
    void mergeContentModules_data()
    {
        QTest::addColumn<QStringList>("current");
        QTest::addColumn<QStringList>("fresh");
        QTest::addColumn<QStringList>("result");
        QTest::addRow("an empty history answer keeps the shown history")
            << QStringList{u"sec_recent_album:2"_s, u"sec_my_history:3"_s}
            << QStringList{u"sec_my_history:0"_s}
            << QStringList{u"sec_recent_album:2"_s, u"sec_my_history:3"_s};
        // Recent albums are the exception to keeping shown content: an empty answer for them
        // counts as news, while the history in the row above survives one.
        QTest::addRow("an empty recent album answer empties the section")
            << QStringList{u"sec_recent_album:2"_s, u"sec_my_history:3"_s}
            << QStringList{u"sec_recent_album:0"_s}
            << QStringList{u"sec_recent_album:0"_s, u"sec_my_history:3"_s};
        // The place comes from the title, not from the order of the answer: the new section lands
        // at index 2, right ahead of the history, though X is no known section.
        QTest::addRow("a new recent track goes before the history, after the others")
            << QStringList{u"sec_recent_album:1"_s, u"X:1"_s, u"sec_my_history:1"_s}
            << QStringList{u"sec_recent_track:2"_s}
            << QStringList{u"sec_recent_album:1"_s, u"X:1"_s, u"sec_recent_track:2"_s,
                   u"sec_my_history:1"_s};
        // c has neither items nor toggles and is dropped; d has no items of its own, but its
        // toggle holds one, so it counts as content.
        QTest::addRow("new rows: with content appended, empty ones left out")
            << QStringList{u"a:1"_s} << QStringList{u"b:1"_s, u"c:0"_s, u"d:t"_s}
            << QStringList{u"a:1"_s, u"b:1"_s, u"d:t"_s};
        // Two shown rows and two fresh ones share the title a. One row is left, with the content
        // of the last fresh one: 4 items.
        QTest::addRow("a repeated shown title goes, the later fresh one wins") << QStringList{
            u"a:1"_s, u"a:2"_s} << QStringList{u"a:3"_s, u"a:4"_s} << QStringList{u"a:4"_s};
        // a takes the fresh 5 items in its old place, b keeps its 2 because the fresh row is
        // empty, and c is appended.
        QTest::addRow("an empty fresh row keeps a shown row with content")
            << QStringList{u"a:1"_s, u"b:2"_s} << QStringList{u"a:5"_s, u"b:0"_s, u"c:1"_s}
            << QStringList{u"a:5"_s, u"b:2"_s, u"c:1"_s};
    }
    void mergeContentModules()
    {
        QFETCH(QStringList, current);
        QFETCH(QStringList, fresh);
        // QTEST compares with the named column of the current data row, so that column has to be a
        // QStringList, the type specsOf returns.
        QTEST(specsOf(orvia::mergeContentModules(rowsOf(current), rowsOf(fresh))), "result");
    }

    void replaceModulesByTitle_data()
    {
        QTest::addColumn<QStringList>("current");
        QTest::addColumn<QStringList>("patch");
        QTest::addColumn<QStringList>("result");
        // The same input as the last merge row, with another outcome: here b:0 removes the shown
        // b, where the merge would have kept b:2. This is the difference between a replacing patch
        // and a merging one.
        QTest::addRow("replaced, removed, appended")
            << QStringList{u"a:1"_s, u"b:2"_s} << QStringList{u"a:5"_s, u"b:0"_s, u"c:1"_s}
            << QStringList{u"a:5"_s, u"c:1"_s};
        QTest::addRow("a toggle with items counts as content")
            << QStringList{u"a:1"_s} << QStringList{u"a:t"_s} << QStringList{u"a:t"_s};
        QTest::addRow("an empty new title is not added")
            << QStringList{u"a:1"_s} << QStringList{u"z:0"_s} << QStringList{u"a:1"_s};
        // Repeated titles survive a replacement, unlike a merge: both a rows become a:3 and b
        // stays between them.
        QTest::addRow("every shown row of the title is replaced") << QStringList{u"a:1"_s, u"b:1"_s,
            u"a:2"_s} << QStringList{u"a:3"_s} << QStringList{u"a:3"_s, u"b:1"_s, u"a:3"_s};
    }
    void replaceModulesByTitle()
    {
        QFETCH(QStringList, current);
        QFETCH(QStringList, patch);
        QTEST(specsOf(orvia::replaceModulesByTitle(rowsOf(current), rowsOf(patch))), "result");
    }

    void coalesceHomePrimaryModules_data()
    {
        QTest::addColumn<QStringList>("previous");
        QTest::addColumn<QStringList>("fresh");
        QTest::addColumn<QStringList>("result");
        // The albums take the fresh count of 3, while the history keeps its previous 2 items since
        // its answer is empty.
        QTest::addRow("an empty history answer keeps the previous history")
            << QStringList{u"sec_recent_album:1"_s, u"sec_my_history:2"_s}
            << QStringList{u"sec_recent_album:3"_s, u"sec_my_history:0"_s}
            << QStringList{u"sec_recent_album:3"_s, u"sec_my_history:2"_s};
        QTest::addRow("an empty recent album answer stays empty")
            << QStringList{u"sec_recent_album:1"_s} << QStringList{u"sec_recent_album:0"_s}
            << QStringList{u"sec_recent_album:0"_s};
        // The fresh answer sets the order and comes first. Sections it does not mention follow in
        // their previous order, even sec_recent_track, which is empty: being left out is not the
        // same as being answered empty.
        QTest::addRow("previous sections left out of the answer follow it")
            << QStringList{u"sec_recent_album:1"_s, u"sec_my_history:2"_s, u"sec_recent_track:0"_s}
            << QStringList{u"tidal_sec_my_playlists:1"_s}
            << QStringList{u"tidal_sec_my_playlists:1"_s, u"sec_recent_album:1"_s,
                   u"sec_my_history:2"_s, u"sec_recent_track:0"_s};
    }
    void coalesceHomePrimaryModules()
    {
        QFETCH(QStringList, previous);
        QFETCH(QStringList, fresh);
        QTEST(
            specsOf(orvia::coalesceHomePrimaryModules(rowsOf(previous), rowsOf(fresh))), "result");
    }

    // An empty second list gives the first list itself (the holder then emits nothing new).
    void anEmptyAnswerGivesTheListItself()
    {
        // QList shares its data between copies until one is changed, so equal constData() pointers
        // show that no new list was built. Comparing the contents would pass for a rebuilt list
        // too.
        const Rows shown = rowsOf({u"a:1"_s});
        QVERIFY(orvia::mergeContentModules(shown, {}).constData() == shown.constData());
        QVERIFY(orvia::replaceModulesByTitle(shown, {}).constData() == shown.constData());
        QVERIFY(orvia::coalesceHomePrimaryModules(shown, {}).constData() == shown.constData());
        QVERIFY(orvia::coalesceHomePrimaryModules({}, shown).constData() == shown.constData());
    }

    void theCachedFeedShowsFirstThenTheFreshOne()
    {
        FeedRig rig;
        // The entry carries the rig's own streamer id, "dev-a". With another id the holder would
        // drop it, as the next test shows.
        rig.cache.entries.insert(rig.key(),
            FeedCacheEntry{
                .modules = rowsOf({u"sec_recent_album:1"_s, u"old:1"_s}), .deviceId = u"dev-a"_s});
        rig.fetch();
        QCOMPARE(rig.bloc->state().status, OrviaHomeStatus::loaded);
        QVERIFY(rig.bloc->state().fromCache);
        // Showing the cache leaves the revision at 0; the first fresh primary rows below raise it
        // to 1.
        QCOMPARE(rig.bloc->state().revision, 0);
        QCOMPARE(rig.primary.asked, QStringList{u"|MOBILE"_s});

        rig.primary.answer(0, {u"sec_recent_album:4"_s});
        rig.clock.settle();
        // The cached secondary rows stay behind the fresh primary ones until their answer.
        QCOMPARE(rig.shown(), (QStringList{u"sec_recent_album:4"_s, u"old:1"_s}));
        QVERIFY(!rig.bloc->state().fromCache);
        QCOMPARE(rig.bloc->state().revision, 1);
        // The cached old:1 is not replaced by the secondary answer. new:2 is merged in behind it,
        // and the cache then holds the same three rows as the screen.
        rig.secondary.answer(0, {u"new:2"_s});
        rig.clock.settle();
        QCOMPARE(rig.shown(), (QStringList{u"sec_recent_album:4"_s, u"old:1"_s, u"new:2"_s}));
        QCOMPARE(specsOf(rig.cache.entries.value(rig.key()).modules), rig.shown());
        QCOMPARE(rig.cache.entries.value(rig.key()).deviceId, std::optional(u"dev-a"_s));
    }

    void aCachedFeedOfAnotherStreamerIsNeitherShownNorKept()
    {
        FeedRig rig;
        // Only the streamer id differs from the entry in the test above; the key is the same, so
        // the key alone does not decide whether an entry is used.
        rig.cache.entries.insert(rig.key(),
            FeedCacheEntry{.modules = rowsOf({u"sec_recent_album:1"_s}), .deviceId = u"dev-b"_s});
        rig.fetch();
        QCOMPARE(rig.bloc->state().status, OrviaHomeStatus::loading);
        QVERIFY(!rig.cache.entries.contains(rig.key()));
    }

    // The primary rows show before the slower secondary ones; an empty secondary answer keeps
    // the shown secondary rows behind the primary ones.
    void theSecondaryRowsFollowThePrimaryOnes()
    {
        FeedRig rig;
        rig.fetch();
        // The secondary answer comes first here. It is held back, with the status still loading,
        // and appears behind the primary rows once those arrive.
        rig.secondary.answer(0, {u"rec:1"_s});
        rig.clock.settle();
        QCOMPARE(rig.bloc->state().status, OrviaHomeStatus::loading);
        rig.primary.answer(0, {u"sec_recent_album:1"_s});
        rig.clock.settle();
        QCOMPARE(rig.shown(), (QStringList{u"sec_recent_album:1"_s, u"rec:1"_s}));

        rig.fetch({}, true);
        // The second primary answer names only recent tracks. The album section from the first
        // load stays behind them, and rec:1 stays last because the secondary answer is empty.
        rig.primary.answer(1, {u"sec_recent_track:2"_s});
        rig.clock.settle();
        rig.secondary.answer(1, {});
        rig.clock.settle();
        QCOMPARE(rig.shown(),
            (QStringList{u"sec_recent_track:2"_s, u"sec_recent_album:1"_s, u"rec:1"_s}));
    }

    void aNewerFetchDropsTheOlderAnswer()
    {
        FeedRig rig;
        rig.fetch();
        // Two loads are now open, 0 from the first fetch and 1 from this one. Call 1 is answered
        // first, so that call 0 arrives late and must not overwrite it.
        rig.fetch({}, true);
        rig.primary.answer(1, {u"sec_recent_album:2"_s});
        rig.clock.settle();
        rig.primary.answer(0, {u"sec_recent_album:9"_s});
        rig.secondary.answer(0, {u"late:1"_s});
        rig.clock.settle();
        QCOMPARE(rig.shown(), QStringList{u"sec_recent_album:2"_s});
        // The newest fetch's secondary load failing changes nothing either.
        const int states = int(rig.seen.size());
        rig.secondary.fail(1);
        rig.clock.settle();
        QCOMPARE(int(rig.seen.size()), states);
        QCOMPARE(rig.shown(), QStringList{u"sec_recent_album:2"_s});
    }

    // A holder that went while its load waited for the sign-in asks its loads nothing more:
    // what they reach may have gone with it.
    void aHolderThatWentLoadsNothingAfterItsSignInWait()
    {
        // The rig is not used because the holder has to be destroyed in the middle of the test
        // while everything it points to lives on. No streamer and no cache are passed in.
        FakeClock clock;
        EventController events;
        Loads primary;
        Loads secondary;
        Completer<bool> signIn;
        FakeOrviaHomeFeed feed;
        feed.primary = [&](QString types, QString banner) { return primary.next(types, banner); };
        feed.secondary
            = [&](QString types, QString banner) { return secondary.next(types, banner); };
        // The sign-in check stays open until the test completes it, which parks the fetch ahead of
        // its first load.
        feed.signInCheck = [&] { return signIn.future(); };
        auto bloc = std::make_unique<OrviaHomeBloc>(OrviaHomeBloc::Inputs{
            .loads = &feed, .account = &feed, .clock = &clock, .events = &events});
        bloc->add(OrviaHomeFetchEvent{.forceRefresh = true});
        clock.settle();
        bloc->close();
        bloc.reset();
        // The answer arrives when the holder is already destroyed. A resumed fetch that went on
        // regardless would show up as an entry in asked.
        signIn.complete(true);
        clock.settle();
        QVERIFY(primary.asked.isEmpty());
        QVERIFY(secondary.asked.isEmpty());
    }

    // The old feed stays until the new filter's primary rows arrive, which then show alone.
    void aFilterChangeShowsOnlyTheFreshPrimaryRows()
    {
        FeedRig rig;
        rig.load({u"sec_recent_album:1"_s, u"sec_my_history:2"_s}, {u"rec:1"_s});
        // Not forced, yet it loads: a feed that is fresh for one set of media types does not count
        // for another. The call has number 1, since load used 0.
        rig.fetch(u"TIDAL"_s);
        QCOMPARE(
            rig.shown(), (QStringList{u"sec_recent_album:1"_s, u"sec_my_history:2"_s, u"rec:1"_s}));
        rig.primary.answer(1, {u"sec_recent_track:1"_s});
        rig.clock.settle();
        QCOMPARE(rig.shown(), QStringList{u"sec_recent_track:1"_s});
        QCOMPARE(rig.primary.asked.last(), u"TIDAL|MOBILE"_s);
        // Each filter has a cache entry of its own, here under "TIDAL:MOBILE:7", so the unfiltered
        // feed's entry is not overwritten.
        QVERIFY(rig.cache.entries.contains(rig.key(u"TIDAL"_s)));
    }

    void aShownFreshFeedIsNotLoadedAgainUnlessForced()
    {
        FeedRig rig;
        rig.load({u"sec_recent_album:1"_s}, {});
        rig.fetch();
        QCOMPARE(rig.primary.pending.size(), 1);
        rig.fetch({}, true);
        QCOMPARE(rig.primary.pending.size(), 2);
    }

    void aFailedLoadKeepsTheFeedAndOnlyAnEmptyPageShowsTheError()
    {
        FeedRig rig;
        // With nothing shown and nothing cached the failure has no feed to keep, so the state
        // itself turns to error.
        rig.fetch();
        rig.primary.fail(0);
        rig.clock.settle();
        QCOMPARE(rig.bloc->state().status, OrviaHomeStatus::error);
        QVERIFY(rig.bloc->state().error);

        rig.load({u"sec_recent_album:1"_s}, {});
        // Calls holder's fetch directly to get its reply. Primary call 0 failed above and load
        // used 1, so this is call 2. The failure must be set before waitFor, which blocks until
        // the reply is there and would leave nobody to complete the load.
        const ResultValue<> answer = [&] {
            QCoro::Task<ResultValue<>> reply = rig.bloc->fetch({});
            rig.clock.settle();
            rig.primary.fail(2);
            return QCoro::waitFor(std::move(reply));
        }();
        // The failure is reported through the reply, without data, while the shown rows stay as
        // they were.
        QVERIFY(!answer.data);
        QCOMPARE(rig.shown(), QStringList{u"sec_recent_album:1"_s});
    }

    // A switch to another streamer empties the feed and its cache; the changed streamer
    // reloads once (not again within 4 s, nor for the streamer already loaded).
    void aStreamerSwitchClearsAndReloadsOnce()
    {
        FeedRig rig;
        rig.load({u"sec_recent_album:1"_s}, {});
        QVERIFY(!rig.cache.entries.isEmpty());
        // The streamer already loaded: nothing.
        rig.events.publish(DeviceChangedEvent{});
        rig.clock.settle();
        QCOMPARE(rig.primary.pending.size(), 1);

        // The start of the switch already clears the feed and the cache, before the new streamer
        // is known, so rows of the old one are not shown in between.
        rig.events.publish(DeviceSwitchStartedEvent{.sameDevice = false});
        rig.clock.settle();
        QCOMPARE(rig.bloc->state().status, OrviaHomeStatus::loading);
        QVERIFY(rig.cache.entries.isEmpty());

        // The holder reads the streamer's id from the feed, not from the event, so the id must
        // change before the event goes out.
        rig.feed.device = u"dev-b"_s;
        rig.events.publish(DeviceChangedEvent{});
        rig.clock.settle();
        QCOMPARE(rig.primary.pending.size(), 2);
        rig.events.publish(DeviceChangedEvent{});
        // One millisecond short of 4 s after the repeated event, and the count is still 2: the
        // repeat starts no load of its own, not even a delayed one.
        rig.clock.advance(3999);
        QCOMPARE(rig.primary.pending.size(), 2);

        rig.primary.answer(1, {u"sec_recent_track:1"_s});
        rig.clock.settle();
        QCOMPARE(rig.shown(), QStringList{u"sec_recent_track:1"_s});
        // The cleared cache is filled again by the primary answer alone, now marked with the new
        // streamer's id.
        QCOMPARE(rig.cache.entries.value(rig.key()).deviceId, std::optional(u"dev-b"_s));
        // This goes past the 4 s, so the time limit no longer explains a missing reload; what
        // holds it back is that "dev-b" is already loaded.
        rig.clock.advance(5000);
        rig.events.publish(DeviceChangedEvent{});
        rig.clock.settle();
        QCOMPARE(rig.primary.pending.size(), 2);
    }

    // Recent rows that come while the switch runs wait for the next primary rows.
    void recentRowsDuringASwitchApplyAfterTheNextPrimaryLoad()
    {
        FeedRig rig;
        rig.load({u"sec_recent_album:1"_s, u"sec_my_history:1"_s}, {});
        // The switch is only flagged as running here, without its start event, so the feed stays
        // loaded and just the handling of the recent rows is seen.
        rig.feed.switchRuns = true;
        rig.recent = rowsOf({u"sec_recent_track:3"_s});
        rig.events.publish(RecentModulesFetchedEvent{});
        rig.clock.settle();
        QCOMPARE(rig.shown(), (QStringList{u"sec_recent_album:1"_s, u"sec_my_history:1"_s}));

        rig.feed.switchRuns = false;
        rig.fetch({}, true);
        // The answer has no recent tracks. The three that waited are merged in after it and land
        // ahead of the history, by the same order rule as in the merge rows above.
        rig.primary.answer(1, {u"sec_recent_album:2"_s, u"sec_my_history:1"_s});
        rig.clock.settle();
        QCOMPARE(rig.shown(),
            (QStringList{u"sec_recent_album:2"_s, u"sec_recent_track:3"_s, u"sec_my_history:1"_s}));
    }

    void likesAndEditsPatchTheItemWithoutACacheWrite()
    {
        FeedRig rig;
        // The rows are completed by hand rather than through answer(), because the short notation
        // can set neither an item's id nor its kind, and the events below name the playlist p1.
        Rows rows = rowsOf({u"tidal_sec_my_playlists:2"_s});
        rows[0].items[0].id = u"p1"_s;
        rows[0].items[0].kind = ContentItemKind::playlist;
        rig.fetch();
        rig.primary.pending.at(0).complete(rows);
        rig.clock.settle();
        rig.secondary.answer(0, {});
        rig.clock.settle();
        // Taken after both answers, so that the writes of the load itself are not counted.
        const int writes = rig.cache.writes;
        const int revision = rig.bloc->state().revision;

        // A count of -3 must come out as 0. The fallback of -1 in the checks below differs from
        // that, so a missing member fails instead of passing for zero.
        rig.events.publish(
            PlaylistLikeChangedEvent{.playlistId = u"p1"_s, .thumbup = true, .likeCount = -3});
        rig.clock.settle();
        const ContentItem liked = rig.bloc->state().modules.at(0).items.at(0);
        QCOMPARE(liked.raw.value("thumbup", false), true);
        QCOMPARE(liked.raw.value("thumbupCount", -1), 0);
        QCOMPARE(liked.raw.value("thumbUpCount", -1), 0);
        QCOMPARE(rig.bloc->state().revision, revision + 1);

        // Only the item with the id p1 takes the new title; the second item of the same section
        // must keep its own.
        ContentItem edited{.kind = ContentItemKind::playlist, .id = u"p1"_s, .title = u"Renamed"_s};
        rig.events.publish(PlaylistEditedEvent{.playlistId = u"p1"_s, .item = edited});
        rig.clock.settle();
        QCOMPARE(rig.bloc->state().modules.at(0).items.at(0).title, u"Renamed"_s);
        QCOMPARE(rig.bloc->state().modules.at(0).items.at(1).title, rows[0].items[1].title);
        QCOMPARE(rig.cache.writes, writes);
    }

    void aPatchMergesOrReplacesAndWithoutAFeedFetches()
    {
        FeedRig rig;
        // With no feed on screen there is nothing to patch, so the event leads to a load for its
        // own media types instead.
        rig.bloc->add(
            OrviaHomePatchModulesEvent{.modules = rowsOf({u"a:1"_s}), .mediaTypes = u"MUSIC"_s});
        rig.clock.settle();
        QCOMPARE(rig.primary.asked, QStringList{u"MUSIC|MOBILE"_s});
        rig.primary.answer(0, {u"a:1"_s, u"b:1"_s});
        rig.clock.settle();
        // This patch names no media types. It still applies to the MUSIC feed on screen, and the
        // cache entry under the MUSIC key is updated with it. Replacing with b:0 removes b, where
        // a merge would keep it.
        rig.bloc->add(OrviaHomePatchModulesEvent{.modules = rowsOf({u"b:0"_s}), .replace = true});
        rig.clock.settle();
        QCOMPARE(rig.shown(), QStringList{u"a:1"_s});
        QCOMPARE(
            specsOf(rig.cache.entries.value(rig.key(u"MUSIC"_s)).modules), QStringList{u"a:1"_s});
    }

    // A cache file that does not parse is dropped and the feed loads fresh.
    void aDamagedCacheEntryLoadsFresh()
    {
        QTemporaryDir folder;
        HomeFeedCacheStore store(folder.path(), nullptr);
        {
            // The block closes the file, and so writes it out, before the store reads it.
            QFile file(store.filePath(u"orvia_home"_s));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The key is the one the rig's holder looks up, but the closing braces are left out,
            // so the text as a whole is not valid JSON.
            file.write(
                R"({"all:MOBILE:7": {"modules": [{"title": 12, "items": "no"}], "deviceId": 4)");
        }
        // Store and cache are declared ahead of the rig, so they are destroyed after the holder
        // that reads through them.
        const std::unique_ptr<FeedCache> cache = makeStoreFeedCache(store, u"orvia_home"_s);
        FeedRig rig(cache.get());
        rig.bloc->add(OrviaHomeFetchEvent{});
        // A real file is read here, which settling the fake clock once need not cover, so the test
        // polls until the primary load has been asked.
        QVERIFY(waitForFake([&] {
            rig.clock.settle();
            return !rig.primary.pending.isEmpty();
        }));
        QCOMPARE(rig.bloc->state().status, OrviaHomeStatus::loading);
        rig.primary.answer(0, {u"sec_recent_album:1"_s});
        rig.clock.settle();
        QCOMPARE(rig.shown(), QStringList{u"sec_recent_album:1"_s});
    }

    void theCacheKeyNamesMediaTypesResolutionAndMember_data()
    {
        QTest::addColumn<QString>("types");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("key");
        // No media types become the word "all", while a signed-out member leaves its part empty
        // and the key ends in a colon. Both colons stay, so the parts keep their places.
        QTest::addRow("all") << QString() << u"7"_s << u"all:PC:7"_s;
        QTest::addRow("two types, signed out")
            << u"TIDAL,QOBUZ"_s << QString() << u"TIDAL,QOBUZ:PC:"_s;
    }
    void theCacheKeyNamesMediaTypesResolutionAndMember()
    {
        QFETCH(QString, types);
        QFETCH(QString, member);
        QTEST(OrviaHomeBloc::cacheKey(types, u"PC"_s, member), "key");
    }
};

} // namespace orvia::test::home

using orvia::test::home::OrviaHomeFeedTest;
// Stands outside the namespace, hence the using line above. The moc include that follows is needed
// because a class with Q_OBJECT is defined in a .cpp file.
ORVIA_TEST(OrviaHomeFeedTest)

#include "orvia_home_feed_test.moc"
