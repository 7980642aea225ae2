#include "data/discovery/device_payload.h"
#include "device_lab_rig.h"
#include "orvia_one/features/device_search/bloc/device_screens.h"
#include "test_registry.h"
#include "usecases/music_play_type_use_cases.h"

#include <QTest>

#include <optional>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

// What a streamer chosen from the device search is asked over its control API. A streamer of
// the lab that serves it over plain http, as the demo's streamer does, must say so in its
// announcement: the app takes a streamer that does not say for one that speaks https, and then
// no control request (the hardware equaliser's start-up command, the play type read) reaches
// it.
class DeviceSearchPlainControlE2eTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theAnnouncementNamesTheSchemeItServes_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::newRow("plain http") << false;
        QTest::newRow("https") << true;
    }

    void theAnnouncementNamesTheSchemeItServes()
    {
        QFETCH(bool, tls);
        StreamerLab lab(FakeStreamer::Options{.controlTls = tls}, u"TK721A"_s);
        if (!lab.unavailableReason().isEmpty())
            QSKIP(qPrintable(lab.unavailableReason()));
        // The TXT attributes as the app's browser hands them on ("key=value").
        QList<std::pair<QString, QString>> attributes;
        for (const QString &entry : lab.lan.mdnsTxt()) {
            const qsizetype at = entry.indexOf(u'=');
            attributes.append({entry.left(at), entry.mid(at + 1)});
        }
        const std::optional<DiscoveredDevice> device = discovery::deviceFromData(
            discovery::payloadFromAttributes(attributes), lab.streamerIp());
        QVERIFY(device);
        QCOMPARE(device->ip, lab.streamerIp());
        QCOMPARE(device->deviceType, u"TK721A"_s);
        QCOMPARE(device->isHttps, tls);
        // The search's answer over UDP says the same.
        QCOMPARE(discovery::deviceFromData(lab.lan.payload(), std::nullopt)->isHttps, tls);
    }

    // A streamer chosen from the list is asked its play type once the switch is over: the
    // connection moved while the switch held its quiet gate, where the start-up's sync does
    // not read it.
    void aChosenStreamersPlayTypeIsRead()
    {
        StreamerLab lab;
        if (!lab.unavailableReason().isEmpty())
            QSKIP(qPrintable(lab.unavailableReason()));
        lab.streamer.state().musicPlayType = 16;
        AppRig rig(lab);
        QVERIFY2(rig.isStarted(), qPrintable(rig.startUp->errorText()));
        QObject page;
        DeviceSearchScreenController *screen = rig.app->deviceScreens().createSearchScreen(&page);
        QVERIFY(screen);
        const auto card = [&] {
            const QList<DiscoveredDevice> shown = screen->shownDevices();
            for (qsizetype i = 0; i < shown.size(); ++i) {
                if (shown.at(i).ip == lab.streamerIp())
                    return int(i);
            }
            return -1;
        };
        QVERIFY2(rig.pump([&] { return card() >= 0; }, 20s),
            "the search did not list the lab's streamer");
        screen->selectCard(card());
        screen->done();
        QVERIFY2(rig.pump(
                     [&] {
                         return rig.root().connection().ip == lab.streamerIp()
                             && !screen->isConnecting();
                     },
                     30s),
            "the switch to the lab's streamer did not finish");
        QVERIFY2(
            rig.pump([&] { return rig.root().musicPlayTypeUseCases().currentType() == 16; }, 10s),
            qPrintable(u"play type %1 after %2 read(s)"_s
                           .arg(rig.root().musicPlayTypeUseCases().currentType())
                           .arg(lab.streamer.requestsTo(u"/get.music.play.type"_s).size())));
    }
};

ORVIA_TEST(DeviceSearchPlainControlE2eTest)

} // namespace orvia::test

#include "device_search_plain_control_e2e_test.moc"
