/*
 * Runs Kugou's SMS sign-in over the real interceptor, which talks to a fake Kugou and a fake
 * streamer whose answers the tests script. SignInRig ties these together and writes feed clears
 * and state changes into one log, so a test can compare their order. The region guard and the SMS
 * page's controller work on the same holder, with a fake clock where a wait matters. The number
 * rules and the parsing of the area list are checked from tables, without a rig.
 */
#include "captured_log.h"
#include "fake_clock.h"
#include "kugou/kugou_test_support.h"
#include "sign_in_test_support.h"
#include "test_registry.h"
#include "test_time_scale.h"

#include "data/stores/kugou_user_store.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "orvia_one/features/service_auth/bloc/kugou_sms_login_controller.h"
#include "orvia_one/features/service_auth/bloc/kugou_sms_rules.h"
#include "orvia_one/features/service_auth/bloc/sign_in_controllers.h"
#include "sources/kugou/kugou_login.h"

#include <QLoggingCategory>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace kugou_test_support;

namespace {
namespace ORVIA_UNIT {

const QString Mobile = u"13800000000"_s;

// Kugou's sign-in state holder over the real interceptor, against the fake Kugou and the fake
// streamer; the feed clears and the states it shows are noted in one log.
struct SignInRig
{
    // Members are built in the order of their declaration, so `r` and `events` must stay above
    // `interceptor`, and `interceptor` above `bloc`, which takes it. `log` comes after `bloc`, so
    // nothing may be noted before the constructor's body runs.
    explicit SignInRig(Clock &clock = Clock::instance())
        : interceptor(sign_in_test_support::kugouInputs(*r.preferences, r.services, clock))
        , bloc(
              interceptor, [this] { return noteFeedClear(); }, events, clock)
    {
        // Connected before the restore is added, so that the first state lands in the log too.
        // Tests compare the log right after construction, which relies on the restore being done
        // by the time `add` returns.
        QObject::connect(&bloc, &BlocBase::stateChanged, &bloc, [this] {
            log.append(bloc.isSignedIn() ? u"authenticated"_s
                    : bloc.isLoading()   ? u"loading"_s
                                         : u"unauthenticated"_s);
        });
        bloc.add(KugouAuthRestoreEvent{});
    }

    // A QCoro task starts running when it is called, so the note is written at the moment the
    // holder asks for the clear and its place in the log shows the order.
    QCoro::Task<> noteFeedClear()
    {
        log.append(u"feed"_s);
        co_return;
    }

    [[nodiscard]] QString base() const { return r.base(); }

    // The SMS page over the holder, its messages noted in `toasts` and its closing counted.
    [[nodiscard]] KugouSmsLoginController::Inputs pageInputs(Clock &clock)
    {
        // The functions capture this rig, so a page made from these inputs must not outlive it.
        // Texts and keys go into the same `toasts` list, in the order they are shown. Pass the
        // clock the rig was built with, or the page and the holder count the cool-down on
        // different times.
        return {.kugou = &bloc,
            .controlApiBase = [this] { return std::optional(base()); },
            .toastText = [this](const QString &text) { toasts.append(text); },
            .toastKey = [this](const QString &key) { toasts.append(key); },
            .close = [this] { ++closed; },
            .clock = &clock};
    }

    KugouRig r;
    EventController events;
    KugouLogin interceptor;
    KugouAuthBloc bloc;
    QStringList log;
    QStringList toasts;
    int closed = 0;
};

// The usage reports of `event` the fake Kugou received, waited for: they are sent unawaited.
QList<Json> reportsOf(const KugouRig &r, const QString &event, int expected)
{
    // A wait that runs out is not reported here: the caller gets fewer bodies and its own size
    // check fails. `expected` is only the least to wait for, so the list can hold more.
    const QString path = u"/bi_report/"_s + event;
    (void)QTest::qWaitFor([&] { return r.requestsTo(path) >= expected; }, scaledMs(5000));
    return r.bodiesAt(path);
}

} // namespace ORVIA_UNIT
} // namespace

// Kugou's SMS sign-in: the state holder's extra events and the region guard against the fake
// Kugou, and the SMS page's rules and steps.
class KugouSignInTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signsInWithAnSmsCode()
    {
        ORVIA_UNIT::SignInRig s;
        QVERIFY(s.r.started);
        QCOMPARE(s.log, QStringList{u"unauthenticated"_s});
        // The phone code goes in without its plus here, while other tests pass "+86"; both are
        // accepted. Asking for a code changes no state, which the exact log further down confirms.
        const auto sent = run(s.bloc.blocToRequestCode(ORVIA_UNIT::Mobile, u"86"_s));
        QCOMPARE(sent.value->data, std::optional(true));
        // The fake Kugou gives out the code it issued for this number. Checking it here keeps a
        // missing code from showing up later as a failed login.
        const QString code = s.r.kugou.codeFor(ORVIA_UNIT::Mobile);
        QVERIFY(!code.isEmpty());

        const auto signedIn
            = run(s.bloc.blocToLoginWithSms(code, s.base(), ORVIA_UNIT::Mobile, u"86"_s));
        QCOMPARE(signedIn.value->data, std::optional(true));
        QVERIFY(!signedIn.value->error);
        // The feed cache goes before the account shows.
        QCOMPARE(s.log,
            (QStringList{u"unauthenticated"_s, u"loading"_s, u"feed"_s, u"authenticated"_s}));
        QCOMPARE(s.bloc.user()->userId, u"7001"_s);
        QVERIFY(s.bloc.hasLinkedAccount());
        // The streamer holds the login.
        QCOMPARE(kugou_test_support::jt(s.r.streamer.state().serviceSessions[u"kugou"_s]),
            kugou_test_support::jt(s.bloc.user()->toSessionItem()));
        // The interceptor's own login report, and the holder's with the login type.
        const QList<Json> reports = ORVIA_UNIT::reportsOf(s.r, u"login"_s, 2);
        QCOMPARE(reports.size(), 2);
        QCOMPARE(
            int(std::count_if(reports.cbegin(), reports.cend(),
                [](const Json &body) {
                    // dump() without an indent writes no spaces, so the text searched for must
                    // have none either. The login type is matched as the string "1", not as a
                    // number.
                    return QString::fromStdString(body.dump()).contains(u"\"login_type\":\"1\""_s);
                })),
            1);
    }

    void aWrongCodeSignsOutWithTheServicesMessage()
    {
        ORVIA_UNIT::SignInRig s;
        QVERIFY(s.r.started);
        s.r.answer(u"/user/login"_s, "{'status':0,'error_msg':'wrong code'}");
        // Set up before the sign-in, so that the warning it causes is captured.
        CapturedLog warnings;
        const auto reply
            = run(s.bloc.blocToLoginWithSms(u"000000"_s, s.base(), ORVIA_UNIT::Mobile, u"+86"_s));
        QVERIFY(reply.value->error);
        QCOMPARE(reply.value->error->message, u"wrong code"_s);
        QVERIFY(!reply.value->data);
        // There is no "feed" entry: a refused sign-in goes back to signed out and leaves the feed
        // cache alone.
        QCOMPARE(s.log, (QStringList{u"unauthenticated"_s, u"loading"_s, u"unauthenticated"_s}));
        QCOMPARE(warnings.count(u"kugou.loginWithSms"_s), 1);
    }

    // A code Kugou accepted holds further requests back for a minute; a refused one does not.
    void codeRequestsCoolDown()
    {
        FakeClock clock;
        ORVIA_UNIT::SignInRig s(clock);
        QVERIFY(s.r.started);
        QCOMPARE(run(s.bloc.blocToRequestCode(ORVIA_UNIT::Mobile, u"+86"_s)).value->data,
            std::optional(true));
        QCOMPARE(s.r.requestsTo(u"/user/mobile/code"_s), 1);
        // The fake clock stands still between the request and this line, so the whole cool-down is
        // left and can be compared exactly.
        QVERIFY(s.bloc.codeCooldownLeft() == KugouAuthBloc::CodeCooldown);

        // One second short of the minute. The holder answers by itself with an empty result,
        // neither data nor error, and the count of requests to Kugou stays at 1.
        clock.advance(59'000);
        QCOMPARE(run(s.bloc.blocToRequestCode(ORVIA_UNIT::Mobile, u"+86"_s)).value,
            std::optional(ResultValue<>{}));
        QCOMPARE(s.r.requestsTo(u"/user/mobile/code"_s), 1);

        // 59,000 + 1,000 ms is exactly the minute, and at that point a request goes out again.
        // Kugou's refusal gives the same empty result as the held-back request did, so only the
        // count, now 2, tells the two apart.
        clock.advance(1'000);
        s.r.answer(u"/user/mobile/code"_s, "{'status':0,'error_msg':'too often'}");
        QCOMPARE(run(s.bloc.blocToRequestCode(ORVIA_UNIT::Mobile, u"+86"_s)).value,
            std::optional(ResultValue<>{}));
        QCOMPARE(s.r.requestsTo(u"/user/mobile/code"_s), 2);
        // Nothing is left although a request was just made: the old cool-down has run out and the
        // refused request started no new one.
        QCOMPARE(s.bloc.codeCooldownLeft().count(), 0);
    }

    void theRegionGuard()
    {
        FakeClock clock;
        ORVIA_UNIT::SignInRig s(clock);
        QVERIFY(s.r.started);
        s.r.answer(u"/user/ip"_s, "{'status':1,'data':{'accessible':0}}");
        // Stands for the view that asks; the guard needs it only to tell whether the screen is
        // still there when the answer comes.
        QObject screen;
        const auto toast = [&s](const QString &key) { s.toasts.append(key); };
        QCOMPARE(*run(allowKugouRegionEntry(&s.bloc, &screen, toast)).value, false);
        QCOMPARE(s.toasts, QStringList{u"kugou_ip_blocked"_s});
        // A second tap within the minute is answered from the kept verdict.
        clock.advance(30'000);
        QCOMPARE(*run(allowKugouRegionEntry(&s.bloc, &screen, toast)).value, false);
        // The kept verdict saves the request, not the message: the user is told again, so there
        // are two toasts for one question to Kugou.
        QCOMPARE(s.r.requestsTo(u"/user/ip"_s), 1);
        QCOMPARE(s.toasts.size(), 2);
        // A screen closed before the answer shows nothing.
        clock.advance(31'000);
        // 30 + 31 seconds after the first answer the kept verdict no longer counts, so Kugou is
        // asked again. The new answer would let the user in, so the false below can only come from
        // the closed screen.
        s.r.answer(u"/user/ip"_s, "{'status':1,'data':{'accessible':1}}");
        auto gone = std::make_unique<QObject>();
        // The guard starts at once and then waits for Kugou. The screen is destroyed before the
        // event loop runs again, so the answer finds it gone.
        auto guard = allowKugouRegionEntry(&s.bloc, gone.get(), toast);
        gone.reset();
        QCOMPARE(*run(std::move(guard)).value, false);
        QCOMPARE(s.toasts.size(), 2);
        // And an open one gets through once Kugou serves the region.
        QCOMPARE(*run(allowKugouRegionEntry(&s.bloc, &screen, toast)).value, true);
        QCOMPARE(s.toasts.size(), 2);
    }

    // A build without Kugou's partner id (or another of its settings) cannot reach Kugou: the
    // guard says the service is not configured, not that the region is blocked, and asks
    // Kugou nothing.
    void theRegionGuardOfABuildWithoutKugou()
    {
        FakeClock clock;
        ORVIA_UNIT::SignInRig s(clock);
        QVERIFY(s.r.started);
        // The settings change after the holder and the interceptor were built, so isConfigured()
        // has to look at the current ones and not at a copy taken at construction.
        KugouConfig config = s.r.services.kugouAuth.config();
        config.partnerId.clear();
        s.r.services.kugouAuth.setConfig(config);
        QVERIFY(!s.interceptor.isConfigured());
        QObject screen;
        const auto toast = [&s](const QString &key) { s.toasts.append(key); };
        // The skipped check is routine on such a build: an info line.
        QLoggingCategory::setFilterRules(u"orvia.info=true"_s);
        // Filter rules hold for the whole process. The guard resets them even when a failed
        // QCOMPARE returns from the test early, so later tests do not log under these rules.
        const auto restoreRules = qScopeGuard([] { QLoggingCategory::setFilterRules({}); });
        CapturedLog log;
        QCOMPARE(*run(allowKugouRegionEntry(&s.bloc, &screen, toast)).value, false);
        QCOMPARE(s.toasts, QStringList{KugouAuthBloc::NotConfiguredKey});
        QCOMPARE(s.r.requestsTo(u"/user/ip"_s), 0);
        QCOMPARE(log.count(u"not configured for Kugou"_s), 1);
    }

    void aProfileRefreshWithoutALoginChangesNothing()
    {
        ORVIA_UNIT::SignInRig s;
        QVERIFY(s.r.started);
        QSignalSpy changes(&s.bloc, &BlocBase::stateChanged);
        // The event takes a copy of the reply and the test waits on its own, so both copies must
        // share one answer. It is a success even with nothing to refresh, so a caller that waits
        // is not left hanging.
        ServiceAuthReply reply;
        s.bloc.add(KugouAuthRefreshProfileEvent{.controlApiBase = s.base(), .completer = reply});
        QCOMPARE(run(reply.future()).value->data, std::optional(true));
        QCOMPARE(changes.count(), 0);
    }

    void numberRules_data()
    {
        QTest::addColumn<QString>("phoneCode");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<int>("maxDigits");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("message");
        const QString eleven = u"请输入11位手机号码。"_s;
        const QString eight = u"请输入8位手机号码。"_s;
        const QString other = u"请输入有效手机号码。"_s;
        // The message follows from the area alone, so rows with a valid number name it as well.
        // "+86" takes exactly 11 digits, "+852" and "+853" exactly 8.
        QTest::addRow("+86, 11 digits") << u"+86"_s << u"13800000000"_s << 11 << true << eleven;
        QTest::addRow("+86, 10 digits") << u"+86"_s << u"1380000000"_s << 11 << false << eleven;
        QTest::addRow("+852, 8 digits") << u"+852"_s << u"51234567"_s << 8 << true << eight;
        QTest::addRow("+852, 7 digits") << u"+852"_s << u"5123456"_s << 8 << false << eight;
        // The text has ten characters but eight digits: blanks around the number are dropped
        // before it is measured.
        QTest::addRow("+853, 8 digits, blanks around")
            << u"+853"_s << u" 61234567 "_s << 8 << true << eight;
        // Other areas share a looser rule: 5 digits are too few, 6 are enough, and 16 are over the
        // limit of 15.
        QTest::addRow("+1, 5 digits") << u"+1"_s << u"55512"_s << 15 << false << other;
        QTest::addRow("+1, 6 digits") << u"+1"_s << u"555123"_s << 15 << true << other;
        QTest::addRow("+1, 16 digits") << u"+1"_s << u"5551234567890123"_s << 15 << false << other;
        // "86" is not "+86", so the looser rule applies: the limit is 15 instead of 11, and eleven
        // digits pass because they lie between 6 and 15.
        QTest::addRow("a code compared as text")
            << u"86"_s << u"13800000000"_s << 15 << true << other;
    }
    void numberRules()
    {
        QFETCH(QString, phoneCode);
        QFETCH(QString, mobile);
        QFETCH(int, maxDigits);
        QFETCH(bool, valid);
        QFETCH(QString, message);
        const KugouArea area{.name = u"x"_s, .phoneCode = phoneCode};
        QCOMPARE(area.maxDigits(), maxDigits);
        QCOMPARE(area.isValidMobile(mobile), valid);
        QCOMPARE(area.invalidMobileMessage(), message);
    }

    void servedAreas_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("codes");
        // The list is found under data.data, data.list or data.areas, or as data itself; the first
        // four rows take one place each. The order of the answer is kept.
        QTest::addRow("data.data") << kugou_test_support::sq(
            "{'data':{'data':[{'name':' 香港 "
            "','phone_code':'+852'},{'name':'中国大陆','phone_code':'+86'}]}}")
                                   << QStringList{u"+852"_s, u"+86"_s};
        // A code sent as a number becomes text as it stands: 853 gives "853", without a plus.
        QTest::addRow("data.list")
            << kugou_test_support::sq("{'data':{'list':[{'name':'澳门','phone_code':853}]}}")
            << QStringList{u"853"_s};
        QTest::addRow("data.areas")
            << kugou_test_support::sq("{'data':{'areas':[{'name':'x','phone_code':'+1'}]}}")
            << QStringList{u"+1"_s};
        QTest::addRow("data as a list")
            << kugou_test_support::sq("{'data':[{'name':'x','phone_code':'+1'}]}")
            << QStringList{u"+1"_s};
        // Three of the four entries go: one has no code, one a null code, and 'z' is no object.
        // The last has no name and stays, since the code is what counts.
        QTest::addRow("areas without a code are left out") << kugou_test_support::sq(
            "{'data':{'data':[{'name':'x'},{'name':'y','phone_code':null},'z',{'phone_code':'+44'}]"
            "}}") << QStringList{u"+44"_s};
        // A value of the wrong kind gives an empty list, not an error.
        QTest::addRow("not a list")
            << kugou_test_support::sq("{'data':{'data':'none'}}") << QStringList{};
        QTest::addRow("no data") << kugou_test_support::sq("{'status':1}") << QStringList{};
    }
    void servedAreas()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, codes);
        QStringList parsed;
        for (const KugouArea &area : parseKugouAreas(Json::parse(answer.toStdString())))
            parsed.append(area.phoneCode);
        QCOMPARE(parsed, codes);
    }

    // The page starts with Kugou's list, cuts the number to the chosen area, refuses what the
    // area does not take, and keeps itself open after a failed sign-in.
    void theSmsPage()
    {
        FakeClock clock;
        ORVIA_UNIT::SignInRig s(clock);
        QVERIFY(s.r.started);
        s.r.answer(u"/user/allow_area"_s,
            "{'status':1,'data':{'data':[{'name':'香港','phone_code':'+852'},{'name':'中国大陆','"
            "phone_code':'+86'}]}}");
        // References into the rig, so they show toasts and closings that happen later.
        const QStringList &shown = s.toasts;
        const int &closed = s.closed;
        KugouSmsLoginController page(s.pageInputs(clock));
        QCOMPARE(page.phoneCode(), u"+86"_s);
        QVERIFY(!run(page.loadAreas(false)).failed());
        // The first area of Kugou's list is chosen, "+86" or not.
        QCOMPARE(page.phoneCode(), u"+852"_s);
        QCOMPARE(page.areaOptions(), (QStringList{u"香港  +852"_s, u"中国大陆  +86"_s}));

        // The letter and the dash are dropped first, leaving 13800000000; the chosen "+852" then
        // keeps the first eight digits, 13800000.
        page.editMobile(u"13a8000-00000"_s);
        QCOMPARE(page.mobile(), u"13800000"_s);
        // failed() is false for refused requests as well, as the calls below show, so the toasts
        // and the request counts carry the outcome.
        QVERIFY(!run(page.sendCodeRequest()).failed());
        QCOMPARE(shown, QStringList{u"验证码已发送。"_s});
        // value(0) gives an empty body when no request was made, so the check fails instead of
        // reading past the list.
        QCOMPARE(kugou_test_support::jt(s.r.bodiesAt(u"/user/mobile/code"_s).value(0))
                     .contains(u"+852"_s),
            true);

        page.editMobile(u"5123456"_s);
        QVERIFY(!run(page.sendCodeRequest()).failed());
        QCOMPARE(shown.last(), u"请输入8位手机号码。"_s);
        // The number is checked before the code: the code is empty here too, yet the message is
        // about the number. No login request goes out for it.
        QVERIFY(!run(page.signIn()).failed());
        QCOMPARE(shown.last(), u"请输入8位手机号码。"_s);
        QCOMPARE(s.r.requestsTo(u"/user/login"_s), 0);

        // With a number the area takes, the next check is reached and the missing code is
        // reported.
        page.editMobile(u"51234567"_s);
        QVERIFY(!run(page.signIn()).failed());
        QCOMPARE(shown.last(), u"请输入验证码。"_s);

        s.r.answer(u"/user/login"_s, "{'status':0,'error_msg':'验证码错误'}");
        page.editCode(u"1234"_s);
        QVERIFY(!run(page.signIn()).failed());
        QCOMPARE(shown.last(), u"验证码错误"_s);
        QCOMPARE(closed, 0);
        // After the refusal the page can be used again at once, and the typed code stays so that
        // the user can correct it.
        QVERIFY(!page.isBusy());
        QCOMPARE(page.code(), u"1234"_s);
        // The login carries the number that is in the field at sign-in, 51234567, not the 13800000
        // the code was requested for.
        const Json login = s.r.bodiesAt(u"/user/login"_s).value(0);
        QCOMPARE(QString::fromStdString(login.dump()).contains(u"51234567"_s), true);
    }

    void aSuccessfulSignInClosesTheSmsPage()
    {
        FakeClock clock;
        ORVIA_UNIT::SignInRig s(clock);
        QVERIFY(s.r.started);
        const QStringList &shown = s.toasts;
        const int &closed = s.closed;
        KugouSmsLoginController page(s.pageInputs(clock));
        // No area list is loaded here; the page starts with "+86", which takes all eleven digits.
        page.editMobile(ORVIA_UNIT::Mobile);
        QVERIFY(!run(page.sendCodeRequest()).failed());
        QCOMPARE(shown, QStringList{u"验证码已发送。"_s});
        // The code control waits out the cool-down, counting down.
        QVERIFY(!page.isCodeEnabled());
        QCOMPARE(page.codeLabel(), u"60s"_s);
        // Half a second is left and is shown as "1s": the label rounds up, so it does not read
        // "0s" while the control is still off.
        clock.advance(59'500);
        QCOMPARE(page.codeLabel(), u"1s"_s);
        // 59,500 + 500 ms completes the minute, and the control comes back with its normal label.
        clock.advance(500);
        QVERIFY(page.isCodeEnabled());
        QCOMPARE(page.codeLabel(), u"获取验证码"_s);

        page.editCode(s.r.kugou.codeFor(ORVIA_UNIT::Mobile));
        QVERIFY(!run(page.signIn()).failed());
        QCOMPARE(closed, 1);
        QVERIFY(s.bloc.isSignedIn());
        // The reports are sent unawaited, so this waits for both to arrive before the rig is torn
        // down.
        QCOMPARE(ORVIA_UNIT::reportsOf(s.r, u"login"_s, 2).size(), 2);
    }

    // Eleven digits typed under "+86" keep their first eight under "+853".
    void aShorterAreaCutsTheNumber()
    {
        ORVIA_UNIT::SignInRig s;
        QVERIFY(s.r.started);
        s.r.answer(u"/user/allow_area"_s,
            "{'status':1,'data':{'data':[{'name':'中国大陆','phone_code':'+86'},{'name':'澳门','"
            "phone_code':'+853'}]}}");
        KugouSmsLoginController page(s.pageInputs(Clock::instance()));
        QVERIFY(!run(page.loadAreas(false)).failed());
        page.editMobile(u"13800000000"_s);
        QCOMPARE(page.mobile(), u"13800000000"_s);
        // The picker's reload keeps a chosen area that Kugou still serves.
        QVERIFY(!run(page.loadAreas(true)).failed());
        QCOMPARE(page.phoneCode(), u"+86"_s);
        QCOMPARE(page.selectedArea(), 0);
        s.r.answer(u"/user/allow_area"_s,
            "{'status':1,'data':{'data':[{'name':'澳门','phone_code':'+853'}]}}");
        // "+86" is gone from the new list, so the first area takes its place and the number is cut
        // at once, from 13800000000 to 13800000, without another edit.
        QVERIFY(!run(page.loadAreas(true)).failed());
        QCOMPARE(page.phoneCode(), u"+853"_s);
        QCOMPARE(page.mobile(), u"13800000"_s);
        // An answer without usable areas leaves the list as it is.
        s.r.answer(u"/user/allow_area"_s, "{'status':1,'data':{'data':[{'name':'x'}]}}");
        // The only entry has no code and is dropped. That does not count as a failure, and the
        // areas loaded before stay on offer.
        QVERIFY(!run(page.loadAreas(false)).failed());
        QCOMPARE(page.areaOptions(), QStringList{u"澳门  +853"_s});
    }
};

} // namespace orvia::test

using orvia::test::KugouSignInTest;
// The class has Q_OBJECT inside a .cpp file, so the generated .moc has to be included below it.
ORVIA_TEST(KugouSignInTest)
#include "kugou_sign_in_test.moc"
