/*
 * Drives the login, sign-up and find-account pages as a user sees them, over the rig's account,
 * router and dialogs. Login runs inside the whole shell so that layout and navigation can be
 * checked, sign-up runs in a small scene with its own dialog host, and find account is loaded
 * straight from the screen pages. Actions go in through the file's helpers, and because pages,
 * transitions and dialogs settle over several event loop turns, a click may follow only once its
 * target is in place and takes input.
 */
#include "account_screens_rig.h"
#include "qml_screen_fixture.h"
#include "real_time_wait.h"
#include "stepped_animation_driver.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>

// The static plugins behind the modules used by the scenes and pages; without the import the
// engine would not find their types.
Q_IMPORT_QML_PLUGIN(Orvia_App_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_App_StatePlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_AuthPlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace account_screens;

namespace {
namespace ORVIA_UNIT {

const QByteArray ShellScene = R"(
import QtQuick
import Orvia.App.Router

ShellView {
}
)";

// The host comes after the screen, so a dialog lies above the form and takes the clicks. Its
// service must be the same one AuthScreens was given, or the privacy dialog would never show.
const QByteArray SignUpScene = R"(
import QtQuick
import Ui.Kit
import Orvia.Features.Auth

Item {
    id: scene
    required property AuthScreens authScreens
    required property DialogService dialogs
    SignUpScreen {
        anchors.fill: parent
        authScreens: scene.authScreens
        pageKey: 0
    }
    DialogHost {
        anchors.fill: parent
        service: scene.dialogs
    }
}
)";

// Sets the property directly, without key events, so it needs no focus.
void typeInto(QmlScreenFixture &screen, const QString &field, const QString &text)
{
    QQuickItem *item = screen.find(field);
    QVERIFY(item);
    item->setProperty("text", text);
}

// Steps the animations until the root stack's transition ends: a StackView takes no input
// meanwhile.
void waitForTransition(QmlScreenFixture &screen, SteppedAnimationDriver &animations)
{
    QQuickItem *rootStack = screen.find(u"pageStack-1"_s);
    // Bounded at 40 steps of 50, so a transition that never ends fails the check below instead of
    // hanging the test. A missing stack leaves the loop at once and fails there too.
    for (int step = 0; step < 40 && rootStack && rootStack->property("busy").toBool(); ++step) {
        animations.step(50);
        QmlScreenFixture::settle();
    }
    QVERIFY(rootStack && !rootStack->property("busy").toBool());
}

// Sends a real mouse click to the item's centre as it lies at this moment. An item that is still
// moving or covered would miss it, hence the waits before some calls.
void click(QmlScreenFixture &screen, QQuickItem *item)
{
    QVERIFY(item);
    QTest::mouseClick(&screen.window, Qt::LeftButton, {},
        item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    QmlScreenFixture::settle();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class AuthScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The login page in the shell's content frame: its form half as wide as the frame, centred;
    // a failed local check shows its line under the fields.
    void theLoginPageLiesInTheFrame_data()
    {
        // `left` is the x where the content frame begins. The form's width follows from it: (900 -
        // 76) / 2 = 412 and (1280 - 240) / 2 = 520.
        QTest::addColumn<int>("width");
        QTest::addColumn<qreal>("left");
        QTest::addRow("900 wide") << 900 << 76.0;
        QTest::addRow("1280 wide") << 1280 << 240.0;
    }

    void theLoginPageLiesInTheFrame()
    {
        QFETCH(int, width);
        QFETCH(qreal, left);
        ScreensRig rig;
        QVERIFY(rig.account.started);
        SteppedAnimationDriver animations;
        animations.install();
        // Runs on an early return from a failed check as well. The guard is declared before the
        // screen, so the scene is gone by the time the driver is uninstalled.
        const auto uninstall = qScopeGuard([&animations] { animations.uninstall(); });
        // The router needs the auth pages before "/login" is pushed, since they are what it shows
        // for that location.
        rig.router->setScreenPages(rig.screens->screenPages());
        QmlScreenFixture screen(u"auth_"_s, rig.account.clock);
        QVERIFY2(screen.loadText(ShellScene, QUrl(u"qrc:/test/Shell.qml"_s),
                     {{u"router"_s, QVariant::fromValue<QObject *>(rig.router.get())}},
                     QSize(width, 720)),
            qPrintable(screen.errors));
        rig.router->pushLocation(u"/login"_s);
        rig.account.settle();
        QmlScreenFixture::settle();
        waitForTransition(screen, animations);
        QVERIFY(screen.find(u"loginScreen"_s));
        QQuickItem *frame = screen.find(u"shellContentFrame"_s);
        QVERIFY(frame);
        QCOMPARE(frame->x(), left);
        QQuickItem *form = screen.find(u"authForm"_s);
        QVERIFY(form);
        QCOMPARE(form->width(), (width - left) / 2);
        // Mapped into the frame's own coordinates, so the centring holds whatever lies between
        // form and frame.
        const QPointF centre = form->mapToItem(frame, QPointF(form->width() / 2, 0));
        QCOMPARE(centre.x(), frame->width() / 2);
        // The open page holds its suppression key in the registry.
        QVERIFY(rig.suppression.contains(u"login"_s));
        screen.grab(u"login_%1"_s.arg(width));

        typeInto(screen, u"loginEmail"_s, u"mina@example.invalid"_s);
        // Too weak a password for the local check: the error text appears and, as the request
        // count below shows, nothing is sent to the cloud.
        typeInto(screen, u"loginPassword"_s, u"abcd"_s);
        click(screen, screen.find(u"loginSubmit"_s));
        rig.account.settle();
        QQuickItem *error = screen.find(u"loginError"_s);
        QVERIFY(error && error->isVisible());
        QCOMPARE(error->property("text").toString(), u"set_password_fail"_s);
        QCOMPARE(rig.requestsTo(u"/v1/member/member/login"_s), 0);
        if (width == 1280)
            screen.grab(u"login_local_error"_s);

        // "login_signup" and "login_find" open their pages in the same frame.
        click(screen, screen.find(u"loginSignUp"_s));
        QCOMPARE(rig.router->path(), u"/signup"_s);
        waitForTransition(screen, animations);
        rig.router->pop();
        waitForTransition(screen, animations);
        click(screen, screen.find(u"loginFind"_s));
        QCOMPARE(rig.router->path(), u"/find"_s);
    }

    void signUpShowsThePrivacyDialog()
    {
        ScreensRig rig;
        QVERIFY(rig.account.started);
        rig.screens = std::make_unique<AuthScreens>(
            AuthScreens::Inputs{.parts = {.auth = rig.account.bloc.get(),
                                    .busy = &rig.account.busy,
                                    .suppression = &rig.suppression,
                                    .toasts = &rig.toasts,
                                    .dialogs = &rig.dialogs},
                .router = rig.router.get(),
                .accountOrigin = [&rig] { return rig.account.cloud.origin(); },
                .languageCode = [] { return u"en"_s; },
                .webPage =
                    [](const QUrl &url) {
                        return UrlRouter::ScreenPage{
                            QUrl::fromLocalFile(
                                QStringLiteral(QT_TESTCASE_SOURCEDIR "/auth/PolicyStandIn.qml"))
                                .toString(),
                            {{u"params"_s, QVariantMap{{u"url"_s, url}}}}};
                    }});
        QmlScreenFixture screen(u"auth_"_s, rig.account.clock);
        QVERIFY2(screen.loadText(SignUpScene, QUrl(u"qrc:/test/SignUp.qml"_s),
                     {{u"authScreens"_s, QVariant::fromValue<QObject *>(rig.screens.get())},
                         {u"dialogs"_s, QVariant::fromValue<QObject *>(&rig.dialogs)}},
                     QSize(1024, 760)),
            qPrintable(screen.errors));
        QVERIFY(rig.suppression.contains(u"signup"_s));
        typeInto(screen, u"signUpEmail"_s, u"sora@example.invalid"_s);
        typeInto(screen, u"signUpNickname"_s, u"Sora"_s);
        screen.grab(u"signup"_s);

        click(screen, screen.find(u"signUpPrivacy"_s));
        // The dialog grows in: the row is clicked once it stands still.
        QPointF rowAt(-1, -1);
        QVERIFY(waitForFake([&] {
            QmlScreenFixture::settle();
            QQuickItem *row = screen.find(u"privacyAgreeRow"_s);
            if (!row)
                return false;
            const QPointF now = row->mapToScene(QPointF(row->width(), row->height()) / 2);
            const bool still = now == rowAt && row->opacity() == 1.0;
            rowAt = now;
            return still;
        }));
        QVERIFY(screen.find(u"privacyAgreement"_s));
        QVERIFY(screen.find(u"policyStandIn"_s));
        click(screen, screen.find(u"privacyAgreeRow"_s));
        // A busy machine draws the dialog's rows a few turns later.
        QVERIFY(waitForFake([&] {
            QQuickItem *tick = screen.find(u"privacyAgreeTick"_s);
            return tick && tick->property("isChecked").toBool();
        }));
        screen.grab(u"signup_privacy_dialog"_s);
        // Agreeing takes both steps: the tick in the dialog and then its confirmation. After that
        // the form's privacy row shows a check mark before its label.
        rig.dialogs.topDialog()->confirm();
        rig.account.settle();
        QmlScreenFixture::settle();
        QVERIFY(waitForFake([&] {
            QQuickItem *privacy = screen.find(u"signUpPrivacy"_s);
            return privacy && privacy->property("label").toString() == u"✓  signup_privacy_view"_s;
        }));
        screen.grab(u"signup_agreed"_s);
    }

    // Both tabs of find account; each keeps what was typed in it.
    void findAccountKeepsEachTabsText()
    {
        ScreensRig rig;
        QVERIFY(rig.account.started);
        // The page is loaded by its screen name without shell or router, so the page key is passed
        // by hand.
        QmlScreenFixture screen(u"auth_"_s, rig.account.clock);
        QVERIFY2(screen.loadScreenPage(rig.screens->screenPages(), u"FindAccountScreen"_s,
                     {{u"pageKey"_s, 0}}, QSize(1024, 640)),
            qPrintable(screen.errors));
        QVERIFY(screen.find(u"findIdForm"_s)->isVisible());
        typeInto(screen, u"findIdFormField"_s, u"streamer-7"_s);
        screen.grab(u"find_id"_s);

        // The tab bar's choice (its taps are the kit's own, tested there).
        QQuickItem *tabs = screen.find(u"findTabs"_s);
        QVERIFY(tabs);
        // Emits the tab bar's signal with the index, 0 for the id form and 1 for the password
        // form.
        QMetaObject::invokeMethod(tabs, "selected", Q_ARG(int, 1));
        QmlScreenFixture::settle();
        QVERIFY(screen.find(u"findPwForm"_s)->isVisible());
        QVERIFY(!screen.find(u"findIdForm"_s)->isVisible());
        typeInto(screen, u"findPwFormField"_s, u"mina@example.invalid"_s);
        screen.grab(u"find_pw"_s);

        QMetaObject::invokeMethod(tabs, "selected", Q_ARG(int, 0));
        QmlScreenFixture::settle();
        // Both texts are read after switching back, so the password form, hidden by now, must
        // still exist with its text rather than be made anew per visit.
        QCOMPARE(screen.find(u"findIdFormField"_s)->property("text").toString(), u"streamer-7"_s);
        QCOMPARE(screen.find(u"findPwFormField"_s)->property("text").toString(),
            u"mina@example.invalid"_s);
    }
};

} // namespace orvia::test

using orvia::test::AuthScreensTest;
ORVIA_TEST(AuthScreensTest)
#include "auth_screens_test.moc"
