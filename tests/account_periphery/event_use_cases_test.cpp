/*
 * Runs EventUseCases against the rig's fake cloud and checks the event list, the registering of
 * coupons and the device key made from the streamer's token. The cloud tests script a reply or
 * leave the default, run the call to its end and compare the result, in most cases along with the
 * last request sent. The account token and the connection are read through callbacks into the rig,
 * so a test may change them up to the call itself.
 */
#include "periphery_rig.h"
#include "test_registry.h"
#include "usecases/device_key.h"
#include "usecases/event_use_cases.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// The macro specialises a Qt template and has to stand outside any namespace, ahead of the first
// use of the type as a test column.
Q_DECLARE_METATYPE(orvia::EventCouponStatus)

namespace orvia::test {

using namespace account_periphery;

namespace event_use_cases_test_detail {

// The event use case over the rig's cloud, signed in as `token`, with the rig's streamer.
struct EventRig : PeripheryRig
{
    // Both callbacks hand out copies of the rig's fields as they are at the time of the call.
    // token is initialised after events, so it must not be asked for during construction.
    EventUseCases events{EventUseCases::Inputs{.events = services.orviaEvent,
        .accessToken = [this] { return token; },
        .connection = [this] { return connection; }}};
    std::optional<QString> token = u"member-token"_s;
};

} // namespace event_use_cases_test_detail

using namespace event_use_cases_test_detail;

class EventUseCasesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsTheEvents()
    {
        EventRig rig;
        QVERIFY(rig.started);
        rig.cloud.answerJson("GET", u"/v1/event"_s, 200,
            js("{'code':'200','events':[{'eventKey':'ev-1','listFile':'a.png'},"
               "{'eventKey':'ev-2'},'not an event']}"));
        // The first star opens the outcome's value, the second the optional list inside it. The
        // list is copied into a local because the outcome is gone at the end of the statement.
        const QList<OrviaEventItem> events = **run(rig.events.fetchEvents()).value;
        QStringList keys;
        for (const OrviaEventItem &event : events)
            keys.append(event.eventKey());
        // The entry that is no map is kept as an event with an empty key, so the list has as many
        // events as the answer has entries.
        QCOMPARE(keys, (QStringList{u"ev-1"_s, u"ev-2"_s, QString()}));
        const TestHttpRequest sent = *rig.cloud.lastRequest();
        QCOMPARE(sent.query.queryItemValue(u"pageSize"_s), u"10"_s);
        QCOMPARE(sent.query.queryItemValue(u"resolutionType"_s), u"MOBILE"_s);
        QCOMPARE(sent.header("Authorization"), "Bearer member-token");
    }

    // A list that could not be read is no list, not an empty one.
    void aFailedListIsNone()
    {
        EventRig rig;
        QVERIFY(rig.started);
        rig.cloud.answer("GET", u"/v1/event"_s, 503, "{\"code\":\"503\"}");
        const Outcome<std::optional<QList<OrviaEventItem>>> outcome = run(rig.events.fetchEvents());
        // The call itself does not fail; the missing list shows only in the inner optional, which
        // callers have to check.
        QVERIFY(!outcome.failed());
        QVERIFY(!outcome.value->has_value());
    }

    // The coupon statuses, from the cloud's answer (its status and body).
    void couponStatuses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<EventCouponStatus>("expected");
        QTest::addColumn<QString>("couponKey");
        QTest::addRow("issued") << 200 << sq("{'code':'200','coupon':{'couponKey':'CK-9'}}")
                                << EventCouponStatus::success << u"CK-9"_s;
        // Numbers are accepted for the code and for the key, and the key 12 comes out as the text
        // "12".
        QTest::addRow("issued, the code a number")
            << 200 << sq("{'code':200,'coupon':{'couponKey':12}}") << EventCouponStatus::success
            << u"12"_s;
        // The code alone decides on success. A coupon that is no map leaves the key empty and does
        // not turn the result into an error.
        QTest::addRow("issued without a coupon map") << 200 << sq("{'code':'200','coupon':'CK-9'}")
                                                     << EventCouponStatus::success << QString();
        // The key is handed on only with success, so 'CK-9' is dropped here although the answer
        // holds it.
        QTest::addRow("used up, even with a coupon")
            << 404 << sq("{'code':'404.18','coupon':{'couponKey':'CK-9'}}")
            << EventCouponStatus::exhausted << QString();
        QTest::addRow("this streamer has one")
            << 404 << sq("{'code':'404.17'}") << EventCouponStatus::overlap << QString();
        // The code in the body counts, not the HTTP status: 200 with another code is an error.
        QTest::addRow("another code")
            << 200 << sq("{'code':'500.1'}") << EventCouponStatus::error << QString();
        QTest::addRow("no code") << 200 << sq("{'coupon':{'couponKey':'CK'}}")
                                 << EventCouponStatus::error << QString();
        QTest::addRow("a failure without a map")
            << 500 << "oops"_ba << EventCouponStatus::error << QString();
    }

    void couponStatuses()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(EventCouponStatus, expected);
        QFETCH(QString, couponKey);
        EventRig rig;
        QVERIFY(rig.started);
        rig.cloud.answer("GET", u"/v1/event/registCoupon/ev-1"_s, status, reply);
        const EventCouponResult result = *run(rig.events.registerCoupon(u"ev-1"_s)).value;
        QCOMPARE(result.status, expected);
        QCOMPARE(result.couponKey, couponKey);
        // The streamer goes as its device key, never its whole token.
        const TestHttpRequest sent = *rig.cloud.lastRequest();
        QCOMPARE(sent.query.queryItemValue(u"deviceKey"_s), u"4f9c2a71e03b"_s);
        QCOMPARE(sent.header("Authorization"), "Bearer member-token");
    }

    void withoutAStreamerTheKeyIsEmpty()
    {
        EventRig rig;
        QVERIFY(rig.started);
        rig.connection = DeviceConnection{};
        // Signed out as well, so the request has to go without an Authorization header.
        rig.token.reset();
        const EventCouponResult result = *run(rig.events.registerCoupon(u"ev-1"_s)).value;
        QCOMPARE(result.status, EventCouponStatus::exhausted); // the fake cloud's default
        const TestHttpRequest sent = *rig.cloud.lastRequest();
        // Asked separately because queryItemValue gives an empty text for a missing item too. The
        // item must be there, with an empty value.
        QVERIFY(sent.query.hasQueryItem(u"deviceKey"_s));
        QCOMPARE(sent.query.queryItemValue(u"deviceKey"_s), QString());
        QVERIFY(!sent.hasHeader("Authorization"));
    }

    // The device key: the token less its last four characters; the event service trims first.
    void deviceKeyRule_data()
    {
        QTest::addColumn<std::optional<QString>>("token");
        QTest::addColumn<std::optional<QString>>("key");
        QTest::addColumn<QString>("eventKey");
        const std::optional<QString> none;
        QTest::addRow("eight characters")
            << std::optional(u"abcd1234"_s) << std::optional(u"abcd"_s) << u"abcd"_s;
        QTest::addRow("five characters")
            << std::optional(u"abcde"_s) << std::optional(u"a"_s) << u"a"_s;
        // Cutting four characters would leave nothing, so a token of four or fewer is kept whole.
        QTest::addRow("exactly four")
            << std::optional(u"abcd"_s) << std::optional(u"abcd"_s) << u"abcd"_s;
        QTest::addRow("one") << std::optional(u"a"_s) << std::optional(u"a"_s) << u"a"_s;
        // The plain rule answers with no key at all, while the event service turns that into an
        // empty text.
        QTest::addRow("empty") << std::optional(QString()) << none << QString();
        QTest::addRow("absent") << none << none << QString();
        // The blanks count as characters in the plain rule: ten less four leaves " abcd1". Trimmed
        // first, eight less four leaves "abcd".
        QTest::addRow("blanks around, trimmed for events only")
            << std::optional(u" abcd1234 "_s) << std::optional(u" abcd1"_s) << u"abcd"_s;
        // Six blanks less four leave two for the plain rule; trimming first leaves nothing to cut.
        QTest::addRow("only blanks")
            << std::optional(u"      "_s) << std::optional(u"  "_s) << QString();
    }

    void deviceKeyRule()
    {
        QFETCH(std::optional<QString>, token);
        QFETCH(std::optional<QString>, key);
        QFETCH(QString, eventKey);
        QCOMPARE(deviceKeyOf(token), key);
        QCOMPARE(
            EventUseCases::deviceKeyFor(DeviceConnection{.ip = u"10.0.0.2"_s, .orviaToken = token}),
            eventKey);
    }
};

ORVIA_TEST(EventUseCasesTest)

} // namespace orvia::test

#include "event_use_cases_test.moc"
