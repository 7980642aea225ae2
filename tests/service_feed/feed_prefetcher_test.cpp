/*
 * Puts five feed prefetcher policies through the same tests, with loads that finish when the test
 * says so. A test builds a rig, starts loads through prefetch or get, answers or fails them by
 * call number, settles the event loop and then looks at snapshot, isStarted and the number of
 * loads. Answering by number lets an old load finish while a newer one is still pending, which is
 * how overtaking is checked.
 */
#include "feed_test_support.h"
#include "test_registry.h"

#include "orvia_one/features/service_feed/bloc/feed_prefetcher.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using feed_support::row;
using feed_support::settle;
using Rows = QList<ContentModule>;
using Kind = TidalFeedKind;

// One prefetcher of the policy under test, over loads the test answers by hand.
struct Rig
{
    // The loader captures this, so a rig must stay where it was built; a copy's prefetcher would
    // still call into the first rig.
    explicit Rig(FeedPrefetcherPolicy policy)
        : prefetcher(
            [this](Kind kind) {
                asked.append(kind);
                return loads.next();
            },
            policy)
    { }

    // get(kind) run to its end: the rows, or none when it failed.
    std::optional<Rows> got(Kind kind)
    {
        // Shared pointers, because the detached coroutine may outlast this call: if the load is
        // still pending after settle, none is returned and the coroutine writes its result later.
        auto answer = std::make_shared<std::optional<Rows>>();
        auto failed = std::make_shared<bool>(false);
        detachGet(prefetcher.get(kind), answer, failed);
        settle();
        return *failed ? std::nullopt : *answer;
    }

    static void detachGet(QCoro::Task<Rows> task, std::shared_ptr<std::optional<Rows>> answer,
        std::shared_ptr<bool> failed)
    {
        // The lambda captures nothing and takes its state as parameters: those are kept in the
        // coroutine's frame, while captures would die with the temporary lambda at the end of the
        // statement.
        [](QCoro::Task<Rows> t, std::shared_ptr<std::optional<Rows>> a,
            std::shared_ptr<bool> f) -> QCoro::Task<> {
            try {
                *a = co_await std::move(t);
            } catch (...) {
                *f = true;
            }
        }(std::move(task), std::move(answer), std::move(failed));
    }

    // Declared before the prefetcher, whose loader uses both fields, so they are built earlier and
    // destroyed later than it.
    feed_support::ScriptedLoads loads;
    QList<Kind> asked;
    TidalFeedPrefetcher prefetcher;
};

void addPolicies()
{
    // Values in a row follow this column order: qobuz reads as failureAsEmpty false and
    // keepsOvertaken true. A test fetches just the columns it needs.
    QTest::addColumn<FeedPrefetcherPolicy>("policy");
    QTest::addColumn<bool>("failureAsEmpty");
    QTest::addColumn<bool>("keepsOvertaken");
    QTest::addRow("tidal") << tidalFeedPrefetcherPolicy() << false << false;
    QTest::addRow("qobuz") << qobuzFeedPrefetcherPolicy() << false << true;
    QTest::addRow("apple_music") << appleMusicFeedPrefetcherPolicy() << false << false;
    QTest::addRow("bugs") << bugsFeedPrefetcherPolicy() << false << false;
    QTest::addRow("kugou") << kugouFeedPrefetcherPolicy() << false << true;
}

} // namespace ORVIA_UNIT
} // namespace

} // namespace orvia::test

// Has to stand at global scope, hence the break in the namespace; it registers the policy type
// that the data column carries.
Q_DECLARE_METATYPE(orvia::FeedPrefetcherPolicy)

namespace orvia::test {

class FeedPrefetcherTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void prefetchStartsOneLoadPerKindAndSharesIt_data() { ORVIA_UNIT::addPolicies(); }
    void prefetchStartsOneLoadPerKindAndSharesIt()
    {
        QFETCH(FeedPrefetcherPolicy, policy);
        ORVIA_UNIT::Rig rig(policy);
        // The same kind twice in one list must still cost one load.
        rig.prefetcher.prefetch({TidalFeedKind::home, TidalFeedKind::home});
        QCOMPARE(rig.loads.calls(), 1);
        rig.loads.answer(0, {ORVIA_UNIT::row(u"new"_s)});
        ORVIA_UNIT::settle();
        QCOMPARE(rig.prefetcher.snapshot(TidalFeedKind::home)->size(), 1);
        // A finished load answers later questions without a request.
        QCOMPARE(rig.got(TidalFeedKind::home)->first().title, u"new"_s);
        QCOMPARE(rig.loads.calls(), 1);
    }

    void anEmptyResultIsNeverKept_data() { ORVIA_UNIT::addPolicies(); }
    void anEmptyResultIsNeverKept()
    {
        QFETCH(FeedPrefetcherPolicy, policy);
        ORVIA_UNIT::Rig rig(policy);
        rig.prefetcher.prefetch({TidalFeedKind::home});
        rig.loads.answer(0, {});
        ORVIA_UNIT::settle();
        QVERIFY(!rig.prefetcher.snapshot(TidalFeedKind::home));
        QVERIFY(!rig.prefetcher.isStarted(TidalFeedKind::home));
        (void)rig.prefetcher.get(TidalFeedKind::home);
        // The second call shows that the empty answer was forgotten, so get had to ask again.
        QCOMPARE(rig.loads.calls(), 2);
    }

    void aFailedLoadIsDroppedAndPassedOnOrEmptied_data() { ORVIA_UNIT::addPolicies(); }
    void aFailedLoadIsDroppedAndPassedOnOrEmptied()
    {
        QFETCH(FeedPrefetcherPolicy, policy);
        QFETCH(bool, failureAsEmpty);
        ORVIA_UNIT::Rig rig(policy);
        auto answer = std::make_shared<std::optional<QList<ContentModule>>>();
        auto failed = std::make_shared<bool>(false);
        // got() would not do here: it settles while load 0 is still pending and would report none
        // before the failure is sent.
        ORVIA_UNIT::Rig::detachGet(rig.prefetcher.get(TidalFeedKind::home), answer, failed);
        rig.loads.fail(0, "tidal_login_required");
        ORVIA_UNIT::settle();
        QCOMPARE(*failed, !failureAsEmpty);
        if (failureAsEmpty)
            QVERIFY(answer->has_value() && (*answer)->isEmpty());
        QVERIFY(!rig.prefetcher.isStarted(TidalFeedKind::home));
        // A prefetch swallows the same failure and the next question retries.
        rig.prefetcher.prefetch({TidalFeedKind::home});
        // Load 1 exists because prefetch started afresh after the failure; without that, this
        // index would be out of range.
        rig.loads.fail(1);
        ORVIA_UNIT::settle();
        QCOMPARE(rig.loads.calls(), 2);
    }

    void anOvertakenLoadNeverRemovesItsSuccessor_data() { ORVIA_UNIT::addPolicies(); }
    void anOvertakenLoadNeverRemovesItsSuccessor()
    {
        QFETCH(FeedPrefetcherPolicy, policy);
        QFETCH(bool, keepsOvertaken);
        ORVIA_UNIT::Rig rig(policy);
        rig.prefetcher.prefetch({TidalFeedKind::home});
        rig.prefetcher.invalidate(TidalFeedKind::home);
        (void)rig.prefetcher.get(TidalFeedKind::home);
        QCOMPARE(rig.loads.calls(), 2);
        // Load 0 ends after load 1 began. For qobuz and kugou its rows become the snapshot for
        // now, for the other three they are dropped; in both cases load 1 stays registered and its
        // rows win at the end.
        rig.loads.answer(0, {ORVIA_UNIT::row(u"old"_s)});
        ORVIA_UNIT::settle();
        QCOMPARE(bool(rig.prefetcher.snapshot(TidalFeedKind::home)), keepsOvertaken);
        QVERIFY(rig.prefetcher.isStarted(TidalFeedKind::home));
        rig.loads.answer(1, {ORVIA_UNIT::row(u"fresh"_s)});
        ORVIA_UNIT::settle();
        QCOMPARE(rig.prefetcher.snapshot(TidalFeedKind::home)->first().title, u"fresh"_s);
    }

    // Rows of a signed-out account (or of another streamer) never come back after a clear,
    // not even for the services that keep overtaken results.
    void aLoadBegunBeforeAClearNeverShowsAfterIt_data() { ORVIA_UNIT::addPolicies(); }
    void aLoadBegunBeforeAClearNeverShowsAfterIt()
    {
        QFETCH(FeedPrefetcherPolicy, policy);
        ORVIA_UNIT::Rig rig(policy);
        rig.prefetcher.prefetch({TidalFeedKind::home, TidalFeedKind::explore});
        rig.prefetcher.clear();
        // Both loads get the same rows, so it does not matter which of the two kinds each number
        // belongs to.
        rig.loads.answer(0, {ORVIA_UNIT::row(u"old account"_s)});
        rig.loads.answer(1, {ORVIA_UNIT::row(u"old account"_s)});
        ORVIA_UNIT::settle();
        QVERIFY(!rig.prefetcher.snapshot(TidalFeedKind::home));
        QVERIFY(!rig.prefetcher.snapshot(TidalFeedKind::explore));
        QVERIFY(!rig.prefetcher.isStarted(TidalFeedKind::home));
    }

    void replaceServesItsRowsWithoutARequest()
    {
        ORVIA_UNIT::Rig rig(tidalFeedPrefetcherPolicy());
        // Replacing with no rows leaves the kind unstarted, just as an empty load does, so a later
        // get would still ask the service.
        rig.prefetcher.replace(TidalFeedKind::my, {});
        QVERIFY(!rig.prefetcher.isStarted(TidalFeedKind::my));
        rig.prefetcher.replace(TidalFeedKind::my, {ORVIA_UNIT::row(u"patched"_s)});
        QCOMPARE(rig.got(TidalFeedKind::my)->first().title, u"patched"_s);
        QCOMPARE(rig.prefetcher.snapshot(TidalFeedKind::my)->first().title, u"patched"_s);
        QCOMPARE(rig.loads.calls(), 0);
    }
};

ORVIA_TEST(FeedPrefetcherTest)

} // namespace orvia::test
#include "feed_prefetcher_test.moc"
