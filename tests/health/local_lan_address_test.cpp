/*
 * Checks LocalLanAddress against scripted lookups instead of a real network. ScriptedLookup
 * supplies a function that hands out canned addresses in turn, while a Completer can hold a lookup
 * open so that two resolves overlap. After the awaited resolve() calls, the stored address and the
 * count of networkChanged calls are compared with the expected ones. The subnet decision is tested
 * apart from lookups, with the own address set directly.
 */
#include "core/completer.h"
#include "orvia_one/app_state/health/local_lan_address.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QObject>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace local_lan_address_test {

// Answers each lookup with the next address of `answers`; an empty entry answers none.
struct ScriptedLookup
{
    QStringList answers;
    int calls = 0;

    // The returned function keeps a pointer to this struct, so the struct must stay in place and
    // outlive the LocalLanAddress that holds the function.
    [[nodiscard]] LocalLanAddress::LocalAddress function()
    {
        return [this](std::optional<QString>) -> QCoro::Task<std::optional<QString>> {
            // Calls past the end of the list also find nothing: with two answers, calls 0 and 1
            // take them and a third gets an empty string.
            const QString next = calls < answers.size() ? answers.at(calls) : QString();
            ++calls;
            return answerNow(next);
        };
    }

    static QCoro::Task<std::optional<QString>> answerNow(QString address)
    {
        co_return address.isEmpty() ? std::nullopt : std::optional<QString>(address);
    }
};

// Holds its own copy of the completer while it waits. The test completes another copy, so the
// copies have to share one result.
QCoro::Task<std::optional<QString>> answerWhenDone(Completer<QString> done)
{
    co_return co_await done.future();
}

} // namespace local_lan_address_test

using local_lan_address_test::ScriptedLookup;

class LocalLanAddressTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The monitor drops everything asked of the old network on this signal, so it must come
    // once per move to another /24 and never for the first address or a move within one.
    void noticesAMoveToAnotherNetworkOnce_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("changes");

        QTest::addRow("first address only")
            << QStringList{u"192.168.7.20"_s} << u"192.168.7.20"_s << 0;
        QTest::addRow("same /24, new host")
            << QStringList{u"192.168.7.20"_s, u"192.168.7.21"_s} << u"192.168.7.21"_s << 0;
        QTest::addRow("another /24")
            << QStringList{u"192.168.7.20"_s, u"192.168.8.20"_s} << u"192.168.8.20"_s << 1;
        // Only the step from 192.168.7 to 192.168.8 counts; the third lookup is compared with the
        // address already kept.
        QTest::addRow("the same move seen twice")
            << QStringList{u"192.168.7.20"_s, u"192.168.8.20"_s, u"192.168.8.20"_s}
            << u"192.168.8.20"_s << 1;
        QTest::addRow("away and back")
            << QStringList{u"192.168.7.20"_s, u"10.0.0.5"_s, u"192.168.7.20"_s} << u"192.168.7.20"_s
            << 2;
        QTest::addRow("a lookup that finds nothing keeps the address")
            << QStringList{u"192.168.7.20"_s, QString()} << u"192.168.7.20"_s << 0;
        QTest::addRow("loopback only reads as no address")
            << QStringList{u"127.0.0.1"_s} << u"0.0.0.0"_s << 0;
    }

    void noticesAMoveToAnotherNetworkOnce()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, last);
        QFETCH(int, changes);

        QObject guard;
        ScriptedLookup lookup{.answers = answers};
        int changed = 0;
        LocalLanAddress lan({.localAddress = lookup.function(),
            .connection = {},
            .networkChanged = [&changed] { ++changed; },
            .guard = &guard});
        // Each resolve ends before the next begins. Overlapping ones would share a lookup and
        // leave scripted answers unused.
        for (qsizetype i = 0; i < answers.size(); ++i)
            QCoro::waitFor(lan.resolve());
        QCOMPARE(lan.phoneLanIp(), last);
        QCOMPARE(changed, changes);
    }

    void lookupsMeanwhileShareOne()
    {
        QObject guard;
        const Completer<QString> answer;
        int calls = 0;
        LocalLanAddress lan({.localAddress =
                                 [&calls, answer](std::optional<QString>) {
                                     ++calls;
                                     return local_lan_address_test::answerWhenDone(answer);
                                 },
            .connection = {},
            .networkChanged = {},
            .guard = &guard});
        QCoro::Task<> first = lan.resolve();
        QCoro::Task<> second = lan.resolve();
        // Answered only once both resolves have begun, so the second one meets a lookup still
        // pending; `calls` must then stay at 1.
        answer.complete(u"192.168.7.20"_s);
        QCoro::waitFor(std::move(first));
        QCoro::waitFor(std::move(second));
        QCOMPARE(calls, 1);
        QCOMPARE(lan.phoneLanIp(), u"192.168.7.20"_s);
    }

    void tellsAStreamerOnAnotherSubnet_data()
    {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("streamer");
        QTest::addColumn<bool>("cross");

        QTest::addRow("same /24") << u"192.168.7.20"_s << u"192.168.7.30"_s << false;
        QTest::addRow("another /24") << u"192.168.8.20"_s << u"192.168.7.30"_s << true;
        // The third number differs here too (8 against 43), yet a streamer at this address is not
        // reported as being on another subnet.
        QTest::addRow("SoftAP streamer") << u"192.168.8.20"_s << u"192.168.43.1"_s << false;
        QTest::addRow("link-local streamer") << u"192.168.8.20"_s << u"169.254.3.4"_s << false;
        QTest::addRow("streamer without address") << u"192.168.8.20"_s << u"0.0.0.0"_s << false;
        QTest::addRow("streamer by name") << u"192.168.8.20"_s << u"streamer.local"_s << false;
        QTest::addRow("no usable own address") << u"0.0.0.0"_s << u"192.168.7.30"_s << true;
        QTest::addRow("own address never looked up") << QString() << u"192.168.7.30"_s << false;
    }

    void tellsAStreamerOnAnotherSubnet()
    {
        QFETCH(QString, own);
        QFETCH(QString, streamer);
        QFETCH(bool, cross);

        QObject guard;
        LocalLanAddress lan({.guard = &guard});
        lan.setPhoneLanIp(own);
        QCOMPARE(lan.isCrossSubnet(DeviceConnection{.ip = streamer}), cross);
    }
};

ORVIA_TEST(LocalLanAddressTest)

} // namespace orvia::test

#include "local_lan_address_test.moc"
