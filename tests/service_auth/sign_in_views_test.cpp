/*
 * Loads the sign-in QML views into a test window, clicks their login button where there is
 * something to trigger, and checks what the app was asked to do. A fresh rig per test holds
 * scripted logins, the auth blocs built over them and the one screens object handed to the view.
 * The effect of a click is read at the far end, in the fake app or the toast bloc. Kugou runs over
 * its own rig, whose answers are set by request path before the step that asks for them.
 */
#include "fake_clock.h"
#include "fake_service_login.h"
#include "fake_sign_in_support.h"
#include "kugou/kugou_test_support.h"
#include "qml_screen_fixture.h"
#include "sign_in_test_support.h"
#include "test_registry.h"

#include "data/stores/kugou_user_store.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"
#include "orvia_one/features/service_auth/bloc/service_auth_screens.h"
#include "sources/kugou/kugou_login.h"
#include "ui_kit/toast_bloc.h"

#include <QQuickItem>
#include <QTest>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace kugou_test_support;

namespace {
namespace ORVIA_UNIT {

using sign_in_test_support::noFeed;

// Carries no state parameter, so the one the OAuth test finds in the opened address was added on
// the way from the login to the app.
const QString Page
    = u"https://login.example/authorize?client_id=a&redirect_uri=https%3A%2F%2Fweb.example%2Fcb"_s;

// A login that offers only the sign-in page.
template<typename User>
std::unique_ptr<ServiceLogin<User>> pageLogin(QString page = Page)
{
    auto script = std::make_shared<LoginScript<User>>();
    script->page = std::move(page);
    return std::make_unique<FakeServiceLogin<User>>(
        std::move(script), FakeServiceLogin<User>::Kind::pageOnly);
}

// The sign-in views as the service screens place them, over holders that are signed out.
struct ViewsRig
{
    // Members are built in the order they are declared below, whatever order is written here: r
    // comes first because kugouLogin reads its preferences and services, and screens comes last
    // because it takes pointers to the others. Moving a field can make a constructor use something
    // not yet built.
    ViewsRig()
        : kugouLogin(sign_in_test_support::kugouInputs(*r.preferences, r.services))
        , kugou(
              kugouLogin, [] { return noFeed(); }, events, Clock::instance())
        , screens({.tidal = &tidal,
              .qobuz = &qobuz,
              .bugs = &bugs,
              .kugou = &kugou,
              .appleMusic = &apple,
              .context = &app,
              .toasts = &toasts,
              .clock = &Clock::instance(),
              .pages = &app})
    { }

    QVariantMap properties(const QString &service = {}) const
    {
        // The map carries just a QObject pointer and the rig keeps ownership; the cast is needed
        // because this method is const.
        QVariantMap map{{u"serviceAuthScreens"_s,
            QVariant::fromValue<QObject *>(const_cast<ServiceAuthScreens *>(&screens))}};
        // The Apple Music and Kugou views are loaded without a service, so the key is left out
        // rather than passed empty.
        if (!service.isEmpty())
            map.insert(u"service"_s, service);
        return map;
    }

    KugouRig r;
    EventController events;
    ToastBloc toasts{Clock::instance()};
    FakeSignInApp app;
    TidalAuthBloc tidal{pageLogin<TidalUser>(), events};
    QobuzAuthBloc qobuz{pageLogin<QobuzUser>(), events};
    BugsAuthBloc bugs{pageLogin<BugsUser>(), events};
    AppleMusicAuthBloc apple{pageLogin<AppleMusicUser>(QString()), events};
    KugouLogin kugouLogin;
    KugouAuthBloc kugou;
    ServiceAuthScreens screens;
};

void tap(QmlScreenFixture &screen, QQuickItem *item)
{
    // The click goes to the window, so the item's centre is turned into scene coordinates: an
    // unscaled 200 by 40 item at (10, 20) is clicked at (110, 40).
    const QPointF centre = item->mapToScene(QPointF(item->width(), item->height()) / 2);
    QTest::mouseClick(&screen.window, Qt::LeftButton, {}, centre.toPoint());
    QmlScreenFixture::settle();
}

const QString Module = u"qrc:/Orvia/Features/ServiceAuth/"_s;

} // namespace ORVIA_UNIT
} // namespace

// The signed-out views and the Kugou SMS page, drawn offscreen and saved as screenshots.
class SignInViewsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theOAuthViewOpensTheSignInPage_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("logo");
        QTest::addRow("tidal") << u"tidal"_s << u"assets/images/png/tidal_login.png"_s;
        QTest::addRow("qobuz") << u"qobuz"_s << u"assets/images/png/qobuz_login.png"_s;
        QTest::addRow("bugs") << u"bugs"_s << u"assets/images/png/bugs_login.png"_s;
    }
    void theOAuthViewOpensTheSignInPage()
    {
        QFETCH(QString, service);
        QFETCH(QString, logo);
        QmlScreenFixture screen(u"service_auth_"_s);
        ORVIA_UNIT::ViewsRig s;
        QVERIFY2(screen.load(ORVIA_UNIT::Module + u"OAuthSignedOut.qml"_s, s.properties(service)),
            qPrintable(screen.errors));
        QCOMPARE(screen.find(u"serviceLogo"_s)->property("path").toString(), logo);
        QVERIFY(screen.visibleTexts().contains(u"service_signin_prompt"_s));
        QVERIFY(screen.visibleTexts().contains(u"login_button"_s));
        screen.grab(service + u"_signed_out"_s);
        ORVIA_UNIT::tap(screen, screen.find(u"loginButton"_s));
        // The size check comes first because a failed QCOMPARE leaves the test, which keeps
        // first() from running on an empty list.
        QCOMPARE(s.app.opened.size(), 1);
        QCOMPARE(s.app.opened.first().host(), u"login.example"_s);
        QVERIFY(QUrlQuery(s.app.opened.first()).hasQueryItem(u"state"_s));
    }

    void appleMusicShowsTheHint()
    {
        QmlScreenFixture screen(u"service_auth_"_s);
        ORVIA_UNIT::ViewsRig s;
        QVERIFY2(screen.load(ORVIA_UNIT::Module + u"AppleMusicSignedOut.qml"_s, s.properties()),
            qPrintable(screen.errors));
        QCOMPARE(screen.find(u"serviceLogo"_s)->property("path").toString(),
            u"assets/images/png/apple_login.png"_s);
        screen.grab(u"apple_music_signed_out"_s);
        ORVIA_UNIT::tap(screen, screen.find(u"loginButton"_s));
        QCOMPARE(s.toasts.message(), u"apple_music_mobile_login_desc"_s);
    }

    void kugouChecksTheRegionFirst()
    {
        QmlScreenFixture screen(u"service_auth_"_s);
        ORVIA_UNIT::ViewsRig s;
        QVERIFY(s.r.started);
        QVERIFY2(screen.load(ORVIA_UNIT::Module + u"KugouSignedOut.qml"_s, s.properties()),
            qPrintable(screen.errors));
        screen.grab(u"kugou_signed_out"_s);
        // Has to be in place before the click, since the click starts the region check; accessible
        // 1 is the reply after which the SMS page is expected to open.
        s.r.answer(u"/user/ip"_s, "{'status':1,'data':{'accessible':1}}");
        ORVIA_UNIT::tap(screen, screen.find(u"loginButton"_s));
        // The reply passes through the event loop, so the count is polled for up to ten seconds
        // instead of being read straight after the click.
        QVERIFY(QTest::qWaitFor([&] { return s.app.smsOpened == 1; }, 10'000));
    }

    void theSmsPage()
    {
        // The rig outlives the page, whose controller its screens made.
        ORVIA_UNIT::ViewsRig s;
        QmlScreenFixture screen(u"service_auth_"_s);
        QVERIFY(s.r.started);
        // Scripted before the page loads, because the page asks for the areas by itself, without a
        // click. The +86 expected below is the first of these two entries.
        s.r.answer(u"/user/allow_area"_s,
            "{'status':1,'data':{'data':[{'name':'中国大陆','phone_code':'+86'},{'name':'香港','"
            "phone_code':'+852'}]}}");
        QVERIFY2(screen.loadScreenPage(s.screens.screenPages(), u"KugouSmsLoginScreen"_s, {}),
            qPrintable(screen.errors));
        QVERIFY(
            QTest::qWaitFor([&] { return s.r.requestsTo(u"/user/allow_area"_s) == 1; }, 10'000));
        const QStringList texts = screen.visibleTexts();
        QVERIFY(texts.contains(u"超高音质尽在于此"_s));
        QVERIFY(texts.contains(u"+86"_s));
        QVERIFY(texts.contains(u"获取验证码"_s));
        QVERIFY(texts.contains(u"登录"_s));
        QQuickItem *mobile = screen.find(u"mobileField"_s);
        QCOMPARE(mobile->property("maximumLength").toInt(), 11);
        QCOMPARE(mobile->property("placeholderText").toString(), u"请输入手机号"_s);
        screen.grab(u"kugou_sms_login"_s);
    }
};

} // namespace orvia::test

using orvia::test::SignInViewsTest;
// The macro gets the bare class name, hence the using line above. The moc file is included last
// because Q_OBJECT sits in a .cpp file and the generated code needs the full class.
ORVIA_TEST(SignInViewsTest)
#include "sign_in_views_test.moc"
