#include "player_screen_rig.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// What a state poll raises, from the player state to the player page's holders: only what
// changed, so a poll that changes nothing draws nothing and one that only moves the position
// redraws only the seek bar and the time.
class QuietPollsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aPollRaisesOnlyWhatItChanged_data()
    {
        QTest::addColumn<std::function<void(FakeStreamerState &)>>("change");
        // Counts of player state, playback, progress, volume; mini player playback, seek;
        // playing tab (which shows neither the title nor the position).
        QTest::addColumn<QList<int>>("raised");

        QTest::addRow("nothing") << std::function<void(FakeStreamerState &)>([](auto &) {})
                                 << QList<int>{0, 0, 0, 0, 0, 0, 0};
        QTest::addRow("the position") << std::function<void(FakeStreamerState &)>(
            [](FakeStreamerState &s) { s.curPositionMs += 3'000; })
                                      << QList<int>{1, 0, 1, 0, 0, 1, 0};
        QTest::addRow("the title") << std::function<void(FakeStreamerState &)>(
            [](FakeStreamerState &s) { s.titleName = u"So What"_s; })
                                   << QList<int>{1, 1, 0, 0, 1, 0, 0};
        QTest::addRow("the source") << std::function<void(FakeStreamerState &)>(
            [](FakeStreamerState &s) { s.playType = u"RADIO"_s; })
                                    << QList<int>{1, 1, 0, 0, 1, 0, 1};
    }

    void aPollRaisesOnlyWhatItChanged()
    {
        QFETCH(std::function<void(FakeStreamerState &)>, change);
        QFETCH(QList<int>, raised);
        PlayerScreenRig rig;
        // Paused, so the seek bar does not move on between polls by itself.
        rig.fake().isPlaying = false;
        QVERIFY(rig.start());
        PlayingTabController tab(rig.tabInputs());
        QVERIFY(rig.advance(2'000));

        const QList<std::shared_ptr<QSignalSpy>> spies{
            std::make_shared<QSignalSpy>(&rig.bloc, &PlayerBloc::stateChanged),
            std::make_shared<QSignalSpy>(&rig.bloc, &PlayerBloc::playbackChanged),
            std::make_shared<QSignalSpy>(&rig.bloc, &PlayerBloc::progressChanged),
            std::make_shared<QSignalSpy>(&rig.bloc, &PlayerBloc::volumeChanged),
            std::make_shared<QSignalSpy>(&rig.mini, &PcMiniPlayerController::playbackChanged),
            std::make_shared<QSignalSpy>(&rig.mini, &PcMiniPlayerController::seekChanged),
            std::make_shared<QSignalSpy>(&tab, &PlayingTabController::changed)};
        const qsizetype pollsBefore = rig.streamer.fake.requestsTo(u"/get_current_state"_s).size();
        change(rig.fake());
        QVERIFY(rig.advance(2'000));
        QCOMPARE(rig.streamer.fake.requestsTo(u"/get_current_state"_s).size(), pollsBefore + 1);
        QList<int> counts;
        for (const auto &spy : spies)
            counts.append(int(spy->count()));
        QCOMPARE(counts, raised);
    }
};

ORVIA_TEST(QuietPollsTest)

} // namespace orvia::test

#include "quiet_polls_test.moc"
