#include "core/detach.h"
#include "member_cloud_rig.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"
#include "window_clicks.h"

#include <QQuickItem>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using member_cloud_rig::Holder;

// The running app, drawn whole (Main.qml), with nobody signed in on this PC or the streamer.
struct SignedOutApp
{
    SignedOutApp()
    {
        w.streamerHolds(Holder::Nobody);
        started = w.started && w.run(Holder::Nobody);
        if (!started)
            return;
        app = std::make_unique<OrviaOneLiteApp>(w.rig.appInputs(&w.root()));
        screen = std::make_unique<QmlScreenFixture>(u"account_sign_in_"_s, w.rig.clock);
        if (!screen->load(u"Main.qml"_s, app->rootProperties(), {1280, 800})) {
            started = false;
            return;
        }
        QObject *splash = app->rootProperties().value(u"deviceCheckingSplash"_s).value<QObject *>();
        started = splash && w.until([&] {
            w.rig.clock.advance(50);
            return splash->property("finished").toBool();
        });
    }

    // The item named `name` the window draws now, the popups of its overlay included.
    [[nodiscard]] QQuickItem *shown(const QString &name) const
    {
        return QmlScreenFixture::findShownIn(screen->window.contentItem(), name);
    }
    [[nodiscard]] QQuickItem *waitFor(const QString &name)
    {
        QQuickItem *found = nullptr;
        w.until([&] {
            w.rig.clock.advance(20);
            QmlScreenFixture::settle();
            found = shown(name);
            return found != nullptr;
        });
        return found;
    }
    [[nodiscard]] bool gone(const QString &name)
    {
        return w.until([&] {
            w.rig.clock.advance(20);
            QmlScreenFixture::settle();
            return shown(name) == nullptr;
        });
    }
    void click(QQuickItem *item)
    {
        clickWhenStill(screen->window, item, [this](auto done) { return w.until(done); });
    }

    member_cloud_rig::WiredRig w;
    std::unique_ptr<OrviaOneLiteApp> app;
    std::unique_ptr<QmlScreenFixture> screen;
    bool started = false;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Signing in as a user does: the library's prompt opens the login page in the shell's content
// area, the login reaches the fake cloud, the page closes and the library shows the member's
// content; signing out brings the prompt back.
class AccountSignInWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theLibraryPromptSignsInAndSigningOutBringsItBack()
    {
        SignedOutApp shown;
        QVERIFY(shown.started);
        shown.app->router().go(u"/library"_s);
        QQuickItem *gate = shown.waitFor(u"librarySignInGate"_s);
        QVERIFY(gate);
        QQuickItem *button = QmlScreenFixture::findIn(
            gate, [](QQuickItem *item) { return item->objectName() == u"loginButton"_s; });
        QVERIFY(button);
        shown.click(button);
        QVERIFY(shown.waitFor(u"loginScreen"_s));
        QCOMPARE(shown.app->router().location(), u"/login"_s);
        // Beside the side navigation, above the mini player.
        QQuickItem *login = shown.shown(u"loginScreen"_s);
        QVERIFY(login->mapToScene(QPointF(0, 0)).x() >= 240);
        shown.screen->grab(u"login"_s);

        shown.shown(u"loginEmail"_s)->setProperty("text", shown.w.mina->email);
        shown.shown(u"loginPassword"_s)->setProperty("text", u"pw-Mina-1"_s);
        shown.click(shown.shown(u"loginSubmit"_s));
        QVERIFY(shown.w.until([&] { return shown.w.auth().isAuthenticated(); }));
        QVERIFY(shown.gone(u"loginScreen"_s));
        QVERIFY(shown.gone(u"librarySignInGate"_s));
        QCOMPARE(shown.w.storedEmail(), shown.w.mina->email);
        shown.screen->grab(u"library_signed_in"_s);

        shown.w.auth().add(AuthLogoutEvent{});
        QVERIFY(shown.waitFor(u"librarySignInGate"_s));
    }
};

} // namespace orvia::test

using orvia::test::AccountSignInWiringTest;
ORVIA_TEST(AccountSignInWiringTest)
#include "account_sign_in_wiring_test.moc"
