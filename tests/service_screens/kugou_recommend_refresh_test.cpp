#include "test_registry.h"

#include "core/completer.h"
#include "core/event_controller.h"
#include "fake_kugou_recommend_support.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/kugou/bloc/kugou_recommend_tab.h"
#include "ui_kit/feed_tab_refresh.h"

#include <QCoreApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {
namespace {
namespace ORVIA_UNIT {

constexpr int RecommendTab = 2;

void settle()
{
    for (int turn = 0; turn < 8; ++turn)
        QCoreApplication::processEvents();
}

QCoro::Task<QList<KugouPerfectionTagGroup>> noGroups()
{
    co_return QList<KugouPerfectionTagGroup>{};
}

// The recommendations page on tab 2 of a Kugou screen's tab control, over album loads that
// answer when the test says so.
struct RecommendRig
{
    explicit RecommendRig(bool signedIn) : app(signedIn)
    {
        KugouRecommendTabInputs inputs{.port = {.tagGroups = [] { return noGroups(); },
                                           .albums =
                                               [this](QList<KugouPerfectionFilterSelection>, int) {
                                                   loads.append(Completer<KugouRecommendPage>());
                                                   return loads.last().future();
                                               }},
            .signIn = nullptr,
            .app = &app,
            .gridColumns = nullptr,
            .events = &events};
        tab = std::make_unique<KugouRecommendTab>(std::move(inputs));
        tab->bindFeedTab(&tabs, RecommendTab);
        settle();
    }

    void answerLast(int count)
    {
        QList<ContentItem> items;
        for (int i = 0; i < count; ++i)
            items.append(ContentItem{.id = QString::number(i), .title = u"album %1"_s.arg(i)});
        loads.last().complete(KugouRecommendPage{items, count});
        settle();
    }

    void select(int index)
    {
        tabs.setIndex(index);
        settle();
    }

    EventController events;
    FeedTabController tabs;
    QList<Completer<KugouRecommendPage>> loads;
    FakeKugouRecommendSupport app;
    std::unique_ptr<KugouRecommendTab> tab;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The recommendations page takes part in the Kugou screen's feed-tab refresh: arriving on its
// tab loads it while nothing is loaded, and a change of streamer while it is selected reloads
// it without the skeleton.
class KugouRecommendRefreshTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arrivingOnTheTabLoadsOnlyWhileNothingIsLoaded()
    {
        RecommendRig rig(false);
        QVERIFY(rig.loads.isEmpty());
        rig.select(RecommendTab);
        QCOMPARE(rig.loads.size(), 1);
        // A quiet fetch: no loading state of its own.
        QCOMPARE(rig.tab->bloc()->state().phase, KugouRecommendState::Phase::Initial);
        rig.answerLast(3);
        QVERIFY(rig.tab->bloc()->isLoaded());

        rig.select(0);
        rig.select(RecommendTab);
        QCOMPARE(rig.loads.size(), 1);
    }

    void aChangeOfStreamerReloadsTheSelectedTab()
    {
        RecommendRig rig(true);
        QCOMPARE(rig.loads.size(), 1);
        rig.answerLast(3);
        rig.select(RecommendTab);
        QCOMPARE(rig.loads.size(), 1);

        rig.events.publish(DeviceChangedEvent{.sameDevice = false, .switched = true});
        settle();
        QCOMPARE(rig.loads.size(), 2);
        QCOMPARE(rig.app.busyReloads, 1);
        // The list stays while the reload runs.
        QVERIFY(rig.tab->bloc()->state().refreshing);
        rig.answerLast(4);
        QCOMPARE(rig.tab->bloc()->state().items.size(), 4);

        // Reported by the health monitor or the account sync: reloaded directly.
        rig.events.publish(DeviceChangedEvent{.sameDevice = false, .resync = true});
        settle();
        QCOMPARE(rig.loads.size(), 3);
        QCOMPARE(rig.app.busyReloads, 1);
    }

    void aChangeOfStreamerLeavesAnotherTabOrTheSameStreamerAlone()
    {
        RecommendRig rig(true);
        rig.answerLast(3);
        rig.events.publish(DeviceChangedEvent{.sameDevice = false, .switched = true});
        settle();
        QCOMPARE(rig.loads.size(), 1);
        rig.select(RecommendTab);
        rig.events.publish(DeviceChangedEvent{.sameDevice = true, .switched = true});
        settle();
        QCOMPARE(rig.loads.size(), 1);
    }
};

} // namespace orvia::test

using orvia::test::KugouRecommendRefreshTest;
ORVIA_TEST(KugouRecommendRefreshTest)
#include "kugou_recommend_refresh_test.moc"
