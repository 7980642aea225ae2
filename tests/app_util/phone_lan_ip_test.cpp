/*
 * Checks how phone LAN address text is normalized, displayed and judged usable, and how
 * `resolveLocalClientIp` chooses between repeated lookups and the health monitor's address. The
 * lookups are scripted: each call records the subnet preference it was given and takes its answer
 * from a shared `LookupScript`, so the length of `preferences` is also the number of tries. Time
 * moves only when a test advances its `FakeClock`, which lets the waits between tries be checked
 * to the millisecond. The sources, script and clock are set up before the resolver is called,
 * because its first try runs at once.
 */
#include "orvia_one/app_state/util/phone_lan_ip.h"

#include "fake_clock.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace phone_lan_ip_test_detail {

// Held by `shared_ptr` so the test can read it while the resolver is still waiting between tries.
struct LookupScript
{
    QList<std::optional<QString>> answers; // one per try; the last repeats
    QList<std::optional<QString>> preferences;
};

QCoro::Task<std::optional<QString>> scriptedLookup(
    std::shared_ptr<LookupScript> script, std::optional<QString> preferSubnetOf)
{
    script->preferences.append(preferSubnetOf);
    // The append above makes the size at least 1. With three answers, tries 1, 2 and 3 read
    // indexes 0, 1 and 2; with one answer, each try reads index 0. An empty script gives -1, for
    // which `value()` returns an empty optional.
    const qsizetype index = std::min(script->preferences.size(), script->answers.size()) - 1;
    co_return script->answers.value(index);
}

LocalClientIpSources sourcesOf(
    std::shared_ptr<LookupScript> script, QString deviceIp, QString healthIp)
{
    // The lambdas capture copies of the strings and of the shared pointer, so they don't depend on
    // this function's parameters after it returns.
    return {
        .connectedDeviceIp = [deviceIp] { return deviceIp; },
        .healthConnectIp = [healthIp] { return healthIp; },
        .localAddress
        = [script](
              std::optional<QString> prefer) { return scriptedLookup(script, std::move(prefer)); },
    };
}

} // namespace phone_lan_ip_test_detail

class PhoneLanIpTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void normalizes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalized");
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("usable");

        QTest::newRow("plain") << u"192.168.0.7"_s << u"192.168.0.7"_s << u"192.168.0.7"_s << true;
        QTest::newRow("zone and spaces")
            << u" 192.168.0.7%eth0 "_s << u"192.168.0.7"_s << u"192.168.0.7"_s << true;
        QTest::newRow("empty") << QString() << QString() << u"0.0.0.0"_s << false;
        QTest::newRow("blank") << u"   "_s << QString() << u"0.0.0.0"_s << false;
        QTest::newRow("zone only") << u"%eth0"_s << QString() << u"0.0.0.0"_s << false;
        QTest::newRow("ipv6 with zone")
            << u"fe80::1c2d:3e4f%en0"_s << u"0.0.0.0"_s << u"0.0.0.0"_s << false;
        QTest::newRow("global ipv6") << u"2001:db8::7"_s << u"0.0.0.0"_s << u"0.0.0.0"_s << false;
        QTest::newRow("unspecified") << u"0.0.0.0"_s << u"0.0.0.0"_s << u"0.0.0.0"_s << false;
        QTest::newRow("loopback") << u"127.0.0.1"_s << u"0.0.0.0"_s << u"0.0.0.0"_s << false;
        QTest::newRow("link-local") << u"169.254.3.4"_s << u"0.0.0.0"_s << u"0.0.0.0"_s << false;
        QTest::newRow("clat") << u"192.0.0.4"_s << u"0.0.0.0"_s << u"0.0.0.0"_s << false;
        QTest::newRow("three groups") << u"10.0.1"_s << u"0.0.0.0"_s << u"0.0.0.0"_s << false;
        QTest::newRow("long group") << u"10.0.1.1234"_s << u"0.0.0.0"_s << u"0.0.0.0"_s << false;
        QTest::newRow("group above 255")
            << u"192.168.0.256"_s << u"0.0.0.0"_s << u"0.0.0.0"_s << false;
        QTest::newRow("host name") << u"streamer.local"_s << u"0.0.0.0"_s << u"0.0.0.0"_s << false;
        // Usable does not mean private: a public address passes unchanged.
        QTest::newRow("public") << u"8.8.8.8"_s << u"8.8.8.8"_s << u"8.8.8.8"_s << true;
        QTest::newRow("tethering")
            << u"172.20.10.2"_s << u"172.20.10.2"_s << u"172.20.10.2"_s << true;
    }

    void normalizes()
    {
        QFETCH(QString, text);
        QFETCH(QString, normalized);
        QFETCH(QString, display);
        QFETCH(bool, usable);

        QCOMPARE(normalizePhoneLanIp(text), normalized);
        QCOMPARE(displayPhoneLanIp(text), display);
        QCOMPARE(isUsablePhoneLanIpv4(text), usable);
    }

    void displaysAbsentAsPlaceholder() { QCOMPARE(displayPhoneLanIp(std::nullopt), u"0.0.0.0"_s); }

    void resolvesFirstUsableAnswerPreferringTheStreamerSubnet()
    {
        using namespace phone_lan_ip_test_detail;
        FakeClock clock;
        auto script = std::make_shared<LookupScript>();
        // The first two answers, none and a link-local address, are both unusable and force a
        // retry; the third becomes usable once its zone is cut.
        script->answers = {std::nullopt, u"169.254.1.2"_s, u"192.168.1.20%wlan0"_s};
        QObject screen;

        auto task = resolveLocalClientIp(
            sourcesOf(script, u" 192.168.1.5 "_s, u"10.0.0.9"_s), &screen, &clock);
        // The first try ran at 0 ms and the second is due at 250 ms, so 249 must leave the count
        // at 1 and one more millisecond must raise it to 2.
        clock.advance(249);
        QCOMPARE(script->preferences.size(), 1);
        clock.advance(1);
        QCOMPARE(script->preferences.size(), 2);
        // The second wait is 500 ms, which puts the third try at 750 ms.
        clock.advance(500);
        QCOMPARE(script->preferences.size(), 3);
        // Ready without a further advance: a usable answer ends the resolving with no trailing
        // wait.
        QVERIFY(task.isReady());
        // The discovered address wins over the usable health address 10.0.0.9. Each try must also
        // have received the device address trimmed, as the loop below checks.
        QCOMPARE(QCoro::waitFor(task), u"192.168.1.20"_s);
        for (const auto &preference : std::as_const(script->preferences))
            QCOMPARE(preference, std::optional<QString>(u"192.168.1.5"_s));
    }

    // None of these device addresses is a usable IPv4 address, so the lookup must get no
    // preference at all rather than 0.0.0.0.
    void noSubnetPreference_data()
    {
        QTest::addColumn<QString>("deviceIp");
        QTest::newRow("none") << QString();
        QTest::newRow("access point") << u"0.0.0.0"_s;
        QTest::newRow("ipv6") << u"fe80::1"_s;
        QTest::newRow("clat") << u"192.0.0.2"_s;
    }

    void noSubnetPreference()
    {
        using namespace phone_lan_ip_test_detail;
        QFETCH(QString, deviceIp);
        FakeClock clock;
        auto script = std::make_shared<LookupScript>();
        script->answers = {u"192.168.0.3"_s};

        // A null screen is accepted, and the clock is never advanced because the first answer is
        // already usable.
        auto task = resolveLocalClientIp(sourcesOf(script, deviceIp, {}), nullptr, &clock);
        QCOMPARE(QCoro::waitFor(task), u"192.168.0.3"_s);
        QCOMPARE(script->preferences, QList<std::optional<QString>>{std::nullopt});
    }

    void fallsBackAfterThreeTries_data()
    {
        QTest::addColumn<QString>("healthIp");
        QTest::addColumn<QString>("expected");
        QTest::newRow("health monitor's address") << u" 10.0.0.9 "_s << u"10.0.0.9"_s;
        QTest::newRow("health address unusable") << u"127.0.0.1"_s << u"0.0.0.0"_s;
        QTest::newRow("last discovery answer") << u"  "_s << u"0.0.0.0"_s;
    }

    void fallsBackAfterThreeTries()
    {
        using namespace phone_lan_ip_test_detail;
        QFETCH(QString, healthIp);
        QFETCH(QString, expected);
        FakeClock clock;
        auto script = std::make_shared<LookupScript>();
        script->answers = {u"192.0.0.4"_s};

        auto task = resolveLocalClientIp(sourcesOf(script, {}, healthIp), nullptr, &clock);
        // The waits are 250, 500 and 750 ms, the last one following the third try, so the fallback
        // is due at 1500 ms. At 1499 the task must still be pending.
        clock.advance(250 + 500 + 749);
        QVERIFY(!task.isReady());
        clock.advance(1);
        QCOMPARE(script->preferences.size(), 3);
        QCOMPARE(QCoro::waitFor(task), expected);
    }

    void givesUpWhenTheScreenIsGone()
    {
        using namespace phone_lan_ip_test_detail;
        FakeClock clock;
        auto script = std::make_shared<LookupScript>();
        script->answers = {std::nullopt};
        auto screen = std::make_unique<QObject>();

        auto task
            = resolveLocalClientIp(sourcesOf(script, {}, u"10.0.0.9"_s), screen.get(), &clock);
        // The screen is destroyed during the first 250 ms wait, so the resolver finds it gone when
        // it wakes.
        screen.reset();
        clock.advance(250);
        QCOMPARE(QCoro::waitFor(task), u"0.0.0.0"_s);
        QCOMPARE(script->preferences.size(), 1);
    }
};

} // namespace orvia::test

using orvia::test::PhoneLanIpTest;
ORVIA_TEST(PhoneLanIpTest)
#include "phone_lan_ip_test.moc"
