/*
 * Checks the JSON bodies built from two kinds of user record, which fields count when users are
 * compared, and how login and logout events travel over the event bus. The body tests fill a
 * record, convert it and compare serialised text with a hand-written expectation. The event test
 * publishes three events and then runs the Qt event loop before it looks at what the subscriber
 * collected. Each test builds its own records, so nothing carries over between them.
 */
#include "core/event_controller.h"
#include "models/bugs_user.h"
#include "models/orvia_user.h"
#include "models/qobuz_user.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class ServiceUsersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void qobuzLoginIdByItsText_data()
    {
        QTest::addColumn<QString>("userId");
        // The id is compared as serialised JSON, which tells the types apart: a number has no
        // quotes, a text does.
        QTest::addColumn<QByteArray>("id");

        QTest::addRow("digits become a number") << u"2140033"_s << "2140033"_ba;
        // An empty user id still yields a number, 0, and not null or an empty text.
        QTest::addRow("empty becomes 0") << QString() << "0"_ba;
        QTest::addRow("letters stay text") << u"u2140033"_s << R"("u2140033")"_ba;
    }

    void qobuzLoginIdByItsText()
    {
        QFETCH(QString, userId);
        QFETCH(QByteArray, id);
        const QobuzUser user{.userId = userId};
        QCOMPARE(toJsonBytes(user.toLoginUserItem().at("user").at("id")), id);
    }

    void qobuzLoginBodyKeepsTheCredentialWithSevenRights()
    {
        // The credential holds two of the seven rights plus a color_scheme. The body must list all
        // seven, with null for the five not given, and drop color_scheme, while id, label and
        // description pass through. The user id "42" becomes the number 42.
        const QobuzUser user{
            .authToken = u"tok"_s,
            .refreshToken = u"ref"_s,
            .expiresIn = 1767225600,
            .userId = u"42"_s,
            .email = u"a@example.com"_s,
            .credential = Json::parse(R"({"id":7,"label":"Studio","parameters":
                {"lossy_streaming":true,"hires_streaming":false,"color_scheme":{"logo":"black"}},"description":"x"})"),
        };
        const Json expected = Json::parse(R"({
            "user": {
                "credential": {
                    "id": 7, "label": "Studio",
                    "parameters": {
                        "hfp_purchase": null, "hires_purchases_streaming": null,
                        "hires_streaming": false, "lossless_streaming": null,
                        "lossy_streaming": true, "mobile_streaming": null,
                        "offline_streaming": null
                    },
                    "description": "x"
                },
                "email": "a@example.com",
                "id": 42
            },
            "user_auth_token": "tok",
            "user_expires_in": 1767225600,
            "user_refresh_token": "ref"
        })");
        QCOMPARE(toJsonBytes(user.toLoginUserItem()), toJsonBytes(expected));

        // With no credential set, the body still carries a parameters object with the seven rights
        // as null, but no id, label or description.
        const QobuzUser bare{.authToken = u"tok"_s};
        const Json allNull = Json::parse(R"({"parameters": {
            "hfp_purchase": null, "hires_purchases_streaming": null, "hires_streaming": null,
            "lossless_streaming": null, "lossy_streaming": null, "mobile_streaming": null,
            "offline_streaming": null}})");
        const Json sent = bare.toLoginUserItem();
        QCOMPARE(toJsonBytes(sent.at("user").at("credential")), toJsonBytes(allNull));
    }

    void qobuzEqualityLeavesTheCredentialOut()
    {
        QobuzUser a{.authToken = u"t"_s, .credential = Json{{"id", 1}}};
        QobuzUser b = a;
        // The credentials now differ, one holding an id and the other an empty object, and the
        // users must still compare equal.
        b.credential = Json::object();
        QCOMPARE(a, b);
        // The subscription does take part in the comparison, so changing it alone makes the users
        // unequal.
        b.subscription = u"Studio"_s;
        QVERIFY(a != b);
        QVERIFY(a.isAuthenticated());
        QVERIFY(!QobuzUser{}.isAuthenticated());
    }

    void bugsSessionItemInTheStreamersOrder()
    {
        const BugsUser user{.accessToken = u"acc"_s,
            .refreshToken = u"ref"_s,
            .expiresIn = 3600,
            .tokenType = u"bearer"_s,
            .scope = u"music"_s,
            .nickname = u"jun"_s,
            .productName = u"FLAC"_s,
            .productDisplayEndDt = u"2026.03.01"_s,
            .streamingYn = true,
            .flacPremiumYn = true,
            .adultYn = false};
        // The eleven fields set above map to eleven keys. Flags stay JSON booleans and the expiry
        // stays a number; a quoted "true" or "3600" would fail the comparison.
        const Json expected = Json::parse(R"({
            "BUGS_StreamingYn": true, "BUGS_ProductName": "FLAC", "BUGS_AccessToken": "acc",
            "BUGS_RefreshToken": "ref", "BUGS_ProductDisplayEndDt": "2026.03.01",
            "BUGS_AdultYn": false, "BUGS_Scope": "music", "BUGS_Nickname": "jun",
            "BUGS_FlacPremiumYn": true, "BUGS_TokenType": "bearer", "BUGS_ExpiresIn": 3600
        })");
        QCOMPARE(toJsonBytes(user.toSessionItem()), toJsonBytes(expected));
    }

    void authChangeEventsAreEachTheirOwn()
    {
        const OrviaUserAuthChangedEvent login{
            .change = OrviaUserAuthChange::login, .orviaId = u"m-1"_s};
        const OrviaUserAuthChangedEvent again{
            .change = OrviaUserAuthChange::login, .orviaId = u"m-1"_s};
        // Two events built with the same content are unequal, while a copy equals its source.
        // Identity is therefore fixed when an event is built and travels with copies.
        QVERIFY(login != again);
        const OrviaUserAuthChangedEvent copy = login;
        QCOMPARE(copy, login);

        EventController bus;
        // The handler appends to this list by reference, so it is declared before the subscription
        // and is destroyed after it.
        QList<OrviaUserAuthChangedEvent> heard;
        auto subscription = bus.subscribe<OrviaUserAuthChangedEvent>(
            nullptr, [&](const OrviaUserAuthChangedEvent &event) { heard << event; });
        bus.publish(login);
        bus.publish(again);
        bus.publish(OrviaUserAuthChangedEvent{
            .change = OrviaUserAuthChange::logout, .previousOrviaId = u"m-1"_s});
        // Lets deliveries queued on the event loop run before the list is read.
        QCoreApplication::processEvents();
        // The second login has the same content as the first and must still arrive as an event of
        // its own; merging them would give 2.
        QCOMPARE(heard.size(), 3);
        QCOMPARE(heard.at(0), login);
        QCOMPARE(heard.at(2).change, OrviaUserAuthChange::logout);
        // A logout names the user who left in previousOrviaId, and orviaId stays unset.
        QCOMPARE(heard.at(2).orviaId, std::nullopt);
    }
};

} // namespace orvia::test

using orvia::test::ServiceUsersTest;
ORVIA_TEST(ServiceUsersTest)
#include "service_users_test.moc"
