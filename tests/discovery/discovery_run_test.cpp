/*
 * Runs device discovery against a fake clock, fake mDNS browsers and a fake streamer on loopback.
 * Tests move time with clock.advance and use clock.settle to let waiting coroutines continue, so a
 * 20 s search ends at once. Datagrams still cross real sockets, so their arrival is awaited in
 * real time with waitUntil. A search is set up by LoopbackSearch, begins when its stream is
 * listened to, and ends by time-out or cancel. The other tests cover the choice of local address,
 * the native address list with its memory and cooldown, the mDNS cache and the chunked host scan.
 */
#include "captured_log.h"
#include "core/completer.h"
#include "data/discovery/local_network_ips.h"
#include "data/discovery/mdns_device_cache.h"
#include "data/discovery/orvia_device_discovery.h"
#include "fake_clock.h"
#include "fake_mdns_browser.h"
#include "fakes/fake_streamer_discovery.h"
#include "fakes/test_http_server.h"
#include "loopback.h"
#include "test_network_source.h"
#include "test_registry.h"

#include <QLoggingCategory>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace discovery_run_test_detail {

// A channel that counts its calls and then waits until the test completes reply. Both parameters
// are taken by value so that they live in the coroutine frame; a coroutine lambda would reach its
// captures through the lambda object, which may be gone when it resumes.
QCoro::Task<QVariant> answerFrom(std::shared_ptr<int> calls, Completer<QVariant> reply)
{
    ++*calls;
    co_return co_await reply.future();
}

// A search run on loopback: one fake streamer as the only broadcast target, no mDNS services.
struct LoopbackSearch
{
    FakeStreamerDiscovery streamer;
    TestNetworkSource network;
    FakeMdnsNetwork mdns;
    // Declared last so that it is destroyed first: it holds pointers to network and to browsers
    // made by mdns.
    std::unique_ptr<OrviaDeviceDiscovery> discovery;

    // Starts the streamer first, because its address becomes the broadcast target. The search
    // binds to another loopback address, so the two sockets do not meet. On false, discovery is
    // still null and must not be used. The clock is kept by pointer and has to outlive this
    // object.
    bool start(Clock &clock)
    {
        if (!streamer.start(nextLoopbackAddress()))
            return false;
        network.broadcast = {streamer.ip()};
        network.bind = nextLoopbackAddress();
        discovery = std::make_unique<OrviaDeviceDiscovery>(DeviceDiscoveryOptions{
            .network = &network, .browsers = mdns.factory(), .clock = &clock});
        return true;
    }
};

} // namespace discovery_run_test_detail

class DiscoveryRunTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The search's own lines are routine events, written at info and debug.
    void initTestCase()
    {
        // A category that is switched off writes nothing, and checks that wait for or count these
        // lines would fail.
        QLoggingCategory::setFilterRules(u"orvia.info=true\norvia.debug=true"_s);
    }
    // The rules apply to the whole process, so they are cleared for whatever tests run after this
    // class.
    void cleanupTestCase() { QLoggingCategory::setFilterRules({}); }

    void localAddressPicksByScoreAndPreference_data()
    {
        QTest::addColumn<QStringList>("interfaces"); // "name ip"
        QTest::addColumn<QString>("prefer");
        QTest::addColumn<QString>("expected");

        const QStringList typical{u"WLAN 192.168.0.23"_s, u"Ethernet 10.0.0.5"_s};
        // With no preference the score decides: WLAN on 192.168 has 130, Ethernet on 10.x has 75.
        QTest::addRow("best score") << typical << QString() << u"192.168.0.23"_s;
        QTest::addRow("Windows Ethernet beats Wi-Fi") << QStringList{u"Wi-Fi 192.168.1.11"_s,
            u"Ethernet 192.168.1.10"_s} << QString() << u"192.168.1.10"_s;
        QTest::addRow("same /24 preferred")
            << QStringList{u"Ethernet 10.0.0.5"_s, u"ppp0 192.168.0.23"_s, u"en1 10.0.0.6"_s}
            << u"192.168.0.50"_s << u"192.168.0.23"_s;
        QTest::addRow("same /16 preferred")
            << QStringList{u"en1 10.0.0.5"_s, u"ppp0 192.168.0.23"_s} << u"192.168.7.9"_s
            << u"192.168.0.23"_s;
        QTest::addRow("equal scores, first wins") << QStringList{u"eth0 192.168.0.2"_s,
            u"eth1 192.168.0.3"_s} << QString() << u"192.168.0.2"_s;
        // A preference that is no usable LAN address must not steer the choice, so the better
        // score, en1, wins as if none had been given.
        for (const QString &ignored :
            {u"0.0.0.0"_s, u"fe80::1"_s, u"192.0.0.2"_s, u"streamer.local"_s}) {
            QTest::addRow("preference %s ignored", qPrintable(ignored)) << QStringList{
                u"ppp0 192.168.0.23"_s, u"en1 10.0.0.6"_s} << ignored << u"10.0.0.6"_s;
        }
        // The first three are excluded outright and not merely ranked low; otherwise one of them
        // could beat the poor score of a public address on ppp0.
        QTest::addRow("never loopback, link-local or zero") << QStringList{u"lo 127.0.0.1"_s,
            u"eth0 169.254.3.4"_s, u"eth1 0.0.0.0"_s, u"ppp0 8.8.4.4"_s}
                                                            << QString() << u"8.8.4.4"_s;
    }

    void localAddressPicksByScoreAndPreference()
    {
        QFETCH(QStringList, interfaces);
        QFETCH(QString, prefer);
        QFETCH(QString, expected);
        FakeClock clock;
        TestNetworkSource network;
        for (const QString &entry : std::as_const(interfaces)) {
            // Name and address are parted at the blank, so an interface name in these rows cannot
            // contain one.
            const auto parts = entry.split(u' ');
            network.addresses.append({parts[0], parts[1]});
        }
        OrviaDeviceDiscovery discovery({.network = &network, .clock = &clock});
        const auto address = QCoro::waitFor(
            discovery.localAddress(prefer.isEmpty() ? std::nullopt : std::optional(prefer)));
        QCOMPARE(address, expected);
    }

    void localAddressFallsBackToClatAndTheNativeList()
    {
        FakeClock clock;
        const CapturedLog log;
        TestNetworkSource network;
        // A CLAT address is no LAN address, so it does not compete by score; it is used when
        // nothing better is listed, and the log says so.
        network.addresses = {{u"v4-rmnet"_s, u"192.0.0.4"_s}};
        OrviaDeviceDiscovery discovery({.network = &network, .clock = &clock});
        QCOMPARE(QCoro::waitFor(discovery.localAddress(std::nullopt)), u"192.0.0.4"_s);
        QCOMPARE(log.count(u"[discovery] localAddress: CLAT fallback 192.0.0.4"_s), 1);

        // A lookup of its own: the one above, without a channel, is cooling down.
        LocalNetworkIps nativeList(clock);
        // The interface listing now fails, which leaves the native list as the source of the
        // address.
        network.failListing = true;
        // The list mixes one good entry with a v6 address and a value that is no map. Both must be
        // skipped without spoiling the good one.
        nativeList.setChannel([]() -> QCoro::Task<QVariant> {
            co_return QVariantList{
                QVariantMap{{u"name"_s, u"wlan0"_s}, {u"ip"_s, u"192.168.5.9"_s}},
                QVariantMap{{u"name"_s, u"x"_s}, {u"ip"_s, u"fe80::1"_s}}, u"not a map"_s};
        });
        OrviaDeviceDiscovery withNativeList(
            {.network = &network, .clock = &clock, .localIps = &nativeList});
        QCOMPARE(QCoro::waitFor(withNativeList.localAddress(std::nullopt)), u"192.168.5.9"_s);
        QCOMPARE(
            log.count(u"[discovery] NetworkInterface.list failed: interfaces unavailable"_s), 1);
    }

    // The health poll asks for the address every few seconds: without one the log says so
    // once, and again only after an address was found in between.
    void missingAddressIsLoggedOncePerAbsence()
    {
        FakeClock clock;
        const CapturedLog log;
        TestNetworkSource network;
        OrviaDeviceDiscovery discovery({.network = &network, .clock = &clock});
        const QString line = u"[discovery] localAddress: no IPv4 candidates"_s;
        for (int poll = 0; poll < 3; ++poll) {
            QVERIFY(!QCoro::waitFor(discovery.localAddress(std::nullopt)));
            clock.advance(5'000);
        }
        QCOMPARE(log.count(line), 1);

        network.addresses = {{u"eth0"_s, u"192.168.0.2"_s}};
        QCOMPARE(QCoro::waitFor(discovery.localAddress(std::nullopt)), u"192.168.0.2"_s);
        // The clock has not moved since the address was found, so the next lookup has to read the
        // interfaces anew and not repeat the last answer.
        network.addresses.clear();
        for (int poll = 0; poll < 2; ++poll) {
            QVERIFY(!QCoro::waitFor(discovery.localAddress(std::nullopt)));
            clock.advance(5'000);
        }
        // Five empty lookups in two absences make two lines: the address found in between has
        // armed the message again.
        QCOMPARE(log.count(line), 2);
    }

    void concurrentLookupsShareOneNativeCall()
    {
        FakeClock clock;
        TestNetworkSource network;
        const auto calls = std::make_shared<int>(0);
        // Left open so that both lookups are under way at once; an immediate answer would let the
        // first finish before the second began.
        const Completer<QVariant> reply;
        LocalNetworkIps nativeList(clock);
        nativeList.setChannel(
            [calls, reply] { return discovery_run_test_detail::answerFrom(calls, reply); });
        OrviaDeviceDiscovery discovery(
            {.network = &network, .clock = &clock, .localIps = &nativeList});
        // The blanks around the first preference must not make it a different request, so the
        // second lookup joins the one already running.
        auto first = discovery.localAddress(u" 10.1.2.3 "_s);
        auto second = discovery.localAddress(u"10.1.2.3"_s);
        clock.settle();
        QCOMPARE(*calls, 1);
        QCOMPARE(network.listings, 1);
        reply.complete(QVariantList{QVariantMap{{u"name"_s, u"eth0"_s}, {u"ip"_s, u"10.1.2.7"_s}}});
        clock.settle();
        // Checked before waitFor, which would block for good on a task that nothing is going to
        // finish.
        QVERIFY(first.isReady() && second.isReady());
        QCOMPARE(QCoro::waitFor(std::move(first)), u"10.1.2.7"_s);
        QCOMPARE(QCoro::waitFor(std::move(second)), u"10.1.2.7"_s);

        // Within 3 s the list is served from memory.
        clock.advance(2'000);
        auto third = nativeList.list();
        clock.settle();
        // A third lookup 2 s after the answer causes no new call, and its result still holds the
        // one entry.
        QCOMPARE(*calls, 1);
        QCOMPARE(QCoro::waitFor(std::move(third)).size(), 1);
    }

    void failedNativeCallCoolsDownAndLogsOnce()
    {
        FakeClock clock;
        const CapturedLog log;
        const auto calls = std::make_shared<int>(0);
        // Not completed until the end of the test, so both calls run into their time limit.
        const Completer<QVariant> never;
        LocalNetworkIps nativeList(clock);
        nativeList.setChannel(
            [calls, never] { return discovery_run_test_detail::answerFrom(calls, never); });
        auto first = nativeList.list();
        clock.advance(300); // the call's limit
        QVERIFY(first.isReady());
        QCOMPARE(QCoro::waitFor(std::move(first)), QList<LocalNetworkIps::Entry>());
        // The cooldown counts from the failure. After 29 steps of 1 s it still holds and each
        // lookup returns at once without a call; the thirtieth second, below, ends it.
        for (int second = 0; second < 29; ++second) {
            clock.advance(1'000);
            auto again = nativeList.list();
            clock.settle();
            QVERIFY(again.isReady());
        }
        QCOMPARE(*calls, 1);
        clock.advance(1'000);
        auto afterCooldown = nativeList.list();
        // The second call is not answered either and needs its own 300 ms to give up.
        clock.advance(300);
        QVERIFY(afterCooldown.isReady());
        QCOMPARE(*calls, 2);
        // Two calls failed but one line was written: a repeated failure stays quiet.
        QCOMPARE(log.count(u"[discovery] native listLocalIpv4 failed (cooldown 30s): "_s), 1);
        never.complete(QVariant()); // lets the abandoned calls end
        clock.settle();
    }

    // The cache handed in is the one read and dropped from: a streamer found there needs no
    // probe, and one that moved is forgotten.
    void handedCacheIsReadAndForgotten()
    {
        FakeClock clock;
        TestNetworkSource network;
        MdnsDeviceCache cache;
        cache.put(u"192.168.0.40"_s, Json{{"deviceID", "A0"}, {"deviceName", "Hall"}});
        OrviaDeviceDiscovery discovery({.network = &network, .clock = &clock, .mdnsCache = &cache});
        // The id is asked for in lower case while the cache holds A0, so ids match without regard
        // to case. With no interfaces and no streamer set up, the cache is the one place the
        // answer can come from.
        const auto found = QCoro::waitFor(
            discovery.findIpByDeviceId(u"a0"_s, std::chrono::seconds(1), true, true));
        QVERIFY(found);
        QCOMPARE(found->ip, u"192.168.0.40"_s);
        discovery.forgetMdnsAddress(u"192.168.0.40"_s);
        QVERIFY(!cache.byDeviceId(u"A0"_s));
    }

    // The search datagram goes out at once and every 600 ms until the run's 20 s are up.
    void runResendsAndEndsAfterTwentySeconds()
    {
        FakeClock clock;
        const CapturedLog log;
        discovery_run_test_detail::LoopbackSearch search;
        QVERIFY(search.start(clock));
        const auto &streamer = search.streamer;
        const auto &mdns = search.mdns;

        const auto stream = search.discovery->discover();
        QCOMPARE(streamer.searchDatagrams(), 0); // nothing until someone listens
        bool done = false;
        stream->listen([](const DiscoveredDevice &) {}, [&done] { done = true; });
        clock.settle();
        // Advancing the fake clock sends the datagram, but it still has to cross a real socket, so
        // its arrival is waited for before the next step.
        QVERIFY(waitUntil([&] { return streamer.searchDatagrams() == 1; }));
        for (int n = 2; n <= 5; ++n) {
            clock.advance(600);
            QVERIFY(waitUntil([&] { return streamer.searchDatagrams() == n; }));
        }
        // Four steps of 600 ms have used 2,400 ms, so this advance of 17,599 ms stops 1 ms short
        // of the limit. The run must still be open here and closed after one more.
        clock.advance(20'000 - 4 * 600 - 1);
        QVERIFY(!done);
        const int sent = streamer.searchDatagrams();
        clock.advance(1);
        QVERIFY(done);
        QCOMPARE(log.count(u"[discovery] done (timeout) unique=0"_s), 1);
        // The test network lists no interfaces, so there is no own address and no subnet to scan;
        // what is left is the broadcast and the mDNS browse.
        QCOMPARE(log.count(u"[discovery] start myIp=null bases=[] prefer=null"_s), 1);
        QCOMPARE(log.count(u"[discovery] subnet scan skipped (no bases)"_s), 1);
        clock.advance(3'000);
        // Real sockets: give a datagram sent after the end the time to arrive.
        QVERIFY(!waitUntil([&] { return streamer.searchDatagrams() > sent; }, 200ms));
        // A browser left running after the end would make these two counts differ.
        QCOMPARE(mdns.browsersStopped, mdns.browsersCreated);
    }

    void listenerCancelEndsTheRun()
    {
        FakeClock clock;
        const CapturedLog log;
        discovery_run_test_detail::LoopbackSearch search;
        QVERIFY(search.start(clock));
        const auto &streamer = search.streamer;
        const auto stream = search.discovery->discover();
        bool done = false;
        stream->listen([](const DiscoveredDevice &) {}, [&done] { done = true; });
        clock.advance(3'000);
        stream->cancel();
        // Cancelling is the listener's own act, so its done callback is not called; the log line
        // is what shows that the run ended.
        QVERIFY(!done);
        QCOMPARE(log.count(u"[discovery] done (stream-closed) unique=0"_s), 1);
        // The browse does not stop at the moment of the cancel; it notices within 250 ms.
        clock.advance(250);
        QCOMPARE(search.mdns.browsersStopped, 1);
        // Sends fall due at 0, 600 and so on up to 3,000 ms. Five are awaited, which leaves the
        // one due right at the cancel open.
        QVERIFY(waitUntil([&] { return streamer.searchDatagrams() >= 5; }));
        const int sent = streamer.searchDatagrams();
        clock.advance(3'000);
        QVERIFY(!waitUntil([&] { return streamer.searchDatagrams() > sent; }, 200ms));
        // The text stops before the reason, so a second ending for another reason, such as a
        // time-out, would be counted too.
        QCOMPARE(log.count(u"[discovery] done ("_s), 1);
    }

    // An answer must be dropped without ending the search or producing a device. The logged column
    // names the line a row should leave; rows without one just have to stay silent.
    void malformedUdpAnswersAreIgnored_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("logged");
        QTest::addRow("not JSON") << "SEARCH_OK"_ba << QString();
        // The JSON is valid and has the data key, but its value is text where an object is needed.
        QTest::addRow("data is a text") << R"({"data":"TK720"})"_ba << QString();
        QTest::addRow("a list") << R"([{"deviceName":"x"}])"_ba << QString();
        // Well formed and complete, so the device type is what rejects it. This is the one drop in
        // the table that is expected to be logged.
        QTest::addRow("an amplifier")
            << R"({"data":{"deviceType":"AMP","deviceName":"Amp","deviceID":"9"}})"_ba
            << u"drop non-orvia via udp("_s;
        // The bytes ff and fe cannot occur in UTF-8, so the text around them must not be used as a
        // name.
        QTest::addRow("bad UTF-8") << "{\"deviceName\":\"\xff\xfe\"}"_ba << QString();
    }

    void malformedUdpAnswersAreIgnored()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, logged);
        FakeClock clock;
        const CapturedLog log;
        discovery_run_test_detail::LoopbackSearch search;
        QVERIFY(search.start(clock));
        const auto &streamer = search.streamer;
        // Set before anyone listens, because the first datagram goes out as soon as the run
        // starts.
        search.streamer.setUdpReply(reply);
        const auto stream = search.discovery->discover();
        QList<DiscoveredDevice> found;
        stream->listen([&found](const DiscoveredDevice &device) { found.append(device); });
        clock.settle();
        QVERIFY(waitUntil([&] { return streamer.searchDatagrams() == 1; }));
        if (!logged.isEmpty())
            QVERIFY(waitUntil([&] { return log.count(logged) == 1; }));
        // Real sockets: the answer has its time to arrive and be read.
        QVERIFY(!waitUntil([&] { return !found.isEmpty() || log.count(u"+device"_s) > 0; }, 200ms));
        stream->cancel();
        clock.advance(250); // the browse notices and frees the mDNS gate
    }

    void scanHostsWalksInChunksAndSkipsFoundHosts()
    {
        FakeClock clock;
        QStringList hosts;
        for (int n = 1; n <= 50; ++n)
            hosts.append(u"10.0.0."_s + QString::number(n));
        // Shared with the scan and not copied, so a host added while the scan runs is skipped in
        // later chunks.
        const auto skip = std::make_shared<QSet<QString>>(QSet<QString>{u"10.0.0.30"_s});
        const auto probed = std::make_shared<QStringList>();
        const auto pending = std::make_shared<QList<Completer<>>>();
        const std::function<QCoro::Task<>(QString)> probe = [probed, pending, skip](QString host) {
            probed->append(host);
            if (host == u"10.0.0.2"_s)
                skip->insert(u"10.0.0.40"_s); // found meanwhile by another road
            // The probe stays pending until the test completes it, which holds the scan inside its
            // current chunk.
            pending->append(Completer<>());
            return pending->last().future();
        };
        bool stop = false;
        auto scan = scanHosts(
            hosts, [&stop] { return stop; }, probe, skip, clock);
        // The first chunk is hosts 1 to 24. They are probed as soon as scanHosts is called, before
        // the clock moves.
        QCOMPARE(probed->size(), 24);
        for (const auto &running : std::as_const(*pending))
            running.complete();
        clock.settle();
        QCOMPARE(probed->size(), 24); // the 60 ms pause
        clock.advance(60);
        // The second chunk covers hosts 25 to 48. Without .30, skipped from the start, and .40,
        // added by the probe of .2, it has 22 probes, and 24 + 22 = 46.
        QCOMPARE(probed->size(), 46); // 24 less the two skipped
        QVERIFY(!probed->contains(u"10.0.0.30"_s) && !probed->contains(u"10.0.0.40"_s));
        // Hosts 49 and 50 are still to come. The flag is set while the second chunk runs, so its
        // probes may finish but no third chunk may start.
        stop = true;
        for (const auto &running : std::as_const(*pending)) {
            // The first 24 were completed above, so just those of the second chunk are completed
            // here.
            if (!running.isCompleted())
                running.complete();
        }
        clock.advance(60);
        // The scan has to end by itself once told to stop, with the last two hosts left unprobed.
        QVERIFY(scan.isReady());
        QCOMPARE(probed->size(), 46);
    }
};

ORVIA_TEST(DiscoveryRunTest)

} // namespace orvia::test

#include "discovery_run_test.moc"
