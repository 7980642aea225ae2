/*
 * Checks when the recommend tab builds a new list, redraws its random albums or leaves both alone.
 * `RecommendRig` joins a fake streamer's library, a filter and the root that turns the filter's
 * state into a list. Tests change the filter or call the root, let the clock run, then compare the
 * list's identity or the fake's redraw count with a value noted earlier. That note is taken after
 * `loaded()`, because the first load may itself add to the count.
 */
#include "core/busy_controller.h"
#include "core/completer.h"
#include "core/event_controller.h"
#include "fake_clock.h"
#include "models/list_view_store.h"
#include "music_library_rig.h"
#include "music_list_inputs.h"
#include "orvia_one/features/music/bloc/music_filter_bloc.h"
#include "orvia_one/features/music/bloc/music_recommend_root.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "temp_preferences.h"
#include "test_registry.h"
#include "test_time_scale.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using music_library_rig::LibraryRig;

// The recommend tab over the fake streamer's library, its lists made as the root makes them.
struct RecommendRig
{
    RecommendRig()
    {
        // The filter comes first because the root takes a reference to it. The members are
        // declared in the same order, so the root is destroyed before the filter.
        filter = std::make_unique<MusicFilterBloc>(ListViewStore(*prefs));
        recommend = std::make_unique<MusicRecommendRoot>(
            *filter, musicListInputs(library, events, &library.busy));
    }

    bool waitFor(const std::function<bool()> &condition)
    {
        return clock.followRealTime(condition, 20s);
    }
    bool loaded()
    {
        return waitFor([&] { return recommend->bloc()->isLoaded(); });
    }
    int poolRedraws() const { return library.rig.fake.state().randomRefreshes.value(u"album"_s); }

    LibraryRig library;
    FakeClock clock;
    EventController events;
    TempPreferences prefs;
    std::unique_ptr<MusicFilterBloc> filter;
    std::unique_ptr<MusicRecommendRoot> recommend;
};

// Keeps the busy controller occupied until the test completes `release`. The completer is taken by
// value, so the coroutine holds its own copy across the suspension, and completing the test's copy
// wakes it.
QCoro::Task<bool> holdUntil(Completer<> release)
{
    QCoro::Task<> waiting = release.future();
    co_await std::move(waiting);
    co_return true;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The recommend tab's list over the album filter.
class MusicRecommendTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aQualityFilterMakesANewListASortChangeKeepsIt()
    {
        RecommendRig rig;
        QVERIFY(rig.library.rig.started);
        QVERIFY(rig.loaded());
        QVERIFY(!rig.recommend->bloc()->state().items.isEmpty());
        // A guarded pointer turns null if the list is destroyed, so a new list that happens to
        // reuse the old address cannot pass for the old one.
        const QPointer<ContentAllBloc> first = rig.recommend->bloc();

        rig.filter->blocToToggleSort();
        rig.clock.settle();
        QCOMPARE(rig.recommend->bloc(), first.data());

        rig.filter->blocToChangeFilter(rig.filter->state().copyWith({.bitDepthId = u"bd_24"_s}));
        rig.clock.settle();
        QVERIFY(rig.recommend->bloc() != first.data());
        QVERIFY(rig.recommend->path().startsWith(u"recommend|"_s));
        QVERIFY(rig.recommend->path().contains(u"bitdepth"_s));
        QVERIFY(rig.loaded());
    }

    void aReshuffleDrawsAgainUnlessTheDeviceIsBusy()
    {
        RecommendRig rig;
        QVERIFY(rig.library.rig.started);
        QVERIFY(rig.loaded());
        const int redraws = rig.poolRedraws();

        Completer<> release;
        QCoro::Task<bool> busy = rig.library.busy.run([release] { return holdUntil(release); });
        // Lets the held task take its place in the controller before the reshuffle is tried.
        rig.clock.settle();
        QCoro::waitFor(rig.recommend->reshuffle());
        QCOMPARE(rig.poolRedraws(), redraws);

        release.complete();
        // The held task has to be finished, not just released, or the second reshuffle could still
        // find the device busy.
        QVERIFY(QCoro::waitFor(std::move(busy)));
        QCoro::waitFor(rig.recommend->reshuffle());
        QCOMPARE(rig.poolRedraws(), redraws + 1);
        QVERIFY(rig.recommend->bloc()->isLoaded());
    }

    void aMediaTabRefreshReloadsOnlyWhenForcedOrEmpty()
    {
        RecommendRig rig;
        QVERIFY(rig.library.rig.started);
        QVERIFY(rig.loaded());
        const int redraws = rig.poolRedraws();

        rig.recommend->onMediaTabRefresh(false);
        rig.clock.settle();
        QCOMPARE(rig.poolRedraws(), redraws);

        // The spy listens to the present list object, so its count rises only if the refresh works
        // on that same object.
        QSignalSpy changes(rig.recommend->bloc(), &ContentAllBloc::stateChanged);
        rig.recommend->onMediaTabRefresh(true);
        // In place: the loaded list never turns back to its skeleton.
        QVERIFY(rig.recommend->bloc()->isLoaded());
        // A redraw is counted when the request reaches the fake, which can be before the answer is
        // back. The wait therefore also asks for a state change and for `refreshing` to be over.
        QVERIFY(rig.waitFor([&] {
            return rig.poolRedraws() == redraws + 1 && changes.count() > 0
                && !rig.recommend->bloc()->state().refreshing;
        }));
        QVERIFY(rig.recommend->bloc()->isLoaded());
    }

    void theCountLabelReadsTheLoadedAlbums()
    {
        QCOMPARE(MusicRecommendRoot::countLabel(12, u"albums"_s), u"12 albums"_s);
    }
};

} // namespace orvia::test

using orvia::test::MusicRecommendTest;
ORVIA_TEST(MusicRecommendTest)

#include "music_recommend_test.moc"
