#include "core/event_controller.h"
#include "device_control/device_control_rig.h"
#include "dio_services_rig.h"
#include "orvia_one/app/device_control_wiring.h"
#include "orvia_one/app_state/events/app_events.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace streamer_test_support;

namespace device_control_wiring_test_detail {

struct WiringRig : DeviceControlRig
{
    WiringRig() { streamer.fake.state().musicPlayType = 13; }

    [[nodiscard]] int playTypeReads() const
    {
        return int(streamer.fake.requestsTo(u"/get.music.play.type"_s).size());
    }
    [[nodiscard]] int hwInits() const
    {
        return int(streamer.fake.requestsTo(u"/remote_equalizer_hw_apply"_s).size());
    }
    // The reads a plain read of its own sees before it: what the wiring asked for on its own
    // has reached the streamer by then, since the requests go out in order.
    [[nodiscard]] int readsBeforeOwnRead()
    {
        QCoro::Task<int> reading = playType.fetch();
        return run(std::move(reading)).value ? playTypeReads() - 1 : -1;
    }

    EventController events;
    bool quiet = false;
    MusicPlayTypeUseCases playType{
        {.services = appDioServices(), .busy = busy, .connection = connectionGetter()}};
    std::unique_ptr<DeviceControlWiring> wiring;

    DeviceControlWiring &wire()
    {
        wiring = std::make_unique<DeviceControlWiring>(DeviceControlWiring::Inputs{
            .services = appDioServices(),
            .busy = busy,
            .clock = clock,
            .events = events,
            .playType = playType,
            .connection = connectionGetter(),
            .isDeviceSwitchQuiet = [this] { return quiet; },
        });
        return *wiring;
    }
};

} // namespace device_control_wiring_test_detail

using namespace device_control_wiring_test_detail;

class DeviceControlWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A streamer already connected when the root is built is followed at once; the same
    // control base again reads nothing new.
    void connectedStreamerIsReadOnce()
    {
        WiringRig rig;
        QVERIFY(rig.streamer.started);
        rig.connection.type = u"TK721A"_s;
        DeviceControlWiring &wiring = rig.wire();
        QVERIFY(waitUntil([&] { return rig.playType.currentType() == 13 && rig.hwInits() == 1; }));
        wiring.followConnection();
        QCOMPARE(rig.readsBeforeOwnRead(), 1);
        QCOMPARE(rig.hwInits(), 1);
    }

    void newControlBaseIsReadAgain()
    {
        WiringRig rig;
        const DeviceConnection online = rig.connection;
        rig.connection = {};
        DeviceControlWiring &wiring = rig.wire();
        wiring.followConnection();
        QCOMPARE(rig.requestCount(), 0);
        rig.connection = online;
        wiring.followConnection();
        QVERIFY(waitUntil([&] { return rig.playType.currentType() == 13; }));
        QCOMPARE(rig.playTypeReads(), 1);
    }

    // A time without a streamer forgets the one read, so that it is read again when it is back.
    void aStreamerBackAfterAnOutageIsReadAgain()
    {
        WiringRig rig;
        const DeviceConnection online = rig.connection;
        DeviceControlWiring &wiring = rig.wire();
        QVERIFY(waitUntil([&] { return rig.playType.currentType() == 13; }));
        rig.connection = {};
        wiring.followConnection();
        rig.streamer.fake.state().musicPlayType = 16;
        rig.connection = online;
        wiring.followConnection();
        QVERIFY(waitUntil([&] { return rig.playType.currentType() == 16; }));
        QCOMPARE(rig.playTypeReads(), 2);
    }

    // The equaliser's start-up command does not wait for the end of the switch that brought the
    // first streamer in; the play type does.
    void aSwitchStillSendsTheEqualiserInit()
    {
        WiringRig rig;
        rig.connection.type = u"TK721A"_s;
        rig.quiet = true;
        rig.wire();
        QVERIFY(waitUntil([&] { return rig.hwInits() == 1; }));
        QCOMPARE(rig.readsBeforeOwnRead(), 0);
    }

    // During a device switch the connection state moves without a read; the switch's end
    // reads the new streamer's play type.
    void switchReadsOnceItIsDone()
    {
        WiringRig rig;
        rig.quiet = true;
        rig.wire();
        QCOMPARE(rig.readsBeforeOwnRead(), 0);
        rig.streamer.fake.state().musicPlayType = 16;
        rig.events.publish(DeviceSwitchStartedEvent{});
        rig.events.publish(DeviceChangedEvent{.switched = true});
        QVERIFY(waitUntil([&] { return rig.playType.currentType() == 16; }));
        QCOMPARE(rig.playTypeReads(), 2);
        QCOMPARE(rig.wiring->deviceMenu().generation(), 1);
    }

    void playTypeNotificationReadsAgain()
    {
        WiringRig rig;
        rig.wire();
        QVERIFY(waitUntil([&] { return rig.playType.currentType() == 13; }));
        rig.streamer.fake.state().musicPlayType = 16;
        rig.events.publish(DeviceNotiEvent{.messageType = u"volume_change"_s});
        rig.events.publish(DeviceNotiEvent{.messageType = u"music_play_type_change"_s});
        QVERIFY(waitUntil([&] { return rig.playType.currentType() == 16; }));
        QCOMPARE(rig.readsBeforeOwnRead(), 2);
    }
};

} // namespace orvia::test

using orvia::test::DeviceControlWiringTest;
ORVIA_TEST(DeviceControlWiringTest)
#include "device_control_wiring_test.moc"
