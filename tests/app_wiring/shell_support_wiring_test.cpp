#include "fake_clock.h"
#include "orvia_one/app/shell_support_wiring.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_waiting.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/search/global_search_registration.h"
#include "row_marks_rig.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The app's side of the shell outlives the player, the router, the search page's registration
// and the waiting page it reads: while they live it answers from them; once they went, what
// needed them does nothing and it answers as if they had never been handed in.
class ShellSupportWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersFromWhatLivesAndNothingOnceItWent()
    {
        FakeClock clock;
        std::unique_ptr<PlayerAwareGoRouter> router = createAppRouter(u"/setting"_s, {}, clock);
        auto player = std::make_unique<TestPlayerBloc>();
        player->setPlayback(PlaybackState{.volume = 30});
        auto search = std::make_unique<GlobalSearchRegistration>();
        QStringList handed;
        QObject page;
        search->registerPage(
            &page, [&handed](const QString &text) { handed.append(u"submit "_s + text); },
            [&handed](const QString &text) { handed.append(u"update "_s + text); });
        auto waiting = std::make_unique<DudovOradeWaiting>(clock);
        waiting->show();
        AppShellSupport support(
            {.player = player.get(), .router = router.get(), .search = search.get()});
        support.setDudovOradeWaiting(waiting.get());
        clock.settle();

        QCOMPARE(support.volume(), std::optional(30));
        QCOMPARE(support.currentPath(), u"/setting"_s);
        QVERIFY(support.isGlobalSearchOpen());
        support.updateOpenSearch(u"ja"_s);
        support.submitToOpenSearch(u"jazz"_s);
        QCOMPARE(handed, (QStringList{u"update ja"_s, u"submit jazz"_s}));
        QVERIFY(support.refusesBack());
        support.showGlobalSearch(u"music"_s, u"blue"_s);
        clock.settle();
        QCOMPARE(router->path(), u"/global_search"_s);

        waiting.reset();
        search.reset();
        player.reset();
        router.reset();
        QVERIFY(!support.refusesBack());
        QVERIFY(!support.isGlobalSearchOpen());
        QCOMPARE(support.volume(), std::nullopt);
        QCOMPARE(support.currentPath(), QString());
        support.updateOpenSearch(u"ja"_s);
        support.submitToOpenSearch(u"jazz"_s);
        support.showGlobalSearch(u"music"_s, u"blue"_s);
        support.playPause();
        support.nextTrack();
        support.previousTrack();
        support.setVolume(31);
        support.showMuteToggled();
        clock.settle();
        QCOMPARE(handed.size(), 2);
    }

    // Without a connection, an amplifier, a volume guard, a mute order, suggestions or the
    // equaliser's leave hooks: no streamer, the streamer is the volume target and may be
    // touched, the mute is not taken, no suggestions, and a leave is allowed.
    void answersWithoutWhatItWasNotHanded()
    {
        AppShellSupport support({});
        QVERIFY(!support.isStreamerConnected());
        QVERIFY(!support.isAmpTarget());
        QVERIFY(support.allowVolumeTouch());
        support.toggleAmpMute();
        support.stepAmpVolume(1);
        support.afterBranchSwitch();
        QCOMPARE(QCoro::waitFor(support.sendMute()), false);
        QCOMPARE(QCoro::waitFor(support.suggestions(u"blue"_s)), QStringList());
        QCOMPARE(QCoro::waitFor(support.confirmLeave()), true);
    }
};

} // namespace orvia::test

using orvia::test::ShellSupportWiringTest;
ORVIA_TEST(ShellSupportWiringTest)
#include "shell_support_wiring_test.moc"
