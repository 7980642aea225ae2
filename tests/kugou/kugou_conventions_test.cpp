/*
 * Pins down the rules that requests to Kugou follow: the fields and order of the common body, the
 * device id, the nonce, the signature and the report fields, along with membership tiers and the
 * link filter. Most tests call static helpers and hand in the time, so they need no service. The
 * signature test starts a rig and compares what the fake received with values worked out here. Key
 * order matters throughout, because the signature is taken over the text of the body.
 */
#include "fake_clock.h"
#include "kugou_test_support.h"
#include "test_registry.h"

#include "data/dtos/kugou_dto.h"
#include "services/kugou/kugou_signed_post.h"
#include "sources/kugou/kugou_utils.h"

#include <QCryptographicHash>
#include <QTest>

// Lets a test table hold the type in its columns. The macro has to stand outside the namespaces
// and before the first use of the type as a column.
Q_DECLARE_METATYPE(orvia::KugouVipInfo)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace kugou_test_support;

namespace {
namespace ORVIA_UNIT {

// Lists the keys in the order in which the object gives them, so a comparison checks order as well
// as presence.
QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (const auto &[key, value] : object.items())
        keys.append(QString::fromStdString(key));
    return keys;
}

// Goes through fromJson so that the end time is read from text, as it would be from an answer.
KugouVipInfo entitlement(const char *type, const char *end)
{
    return KugouVipInfo::fromJson(Json{{"product_type", type}, {"end_time", end}});
}

// A subclass that reaches the signed post of the service.
class SignedProbe : public KugouSignedPost
{
public:
    using KugouSignedPost::KugouSignedPost;
    QCoro::Task<Json> send(Json body) { return kugouPost(u"/probe"_s, std::move(body)); }
};

} // namespace ORVIA_UNIT
} // namespace

class KugouConventionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theCommonBodyKeepsItsOrderAndFields()
    {
        // The clock stands still, so the two bodies built below get the same timestamp.
        FakeClock clock(QDateTime(QDate(2026, 3, 1), QTime(8, 0, 30), Qt::UTC));
        // The time goes in as milliseconds and comes out in the body as seconds.
        const Json body = KugouUtils::defaultBody({.partnerId = PartnerId,
            .nowMs = Clock::instance().nowMSecsSinceEpoch(),
            .deviceToken = u"XORVIAYZ"_s,
            .token = u"tk"_s,
            .userId = u"42"_s});
        QCOMPARE(ORVIA_UNIT::keysOf(body),
            (QStringList{u"pid"_s, u"device_id"_s, u"client_ip"_s, u"timestamp"_s, u"nonce"_s,
                u"userid"_s, u"token"_s, u"feature_ver"_s}));
        QCOMPARE(body.value("pid", std::string()), PartnerId.toStdString());
        // ORVIA is cut out of the middle of the token and the ends are joined: XORVIAYZ becomes
        // XYZ.
        QCOMPARE(body.value("device_id", std::string()), std::string("XYZ"));
        QCOMPARE(body.value("client_ip", std::string()), std::string("192.168.0.37"));
        QCOMPARE(body.value("timestamp", qint64(0)), clock.now().toSecsSinceEpoch());
        QCOMPARE(body.value("feature_ver", std::string()), std::string("20260318"));
        QCOMPARE(body.value("userid", std::string()), std::string("42"));

        // Two bodies of the same second differ only in their nonce.
        Json other = KugouUtils::defaultBody({.partnerId = PartnerId,
            .nowMs = Clock::instance().nowMSecsSinceEpoch(),
            .deviceToken = u"XORVIAYZ"_s,
            .token = u"tk"_s,
            .userId = u"42"_s});
        QVERIFY(other["nonce"] != body["nonce"]);
        // Assigning to an existing key leaves it in its place, so the two texts can match in full.
        other["nonce"] = body["nonce"];
        QCOMPARE(jt(other), jt(body));

        // This body is built without a user, so userid and token are left out altogether, whereas
        // the unknown device id stays in as an empty text.
        const Json region = KugouUtils::userIpBody(PartnerId, 0, std::nullopt);
        QCOMPARE(ORVIA_UNIT::keysOf(region),
            (QStringList{u"pid"_s, u"device_id"_s, u"client_ip"_s, u"timestamp"_s, u"nonce"_s,
                u"feature_ver"_s}));
        QCOMPARE(region.value("device_id", std::string("?")), std::string());
    }

    void nonces()
    {
        // The nonce is random, so many are drawn to make a rare bad character likely to show up.
        // The allowed range runs from the blank to the tilde and includes quotes and backslashes,
        // which JSON has to escape.
        for (int i = 0; i < 200; ++i) {
            const QString nonce = KugouUtils::generateNonce();
            QCOMPARE(nonce.size(), 32);
            for (const QChar c : nonce)
                QVERIFY(c.unicode() >= 32 && c.unicode() <= 126);
        }
    }

    void deviceIds_data()
    {
        // In this table a null text means that the value is not given, while an empty one is
        // passed on as it is.
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("override");
        QTest::addColumn<QString>("id");
        QTest::newRow("no token") << QString() << QString() << QString();
        QTest::newRow("ORVIA removed") << u"ORVIA123ORVIA"_s << QString() << u"123"_s;
        // Taking out ORVIA joins AB and CD, and the ABCD formed that way goes too, leaving 9. The
        // two removals therefore have to run in this order.
        QTest::newRow("joined ABCD removed too") << u"ABORVIACD9"_s << QString() << u"9"_s;
        QTest::newRow("override wins") << u"ORVIA1"_s << u"dev-7"_s << u"dev-7"_s;
        // The override is given but empty, so the id still comes from the token.
        QTest::newRow("empty override ignored") << u"X1ABCD"_s << u""_s << u"X1"_s;
    }
    void deviceIds()
    {
        QFETCH(QString, token);
        QFETCH(QString, override);
        QFETCH(QString, id);
        const Json body = KugouUtils::defaultBody({.partnerId = PartnerId,
            .nowMs = Clock::instance().nowMSecsSinceEpoch(),
            .deviceToken = token.isNull() ? std::nullopt : std::optional(token),
            .deviceIdOverride = override.isNull() ? std::nullopt : std::optional(override)});
        QCOMPARE(QString::fromStdString(body.value("device_id", std::string())), id);
    }

    void tiers_data()
    {
        QTest::addColumn<QList<KugouVipInfo>>("list");
        QTest::addColumn<QString>("tier");
        QTest::addColumn<QString>("endDate");
        QTest::addColumn<QString>("vipType");
        using L = QList<KugouVipInfo>;
        // An empty list gives no tier and no end date, but vipType is the text 0, not an empty
        // one.
        QTest::newRow("none") << L() << QString() << QString() << u"0"_s;
        // The product name is matched by a part of it and without regard to case, and the end date
        // drops the time of day.
        QTest::newRow("ultra year")
            << L{ORVIA_UNIT::entitlement("Auru_Ultra_Year", "2027-05-01 10:00:00")}
            << u"auru_ultra"_s << u"2027-05-01"_s << u"2"_s;
        QTest::newRow("svip_pro is pro")
            << L{ORVIA_UNIT::entitlement("svip_pro", "2027-05-01 10:00:00")} << u"auru_pro"_s
            << u"2027-05-01"_s << u"1"_s;
        // Ultra has to be looked for before pro, or this name would get the lower tier.
        QTest::newRow("pro and ultra in one name is ultra")
            << L{ORVIA_UNIT::entitlement("pro_ultra", "2027-05-01 10:00:00")} << u"auru_ultra"_s
            << u"2027-05-01"_s << u"2"_s;
        QTest::newRow("ended in 2000")
            << L{ORVIA_UNIT::entitlement("auru_ultra", "2000-01-01 00:00:00")} << QString()
            << QString() << u"1"_s;
        // An end time that cannot be read counts as ended, so it grants no tier.
        QTest::newRow("unreadable end")
            << L{ORVIA_UNIT::entitlement("auru_ultra", "soon")} << QString() << QString() << u"1"_s;
        // Ended entitlements still show in vipType, although the tier and the end date are empty.
        QTest::newRow("two expired")
            << L{ORVIA_UNIT::entitlement("auru_ultra", "2000-01-01 00:00:00"),
                   ORVIA_UNIT::entitlement("auru_pro", "2000-01-01 00:00:00")}
            << QString() << QString() << u"1&2"_s;
    }
    void tiers()
    {
        // The rows hold only if the fake time lies after 2000 and before May 2027.
        FakeClock clock;
        QFETCH(QList<KugouVipInfo>, list);
        QFETCH(QString, tier);
        QFETCH(QString, endDate);
        QFETCH(QString, vipType);
        const qint64 now = clock.nowMSecsSinceEpoch();
        // No tier is folded into an empty text, which is what the rows expect.
        QCOMPARE(KugouUtils::tier(list, now).value_or(QString()), tier);
        QCOMPARE(KugouUtils::tierEndDate(list, now), endDate);
        QCOMPARE(KugouUtils::vipType(list, now), vipType);
    }

    void searchSlots()
    {
        // The word is trimmed before it goes into the four slots. A text of blanks gives an empty
        // list, not slots with empty values.
        const Json slots = Json::parse(KugouUtils::searchSlots(u"  blue  "_s).toStdString());
        QCOMPARE(int(slots.size()), 4);
        QCOMPARE(jt(slots[0]), u"{\"name\":\"song\",\"value\":\"blue\"}"_s);
        QCOMPARE(slots[3].value("name", std::string()), std::string("playlist"));
        QCOMPARE(KugouUtils::searchSlots(u"   "_s), u"[]"_s);
    }

    void theReportBody()
    {
        Json common = Json::object();
        common["pid"] = "1";
        common["userid"] = "42";
        Json extra = Json::object();
        extra["page_name"] = "RecomTab";
        // The same key is in the common fields. The extra value wins but keeps the first position,
        // as the key list below shows.
        extra["pid"] = "2";
        const Json body = KugouUtils::reportBody(common, QString(), {}, 0, u"page_click"_s, extra);
        QCOMPARE(ORVIA_UNIT::keysOf(body),
            (QStringList{u"pid"_s, u"userid"_s, u"manufacturer"_s, u"pname"_s, u"apk_ver"_s,
                u"vip_type"_s, u"event_name"_s, u"page_name"_s}));
        QCOMPARE(body.value("pid", std::string()), std::string("2"));
        // With nothing given for it, the version is sent as the text 0, not left out.
        QCOMPARE(body.value("apk_ver", std::string()), std::string("0"));
        // Known event names are changed to the spelling the service gets, and unknown ones pass
        // through as they are.
        QCOMPARE(body.value("event_name", std::string()), std::string("Page_Click"));
        QCOMPARE(KugouUtils::eventName(u"custom"_s), u"custom"_s);
    }

    // A blank code falls back to +86, a bare number gets a plus, and a plus already there is not
    // doubled.
    void areaCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sent");
        QTest::newRow("empty") << u" "_s << u"+86"_s;
        QTest::newRow("bare") << u"852"_s << u"+852"_s;
        QTest::newRow("with plus") << u"+853"_s << u"+853"_s;
    }
    void areaCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, sent);
        QCOMPARE(KugouUtils::phoneCode(code), sent);
    }

    void linksOnlyOverHttps_data()
    {
        // A link is kept for its https scheme alone. Plain http, other schemes, relative paths and
        // empty texts give no link.
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("kept");
        QTest::newRow("https") << u"https://pay.example/vip?a=1"_s << true;
        QTest::newRow("http") << u"http://pay.example/vip"_s << false;
        QTest::newRow("script") << u"javascript:alert(1)"_s << false;
        QTest::newRow("relative") << u"/vip"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void linksOnlyOverHttps()
    {
        QFETCH(QString, link);
        QFETCH(bool, kept);
        QCOMPARE(KugouDto::httpsLink(link).has_value(), kept);
    }

    // The signature is the MD5 of the very bytes sent and the salt, nonces with quotes and
    // backslashes included; the fake refuses a body whose bytes do not match.
    void signaturesCoverTheExactBytes_data()
    {
        QTest::addColumn<QString>("nonce");
        QTest::newRow("plain") << u"abcdefghijklmnopqrstuvwxyz012345"_s;
        // Quotes and backslashes grow longer when written as JSON, so a signature over the
        // unescaped nonce would not match.
        QTest::newRow("quotes and backslash") << u"a\"b\\c'd\\\"e/f~ !#$%&()*+,-.:;<=>?"_s;
        // Blanks at both ends have to survive, since trimming them would change the signed bytes.
        QTest::newRow("blank ends") << u" x                              "_s;
    }
    void signaturesCoverTheExactBytes()
    {
        QFETCH(QString, nonce);
        KugouRig rig;
        QVERIFY(rig.started);
        ORVIA_UNIT::SignedProbe probe(rig.dio);
        // The probe is a service of its own and needs the rig's settings before it sends, so that
        // it signs with the salt the fake expects.
        probe.setConfig(rig.services.kugouAuth.config());
        Json body = KugouUtils::defaultBody({.partnerId = PartnerId,
            .nowMs = Clock::instance().nowMSecsSinceEpoch(),
            .deviceToken = u"D1"_s});
        // The nonce is set before the text is made, because a change afterwards would no longer be
        // covered by the signature.
        body["nonce"] = nonce;
        const QByteArray text = KugouSignedPost::bodyText(body);
        // Worked out here without the service's own code: the body text, then the salt, hashed and
        // written in lower-case hex.
        const QByteArray expected
            = QCryptographicHash::hash(text + Salt.toUtf8(), QCryptographicHash::Md5).toHex();
        QCOMPARE(KugouSignedPost::signature(text, Salt).toLatin1(), expected);
        const Outcome<Json> reply = run(probe.send(body));
        QVERIFY(!reply.failed());
        QCOMPARE(reply.value->value("status", 0), 1);
        const TestHttpRequest sent = rig.kugou.lastRequest();
        // The bytes received are compared with the text signed above. Writing the body a second
        // time in another form would break this even if the JSON meant the same.
        QCOMPARE(sent.body, text);
        QCOMPARE(sent.header("signature"), expected);
        QCOMPARE(QString::fromStdString(sent.json()->value("nonce", std::string())), nonce);
    }
};

ORVIA_TEST(KugouConventionsTest)

} // namespace orvia::test

#include "kugou_conventions_test.moc"
