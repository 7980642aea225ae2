/*
 * Checks how DeviceSearchBloc turns the reports of a running search into an ordered list of cards
 * and a selection, and how two helpers judge typed IPv4 text. Starting a search opens a stream on
 * the fake discovery; a test fetches it with last(), adds reports and reads the bloc's state
 * straight away. Closing the stream and settling the clock ends the search and completes the task
 * the start returned. A test holds that task in a variable and reads it with answerOf().
 */
#include "fake_clock.h"
#include "fake_device_discovery.h"
#include "orvia_one/features/device_search/bloc/address_checks.h"
#include "orvia_one/features/device_search/bloc/device_search_bloc.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace search_bloc_test_detail {

// "ip name" of each card, in order.
QStringList cards(const DeviceSearchState &state)
{
    QStringList out;
    for (const DiscoveredDevice &device : state.devices)
        out.append(device.ip + u' ' + device.name);
    return out;
}

// Gives nullopt for a task that is still running, so a search that does not end fails a check and
// does not block in waitFor.
template<typename T>
std::optional<T> answerOf(QCoro::Task<T> &task)
{
    if (!task.isReady())
        return std::nullopt;
    return QCoro::waitFor(task);
}

} // namespace search_bloc_test_detail

using search_bloc_test_detail::answerOf;
using search_bloc_test_detail::cards;

// After the discovery, the bloc takes the selected address, the amplifier mode and the selected
// device id; the tests leave out the last two when they search for streamers with no known id.
class DeviceSearchBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mergesReports_data()
    {
        QTest::addColumn<bool>("ampMode");
        QTest::addColumn<QList<DiscoveredDevice>>("reports");
        QTest::addColumn<QStringList>("expected");

        // Builds amplifier records without a device id, so the bloc has only address, name, type
        // and model to go by.
        const auto amp = [](QString ip, QString name, QString type, QString model) {
            return DiscoveredDevice{.ip = ip,
                .name = name,
                .deviceType = type,
                .deviceVersion = model,
                .deviceID = {},
                .isHttps = true,
                .apiVersion = 0};
        };
        QTest::addRow("same streamer twice at one address: one card, the later record")
            << false
            << QList{streamer(u"10.0.0.5"_s, u"Old"_s, u"AA11"_s),
                   streamer(u"10.0.0.9"_s, u"Other"_s, u"BB22"_s),
                   streamer(u"10.0.0.5"_s, u"New"_s, u"AA11"_s)}
            << QStringList{u"10.0.0.5 New"_s, u"10.0.0.9 Other"_s};
        // "aa:11" and " AA-11 " are the same id once case, separators and blanks are dropped. The
        // old entry is removed and not changed in place, so the card moves behind 10.0.0.9.
        QTest::addRow("same id at a new address in another spelling: old entry goes, new at end")
            << false
            << QList{streamer(u"10.0.0.5"_s, u"Hall"_s, u"aa:11"_s),
                   streamer(u"10.0.0.9"_s, u"Den"_s, u"BB22"_s),
                   streamer(u"10.0.0.7"_s, u"Hall"_s, u" AA-11 "_s)}
            << QStringList{u"10.0.0.9 Den"_s, u"10.0.0.7 Hall"_s};
        QTest::addRow("access-point streamers: keyed by id, one key without id")
            << false
            << QList{streamer(u"0.0.0.0"_s, u"A"_s, u"AA11"_s),
                   streamer(u"0.0.0.0"_s, u"B"_s, u"BB22"_s), streamer(u"0.0.0.0"_s, u"C"_s),
                   streamer(u"0.0.0.0"_s, u"D"_s)}
            << QStringList{u"0.0.0.0 A"_s, u"0.0.0.0 B"_s, u"0.0.0.0 D"_s};
        QTest::addRow("streamer search refuses amplifiers in any case and records without address")
            << false
            << QList{streamer(u"10.0.0.5"_s, u"Amp"_s, {}, u"amp"_s),
                   streamer(u"10.0.0.6"_s, u"Amp2"_s, {}, u"AMP"_s),
                   streamer(u"  "_s, u"Blank"_s, u"CC33"_s), streamer(u"10.0.0.8"_s, u"S"_s)}
            << QStringList{u"10.0.0.8 S"_s};
        // Type "amp" with model X1 is refused, as the type has to match exactly. Type "Amp" gets
        // in through its model tb190, where case does not matter.
        QTest::addRow("amplifier search: AMP exactly, or a TB model")
            << true
            << QList{amp(u"10.0.0.5"_s, u"TB290-1"_s, u"AMP"_s, u"TB290"_s),
                   amp(u"10.0.0.6"_s, u"x"_s, u"amp"_s, u"X1"_s),
                   amp(u"10.0.0.7"_s, u"y"_s, u"Amp"_s, u"tb190"_s),
                   streamer(u"10.0.0.8"_s, u"S"_s)}
            << QStringList{u"10.0.0.5 TB290-1"_s, u"10.0.0.7 y"_s};
        QTest::addRow("amplifier with the same name at another address replaces the old one")
            << true
            << QList{amp(u"10.0.0.5"_s, u"TB290-1"_s, u"AMP"_s, u"TB290"_s),
                   amp(u"10.0.0.6"_s, u"TB290-2"_s, u"AMP"_s, u"TB290"_s),
                   amp(u"10.0.0.9"_s, u"TB290-1"_s, u"AMP"_s, u"TB290"_s)}
            << QStringList{u"10.0.0.6 TB290-2"_s, u"10.0.0.9 TB290-1"_s};
    }

    void mergesReports()
    {
        QFETCH(bool, ampMode);
        QFETCH(QList<DiscoveredDevice>, reports);
        QFETCH(QStringList, expected);

        FakeClock clock;
        FakeDeviceDiscovery discovery;
        DeviceSearchBloc bloc(&discovery, std::nullopt, ampMode);
        auto started = bloc.blocToStartSearch();
        // Taken without a settle, so the start has to open its stream before it returns to the
        // caller.
        const auto stream = discovery.last();
        QVERIFY(stream);
        for (const DiscoveredDevice &device : std::as_const(reports))
            stream->add(device);
        // Read while the search is still running: a report shows in the state as soon as it is
        // added.
        QCOMPARE(cards(bloc.state()), expected);
        stream->close();
        clock.settle();
        const auto reply = answerOf(started);
        QVERIFY(reply);
        // The answer counts the cards and not the reports; the first row adds three reports and
        // gets 2.
        QCOMPARE(reply->data, std::optional<int>(int(expected.size())));
        QVERIFY(!bloc.state().scanning);
    }

    // Both ids normalise to AA11, so the second report means that the streamer has moved. Its old
    // address has to be forgotten by the discovery, or a cached record could bring the old card
    // back.
    void movedStreamerLeavesTheMdnsCache()
    {
        FakeClock clock;
        FakeDeviceDiscovery discovery;
        DeviceSearchBloc bloc(&discovery, std::nullopt);
        auto started = bloc.blocToStartSearch();
        discovery.last()->add(streamer(u"10.0.0.5"_s, u"Hall"_s, u"AA11"_s));
        QVERIFY(discovery.forgotten.isEmpty());
        discovery.last()->add(streamer(u"10.0.0.7"_s, u"Hall"_s, u"aa11"_s));
        QCOMPARE(discovery.forgotten, QStringList{u"10.0.0.5"_s});
    }

    void selectionFollowsTheStreamerById()
    {
        FakeClock clock;
        FakeDeviceDiscovery discovery;
        DeviceSearchBloc bloc(&discovery, u"10.0.0.5"_s, false, u"AA11"_s);
        auto started = bloc.blocToStartSearch();
        discovery.last()->add(streamer(u"10.0.0.9"_s, u"Other"_s, u"BB22"_s));
        QCOMPARE(bloc.state().selectedIp, std::optional<QString>(u"10.0.0.5"_s));
        discovery.last()->add(streamer(u"10.0.0.7"_s, u"Hall"_s, u"aa-11"_s));
        QCOMPARE(bloc.state().selectedIp, std::optional<QString>(u"10.0.0.7"_s));
        QVERIFY(bloc.state().isDeviceSelected(bloc.state().devices.last()));
        QVERIFY(!bloc.state().isDeviceSelected(bloc.state().devices.first()));
    }

    void isDeviceSelected_data()
    {
        QTest::addColumn<QString>("selectedIp");
        QTest::addColumn<QString>("selectedId");
        QTest::addColumn<DiscoveredDevice>("device");
        QTest::addColumn<bool>("selected");

        QTest::addRow("ids on both sides decide, not the address")
            << u"10.0.0.5"_s << u"aa-11"_s << streamer(u"10.0.0.5"_s, u"X"_s, u"BB22"_s) << false;
        QTest::addRow("ids equal after normalising")
            << u"10.0.0.1"_s << u"aa-11"_s << streamer(u"10.0.0.5"_s, u"X"_s, u"AA11"_s) << true;
        QTest::addRow("record without id: by trimmed address")
            << u" 10.0.0.5 "_s << u"AA11"_s << streamer(u"10.0.0.5"_s, u"X"_s) << true;
        QTest::addRow("never by the access-point placeholder")
            << u"0.0.0.0"_s << QString() << streamer(u"0.0.0.0"_s, u"X"_s) << false;
        QTest::addRow("nothing selected")
            << QString() << QString() << streamer(u"10.0.0.5"_s, u"X"_s) << false;
    }

    void isDeviceSelected()
    {
        QFETCH(QString, selectedIp);
        QFETCH(QString, selectedId);
        QFETCH(DiscoveredDevice, device);
        QFETCH(bool, selected);
        // QString() in a row is null and becomes nullopt here; that is how a row says that the
        // field is not set.
        const DeviceSearchState state{
            .selectedIp = selectedIp.isNull() ? std::nullopt : std::optional(selectedIp),
            .selectedDeviceId = selectedId.isNull() ? std::nullopt : std::optional(selectedId)};
        QCOMPARE(state.isDeviceSelected(device), selected);
    }

    void probedRecordsSurviveARefresh()
    {
        FakeClock clock;
        FakeDeviceDiscovery discovery;
        discovery.answers.insert(u"10.0.0.20"_s, streamer(u"10.0.0.20"_s, u"Typed"_s, u"CC33"_s));
        DeviceSearchBloc bloc(&discovery, std::nullopt);
        auto first = bloc.blocToStartSearch();
        discovery.last()->add(streamer(u"10.0.0.5"_s, u"Found"_s, u"AA11"_s));
        // The blanks around the typed address are dropped before the lookup, and a hit both adds a
        // card and selects it, taking the id CC33 from the answer.
        auto probe = bloc.blocToProbeSearchIp(u" 10.0.0.20 "_s);
        clock.settle();
        const auto hit = answerOf(probe);
        QVERIFY(hit);
        QCOMPARE(hit->data, std::optional<bool>(true));
        QCOMPARE(bloc.state().selectedIp, std::optional<QString>(u"10.0.0.20"_s));
        QCOMPARE(bloc.state().selectedDeviceId, std::optional<QString>(u"CC33"_s));
        QCOMPARE(cards(bloc.state()), (QStringList{u"10.0.0.5 Found"_s, u"10.0.0.20 Typed"_s}));

        // A new start clears the cards found by the search but keeps the one that was typed in, as
        // a search might not find it again. "Found" returns with its next report and now stands
        // behind "Typed".
        auto second = bloc.blocToStartSearch();
        clock.settle();
        QCOMPARE(cards(bloc.state()), QStringList{u"10.0.0.20 Typed"_s});
        QVERIFY(bloc.state().scanning);
        discovery.last()->add(streamer(u"10.0.0.5"_s, u"Found"_s, u"AA11"_s));
        QCOMPARE(cards(bloc.state()), (QStringList{u"10.0.0.20 Typed"_s, u"10.0.0.5 Found"_s}));
    }

    // Hosts whose certificate the app does not trust are kept once each for the run, left out
    // where a record lists the same address, and forgotten by the next start.
    void untrustedHostsOfTheRun()
    {
        FakeClock clock;
        FakeDeviceDiscovery discovery;
        DeviceSearchBloc bloc(&discovery, std::nullopt);
        auto first = bloc.blocToStartSearch();
        clock.settle();
        discovery.last()->addUntrusted(u"10.0.0.5"_s);
        discovery.last()->addUntrusted(u" 10.0.0.7"_s);
        discovery.last()->addUntrusted(u"10.0.0.5"_s);
        QCOMPARE(bloc.state().untrustedHosts, (QStringList{u"10.0.0.5"_s, u"10.0.0.7"_s}));
        QVERIFY(bloc.state().devices.isEmpty());
        discovery.last()->add(streamer(u"10.0.0.7"_s, u"Trusted by UDP"_s));
        QCOMPARE(bloc.state().untrustedHosts, QStringList{u"10.0.0.5"_s});

        auto second = bloc.blocToStartSearch();
        clock.settle();
        QVERIFY(bloc.state().untrustedHosts.isEmpty());
        discovery.last()->close();
        clock.settle();
        // A search that ends by itself without reports answers 0; a superseded one answers with no
        // value at all.
        QCOMPARE(answerOf(second)->data, std::optional<int>(0));
    }

    // All three rows end in the same empty reply. The asked column separates them: the first two
    // are turned down before the discovery is called, the third is looked up and gets no answer.
    void probeWithoutAnAddressAsksNobody_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("asked");
        QTest::addRow("blank") << u"  "_s << false;
        QTest::addRow("access-point placeholder") << u"0.0.0.0"_s << false;
        QTest::addRow("nobody answers") << u"10.0.0.30"_s << true;
    }

    void probeWithoutAnAddressAsksNobody()
    {
        QFETCH(QString, typed);
        QFETCH(bool, asked);
        FakeClock clock;
        FakeDeviceDiscovery discovery;
        DeviceSearchBloc bloc(&discovery, std::nullopt);
        auto probe = bloc.blocToProbeSearchIp(typed);
        clock.settle();
        const auto reply = answerOf(probe);
        QVERIFY(reply);
        // A miss is an empty result and not one that holds false.
        QCOMPARE(*reply, ResultValue<bool>{});
        QCOMPARE(!discovery.fetched.isEmpty(), asked);
        QVERIFY(bloc.state().devices.isEmpty());
    }

    void probeRefusesADeviceOfTheOtherKind()
    {
        FakeClock clock;
        FakeDeviceDiscovery discovery;
        discovery.answers.insert(u"10.0.0.20"_s, streamer(u"10.0.0.20"_s, u"Amp"_s, {}, u"Amp"_s));
        DeviceSearchBloc bloc(&discovery, u"10.0.0.1"_s);
        auto probe = bloc.blocToProbeSearchIp(u"10.0.0.20"_s);
        clock.settle();
        QCOMPARE(*answerOf(probe), ResultValue<bool>{});
        QVERIFY(bloc.state().devices.isEmpty());
        QCOMPARE(bloc.state().selectedIp, std::optional<QString>(u"10.0.0.1"_s));
    }

    void newStartSupersedesTheRunningOne()
    {
        FakeClock clock;
        FakeDeviceDiscovery discovery;
        DeviceSearchBloc bloc(&discovery, std::nullopt);
        auto first = bloc.blocToStartSearch();
        // Kept before the second start, because last() gives the newer stream from then on.
        const auto firstStream = discovery.last();
        auto second = bloc.blocToStartSearch();
        clock.settle();
        const auto superseded = answerOf(first);
        QVERIFY(superseded);
        QCOMPARE(*superseded, ResultValue<int>{});
        QVERIFY(firstStream->isClosed());
        // A report that still arrives on the old stream must not get among the cards of the new
        // run.
        firstStream->add(streamer(u"10.0.0.5"_s, u"Late"_s));
        discovery.last()->add(streamer(u"10.0.0.6"_s, u"Current"_s));
        QCOMPARE(cards(bloc.state()), QStringList{u"10.0.0.6 Current"_s});
        discovery.last()->close();
        clock.settle();
        QCOMPARE(answerOf(second)->data, std::optional<int>(1));
    }

    // In amplifier mode the scanning flag drops with the first hit, but the search itself goes on:
    // the stream stays open and the start is not answered yet, so further amplifiers can still be
    // listed.
    void ampSpinnerStopsWithTheFirstAmplifier()
    {
        FakeClock clock;
        FakeDeviceDiscovery discovery;
        DeviceSearchBloc bloc(&discovery, std::nullopt, true);
        auto started = bloc.blocToStartSearch();
        QVERIFY(bloc.state().scanning);
        discovery.last()->add(DiscoveredDevice{.ip = u"10.0.0.5"_s,
            .name = u"TB190"_s,
            .deviceType = u"AMP"_s,
            .deviceVersion = u"TB190"_s});
        QVERIFY(!bloc.state().scanning);
        QVERIFY(!discovery.last()->isClosed());
        QVERIFY(!started.isReady());
    }

    // Closing the bloc has to answer the running search with an empty result, or whoever awaits it
    // would wait on. The bloc is held by pointer so that the last settle runs after it is gone and
    // would bring out work that still refers to it.
    void closingEndsTheRunningSearch()
    {
        FakeClock clock;
        FakeDeviceDiscovery discovery;
        auto bloc = std::make_unique<DeviceSearchBloc>(&discovery, std::nullopt);
        auto started = bloc->blocToStartSearch();
        const auto stream = discovery.last();
        bloc->close();
        clock.settle();
        QVERIFY(stream->isClosed());
        QCOMPARE(*answerOf(started), ResultValue<int>{});
        bloc.reset();
        clock.settle();
    }

    // The device id comes first and the address second. Passing no id clears AA11; if the old id
    // stayed, it would go on deciding the selection against the newly chosen address.
    void selectReplacesBothFields()
    {
        FakeClock clock;
        FakeDeviceDiscovery discovery;
        DeviceSearchBloc bloc(&discovery, u"10.0.0.1"_s, false, u"AA11"_s);
        auto select = bloc.blocToSelectSearch(std::nullopt, u"10.0.0.2"_s);
        clock.settle();
        QCOMPARE(answerOf(select)->data, std::optional<bool>(true));
        QCOMPARE(bloc.state().selectedIp, std::optional<QString>(u"10.0.0.2"_s));
        QCOMPARE(bloc.state().selectedDeviceId, std::nullopt);
    }
};

// The two checks differ in strictness: isIpAddress wants a valid address, looksLikeIpv4 only the
// shape of four dotted groups of digits. In these rows whatever passes the first also passes the
// second.
class AddressChecksTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("address");
        QTest::addColumn<bool>("looksLike");

        QTest::addRow("placeholder") << u"0.0.0.0"_s << true << true;
        QTest::addRow("plain address, blanks around") << u" 192.168.1.20 "_s << true << true;
        // This row and the next two have the right shape but are not valid: one part has a leading
        // zero, the others are above 255.
        QTest::addRow("leading zero") << u"192.168.01.2"_s << false << true;
        QTest::addRow("out of range") << u"256.1.1.1"_s << false << true;
        QTest::addRow("far out of range") << u"999.1.1.1"_s << false << true;
        QTest::addRow("three parts") << u"1.2.3"_s << false << false;
        QTest::addRow("five parts") << u"1.2.3.4.5"_s << false << false;
        QTest::addRow("empty part") << u"1..2.3"_s << false << false;
        QTest::addRow("words") << u"living.room.hall.one"_s << false << false;
        // Number parsing such as QString::toInt accepts "+1" and "-0", so this row and the next
        // hold both checks to plain digits.
        QTest::addRow("plus sign") << u"+1.2.3.4"_s << false << false;
        QTest::addRow("minus zero") << u"1.2.3.-0"_s << false << false;
        QTest::addRow("blank inside a part") << u"1.2. 3.4"_s << false << false;
        QTest::addRow("empty") << QString() << false << false;
    }

    void checks()
    {
        QFETCH(QString, text);
        QFETCH(bool, address);
        QFETCH(bool, looksLike);
        QCOMPARE(isIpAddress(text), address);
        QCOMPARE(looksLikeIpv4(text), looksLike);
    }
};

} // namespace orvia::test

using orvia::test::AddressChecksTest;
using orvia::test::DeviceSearchBlocTest;
// Each class is registered by itself, and the single .moc include below covers both.
ORVIA_TEST(DeviceSearchBlocTest)
ORVIA_TEST(AddressChecksTest)
#include "device_search_bloc_test.moc"
