/*
 * Exercises the store that remembers, for the first three parts of a local IPv4 address, which
 * streamer was connected there. Apart from the key test, the tests give the store temporary
 * preferences and a fake clock, then either record connections or write raw JSON under its
 * preference key, and read the result back through the store's lookups. Recording is a coroutine
 * task, so a test waits for it before it looks at the outcome. A slot ending in _data supplies the
 * rows for the slot it is named after, which Qt Test runs once per row.
 */
#include "core/device_location_history_store.h"
#include "core/json.h"
#include "core/orvia_preferences.h"
#include "fake_clock.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class DeviceLocationHistoryStoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void subnetKeys_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<std::optional<QString>>("key");
        // The spaces around the address are dropped. The key keeps its trailing dot, so 10.0.1. is
        // not a prefix of 10.0.10.
        QTest::addRow("IPv4") << u" 192.168.0.7 "_s << std::optional(u"192.168.0."_s);
        QTest::addRow("three parts") << u"10.0.0"_s << std::optional<QString>();
        QTest::addRow("IPv6") << u"fe80::1"_s << std::optional<QString>();
        QTest::addRow("host name") << u"streamer.local"_s << std::optional<QString>();
        // Four parts between dots are not enough, they have to be numbers.
        QTest::addRow("four-part host name") << u"a.b.c.d"_s << std::optional<QString>();
        // Well formed, but it names no network, so it must not end up under the key 0.0.0.
        QTest::addRow("no address yet") << u"0.0.0.0"_s << std::optional<QString>();
    }
    void subnetKeys()
    {
        QFETCH(QString, address);
        QFETCH(std::optional<QString>, key);
        QCOMPARE(DeviceLocationHistoryStore::subnetKeyOf(address), key);
    }

    void recordingAgainMovesTheNetworkToTheEnd()
    {
        TempPreferences prefs;
        FakeClock clock;
        DeviceLocationHistoryStore store(*prefs, clock);
        const DeviceConnection first{
            .ip = u"192.168.0.20"_s, .orviaToken = u"t1"_s, .apiVersion = 9};
        // Only the ip is set here, so the check further down can tell how an unset apiVersion is
        // stored.
        const DeviceConnection other{.ip = u"10.1.1.5"_s};
        // Both recorded within one turn of the loop: neither write may lose the other.
        auto a = store.recordConnection(u"192.168.0.7"_s, first);
        // The clock moves between recordings, so the three carry the times t, t+1000 and t+2000.
        clock.advance(1000);
        auto b = store.recordConnection(u"10.1.1.9"_s, other);
        clock.advance(1000);
        // Only the name changes. The token and apiVersion 9 carry over and must all come back from
        // the store.
        const DeviceConnection renamed = first.copyWith({.name = u"Den"_s});
        auto c = store.recordConnection(u"192.168.0.8"_s, renamed);
        // Only the last task is waited for, yet the checks below need the second recording as
        // well.
        QCoro::waitFor(std::move(c));

        const auto entries = store.entries();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].subnetKey, u"10.1.1."_s);
        QCOMPARE(entries[1].subnetKey, u"192.168.0."_s);
        QCOMPARE(entries[1].connection, renamed);
        // The replaced entry takes the time of its second recording: t+2000 less t+1000. Had it
        // kept its first time, the difference would be -1000.
        QCOMPARE(entries[1].updatedAt - entries[0].updatedAt, 1000);
        const Json stored = *parseJson(*prefs->getString(PreferenceKeys::DeviceLocationHistory));
        QCOMPARE(fromStd(stored.begin().key()), u"10.1.1."_s);
        // Compared as JSON, so the version has to be stored as a number; the text "9" would not be
        // equal.
        QVERIFY(stored.at("192.168.0.").at("apiVersion") == Json(9));
        // An unset optional leaves its member out instead of writing null.
        QVERIFY(!stored.at("10.1.1.").contains("apiVersion"));

        // A new store over the restarted preferences must give the same entries, so nothing may
        // live only in the first store's memory.
        prefs.restart();
        QCOMPARE(DeviceLocationHistoryStore(*prefs, clock).entries(), entries);
        // getString returned this key in plain text above, but the bytes of the file must not show
        // it.
        QVERIFY(!prefs.preferenceFileBytes().contains("192.168.0."));
    }

    void the51stNetworkForgetsTheOldest()
    {
        TempPreferences prefs;
        FakeClock clock;
        DeviceLocationHistoryStore store(*prefs, clock);
        // i runs from 0 to 50 and gives 51 different keys, 10.0.0. to 10.0.50. Dropping one leaves
        // 10.0.1. as the first.
        for (int i = 0; i < 51; ++i) {
            // Gives each entry its own time, so there is no tie over which is the oldest.
            clock.advance(10);
            QCoro::waitFor(
                store.recordConnection(u"10.0.%1.2"_s.arg(i), {.ip = u"10.0.%1.9"_s.arg(i)}));
        }
        const auto entries = store.entries();
        QCOMPARE(entries.size(), DeviceLocationHistoryStore::MaxEntries);
        QCOMPARE(entries.first().subnetKey, u"10.0.1."_s);
        QCOMPARE(entries.last().subnetKey, u"10.0.50."_s);
    }

    void recordsNothingWithoutASubnetOrAStreamer_data()
    {
        QTest::addColumn<QString>("localAddress");
        QTest::addColumn<DeviceConnection>("connection");
        QTest::addRow("IPv6 address") << u"fe80::1"_s << DeviceConnection{.ip = u"10.0.0.5"_s};
        QTest::addRow("three parts") << u"10.0.0"_s << DeviceConnection{.ip = u"10.0.0.5"_s};
        QTest::addRow("empty address") << QString() << DeviceConnection{.ip = u"10.0.0.5"_s};
        // The local address is usable here. It is the blank ip, spaces only, that counts as no
        // streamer.
        QTest::addRow("not connected") << u"10.0.0.7"_s << DeviceConnection{.ip = u"  "_s};
    }
    void recordsNothingWithoutASubnetOrAStreamer()
    {
        QFETCH(QString, localAddress);
        QFETCH(DeviceConnection, connection);
        TempPreferences prefs;
        FakeClock clock;
        QCoro::waitFor(
            DeviceLocationHistoryStore(*prefs, clock).recordConnection(localAddress, connection));
        // Stricter than asking for empty entries(): a stored empty object would pass that, but not
        // even the key may be created.
        QVERIFY(!prefs->containsKey(PreferenceKeys::DeviceLocationHistory));
    }

    void readsStoredEntriesLeniently_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<std::optional<int>>("apiVersion");
        QTest::addColumn<std::optional<bool>>("useHttps");
        QTest::addColumn<std::optional<QString>>("name");
        // Digits in a text are accepted as a number.
        QTest::addRow("api version as text")
            << uR"({"10.0.0.":{"ip":"10.0.0.5","apiVersion":"9","updatedAt":1}})"_s
            << std::optional(9) << std::optional<bool>() << std::optional<QString>();
        // 9.5 is not cut down to 9, it reads as no version at all. The row also has no updatedAt,
        // and the entry must still be found.
        QTest::addRow("real api version")
            << uR"({"10.0.0.":{"ip":"10.0.0.5","apiVersion":9.5,"useHttps":true}})"_s
            << std::optional<int>() << std::optional(true) << std::optional<QString>();
        // A text in place of a bool reads as false, not as unset, whatever the text says. The
        // number 42 becomes the name "42".
        QTest::addRow("https as text is false")
            << uR"({"10.0.0.":{"ip":"10.0.0.5","useHttps":"true","name":42}})"_s
            << std::optional<int>() << std::optional(false) << std::optional(u"42"_s);
    }
    void readsStoredEntriesLeniently()
    {
        QFETCH(QString, stored);
        QFETCH(std::optional<int>, apiVersion);
        QFETCH(std::optional<bool>, useHttps);
        QFETCH(std::optional<QString>, name);
        TempPreferences prefs;
        // Written past the store, so the rows can hold member types other than the expected ones.
        prefs->setString(PreferenceKeys::DeviceLocationHistory, stored);
        FakeClock clock;
        const auto device = DeviceLocationHistoryStore(*prefs, clock).deviceFor(u"10.0.0.3"_s);
        // QVERIFY leaves the slot when it fails, which keeps the dereferences below from touching
        // an empty optional.
        QVERIFY(device);
        QCOMPARE(device->apiVersion, apiVersion);
        QCOMPARE(device->useHttps, useHttps);
        QCOMPARE(device->name, name);
    }

    void damagedHistoryReadsAsEmpty_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addRow("a list") << uR"([{"ip":"10.0.0.5"}])"_s;
        QTest::addRow("not JSON") << u"{\"10.0.0.\":"_s;
        // The outer object is sound here. Its only entry is a text, and that entry has to be
        // passed over.
        QTest::addRow("entry not an object") << uR"({"10.0.0.":"10.0.0.5"})"_s;
    }
    void damagedHistoryReadsAsEmpty()
    {
        QFETCH(QString, stored);
        TempPreferences prefs;
        prefs->setString(PreferenceKeys::DeviceLocationHistory, stored);
        FakeClock clock;
        DeviceLocationHistoryStore store(*prefs, clock);
        QVERIFY(store.entries().isEmpty());
        QCOMPARE(store.deviceFor(u"10.0.0.3"_s), std::optional<DeviceConnection>());
        QCOMPARE(store.deviceForLocation(u"10.0.0.3"_s), std::optional<DeviceConnection>());
        // The next recording writes a sound object over it.
        QCoro::waitFor(store.recordConnection(u"10.0.0.3"_s, {.ip = u"10.0.0.5"_s}));
        QCOMPARE(store.entries().size(), 1);
    }

    void locationFallsBackToACandidateWithAnAddress()
    {
        TempPreferences prefs;
        // The last two keys are not of the form subnetKeyOf gives, but they start with 10.0.0. and
        // so count as candidates. The newest entry, time 5, has no ip; of the other two, time 4
        // beats time 3.
        prefs->setString(PreferenceKeys::DeviceLocationHistory,
            uR"({"10.0.0.":{"ip":"","name":"stale","updatedAt":5},
                              "10.0.0.x.":{"ip":"10.0.0.8","updatedAt":3},
                              "10.0.0.y.":{"ip":"10.0.0.9","updatedAt":4}})"_s);
        FakeClock clock;
        DeviceLocationHistoryStore store(*prefs, clock);
        // The exact entry wins for deviceFor even without an address...
        QCOMPARE(store.deviceFor(u"10.0.0.3"_s)->name, std::optional(u"stale"_s));
        // ...but a location needs a streamer with one: the newest such candidate.
        QCOMPARE(store.deviceForLocation(u" 10.0.0.3 "_s)->ip, std::optional(u"10.0.0.9"_s));
        // The candidates include the entry without an address; leaving it out is up to
        // deviceForLocation.
        QCOMPARE(store.candidatesForSubnet(u"10.0.0."_s).size(), 3);

        // Replaces the history under a store that has already read it. An answer kept from the
        // earlier read would still be 10.0.0.9.
        prefs->setString(
            PreferenceKeys::DeviceLocationHistory, uR"({"10.0.0.":{"ip":"","updatedAt":5}})"_s);
        QCOMPARE(store.deviceForLocation(u"10.0.0.3"_s), std::optional<DeviceConnection>());
    }
};

} // namespace orvia::test

using orvia::test::DeviceLocationHistoryStoreTest;
ORVIA_TEST(DeviceLocationHistoryStoreTest)
#include "device_location_history_store_test.moc"
