/*
 * Checks how AmpConnectBloc turns an address into a link held by the streamer, and how it finds
 * this computer's address and the amplifier's power state. Answers of the fake discovery,
 * amplifier and streamer are mostly set first; make() then creates the bloc, and the test triggers
 * a request on it. Results are read from the reply, from the bloc's state, and from the requests
 * and records the fakes keep. Pauses between look-ups run on the rig's fake clock, so a test steps
 * through them to the millisecond instead of waiting.
 */
#include "amp_link_rig.h"
#include "core/detach.h"
#include "services_streamer/streamer_test_support.h"
#include "test_registry.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

// The result enum is a column type in the data table below, and QTest carries such values through
// Qt's meta-type system. The macro specialises a Qt template, so it has to stand outside the
// project's namespace.
Q_DECLARE_METATYPE(orvia::AmpConnectResult)

namespace orvia::test {

using namespace streamer_test_support;

// The amplifier search's link holder over the fake streamer and the fake amplifier.
class AmpConnectBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An amplifier the search listed is linked with its MAC, without asking it for its
    // information a second time; the streamer holds the link afterwards.
    void linksAnAmplifierTheSearchFound()
    {
        AmpLinkRig rig;
        QVERIFY(rig.started);
        rig.make();
        // make() starts the search detached, so it has to get going before lastSearch() can be
        // used; the second settle lets the added record reach the search's state.
        rig.clock.settle();
        rig.discovery.lastSearch()->add(rig.fakeAmp());
        rig.clock.settle();
        QCOMPARE(rig.search->state().devices.size(), 1);

        // Collects the flag at each state change. The exact list true, false also rules out an
        // extra emission in between or afterwards.
        QList<bool> connecting;
        connect(rig.bloc.get(), &AmpConnectBloc::stateChanged, this,
            [&] { connecting.append(rig.bloc->state().connecting); });
        // The address goes in with a blank on each side and is expected back without them in the
        // stored record.
        const auto outcome = run(rig.bloc->blocToConnect(u" "_s + rig.ampIp() + u" "_s));
        QCOMPARE(outcome.value, std::optional(AmpConnectResult::success));
        QCOMPARE(connecting, (QList<bool>{true, false}));
        QVERIFY(rig.discovery.infoAsked.isEmpty());
        // This one "all" request is where the MAC comes from; linksWithoutAReadableMac breaks the
        // same route and loses the MAC.
        QCOMPARE(rig.amplifier.requestCount(u"all"_s), 1);
        const Json linked = rig.linkedOnStreamer();
        QCOMPARE(fromStd(linked.value("ip", std::string())), rig.ampIp());
        QCOMPARE(fromStd(linked.value("model", std::string())), u"TB190"_s);
        // The default of -1 keeps a missing key apart from a stored 0, which is a real value for
        // the TB290 in the next test.
        QCOMPARE(linked.value("max_output_value", -1), 32);
        QCOMPARE(fromStd(linked.value("mac", std::string())), u"AA-BB-CC-DD-EE-01"_s);
        // The use case keeps its own copy of the linked amplifier, which has to follow the
        // streamer's record.
        QCOMPARE(rig.amp.cachedConnectAmp()->ip, rig.ampIp());
    }

    // A typed address is first asked for its information.
    void asksATypedAddressForItsInformation()
    {
        AmpLinkRig rig;
        QVERIFY(rig.started);
        // The search lists nothing here, so the record can come only from this information answer.
        // It says TB290 while the rig's own amplifier record says TB190, so the model stored on
        // the streamer shows which source was used.
        rig.discovery.info.insert(rig.ampIp(), ampRecord(rig.ampIp(), u"TB290"_s));
        rig.make();
        const auto outcome = run(rig.bloc->blocToConnect(rig.ampIp()));
        QCOMPARE(outcome.value, std::optional(AmpConnectResult::success));
        QCOMPARE(rig.discovery.infoAsked, QStringList{rig.ampIp()});
        QCOMPARE(fromStd(rig.linkedOnStreamer().value("model", std::string())), u"TB290"_s);
        QCOMPARE(rig.linkedOnStreamer().value("max_output_value", -1), 0);
        QVERIFY(!rig.bloc->state().connecting);
    }

    // What the reply says when there is nothing to link, no streamer to link to, or the
    // streamer refuses.
    void repliesWhyNothingWasLinked_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<AmpConnectResult>("expected");
        // Tells whether the request gets as far as the amplifier's "all" route.
        QTest::addColumn<bool>("asksTheAmplifier");
        QTest::addRow("empty address") << u"empty"_s << AmpConnectResult::connectFailed << false;
        QTest::addRow("no streamer") << u"unconnected"_s << AmpConnectResult::notConnected << false;
        // The test body has no branch for "silent": the address stays valid, but discovery holds
        // no information for it.
        QTest::addRow("nothing answers")
            << u"silent"_s << AmpConnectResult::deviceNotFound << false;
        QTest::addRow("a streamer, not an amplifier")
            << u"streamer"_s << AmpConnectResult::deviceNotFound << false;
        // The amplifier is read before the streamer is told about it, so this is the one row that
        // expects an "all" request.
        QTest::addRow("streamer refuses")
            << u"refused"_s << AmpConnectResult::connectFailed << true;
    }
    void repliesWhyNothingWasLinked()
    {
        QFETCH(QString, scenario);
        QFETCH(AmpConnectResult, expected);
        QFETCH(bool, asksTheAmplifier);
        AmpLinkRig rig;
        QVERIFY(rig.started);
        QString address = rig.ampIp();
        // Two blanks instead of an empty string, so the row also covers trimming before the check
        // for emptiness.
        if (scenario == u"empty"_s)
            address = u"  "_s;
        else if (scenario == u"unconnected"_s)
            rig.connection = {};
        else if (scenario == u"streamer"_s)
            rig.discovery.info.insert(address,
                DiscoveredDevice{.ip = address,
                    .name = u"Hall"_s,
                    .deviceType = u"TK720"_s,
                    .deviceVersion = u"3.2"_s});
        else if (scenario == u"refused"_s) {
            // The amplifier itself answers properly; only the streamer's own route fails with a
            // 500, which puts the failure in the last step.
            rig.discovery.info.insert(address, rig.fakeAmp());
            rig.streamer.fake.route(streamer_port::Control, "POST",
                u"/remote_set_connect_amp_item"_s, TestHttpServer::reply(500, "no"));
        }
        rig.make();
        // Set up after make(), so that it counts only the changes made by the request.
        QSignalSpy changes(rig.bloc.get(), &AmpConnectBloc::stateChanged);
        const auto outcome = run(rig.bloc->blocToConnect(address));
        QCOMPARE(outcome.value, std::optional(expected));
        QCOMPARE(rig.amplifier.requestCount(u"all"_s) > 0, asksTheAmplifier);
        QVERIFY(!rig.bloc->state().connecting);
        // Holds for the refused row as well: a failed request leaves no record behind.
        QVERIFY(rig.linkedOnStreamer().is_null());
        // Refusals before the request began never raise the flag.
        if (scenario == u"empty"_s || scenario == u"unconnected"_s)
            QCOMPARE(changes.count(), 0);
    }

    // An amplifier whose MAC cannot be read is linked all the same, with an empty MAC.
    void linksWithoutAReadableMac()
    {
        AmpLinkRig rig;
        QVERIFY(rig.started);
        rig.answerAmp("GET", u"all"_s, 500, "broken");
        rig.discovery.info.insert(rig.ampIp(), rig.fakeAmp());
        rig.make();
        QCOMPARE(run(rig.bloc->blocToConnect(rig.ampIp())).value,
            std::optional(AmpConnectResult::success));
        // An unread MAC leaves no "mac" key in the streamer's record.
        QVERIFY(!rig.linkedOnStreamer().contains("mac"));
    }

    // A request still running when the screen closes its holder is answered at once, so the
    // blocking busy hold of the waiting screen ends.
    void closingAnswersARunningRequest()
    {
        AmpLinkRig rig;
        QVERIFY(rig.started);
        // Holds the information answer back until the test completes it, which keeps the request
        // in the middle of its work.
        rig.discovery.heldInfo.emplace();
        rig.make();
        Finished<AmpConnectResult> reply;
        // Waiting with run() would block on the held answer, so the task runs detached. The
        // reply's shared pointers let the detached task and the test see the same result.
        detach(keepResult(rig.bloc->blocToConnect(rig.ampIp()), reply), u"test"_s);
        rig.clock.settle();
        QVERIFY(rig.bloc->state().connecting);
        QVERIFY(!reply.value->has_value());

        rig.bloc->close();
        // The reply of the closed bloc reaches its waiter through the event loop; no clock time
        // has to pass for it.
        deliverPosted();
        QVERIFY(!*reply.threw);
        QCOMPARE(*reply.value, std::optional(AmpConnectResult::connectFailed));

        // The information arriving late links nothing.
        rig.discovery.heldInfo->complete(rig.fakeAmp());
        deliverPosted();
        QVERIFY(rig.linkedOnStreamer().is_null());
        QCOMPARE(rig.amplifier.requestCount(u"all"_s), 0);
        // A request after the close is answered too.
        QCOMPARE(run(rig.bloc->blocToConnect(rig.ampIp())).value,
            std::optional(AmpConnectResult::connectFailed));
    }

    // A step that fails on the way still answers the request, and the flag comes down.
    void aFailingStepAnswersConnectFailed()
    {
        AmpLinkRig rig;
        QVERIFY(rig.started);
        rig.discovery.failInfo = true;
        rig.make();
        const auto outcome = run(rig.bloc->blocToConnect(rig.ampIp()));
        // The failure inside the step must not escape as an exception from the task; the caller
        // gets an ordinary reply.
        QVERIFY(!outcome.failed());
        QCOMPARE(outcome.value, std::optional(AmpConnectResult::connectFailed));
        QVERIFY(!rig.bloc->state().connecting);
    }

    // This computer's address: up to three look-ups, 250, 500 and 750 ms apart, hinted with
    // the streamer's subnet; the first usable answer ends them, a CLAT answer too.
    void looksUpThisComputersAddress_data()
    {
        // The streamer's address in the connection, from which the hint is derived.
        QTest::addColumn<QString>("streamer");
        QTest::addColumn<QStringList>("answers"); // "-" for none
        QTest::addColumn<QList<int>>("shownAfterMs"); // the address is shown at that time
        QTest::addColumn<int>("lookups");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("hint"); // "" for none

        QTest::addRow("first answer") << u"10.0.0.2"_s << QStringList{u" 10.0.0.9 "_s}
                                      << QList<int>{0} << 1 << u"10.0.0.9"_s << u"10.0.0.2"_s;
        // Look-ups happen at 0, 250 and 750 ms. The second one gives the loopback address, which
        // does not count as usable, so the third answer is shown at 250 + 500 = 750 ms.
        QTest::addRow("third answer")
            << u"10.0.0.2"_s << QStringList{u"-"_s, u"127.0.0.1"_s, u"10.0.0.9"_s}
            << QList<int>{750} << 3 << u"10.0.0.9"_s << u"10.0.0.2"_s;
        QTest::addRow("never an answer") << u"10.0.0.2"_s << QStringList{u"-"_s, u"-"_s, u"-"_s}
                                         << QList<int>{1500} << 3 << u"0.0.0.0"_s << u"10.0.0.2"_s;
        // This answer ends the look-ups after the first one, yet it is not shown itself; the state
        // gets 0.0.0.0.
        QTest::addRow("clat stops") << u"10.0.0.2"_s << QStringList{u"192.0.0.4"_s} << QList<int>{0}
                                    << 1 << u"0.0.0.0"_s << u"10.0.0.2"_s;
        QTest::addRow("access point: no hint") << u"0.0.0.0"_s << QStringList{u"10.0.0.9"_s}
                                               << QList<int>{0} << 1 << u"10.0.0.9"_s << QString();
        QTest::addRow("ipv6: no hint") << u"fe80::1"_s << QStringList{u"10.0.0.9"_s}
                                       << QList<int>{0} << 1 << u"10.0.0.9"_s << QString();
        QTest::addRow("clat streamer: no hint") << u"192.0.0.2"_s << QStringList{u"10.0.0.9"_s}
                                                << QList<int>{0} << 1 << u"10.0.0.9"_s << QString();
    }
    void looksUpThisComputersAddress()
    {
        QFETCH(QString, streamer);
        QFETCH(QStringList, answers);
        QFETCH(QList<int>, shownAfterMs);
        QFETCH(int, lookups);
        QFETCH(QString, shown);
        QFETCH(QString, hint);
        AmpLinkRig rig;
        rig.connection.ip = streamer;
        for (const QString &answer : answers)
            rig.discovery.localAnswers.push_back(
                answer == u"-"_s ? std::nullopt : std::optional(answer));
        // No row expects this address, so a result taken from here instead of the queued answers
        // fails the comparison.
        rig.discovery.localIp = u"10.9.9.9"_s;
        rig.make();
        rig.bloc->blocToLoadMyIp();
        const int at = shownAfterMs.first();
        // Pins the moment to the millisecond: for 750 the address is still unset at 749 and set
        // after one more. Rows with 0 skip this and need only the settle below.
        if (at > 0) {
            rig.clock.advance(at - 1);
            QCOMPARE(rig.bloc->state().myIp, std::nullopt);
            rig.clock.advance(1);
        }
        rig.clock.settle();
        QCOMPARE(rig.bloc->state().myIp, std::optional(shown));
        // The fake notes one hint per look-up, an absent one included, so the size of the list is
        // the number of look-ups.
        QCOMPARE(rig.discovery.hints.size(), lookups);
        QCOMPARE(rig.discovery.hints.first(), hint.isEmpty() ? std::nullopt : std::optional(hint));
    }

    // Closing during a pause between look-ups emits nothing.
    void closingDuringTheLookupPauseShowsNothing()
    {
        AmpLinkRig rig;
        rig.discovery.localAnswers = {std::nullopt, std::nullopt};
        rig.make();
        rig.bloc->blocToLoadMyIp();
        // 100 ms falls inside the first pause of 250 ms.
        rig.clock.advance(100);
        rig.bloc->close();
        // Longer than the whole schedule of 1500 ms, so a look-up that survived the close would
        // have shown itself by now.
        rig.clock.advance(2000);
        QCOMPARE(rig.bloc->state().myIp, std::nullopt);
        QCOMPARE(rig.discovery.hints.size(), 1);
    }

    // The linked amplifier's power comes from the amplifier; without one nothing is asked.
    void readsTheLinkedAmplifiersPower()
    {
        AmpLinkRig rig;
        QVERIFY(rig.started);
        rig.make(AmpConnectData::fromDiscoveredDevice(rig.fakeAmp()));
        QEventLoop answered;
        // Connected before the request starts, so that the first state change ends the loop below.
        connect(rig.bloc.get(), &AmpConnectBloc::stateChanged, &answered, &QEventLoop::quit);
        rig.bloc->blocToLoadPowerState();
        answered.exec();
        QVERIFY(rig.bloc->state().ampPowerOn);
        QCOMPARE(rig.amplifier.requestCount(u"power"_s), 1);
    }
    void noLinkedAmplifierAsksNoPower()
    {
        AmpLinkRig rig;
        QVERIFY(rig.started);
        rig.make();
        rig.bloc->blocToLoadPowerState();
        // Gives a wrongly started request the chance to run before the count is checked.
        deliverPosted();
        QVERIFY(!rig.bloc->state().ampPowerOn);
        QCOMPARE(rig.amplifier.requestCount(u"power"_s), 0);
    }

    // Unlike the address passed to blocToConnect, the filter text keeps its blanks.
    void filterIsKeptAsTyped()
    {
        AmpLinkRig rig;
        rig.make();
        rig.bloc->blocToSetFilter(u" TB "_s);
        QCOMPARE(rig.bloc->state().filter, u" TB "_s);
    }
};

ORVIA_TEST(AmpConnectBlocTest)

} // namespace orvia::test

#include "amp_connect_bloc_test.moc"
