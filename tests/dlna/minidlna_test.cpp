/*
 * Runs SSDP discovery and SOAP browsing over real sockets against one MiniDLNA server that the
 * tests here share. The lab is built once in initTestCase() and its addresses feed the network
 * description that discovery works from. Each test discovers the server afresh and passes the
 * control URL and service type it found to the browse client. Without a running server the tests
 * are skipped, except in CI, where that is a failure.
 */
#include "captured_log.h"
#include "data/discovery/dlna_browse_client.h"
#include "data/discovery/ssdp_dlna_discovery.h"
#include "discovery/test_network_source.h"
#include "fakes/test_http_server.h"
#include "minidlna_lab.h"
#include "test_registry.h"

#include <QLoggingCategory>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

QCoro::Task<QString> browseFailure(DlnaBrowseClient *client, QString url, QString objectId);

namespace {
namespace ORVIA_UNIT {

// Exact match, first hit, null when there is none. The pointer leads into `entries`, so the list
// must outlive it and stay unchanged.
const DlnaEntry *titled(const QList<DlnaEntry> &entries, const QString &title)
{
    for (const DlnaEntry &entry : entries) {
        if (entry.title == title)
            return &entry;
    }
    return nullptr;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Discovery and browsing against a real MiniDLNA server in a network namespace of its own.
class MiniDlnaTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<MiniDlnaLab> m_lab;
    // Real sockets keep real time-outs.
    SystemClock m_clock;

    // Names the lab's end of the link as the sole interface, so m_lab must be up before this is
    // called.
    TestNetworkSource networkOf() const
    {
        TestNetworkSource network;
        network.addresses
            = {{m_lab->hostInterface(), m_lab->hostAddress(), NetworkInterfaceKind::Ethernet}};
        network.bind = QHostAddress::AnyIPv4;
        return network;
    }

    // Discovers the lab's server; none when the run ends without it.
    std::optional<DlnaDevice> discoverServer()
    {
        TestNetworkSource network = networkOf();
        SsdpDlnaDiscovery discovery(network, m_clock);
        const auto stream = discovery.discover();
        QList<DlnaDevice> found;
        bool done = false;
        // Listening is what starts the search. The callbacks hold references to the locals above,
        // so the stream is cancelled before they go out of scope.
        stream->listen(
            [&found](const DlnaDevice &device) { found.append(device); }, [&done] { done = true; });
        (void)waitUntil([&] { return !found.isEmpty() || done; }, scaledBudget(10s));
        stream->cancel();
        return found.isEmpty() ? std::nullopt : std::optional<DlnaDevice>(found.first());
    }

private Q_SLOTS:
    // The search's own lines are routine events, written at info.
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(u"orvia.info=true"_s);
        m_lab = std::make_unique<MiniDlnaLab>();
        if (m_lab->isUp())
            return;
        // In CI the server must run: a test that cannot start it fails there.
        if (qEnvironmentVariable("CI") == u"true"_s)
            QFAIL(qPrintable(u"MiniDLNA could not be started: "_s + m_lab->unavailableReason()));
        // A skip in initTestCase() skips the test functions too, so they need no check of their
        // own that the lab is up.
        QSKIP(qPrintable(u"MiniDLNA could not be started: "_s + m_lab->unavailableReason()));
    }
    void cleanupTestCase()
    {
        // Takes the namespace down now instead of when the test object is destroyed.
        m_lab.reset();
        QLoggingCategory::setFilterRules({});
    }

    void findsTheServerOverSsdp()
    {
        CapturedLog log;
        const std::optional<DlnaDevice> device = discoverServer();
        QVERIFY2(device, qPrintable(log.lines().join(u'\n')));
        QCOMPARE(device->name, MiniDlnaLab::friendlyName());
        // The closing colon makes the host match exactly: without it an address ending in .20
        // would pass for one ending in .2.
        QVERIFY(device->location.startsWith(u"http://"_s + m_lab->serverAddress() + u':'));
        QVERIFY(device->controlUrl.startsWith(u"http://"_s + m_lab->serverAddress() + u':'));
        QVERIFY(device->udn.startsWith(u"uuid:"_s));
        QVERIFY(device->serviceType.contains(u"ContentDirectory"_s));
        // discoverServer() cancels as soon as a device arrives, so the run ends as cancelled and
        // not by time-out.
        QCOMPARE(log.count(u"[dlna] discovery done (cancelled)"_s), 1);
    }

    void browsesToTheTracks()
    {
        CapturedLog log;
        const std::optional<DlnaDevice> device = discoverServer();
        QVERIFY(device);
        SoapDlnaBrowseClient client(m_clock);

        // "0" is the root object's id in UPnP ContentDirectory. waitFor() spins an event loop
        // until the reply is in.
        const DlnaBrowseResult root
            = QCoro::waitFor(client.browse(device->controlUrl, u"0"_s, device->serviceType, 0));
        // Points into root.entries, so `root` has to stay in scope for the browses below.
        const DlnaEntry *music = titled(root.entries, u"Music"_s);
        QVERIFY(music && music->isContainer && !music->url);

        // The server indexes the folder after it starts: ask until the tracks are in.
        QList<DlnaEntry> tracks;
        // Every poll lists the level again, because "All Music" may not be there yet or may hold
        // one track so far. `all` dies with the poll's own list; the tracks are copied out. Two is
        // the count the lab writes without its sub-folder.
        const bool indexed = waitUntil(
            [&] {
                const DlnaBrowseResult level = QCoro::waitFor(
                    client.browse(device->controlUrl, music->dlnaId, device->serviceType, 0));
                const DlnaEntry *all = titled(level.entries, u"All Music"_s);
                if (!all)
                    return false;
                tracks = QCoro::waitFor(
                    client.browse(device->controlUrl, all->dlnaId, device->serviceType, 0))
                             .entries;
                return tracks.size() == 2;
            },
            scaledBudget(20s));
        QVERIFY(indexed);
        const DlnaEntry *one = titled(tracks, u"Track One"_s);
        QVERIFY(one && titled(tracks, u"Track Two"_s));
        QVERIFY(!one->isContainer);
        QVERIFY(one->url && one->url->startsWith(u"http://"_s + m_lab->serverAddress()));
        // The picture comes from the cover.jpg that the lab puts beside the tracks.
        QVERIFY2(one->thumbnailUrl.contains(m_lab->serverAddress()), qPrintable(one->thumbnailUrl));

        // The id is copied out within this one statement, while the temporary list that titled()
        // points into still exists.
        const QString allId = titled(
            QCoro::waitFor(client.browse(device->controlUrl, music->dlnaId, device->serviceType, 0))
                .entries,
            u"All Music"_s)
                                  ->dlnaId;
        // Starting at index 1 of two tracks leaves one entry, and 1 + 1 reaches the total, so
        // nothing more is to come.
        const DlnaBrowseResult page
            = QCoro::waitFor(client.browse(device->controlUrl, allId, device->serviceType, 1));
        QCOMPARE(page.entries.size(), 1);
        QVERIFY(!page.hasMore);
    }

    void unknownObjectFails()
    {
        CapturedLog log;
        const std::optional<DlnaDevice> device = discoverServer();
        QVERIFY(device);
        SoapDlnaBrowseClient client(m_clock);
        const QString failure
            = QCoro::waitFor(browseFailure(&client, device->controlUrl, u"no-such-object"_s));
        // The server refuses the unknown id with an HTTP error status, which must reach the caller
        // as a failure and not as an empty folder.
        QVERIFY(failure.startsWith(u"DLNA browse HTTP "_s));
        QCOMPARE(log.count(u"[dlna] browse failed "_s), 1);
    }
};

ORVIA_TEST(MiniDlnaTest)

} // namespace orvia::test

#include "minidlna_test.moc"
