/*
 * Connects the app's dependencies to a fake streamer, looks up the radio source by its tag, then
 * fills two feed caches and publishes device changes on the event controller. The caches are read
 * back after each event, which shows whether the app's own listener emptied them. The event for
 * the same device has to come first, because the second one clears what both checks look at.
 */
#include "data/stores/home_feed_cache_store.h"
#include "data/stores/music_home_cache.h"
#include "fakes/fake_streamer.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app_state/events/app_events.h"
#include "sources/cloud/orvia_radio_source.h"
#include "startup/startup_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The radio cloud found by its source tag, and the homes' stored feeds emptied when another
// streamer is connected (not when the same one is read again).
class RadioAndFeedsWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theRootsRadioAndTheFeedReset()
    {
        FakeStreamer streamer;
        QVERIFY(streamer.start());
        StartupRig rig;
        const AppStartUp &startUp = rig.run(rig.connectedSteps(streamer));
        QVERIFY(!startUp.hasFailed());
        AppDependencies &root = *rig.startUp->dependencies();
        const auto until
            = [&rig](const std::function<bool()> &done) { return rig.settleUntil(done); };

        OrviaRadioSource &radio = root.orviaRadioSource();
        // The tag is given in lower case with spaces around it and still has to find the very
        // object the accessor returns, hence the pointer comparison.
        QCOMPARE(root.contentRepositoryFor(u" orvia_radio "_s),
            static_cast<ContentRepository *>(&radio));
        QCOMPARE(radio.providerId(), u"ORVIA_RADIO"_s);

        HomeFeedCacheStore &store = root.homeFeedCacheStore();
        MusicHomeCache musicHome(store);
        // True while the store holds a section of that name under the key "dev", which both writes
        // below use.
        const auto stored = [&](const QString &nameSpace) {
            return QCoro::waitFor(store.readSection(nameSpace, u"dev"_s)).has_value();
        };
        QCoro::waitFor(store.writeSection(u"tidal_feed"_s, u"dev"_s, Json{{"n", 1}}));
        QCoro::waitFor(
            musicHome.write({}, {}, LibraryCounts{}, u"dev"_s, QDateTime::currentDateTimeUtc()));
        QVERIFY(stored(u"tidal_feed"_s));

        EventController &events = rig.serviceLocator.get<EventController>();
        int heard = 0;
        // The subscription is kept in a local so that it lasts through both events.
        const EventSubscription listening = events.subscribe<DeviceChangedEvent>(
            [&heard](const DeviceChangedEvent &) { ++heard; });
        // Waiting until this event is heard gives the check after it a meaning: without the wait,
        // the feed could still be there merely because nothing had been delivered.
        events.publish(DeviceChangedEvent{.sameDevice = true, .resync = true});
        QVERIFY(until([&] { return heard == 1; }));
        QVERIFY(stored(u"tidal_feed"_s));

        events.publish(DeviceChangedEvent{.sameDevice = false, .switched = true});
        // The clearing is asynchronous, so the store is polled until each section is gone.
        QVERIFY(until([&] { return !stored(u"tidal_feed"_s); }));
        QVERIFY(until([&] { return !stored(MusicHomeCache::NameSpace); }));
    }
};

} // namespace orvia::test

using orvia::test::RadioAndFeedsWiringTest;
ORVIA_TEST(RadioAndFeedsWiringTest)
#include "radio_and_feeds_wiring_test.moc"
