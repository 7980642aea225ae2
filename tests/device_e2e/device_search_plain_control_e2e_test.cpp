#include "data/discovery/device_payload.h"
#include "device_lab_rig.h"
#include "test_registry.h"

#include <QTest>

#include <optional>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// A streamer of the lab that serves its control API over plain http, as the demo's streamer
// does. Its mDNS announcement must say so: the app takes a streamer that does not say for one
// that speaks https, connects to it over https, and then no control request (the hardware
// equaliser's start-up command, the play type read) reaches it.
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
};

ORVIA_TEST(DeviceSearchPlainControlE2eTest)

} // namespace orvia::test

#include "device_search_plain_control_e2e_test.moc"
