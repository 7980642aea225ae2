#include "fake_clock.h"
#include "kugou_test_support.h"
#include "test_registry.h"

#include "core/orvia_preferences.h"
#include "core/preference_keys.h"
#include "data/stores/kugou_user_store.h"
#include "sources/kugou/kugou_login.h"
#include "sources/kugou/kugou_utils.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace kugou_test_support;

namespace {
namespace ORVIA_UNIT {

const QString Mobile = u"13800000000"_s;

// The Kugou login as the app keeps it, against the fake Kugou and the fake streamer.
struct SessionRig
{
    SessionRig()
        : interceptor(KugouLogin::Inputs{.store = KugouUserStore(*r.preferences),
            .clock = Clock::instance(),
            .services = {.auth = r.services.kugouAuth,
                .play = r.services.kugouPlay,
                .account = r.services.orviaDeviceAccount},
            .deviceToken = [] { return std::optional<QString>(u"ORVIADEV123456"_s); },
            .loggedOut = [this] { ++loggedOut; },
            .appVersion = u"2.1.0"_s})
    { }

    KugouUserStore store() { return KugouUserStore(*r.preferences); }
    Json &streamerSession() { return r.streamer.state().serviceSessions[u"kugou"_s]; }
    [[nodiscard]] QString base() const { return r.base(); }
    void streamerSignedIn()
    {
        streamerSession() = Json{{"KUGOU_LoginUserItem",
            Json{{"userId", "7001"}, {"token", "dev-token"}, {"expire", "1800"}}}};
    }
    KugouUser signIn()
    {
        const Outcome<bool> sent = run(interceptor.requestMobileCode(Mobile, u"86"_s));
        if (!sent.value.value_or(false))
            return {};
        const QString code = r.kugou.codeFor(Mobile);
        return run(interceptor.loginWithSms(code, base(), Mobile, u"86"_s))
            .value.value_or(KugouUser());
    }

    KugouRig r;
    KugouLogin interceptor;
    int loggedOut = 0;
};

} // namespace ORVIA_UNIT
} // namespace

class KugouSessionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signsInWithAnSmsCodeAndHandsTheLoginToTheStreamer()
    {
        ORVIA_UNIT::SessionRig s;
        QVERIFY(s.r.started);
        const KugouUser user = s.signIn();
        QVERIFY(!user.token.isEmpty());
        QCOMPARE(user.userId, u"7001"_s);
        QCOMPARE(user.nickname, u"Lin"_s);
        QCOMPARE(s.store().load().value_or(KugouUser()), user);
        // The code request and the login carry no "userid" nor "token".
        const Json code = s.r.bodiesAt(u"/user/mobile/code"_s).value(0);
        QVERIFY(!code.contains("userid") && !code.contains("token"));
        QCOMPARE(code.value("phone_code", std::string()), std::string("+86"));
        QCOMPARE(code.value("pid", std::string()), PartnerId.toStdString());
        QCOMPARE(code.value("device_id", std::string()), std::string("DEV123456"));
        const Json login = s.r.bodiesAt(u"/user/login"_s).value(0);
        QVERIFY(!login.contains("userid"));
        QCOMPARE(login.value("account_type", 0), 87);
        // The streamer holds the login.
        QCOMPARE(jt(s.streamerSession()), jt(user.toSessionItem()));
        // And the login report went out.
        QTRY_COMPARE(s.r.requestsTo(u"/bi_report/login"_s), 1);
        const Json report = s.r.bodiesAt(u"/bi_report/login"_s).value(0);
        QCOMPARE(report.value("event_name", std::string()), std::string("Login"));
        QCOMPARE(report.value("apk_ver", std::string()), std::string("2.1.0"));
        QCOMPARE(report.value("login_result", 0), 1);
    }

    void loginFailures_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused with a message")
            << sq("{'status':0,'error_msg':'wrong code'}") << u"wrong code"_s;
        QTest::newRow("refused bare") << sq("{'status':0}") << u"kugou login failed"_s;
        QTest::newRow("no data") << sq("{'status':1,'data':'x'}") << u"kugou login empty data"_s;
        QTest::newRow("token without user id")
            << sq("{'status':1,'data':{'token':'t'}}") << u"kugou login missing token"_s;
    }
    void loginFailures()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        ORVIA_UNIT::SessionRig s;
        QVERIFY(s.r.started);
        s.r.kugou.answer(u"/user/login"_s, 200, reply);
        const Outcome<KugouUser> outcome
            = run(s.interceptor.loginWithSms(u"1"_s, s.base(), ORVIA_UNIT::Mobile, QString()));
        QCOMPARE(errorText(outcome), message);
        QVERIFY(!s.store().load());
    }

    void theStreamersRecordInEachForm_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<qint64>("expire");
        QTest::newRow("signed out: blanks")
            << sq("{'KUGOU_LoginUserItem':'  '}") << QString() << qint64(0);
        QTest::newRow("item map") << sq(
            "{'KUGOU_LoginUserItem':{'userId':'5','token':'t','expire':'3600'}}")
                                  << u"5"_s << qint64(3600);
        QTest::newRow("top level") << sq("{'token':'t','userid':6}") << u"6"_s << qint64(0);
        QTest::newRow("no token") << sq("{'KUGOU_LoginUserItem':{'userId':'5'}}") << QString()
                                  << qint64(0);
        QTest::newRow("not JSON") << QByteArray("{oops") << QString() << qint64(0);
    }
    void theStreamersRecordInEachForm()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, userId);
        QFETCH(qint64, expire);
        const std::optional<KugouUser> user
            = KugouLogin::userFromDeviceJson(QString::fromUtf8(text));
        QCOMPARE(user.has_value(), !userId.isEmpty());
        if (user) {
            QCOMPARE(user->userId, userId);
            QCOMPARE(user->expire, expire);
        }
    }

    // Right after a logout the streamer may still report the login: for 5 seconds every answer
    // counts as signed out, then the streamer's login is taken again.
    void theLogoutEchoWindow()
    {
        FakeClock clock;
        ORVIA_UNIT::SessionRig s;
        QVERIFY(s.r.started);
        (void)s.store().save(KugouUser{.token = u"tk"_s, .userId = u"7001"_s});
        QVERIFY(!run(s.interceptor.logout(s.base())).failed());
        QCOMPARE(jt(s.streamerSession()), jt(KugouUser::emptySessionItem()));
        QVERIFY(!s.store().load());
        s.streamerSignedIn();

        clock.advance(2000);
        QVERIFY(s.interceptor.ignoresLogoutEcho());
        QVERIFY(!run(s.interceptor.loadFromDevice(s.base())).value->has_value());
        QVERIFY(!s.store().load());
        QVERIFY(!run(s.interceptor.ensureDeviceSession(s.base())).failed());
        QCOMPARE(s.loggedOut, 0);

        clock.advance(4000);
        QVERIFY(!s.interceptor.ignoresLogoutEcho());
        const std::optional<KugouUser> back = *run(s.interceptor.loadFromDevice(s.base())).value;
        QVERIFY(back.has_value());
        QCOMPARE(back->token, u"dev-token"_s);
        QCOMPARE(back->expire, qint64(1800));
        QCOMPARE(s.store().load()->userId, u"7001"_s);
    }

    void theStreamerWins()
    {
        ORVIA_UNIT::SessionRig s;
        QVERIFY(s.r.started);
        // No stored login and a signed-out streamer: no logout is told.
        QVERIFY(!run(s.interceptor.ensureDeviceSession(s.base())).failed());
        QCOMPARE(s.loggedOut, 0);
        // A stored login the streamer no longer holds is cleared, and the logout told once.
        (void)s.store().save(KugouUser{.token = u"tk"_s, .userId = u"1"_s});
        QVERIFY(!run(s.interceptor.ensureDeviceSession(s.base())).failed());
        QCOMPARE(s.loggedOut, 1);
        QVERIFY(!s.store().load());
        // A sleeping streamer keeps the stored login.
        (void)s.store().save(KugouUser{.token = u"tk"_s, .userId = u"1"_s});
        s.r.streamer.state().asleep = true;
        QCOMPARE(run(s.interceptor.loadFromDevice(s.base())).value->value_or(KugouUser()).token,
            u"tk"_s);
        QVERIFY(s.store().load());
    }

    // The region answer is kept 30 minutes when it is yes and 60 seconds when it is no.
    void theRegionCheckIsCached()
    {
        FakeClock clock;
        ORVIA_UNIT::SessionRig s;
        QVERIFY(s.r.started);
        s.r.answer(u"/user/ip"_s, "{'status':1,'data':{'accessible':'1'}}");
        QCOMPARE(*run(s.interceptor.checkIpAccessible()).value, true);
        clock.advance(29 * 60 * 1000);
        QCOMPARE(*run(s.interceptor.checkIpAccessible()).value, true);
        QCOMPARE(s.r.requestsTo(u"/user/ip"_s), 1);
        const Json body = s.r.bodiesAt(u"/user/ip"_s).value(0);
        QVERIFY(!body.contains("userid") && !body.contains("token"));

        clock.advance(2 * 60 * 1000);
        s.r.answer(u"/user/ip"_s, "{'status':1,'data':{'accessible':0}}");
        QCOMPARE(*run(s.interceptor.checkIpAccessible()).value, false);
        clock.advance(59 * 1000);
        QCOMPARE(*run(s.interceptor.checkIpAccessible()).value, false);
        QCOMPARE(s.r.requestsTo(u"/user/ip"_s), 2);
        clock.advance(2 * 1000);
        s.r.kugou.answer(u"/user/ip"_s, 404, "broken");
        QCOMPARE(*run(s.interceptor.checkIpAccessible()).value, false);
        QCOMPARE(s.r.requestsTo(u"/user/ip"_s), 3);
    }

    void accessibleFlags_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("accessible");
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("'1'") << QByteArray("\"1\"") << true;
        QTest::newRow("'true'") << QByteArray("\"true\"") << true;
        QTest::newRow("true") << QByteArray("true") << true;
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("'0'") << QByteArray("\"0\"") << false;
        QTest::newRow("'false'") << QByteArray("\"false\"") << false;
        QTest::newRow("null") << QByteArray("null") << false;
    }
    void accessibleFlags()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, accessible);
        const Json parsed = Json::parse(value.toStdString());
        QCOMPARE(KugouUtils::toFlag(&parsed), accessible);
    }

    void thePurchasePage_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("page");
        QTest::newRow("inner page")
            << sq("{'status':1,'data':{'data':{'page':'https://pay.example/a'}}}")
            << u"https://pay.example/a"_s;
        QTest::newRow("empty inner url, buy_url beside it")
            << sq("{'status':1,'data':{'data':{'url':''},'buy_url':'https://pay.example/b'}}")
            << u"https://pay.example/b"_s;
        QTest::newRow("plain http refused")
            << sq("{'status':1,'data':{'url':'http://pay.example/c'}}") << QString();
        QTest::newRow("refused") << sq("{'status':0}") << QString();
    }
    void thePurchasePage()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, page);
        ORVIA_UNIT::SessionRig s;
        QVERIFY(s.r.started);
        s.r.kugou.answer(u"/vip/buypage/query"_s, 200, reply);
        QCOMPARE(run(s.interceptor.paymentPageUrl()).value->value_or(QString()), page);
    }

    void profileEdits()
    {
        ORVIA_UNIT::SessionRig s;
        QVERIFY(s.r.started);
        (void)s.store().save(KugouUser{.token = u"tk"_s, .userId = u"1"_s, .nickname = u"a"_s});
        s.r.answer(u"/user/update_nickname"_s, "{'status':1}");
        QVERIFY(!run(s.interceptor.updateNickname(u"b"_s)).failed());
        QCOMPARE(s.store().load()->nickname, u"b"_s);
        s.r.answer(u"/user/update_pic"_s, "{'status':0}");
        QCOMPARE(errorText(run(s.interceptor.updateAvatar(u"AAAA"_s))), u"update pic failed"_s);
    }

    void theStoredLogin()
    {
        KugouRig r;
        KugouUserStore store(*r.preferences);
        const KugouUser user{.token = u"tk"_s,
            .userId = u"9"_s,
            .expire = 77,
            .nickname = u"n"_s,
            .avatar = u"https://a/p.jpg"_s,
            .vipInfo = {KugouVipInfo::fromJson(
                Json{{"product_type", "svip"}, {"end_time", "2030-01-01 00:00:00"}})}};
        (void)store.save(user);
        QCOMPARE(store.load().value_or(KugouUser()).vipInfo.size(), 1);
        QCOMPARE(store.load()->expire, qint64(77));
        (void)r.preferences->setString(PreferenceKeys::KugouVipInfo, u"{broken"_s);
        QVERIFY(store.load()->vipInfo.isEmpty());
        QCOMPARE(store.load()->nickname, u"n"_s);
        (void)store.clear();
        QVERIFY(!store.load());
    }
};

ORVIA_TEST(KugouSessionTest)

} // namespace orvia::test

#include "kugou_session_test.moc"
