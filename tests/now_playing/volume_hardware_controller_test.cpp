/*
 * Runs the volume controller against fakes for the clock, the native key source, the streamer and
 * the amplifier, and checks what reaches each side. A typical test sets plain values in the rig,
 * starts the controller, sends native events, settles, and then reads the recorded configurations,
 * orders and toasts. Values that the start should see have to be set before it. Settling is needed
 * because answers resume from the event loop, while time is moved by advancing the fake clock. Two
 * tests use the real window keys fed with Qt key events, one of them without a controller.
 */
#include "fake_clock.h"
#include "models/playback_state.h"
#include "orvia_one/app_state/volume/volume_hardware_controller.h"
#include "orvia_one/app_state/volume/volume_hardware_platform.h"
#include "orvia_one/app_state/volume/volume_playback_screen_scope.h"
#include "orvia_one/app_state/volume/window_volume_keys.h"
#include "test_registry.h"
#include "volume_keys_fakes.h"

#include <QCoroTask>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace volume_keys_detail {

// The native side: records every configuration it is given; may refuse them all.
class RecordingPlatform : public VolumeHardwarePlatform
{
public:
    QCoro::Task<> configureNativeVolume(QVariantMap configuration) override
    {
        // Recorded before the refusal below, so a refused configuration still counts in the tests.
        configurations.append(configuration);
        // The body is a coroutine, so the exception is stored in the returned task and surfaces
        // where that task is awaited, not at the plain call.
        if (refuse)
            throw std::runtime_error("no handler");
        co_return;
    }

    void send(const QVariantMap &event) { Q_EMIT nativeEvent(event); }

    QList<QVariantMap> configurations;
    bool refuse = false;
};

// The controller over plain values a test sets, with the fake clock.
struct VolumeRig
{
    // Describes a streamer at volume 30 with a maximum of 80 and builds the controller without
    // starting it, so a test can still change the values first.
    VolumeRig()
    {
        streamer.connection = DeviceConnection{
            .ip = u"127.40.0.2"_s, .orviaToken = u"dev-token"_s, .useHttps = true, .apiVersion = 9};
        streamer.playerView = {.loaded = true, .volume = 30, .playType = u"MUSIC"_s};
        streamer.meta = PlayerVolumeMeta{
            .maxVolume = 80, .usbEnable = false, .volume = 30, .volumeNotSupported = 0};
        streamer.preout = false;
        // The one fake streamer fills two inputs, the watched side and the side that takes orders,
        // so a test changes and reads both in one place.
        controller = std::make_unique<VolumeHardwareController>(VolumeHardwareController::Inputs{
            .clock = clock, .watch = streamer, .streamer = streamer});
        // The callback keeps the address of this rig, so the rig must stay where it was built.
        controller->setToastCallback([this](const QString &key) { toasts.append(key); });
    }

    // The amplifier's side, handed to the controller at its start; `amp` stays readable.
    std::unique_ptr<VolumeKeysAmp> ampSide()
    {
        // The move below leaves ownAmp empty, so a rig can hand out its amplifier once and
        // therefore start a controller once.
        Q_ASSERT(ownAmp);
        return std::move(ownAmp);
    }

    void start()
    {
        // The task stays in a local while the loop runs, so the awaits inside the start can resume
        // before this returns.
        QCoro::Task<> starting = controller->start(&platform, ampSide());
        settle();
    }

    // Lets completers answer and timers due now fire (answers resume from the event loop).
    void settle()
    {
        // One answer can lead to a further request or timer, so a single pass is not enough. Ten
        // rounds are a fixed bound, not a wait for quiet: a longer chain of answers would need
        // more.
        for (int round = 0; round < 10; ++round) {
            clock.settle();
            QCoreApplication::processEvents();
        }
    }

    void key(const QString &direction, QVariantMap extra = {})
    {
        // The map is taken by value, so the defaults go into a copy. A target of 0 is added only
        // where the caller gave none, because the controller ignores an event without a number;
        // plain key presses do not use its value.
        extra.insert(u"direction"_s, direction);
        if (!extra.contains(u"targetVolume"_s))
            extra.insert(u"targetVolume"_s, 0);
        platform.send(extra);
        settle();
    }

    [[nodiscard]] QVariantMap lastConfig() const
    {
        // With nothing sent yet this is an empty map, whose "enabled" reads as false just like
        // that of a disabled configuration.
        return platform.configurations.isEmpty() ? QVariantMap() : platform.configurations.last();
    }

    FakeClock clock;
    RecordingPlatform platform;
    FakeVolumeKeySources streamer;
    // Must stay declared before amp, which is bound to the object it holds; members are
    // initialised in the order of their declaration. Moving the pointer out later does not move
    // the object, so the reference remains valid.
    std::unique_ptr<FakeVolumeKeysAmp> ownAmp = std::make_unique<FakeVolumeKeysAmp>();
    // Owned by the controller once it started, which outlives every use here.
    FakeVolumeKeysAmp &amp = *ownAmp;
    QStringList toasts;
    // Declared last and so destroyed first, while the clock, the platform and the streamer it was
    // given still exist.
    std::unique_ptr<VolumeHardwareController> controller;
};

} // namespace volume_keys_detail

using namespace volume_keys_detail;

// Qt Test runs each slot once for every row of the slot with the same name plus _data. The tests
// build their rigs as locals, so no state passes from one row or test to the next.
class VolumeHardwareControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Started with a reachable streamer: the first configuration is the disabled one, then the
    // enabled one carries the streamer's volume, address, token and maximum.
    void startsDisabledThenTakesTheKeys()
    {
        VolumeRig rig;
        rig.start();
        // Only the first and the last configuration are pinned down; how many come between them is
        // left open.
        QVERIFY(rig.platform.configurations.size() >= 2);
        QCOMPARE(rig.platform.configurations.first().value(u"enabled"_s).toBool(), false);
        const QVariantMap config = rig.lastConfig();
        QCOMPARE(config.value(u"enabled"_s).toBool(), true);
        QCOMPARE(config.value(u"isAmp"_s).toBool(), false);
        QCOMPARE(config.value(u"deviceIP"_s).toString(), u"127.40.0.2"_s);
        QCOMPARE(config.value(u"orviaToken"_s).toString(), u"dev-token"_s);
        QCOMPARE(config.value(u"volume"_s).toDouble(), 30.0);
        QCOMPARE(config.value(u"maximumVolume"_s).toDouble(), 80.0);
        QCOMPARE(config.value(u"displayMode"_s).toString(), u"device"_s);
        QCOMPARE(rig.controller->maxVolume(), 80);
        // The volume that was read is also pushed into the player, not just sent to the native
        // side.
        QVERIFY(!rig.streamer.shownVolumes.isEmpty());
        QCOMPARE(rig.streamer.shownVolumes.last(), 30);
    }

    void reachability_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("health");
        QTest::addColumn<bool>("unknownAfterStart");
        QTest::addColumn<bool>("reachable");

        const int online = int(DeviceHealthStatus::Online);
        QTest::addRow("online") << QString() << online << false << true;
        QTest::addRow("degraded") << QString() << int(DeviceHealthStatus::Degraded) << false
                                  << true;
        QTest::addRow("offline") << QString() << int(DeviceHealthStatus::Offline) << false << false;
        QTest::addRow("asleep") << QString() << int(DeviceHealthStatus::Sleep) << false << false;
        // This row and the next differ only in history: here the health is unknown from the
        // beginning, there the start runs online and reads the volume before the health becomes
        // unknown.
        QTest::addRow("unknown, volume never read")
            << QString() << int(DeviceHealthStatus::Unknown) << false << false;
        QTest::addRow("unknown after a volume read") << QString() << online << true << true;
        // The health is online here, so the version text alone decides, and it must be matched
        // without regard to its capitals and the blanks around it.
        QTest::addRow("version sleep, any case") << u" Sleep "_s << online << false << false;
    }

    // A streamer that calls itself asleep, or is reported asleep or offline, gets no keys; one
    // of unknown health only once its volume was read.
    void reachability()
    {
        QFETCH(QString, version);
        QFETCH(int, health);
        QFETCH(bool, unknownAfterStart);
        QFETCH(bool, reachable);

        VolumeRig rig;
        if (!version.isEmpty())
            rig.streamer.connection.version = version;
        rig.streamer.health = DeviceHealthStatus(health);
        rig.start();
        // Checked before the health is changed below, so it shows what the start itself decided.
        QCOMPARE(rig.lastConfig().value(u"enabled"_s).toBool(), reachable);
        if (unknownAfterStart)
            rig.streamer.health = DeviceHealthStatus::Unknown;
        // Asked without settling or announcing a change, so the answer has to follow from the
        // present health and the volume read earlier.
        QCOMPARE(rig.controller->isReachable(), reachable);
    }

    void keyPresses_data()
    {
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("source");
        QTest::addColumn<double>("target");
        QTest::addColumn<QList<int>>("sent");
        QTest::addColumn<QStringList>("toasts");

        // For a key the new value is the current volume plus or minus one, and the target of 0.0
        // is ignored; the drag rows below take the target instead. A maximum of 0 stands for
        // unknown.
        QTest::addRow("up one") << 30 << 80 << u"up"_s << u"key"_s << 0.0 << QList<int>{31}
                                << QStringList{};
        QTest::addRow("down one") << 30 << 80 << u"down"_s << u"key"_s << 0.0 << QList<int>{29}
                                  << QStringList{};
        // At a known maximum nothing is sent and the toast tells why. At the ends of the plain
        // scale, in the next two rows, the clamped value is still sent: 99 + 1 becomes 99 and 0 -
        // 1 becomes 0, without a toast.
        QTest::addRow("up at the known maximum") << 80 << 80 << u"up"_s << u"key"_s << 0.0
                                                 << QList<int>{} << QStringList{u"max_vol_check"_s};
        QTest::addRow("up with the maximum unknown stops at 99")
            << 99 << 0 << u"up"_s << u"key"_s << 0.0 << QList<int>{99} << QStringList{};
        QTest::addRow("down at 0 stays 0")
            << 0 << 80 << u"down"_s << u"key"_s << 0.0 << QList<int>{0} << QStringList{};
        QTest::addRow("drag to 120, maximum unknown")
            << 30 << 0 << u"up"_s << u"drag"_s << 120.0 << QList<int>{99} << QStringList{};
        // Unlike a key press at the maximum, a drag beyond it still sends an order, cut from 120
        // to 80, along with the toast.
        QTest::addRow("drag to 120, maximum 80")
            << 30 << 80 << u"up"_s << u"drag"_s << 120.0 << QList<int>{80}
            << QStringList{u"max_vol_check"_s};
        // 12.5 lies half way between two steps and goes up to 13.
        QTest::addRow("drag rounds")
            << 30 << 0 << u"down"_s << u"drag"_s << 12.5 << QList<int>{13} << QStringList{};
    }

    void keyPresses()
    {
        QFETCH(int, volume);
        QFETCH(int, maximum);
        QFETCH(QString, direction);
        QFETCH(QString, source);
        QFETCH(double, target);
        QFETCH(QList<int>, sent);
        QFETCH(QStringList, toasts);

        VolumeRig rig;
        rig.streamer.meta->maxVolume = maximum;
        // The volume is set both in the streamer's volume information and in the player's view, so
        // the two sources agree whichever one is read.
        rig.streamer.meta->volume = volume;
        rig.streamer.playerView.volume = volume;
        rig.start();
        rig.key(direction, {{u"source"_s, source}, {u"targetVolume"_s, target}});
        QList<int> values;
        for (const PlayerOrder &order : std::as_const(rig.streamer.playerOrders)) {
            values.append(order.value);
            // An order without a step carries an absolute volume; steps belong to USB mode.
            QVERIFY(!order.step);
        }
        QCOMPARE(values, sent);
        QCOMPARE(rig.toasts, toasts);
        // A key press starts a hold, a drag does not; only the release ends it.
        QCOMPARE(rig.controller->isHoldInProgress(), source != u"drag"_s);
        // The release carries a phase but no direction or target, and it takes effect within the
        // send, as no settling follows.
        rig.platform.send({{u"phase"_s, u"up"_s}});
        QVERIFY(!rig.controller->isHoldInProgress());
    }

    void ignoresEventsWithoutDirectionOrNumber_data()
    {
        QTest::addColumn<QVariantMap>("event");
        QTest::addRow("no direction") << QVariantMap{{u"targetVolume"_s, 3}};
        QTest::addRow("sideways") << QVariantMap{
            {u"direction"_s, u"left"_s}, {u"targetVolume"_s, 3}};
        QTest::addRow("target as text")
            << QVariantMap{{u"direction"_s, u"up"_s}, {u"targetVolume"_s, u"3"_s}};
        QTest::addRow("no target") << QVariantMap{{u"direction"_s, u"up"_s}};
    }

    void ignoresEventsWithoutDirectionOrNumber()
    {
        QFETCH(QVariantMap, event);
        VolumeRig rig;
        rig.start();
        rig.platform.send(event);
        // An invalid variant turns into an empty map, so it has no direction either. The signal is
        // raised directly because send() takes only maps.
        rig.platform.nativeEvent(QVariant());
        QVERIFY(rig.streamer.playerOrders.isEmpty());
        QVERIFY(!rig.controller->isHoldInProgress());
    }

    // In USB mode the streamer steps its own volume.
    void usbModeSendsSteps()
    {
        VolumeRig rig;
        rig.streamer.meta->usbEnable = true;
        rig.start();
        rig.key(u"down"_s);
        QCOMPARE(rig.streamer.playerOrders.size(), 1);
        // The order holds both forms: the value 30 - 1 = 29 and the step -1.
        QCOMPARE(rig.streamer.playerOrders.first().value, 29);
        QCOMPARE(rig.streamer.playerOrders.first().step, std::optional<int>(-1));
    }

    // A fixed pre-out level and an unsupported volume refuse with their toasts, and a toast
    // comes at most once per 2 s.
    void refusalsToastOncePerTwoSeconds()
    {
        VolumeRig rig;
        rig.streamer.preout = true;
        rig.start();
        QVERIFY(rig.controller->preoutBlocked());
        // Both presses happen at the same fake time, so the second one is refused silently.
        rig.key(u"up"_s);
        rig.key(u"up"_s);
        QCOMPARE(rig.toasts, QStringList{u"disable_preout_level"_s});
        QVERIFY(!rig.controller->guardDeviceVolumeTouch());
        // With true as its argument the guard lets the touch through although the pre-out level is
        // still fixed.
        QVERIFY(rig.controller->guardDeviceVolumeTouch(true));
        // The 2 s count from the last toast shown. At 1999 ms the press stays silent and does not
        // restart the wait, so 1 ms later, at exactly 2000 ms, the toast comes again.
        rig.clock.advance(1999);
        rig.key(u"up"_s);
        QCOMPARE(rig.toasts.size(), 1);
        rig.clock.advance(1);
        rig.key(u"up"_s);
        QCOMPARE(rig.toasts.size(), 2);
        QVERIFY(rig.streamer.playerOrders.isEmpty());

        // The pre-out refusal is lifted first, so that the unsupported volume is the only reason
        // left to refuse.
        rig.controller->applyPreoutBlocked(false);
        rig.controller->applyVolumeSupportFromApi(1);
        rig.key(u"up"_s);
        // No time has passed since the pre-out toast, so one toast does not hold back a different
        // one.
        QCOMPARE(rig.toasts.last(), u"str_volume_not_supported"_s);
        QVERIFY(rig.streamer.playerOrders.isEmpty());
    }

    void clampGuard_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("allowed");
        QTest::addRow("below the maximum") << 80 << 30 << 50 << true;
        QTest::addRow("above the maximum") << 80 << 30 << 81 << false;
        // 85 is still above the maximum of 80, but it is a step down from 90. Refusing it would
        // leave a volume that is already too high with no gradual way back.
        QTest::addRow("downwards above the maximum") << 80 << 90 << 85 << true;
        QTest::addRow("maximum unknown") << 0 << 30 << 99 << true;
    }

    void clampGuard()
    {
        QFETCH(int, maximum);
        QFETCH(int, current);
        QFETCH(int, target);
        QFETCH(bool, allowed);
        VolumeRig rig;
        // The controller is not started here; the maximum is handed to it directly, and the empty
        // first argument says nothing about whether the volume is supported.
        rig.controller->applyVolumeSupportFromApi(std::nullopt, true, false, maximum);
        QCOMPARE(rig.controller->clampDeviceVolumeOrToast(current, target), allowed);
        QCOMPARE(rig.toasts, allowed ? QStringList{} : QStringList{u"max_vol_check"_s});
    }

    // The output settings' word holds for 8 s against an older streamer answer.
    void digitalVolumeOverrideHoldsEightSeconds()
    {
        VolumeRig rig;
        QSignalSpy changes(
            rig.controller.get(), &VolumeHardwareController::volumeNotSupportedChanged);
        // The two calls use 1 in opposite senses: here it leaves volumeNotSupported at 0, while
        // from the streamer's answer it means not supported and would set 1.
        rig.controller->applyFromDigitalVolume(1);
        QCOMPARE(rig.controller->volumeNotSupported(), 0);
        rig.controller->applyVolumeSupportFromApi(1);
        QCOMPARE(rig.controller->volumeNotSupported(), 0);
        // The streamer's answer is still ignored at 7999 ms and taken at 8000 ms. The ignored
        // answers do not prolong the 8 s.
        rig.clock.advance(7999);
        rig.controller->applyVolumeSupportFromApi(1);
        QCOMPARE(rig.controller->volumeNotSupported(), 0);
        rig.clock.advance(1);
        rig.controller->applyVolumeSupportFromApi(1);
        QCOMPARE(rig.controller->volumeNotSupported(), 1);
        // Only the final step from 0 to 1 is a change; the calls that left the value at 0 raise no
        // signal.
        QCOMPARE(changes.count(), 1);
    }

    // Configurations in the background are the disabled one, and a run of them reaches the
    // native side once; a refusing native side does not stop the queue.
    void backgroundSendsOneDisabledConfiguration()
    {
        VolumeRig rig;
        rig.platform.refuse = true;
        rig.start();
        QCOMPARE(rig.lastConfig().value(u"enabled"_s).toBool(), true);
        // Four triggers follow without settling between them, and each could ask for a
        // configuration of its own.
        rig.controller->setAppForeground(false);
        rig.controller->setHardwareOverlaySuppressed(true);
        rig.streamer.playerChanges.changed();
        rig.streamer.connectionChanges.changed();
        rig.settle();
        const qsizetype sent = rig.platform.configurations.size();
        // The entry before the last is still an enabled one, so the four triggers together added
        // exactly one disabled configuration.
        QCOMPARE(rig.platform.configurations.at(sent - 2).value(u"enabled"_s).toBool(), true);
        QCOMPARE(rig.lastConfig().value(u"enabled"_s).toBool(), false);

        rig.controller->setAppForeground(true);
        rig.settle();
        QCOMPARE(rig.lastConfig().value(u"enabled"_s).toBool(), true);
        // The suppression was set in the background, where only the disabled configuration went
        // out. It has to be remembered and appear once the app is in front again.
        QCOMPARE(rig.lastConfig().value(u"suppressOverlay"_s).toBool(), true);
    }

    // The player and remote screens suppress the native overlay; leaving them sends a new
    // configuration.
    void overlaySuppressionFollowsTheRoute()
    {
        VolumeRig rig;
        rig.start();
        QCOMPARE(rig.lastConfig().value(u"suppressOverlay"_s).toBool(), false);
        rig.controller->setHardwareOverlaySuppressed(true);
        rig.settle();
        QCOMPARE(rig.lastConfig().value(u"suppressOverlay"_s).toBool(), true);
        const qsizetype sent = rig.platform.configurations.size();
        // Setting the same value again must not send anything, hence the unchanged count below.
        rig.controller->setHardwareOverlaySuppressed(true);
        rig.settle();
        QCOMPARE(rig.platform.configurations.size(), sent);
        rig.controller->setHardwareOverlaySuppressed(false);
        rig.settle();
        QCOMPARE(rig.platform.configurations.size(), sent + 1);
        QCOMPARE(rig.lastConfig().value(u"suppressOverlay"_s).toBool(), false);
    }

    // A TB290 amplifier as the target: the first of three quick key events goes out at once,
    // the last 100 ms after it; the converted overlay percentage is its 0..60 step.
    void tb290KeysAreThrottled()
    {
        VolumeRig rig;
        rig.amp.view = {.displayIsAmp = true,
            .linked = true,
            .ip = u"127.40.0.9"_s,
            .model = u"TB290"_s,
            .isTbAmp = true,
            .uiVolume = 30};
        rig.start();
        const QVariantMap config = rig.lastConfig();
        QCOMPARE(config.value(u"isAmp"_s).toBool(), true);
        QCOMPARE(config.value(u"displayMode"_s).toString(), u"tb290"_s);
        QCOMPARE(config.value(u"maximumVolume"_s).toDouble(), 100.0);
        QCOMPARE(config.value(u"ampIP"_s).toString(), u"127.40.0.9"_s);
        // The amplifier's own step 30 of 60 is shown as 50 of 100.
        QCOMPARE(config.value(u"volume"_s).toDouble(), 50.0);

        // The percentage is converted back for the amplifier: 50 gives step 30, which goes out at
        // once because nothing was sent before.
        rig.key(u"up"_s, {{u"targetVolume"_s, 50.0}});
        rig.clock.advance(30);
        rig.key(u"up"_s, {{u"targetVolume"_s, 60.0}});
        rig.clock.advance(30);
        // Now 60 ms after the first send. This target replaces the waiting 60 percent, which would
        // have been step 36 and is never sent.
        rig.key(u"up"_s, {{u"targetVolume"_s, 100.0}});
        QCOMPARE(rig.amp.volumes, QList<int>{30});
        // 60 + 39 = 99 ms, still one short of the interval; the next millisecond releases the
        // waiting value, 100 percent as step 60.
        rig.clock.advance(39);
        QCOMPARE(rig.amp.volumes, QList<int>{30});
        rig.clock.advance(1);
        QCOMPARE(rig.amp.volumes, (QList<int>{30, 60}));
        // Nothing is left waiting after the last value, so more time brings no further send.
        rig.clock.advance(500);
        QCOMPARE(rig.amp.volumes.size(), 2);
        QVERIFY(rig.streamer.playerOrders.isEmpty());
    }

    // Any other amplifier gets one step per key event, whatever the overlay shows.
    void otherAmplifiersStep()
    {
        VolumeRig rig;
        rig.amp.view = {.displayIsAmp = true,
            .linked = true,
            .ip = u"127.40.0.9"_s,
            .model = u"TB190"_s,
            .isTbAmp = true,
            .uiVolume = 10};
        rig.start();
        QCOMPARE(rig.lastConfig().value(u"displayMode"_s).toString(), u"tb190"_s);
        QCOMPARE(rig.lastConfig().value(u"volMin"_s).toInt(), 200);
        rig.key(u"up"_s, {{u"targetVolume"_s, 90.0}});
        rig.key(u"down"_s, {{u"targetVolume"_s, 90.0}});
        // The target of 5 lies below the amplifier's volume of 10, yet the step is +1: the
        // direction alone decides. The clock stands still over the three events, so steps are not
        // throttled either.
        rig.key(u"up"_s, {{u"targetVolume"_s, 5.0}});
        QCOMPARE(rig.amp.steps, (QList<int>{1, -1, 1}));
        QVERIFY(rig.amp.volumes.isEmpty());
    }

    // A volume from outside the window (the desktop's media controls) is a drag of the target's
    // full scale: the streamer's 0..99 under its maximum, a TB290's overlay percentage.
    void dragsFromOutsideReachTheTarget_data()
    {
        QTest::addColumn<bool>("toAmp");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QList<int>>("playerValues");
        QTest::addColumn<QList<int>>("ampValues");
        QTest::addColumn<QStringList>("toasts");

        // 0.5 of 99 is 49.5, rounded to 50. The scale is the full 99 and not the maximum of 80,
        // which would give 40; the maximum only caps the result, as in the next row.
        QTest::addRow("streamer, half way")
            << false << 0.5 << QList<int>{50} << QList<int>{} << QStringList{};
        QTest::addRow("streamer, past its maximum")
            << false << 1.5 << QList<int>{80} << QList<int>{} << QStringList{u"max_vol_check"_s};
        // Not a number has no place on the scale, so no order and no toast come of it.
        QTest::addRow("streamer, not a number")
            << false << qQNaN() << QList<int>{} << QList<int>{} << QStringList{};
        // Half way is 50 percent, which is step 30 of 60. In the next row a fraction below zero is
        // raised to 0 and still sent.
        QTest::addRow("TB290, half way")
            << true << 0.5 << QList<int>{} << QList<int>{30} << QStringList{};
        QTest::addRow("TB290, below zero")
            << true << -1.0 << QList<int>{} << QList<int>{0} << QStringList{};
    }

    void dragsFromOutsideReachTheTarget()
    {
        QFETCH(bool, toAmp);
        QFETCH(double, fraction);
        QFETCH(QList<int>, playerValues);
        QFETCH(QList<int>, ampValues);
        QFETCH(QStringList, toasts);

        VolumeRig rig;
        // Without this view the amplifier is not the target and the drag goes to the streamer.
        if (toAmp) {
            rig.amp.view = {.displayIsAmp = true,
                .linked = true,
                .ip = u"127.40.0.9"_s,
                .model = u"TB290"_s,
                .isTbAmp = true,
                .uiVolume = 20};
        }
        rig.start();
        rig.controller->dragTo(fraction);
        rig.settle();
        QList<int> values;
        for (const PlayerOrder &order : std::as_const(rig.streamer.playerOrders))
            values.append(order.value);
        QCOMPARE(values, playerValues);
        QCOMPARE(rig.amp.volumes, ampValues);
        QCOMPARE(rig.toasts, toasts);
        // A drag from outside has no release to end a hold, so it must not start one.
        QVERIFY(!rig.controller->isHoldInProgress());
    }

    // A change of streamer forgets its capabilities and sends the disabled configuration.
    void deviceChangeResetsCapabilities()
    {
        VolumeRig rig;
        rig.streamer.meta->volumeNotSupported = 1;
        rig.streamer.meta->usbEnable = true;
        rig.start();
        QCOMPARE(rig.controller->volumeNotSupported(), 1);
        QVERIFY(rig.controller->usbEnabled());
        // The streamer's volume information keeps its old values; only its loaded flag drops
        // before the change is announced. The zeros below therefore come from the controller
        // forgetting, not from a fresh read.
        rig.streamer.loaded = false;
        rig.streamer.connectionChanges.changed();
        rig.settle();
        QCOMPARE(rig.controller->volumeNotSupported(), 0);
        QCOMPARE(rig.controller->maxVolume(), 0);
        QVERIFY(!rig.controller->usbEnabled());
        QCOMPARE(rig.lastConfig().value(u"enabled"_s).toBool(), false);
    }

    // An open player screen reads the volume information at once and again for each new item,
    // but not for a state change that keeps the item.
    void playbackScreenRefreshesPerItem()
    {
        VolumeRig rig;
        rig.start();
        // Taken after the start, so reads made by the start itself are not counted.
        const int before = rig.streamer.metaReads;
        PlaybackState playback{.title = u"One"_s, .trackId = u"t1"_s, .playType = u"TIDAL"_s};
        bool loaded = true;
        // The function reads the two locals above by reference, so they must be declared before
        // the scope and outlive it.
        VolumePlaybackScreenScope scope(*rig.controller,
            [&] { return VolumePlaybackScreenScope::playbackKey(playback, loaded); });
        rig.settle();
        QCOMPARE(rig.streamer.metaReads, before + 1);
        playback.isPlaying = !playback.isPlaying; // same item
        scope.playerChanged();
        rig.settle();
        QCOMPARE(rig.streamer.metaReads, before + 1);
        // Each change alters one part of the key, and no settling happens between them, so every
        // one must cause its own read: 1 for opening the screen plus 4 makes 5.
        for (const auto &change : std::initializer_list<std::function<void()>>{
                 [&] { playback.trackId = u"t2"_s; }, [&] { playback.qualityText = u"24/96"_s; },
                 [&] { playback.path = u"/usb/a.flac"_s; }, [&] { loaded = false; }}) {
            change();
            scope.playerChanged();
        }
        rig.settle();
        QCOMPARE(rig.streamer.metaReads, before + 5);
        // The order of the parts is play type, track, path, title and quality. This call passes
        // true itself, so the loaded flag cleared above plays no part.
        QCOMPARE(VolumePlaybackScreenScope::playbackKey(playback, true),
            u"TIDAL|t2|/usb/a.flac|One|24/96"_s);
    }

    // While a key is held the streamer's volume read is not pushed into the player.
    void holdKeepsStreamerVolumeOut()
    {
        VolumeRig rig;
        rig.start();
        // The start has already pushed 30 into the player; clearing it leaves only what happens
        // from here on.
        rig.streamer.shownVolumes.clear();
        rig.controller->beginHardwareVolumeHold();
        rig.streamer.meta->volume = 44;
        QCoro::Task<> reading = rig.controller->refreshVolumeMeta(true);
        rig.settle();
        QVERIFY(rig.streamer.shownVolumes.isEmpty());
        // Once the hold is over, the same read lets the 44 through.
        rig.controller->endHardwareVolumeHold();
        QCoro::Task<> again = rig.controller->refreshVolumeMeta(true);
        rig.settle();
        QCOMPARE(rig.streamer.shownVolumes, QList<int>{44});
    }

    // The window's volume keys: taken only while enabled, a press reports the next step, a
    // repeat release is part of the hold and the last release ends it.
    void windowKeysReportPressesAndRelease()
    {
        WindowVolumeKeys keys;
        QObject window;
        keys.attach(&window);
        QList<QVariantMap> events;
        connect(&keys, &VolumeHardwarePlatform::nativeEvent, &window,
            [&events](const QVariant &event) { events.append(event.toMap()); });

        QKeyEvent press(QEvent::KeyPress, Qt::Key_VolumeUp, Qt::NoModifier);
        // Not configured yet, so the press is left to others: sendEvent returns false and no event
        // is reported.
        QVERIFY(!QCoreApplication::sendEvent(&window, &press));
        QVERIFY(events.isEmpty());

        // The volume starts one below the maximum, so the first press reports 99 and the second
        // has no room left and reports the maximum as reached.
        QCoro::Task<> configuring = keys.configureNativeVolume({{u"enabled"_s, true},
            {u"volume"_s, 98.0}, {u"maximumVolume"_s, 99.0}, {u"displayMode"_s, u"device"_s}});
        QCoreApplication::sendEvent(&window, &press);
        QCoreApplication::sendEvent(&window, &press);
        // The last argument marks this release as part of an automatic repeat, which must not end
        // the hold.
        QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_VolumeUp, Qt::NoModifier, {}, true);
        QCoreApplication::sendEvent(&window, &repeatRelease);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_VolumeUp, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &release);

        // Two presses and the final release make three; the repeat release adds none.
        QCOMPARE(events.size(), 3);
        QCOMPARE(events.at(0).value(u"direction"_s).toString(), u"up"_s);
        QCOMPARE(events.at(0).value(u"targetVolume"_s).toDouble(), 99.0);
        QCOMPARE(events.at(1).value(u"maxVolumeReached"_s).toBool(), true);
        QCOMPARE(events.at(2).value(u"phase"_s).toString(), u"up"_s);
    }

    // The window's keys through the controller: a press raises the streamer's volume by one.
    void windowKeysDriveTheStreamer()
    {
        VolumeRig rig;
        WindowVolumeKeys keys;
        QObject window;
        keys.attach(&window);
        // Started directly instead of through the rig's start(), because the native side here is
        // the window's keys and not the recording platform.
        QCoro::Task<> starting = rig.controller->start(&keys, rig.ampSide());
        rig.settle();
        QVERIFY(keys.isEnabled());
        QKeyEvent press(QEvent::KeyPress, Qt::Key_VolumeDown, Qt::NoModifier);
        // The whole path from key to order runs inside sendEvent, so the order can be checked
        // without settling.
        QVERIFY(QCoreApplication::sendEvent(&window, &press));
        QCOMPARE(rig.streamer.playerOrders.size(), 1);
        // The key sent is volume down, so 30 becomes 29.
        QCOMPARE(rig.streamer.playerOrders.first().value, 29);

        // In the background the keys are the desktop's again.
        rig.controller->setAppForeground(false);
        rig.settle();
        QVERIFY(!keys.isEnabled());
        // The press is no longer consumed, and the count below stays at the one earlier order.
        QVERIFY(!QCoreApplication::sendEvent(&window, &press));
        QCOMPARE(rig.streamer.playerOrders.size(), 1);
    }
};

ORVIA_TEST(VolumeHardwareControllerTest)

} // namespace orvia::test

#include "volume_hardware_controller_test.moc"
