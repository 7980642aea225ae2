#include "amplifier/amp_rig.h"
#include "core/busy_controller.h"
#include "dio_services_rig.h"
#include "orvia_one/app_state/volume/volume_hardware_controller.h"
#include "orvia_one/app_state/volume/volume_hardware_platform.h"
#include "orvia_one/shared/amp/remote_amp_bloc.h"
#include "orvia_one/shared/amp/volume_keys_amp_view.h"
#include "test_registry.h"
#include "usecases/amp_use_cases.h"
#include "usecases/amp_volume_scales.h"
#include "volume_keys_fakes.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace amp_range_detail {

// The native side of the volume keys, keeping the configurations it is given.
class ConfigRecorder : public VolumeHardwarePlatform
{
public:
    QCoro::Task<> configureNativeVolume(QVariantMap configuration) override
    {
        configurations.append(configuration);
        co_return;
    }

    QList<QVariantMap> configurations;
};

// A TB190 on the fake amplifier, linked to the fake streamer and chosen as its volume host,
// that reports a raw volume range of its own; the amplifier's state holder reads it through the
// real amplifier use case, as the app does.
struct AmpRangeRig : AmpRig
{
    static constexpr int VolMin = 1000;
    static constexpr int VolMax = 30000;

    AmpRangeRig()
    {
        FakeAmplifierState &amp = amplifier.state();
        amp.model = u"TB190"_s;
        amp.state = 1;
        amp.volmin = VolMin;
        amp.volmax = VolMax;
        amp.volume = 15500;
        link().ampVolSelect = true;
    }

    // Links the amplifier and has the state holder load it.
    [[nodiscard]] bool linkAndRead()
    {
        const AmpConnectData record{.ip = ampIp(), .model = u"TB190"_s, .name = u"Amp"_s};
        if (!QCoro::waitFor(amp.setConnectAmp(record)))
            return false;
        target.blocToLoadAmp();
        return waitUntil([this] { return !target.isLoading() && target.displayIsAmp(); });
    }

    // The volume keys' controller over the streamer (online) and the amplifier's state holder,
    // started as the app object starts it.
    void startVolumeKeys()
    {
        sources.connection = connection;
        keys = std::make_unique<VolumeHardwareController>(VolumeHardwareController::Inputs{
            .clock = clock, .watch = sources, .streamer = sources});
        QCoro::Task<> starting
            = keys->start(&platform, std::make_unique<RemoteAmpVolumeKeys>(target));
        for (int round = 0; round < 10; ++round) {
            clock.settle();
            QCoreApplication::processEvents();
        }
    }

    BusyController busy{clock};
    DeviceConnection connection = streamer.connection();
    AmpUseCases amp{{.services = appDioServices(),
        .busy = busy,
        .preferences = streamer.preferences.prefs(),
        .clock = clock,
        .connection = [this] { return connection; }}};
    RemoteAmpBloc target{{.amp = amp, .clock = clock}};
    ConfigRecorder platform;
    // The streamer (online, nothing to follow, no volume information); records the volumes the
    // keys gave it.
    FakeVolumeKeySources sources;
    std::unique_ptr<VolumeHardwareController> keys;
};

} // namespace amp_range_detail

using namespace amp_range_detail;

class VolumeAmpRangeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The amplifier's reported range is what the volume keys' configuration carries for a
    // TB190, not the range assumed when none is reported.
    void aTb190sConfigurationCarriesItsReportedRange()
    {
        AmpRangeRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.linkAndRead());
        QCOMPARE(rig.target.state().volMin, std::optional<int>(AmpRangeRig::VolMin));
        QCOMPARE(rig.target.state().volMax, std::optional<int>(AmpRangeRig::VolMax));
        // 15500 lies halfway up 1000 … 30000.
        QCOMPARE(rig.target.ampUiVolume(), 50);

        rig.startVolumeKeys();
        QVERIFY(!rig.platform.configurations.isEmpty());
        const QVariantMap config = rig.platform.configurations.constLast();
        QCOMPARE(config.value(u"enabled"_s).toBool(), true);
        QCOMPARE(config.value(u"isAmp"_s).toBool(), true);
        QCOMPARE(config.value(u"displayMode"_s).toString(), u"tb190"_s);
        QCOMPARE(config.value(u"ampIP"_s).toString(), rig.ampIp());
        QCOMPARE(config.value(u"volMin"_s).toInt(), AmpRangeRig::VolMin);
        QCOMPARE(config.value(u"volMaxRaw"_s).toInt(), AmpRangeRig::VolMax);
    }

    // A volume set on a TB190 is reckoned over the range it reported, so it reads back as the
    // step that was set.
    void aTb190VolumeReadsBackAsSet_data()
    {
        QTest::addColumn<int>("ui");
        QTest::newRow("10") << 10;
        QTest::newRow("60") << 60;
        QTest::newRow("99") << 99;
    }

    void aTb190VolumeReadsBackAsSet()
    {
        QFETCH(int, ui);
        AmpRangeRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.linkAndRead());
        rig.target.blocToSetAmpVolume(ui);
        QVERIFY(waitUntil([&] { return rig.amplifier.requestCount(u"volume"_s) >= 1; }));
        const int raw = rig.amplifier.state().volume;
        QVERIFY(raw >= AmpRangeRig::VolMin && raw <= AmpRangeRig::VolMax);
        QCOMPARE(amp_volume::calculateAmpUiVolume(
                     raw, u"TB190"_s, 0, AmpRangeRig::VolMax, AmpRangeRig::VolMin),
            ui);

        // Past the use case's 6 s of trust in the state it read before, and the 5 s in which
        // a read-back may not undo the user's own step.
        rig.clock.advance(7000);
        rig.target.blocToPreviewAmpVolume(0);
        rig.target.add(RemoteAmpSyncVolumeEvent{});
        QVERIFY(waitUntil([&] { return rig.target.ampUiVolume() == ui; }));
    }
};

// The volume keys steer the amplifier while it is the volume host and on, and the streamer
// otherwise.
class VolumeKeysHostTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theKeysSteerTheVolumeHost_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("ampIsHost");
        QTest::addColumn<QString>("ampOrder");
        QTest::newRow("TB190, the host") << u"TB190"_s << true << u"volstep"_s;
        QTest::newRow("TB290, the host") << u"TB290"_s << true << u"volume"_s;
        QTest::newRow("TB190, the streamer the host") << u"TB190"_s << false << QString();
    }

    void theKeysSteerTheVolumeHost()
    {
        QFETCH(QString, model);
        QFETCH(bool, ampIsHost);
        QFETCH(QString, ampOrder);
        AmpRangeRig rig;
        QVERIFY(rig.started);
        rig.amplifier.state().model = model;
        rig.link().ampVolSelect = ampIsHost;
        const AmpConnectData record{.ip = rig.ampIp(), .model = model, .name = u"Amp"_s};
        QVERIFY(QCoro::waitFor(rig.amp.setConnectAmp(record)));
        rig.target.blocToLoadAmp();
        QVERIFY(waitUntil([&] { return !rig.target.isLoading() && rig.target.hasAmpConnect(); }));
        QCOMPARE(rig.target.displayIsAmp(), ampIsHost);
        rig.startVolumeKeys();
        QVERIFY(waitUntil([&] { return !rig.platform.configurations.isEmpty(); }));
        rig.amplifier.server().clearRequests();

        rig.keys->handleNativeEvent(QVariantMap{
            {u"direction"_s, u"up"_s}, {u"targetVolume"_s, 80.0}, {u"source"_s, u"key"_s}});
        // The step has gone out to the host, whichever it is.
        QVERIFY(waitUntil([&] {
            return ampIsHost ? rig.amplifier.requestCount(ampOrder) >= 1
                             : !rig.sources.playerOrders.isEmpty();
        }));
        if (ampIsHost) {
            QCOMPARE(rig.amplifier.requestCount(ampOrder), 1);
            QVERIFY(rig.sources.playerOrders.isEmpty());
        } else {
            QCOMPARE(rig.amplifier.requestCount(u"volume"_s), 0);
            QCOMPARE(rig.amplifier.requestCount(u"volstep"_s), 0);
            QCOMPARE(rig.sources.playerOrders.size(), 1);
        }
    }
};

ORVIA_TEST(VolumeAmpRangeTest)
ORVIA_TEST(VolumeKeysHostTest)

} // namespace orvia::test

#include "volume_amp_range_test.moc"
