#include "fakes/fake_streamer.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app_state/events/app_events.h"
#include "services_streamer/streamer_test_support.h"
#include "sources/music/music_library.h"
#include "sources/music/music_source.h"
#include "startup/startup_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The streamer's music library as the composition root builds it: found by its source tag,
// reading the connected streamer, and forgetting its album tracks when the streamer or its
// library changes.
class MusicLibraryWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theRootsLibraryForgetsItsAlbumsOnASwitchAndALibraryChange()
    {
        FakeStreamer streamer;
        streamer.state() = FakeStreamerState::withMultiDiscLibrary();
        QVERIFY(streamer.start());
        StartupRig rig;
        const AppStartUp &startUp = rig.run(rig.connectedSteps(streamer));
        QVERIFY(!startUp.hasFailed());
        AppDependencies &root = *rig.startUp->dependencies();
        const auto until
            = [&rig](const std::function<bool()> &done) { return rig.settleUntil(done); };
        QVERIFY(until([&] { return root.connection().isConnected(); }));

        MusicSource &music = root.musicSource();
        QCOMPARE(root.contentRepositoryFor(u" music "_s), static_cast<ContentRepository *>(&music));
        QVERIFY(!root.contentRepositoryFor(u"NO_SUCH_SOURCE"_s));

        const ContentItem album{.kind = ContentItemKind::album, .id = u"AQIDBA"_s};
        const auto open = [&] {
            const auto page = streamer_test_support::run(music.detailItemsPage(album, 50, 0));
            return page.value ? int(page.value->items.size()) : -1;
        };
        QCOMPARE(open(), 5);
        QVERIFY(music.hasCachedAlbumTracks(u"AQIDBA"_s));

        EventController &events = rig.serviceLocator.get<EventController>();
        events.publish(MediaTabRefreshRequestedEvent{.force = true});
        QVERIFY(until([&] { return !music.hasCachedAlbumTracks(u"AQIDBA"_s); }));

        QCOMPARE(open(), 5);
        // A re-read of the same streamer keeps what was read (the bus has delivered the event
        // to the root's listener once it reaches this later one).
        int heard = 0;
        const EventSubscription listening = events.subscribe<DeviceChangedEvent>(
            [&heard](const DeviceChangedEvent &) { ++heard; });
        events.publish(DeviceChangedEvent{.sameDevice = true, .resync = true});
        QVERIFY(until([&] { return heard == 1; }));
        QVERIFY(music.hasCachedAlbumTracks(u"AQIDBA"_s));

        // A switch to another streamer (as the switch procedure announces it) forgets them.
        events.publish(DeviceChangedEvent{.sameDevice = false, .switched = true});
        QVERIFY(until([&] { return !music.hasCachedAlbumTracks(u"AQIDBA"_s); }));
    }
};

} // namespace orvia::test

using orvia::test::MusicLibraryWiringTest;
ORVIA_TEST(MusicLibraryWiringTest)
#include "music_library_wiring_test.moc"
