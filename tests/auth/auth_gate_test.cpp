/*
 * Tests what happens to member-bound content when the signed-in member changes, at three levels.
 * First comes the plain comparison of two auth states, then OrviaAuthGate, which swaps its content
 * or shows the login prompt as an OrviaAuthIdentity reports a new member, and last the reconciler,
 * which closes overlay pages on the navigation stacks. The gate tests load one QML scene whose
 * `made` counter tells a rebuilt content from a kept one, while QPointers tell when the old items
 * are really deleted. Deletion is deferred, so checks before and after a settle mean different
 * things.
 */
#include "account_screens_rig.h"
#include "core/detach.h"
#include "fake_clock.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/shared/auth/orvia_auth_identity.h"
#include "orvia_one/shared/auth/orvia_auth_stack_reconciler.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"

#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

// A statically linked QML plugin has to be imported by name, otherwise the engine can't resolve
// the module the scene imports.
Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_SharedPlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace account_screens;

namespace {
namespace ORVIA_UNIT {

// A gate over the content file GateContentStandIn.qml, which counts on the scene how often it
// was made and shows `label`'s name; its `inset` follows the scene's.
const QByteArray GateScene = R"(
import QtQuick
import Orvia.Shared

Item {
    id: scene
    required property OrviaAuthIdentity identity
    required property QtObject label
    property int made: 0
    property real inset: 4
    OrviaAuthGate {
        anchors.fill: parent
        identity: scene.identity
        content: Qt.resolvedUrl("GateContentStandIn.qml")
        contentProperties: ({
            scene: scene,
            label: scene.label,
            inset: Qt.binding(() => scene.inset)
        })
    }
}
)";

// The scene is named as if it sat beside the content file, which it names relative to itself.
QUrl gateSceneUrl()
{
    return QUrl::fromLocalFile(QStringLiteral(QT_TESTCASE_SOURCEDIR "/auth/GateScene.qml"));
}

// The page's file doesn't exist, which is enough here because the reconciler test looks at the
// stacks' page lists and loads no view. The resulting page name carries a prefix: "edit_profile"
// is expected as "orvia_account_overlay/edit_profile".
RoutePage overlay(const QString &name)
{
    return OrviaAuthStackReconciler::asOverlay(
        RoutePage::plain(name, QUrl(u"qrc:/nowhere.qml"_s)), name);
}

// Lists the stack from its first page to its top one. A page without a pageName is listed by its
// screen name, so plain and overlay pages can be compared in the same list.
QStringList namesOn(const PageStackNavigator &navigator)
{
    QStringList names;
    for (const RoutePage &page : navigator.pages())
        names.append(page.pageName.isEmpty() ? page.screen.screen : page.pageName);
    return names;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class AuthGateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Loading, failed, initial and unauthenticated states all count as "nobody", so moving between
    // them is no change; only the member's side of the comparison can make a difference.
    void theIdentityTestComparesMemberIds_data()
    {
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("changed");

        // 0 nobody (unauthenticated), 1 Mina, 2 Mina with another picture, 3 Joon, 4 loading,
        // 5 a failed login, 6 initial, 7 a member without an id.
        QTest::addRow("a failed login while signed out") << 0 << 5 << false;
        QTest::addRow("a login starting while signed out") << 0 << 4 << false;
        QTest::addRow("initial to nobody") << 6 << 0 << false;
        // Both states carry the id "7" and differ in profileImage alone, so the comparison must
        // not look at the whole user.
        QTest::addRow("a new picture") << 1 << 2 << false;
        QTest::addRow("another member") << 1 << 3 << true;
        QTest::addRow("signing out") << 1 << 0 << true;
        QTest::addRow("signing in") << 4 << 1 << true;
        // An authenticated user with no id must still differ from nobody; comparing bare ids, with
        // a missing one read as signed out, would wrongly give false here.
        QTest::addRow("a member without an id") << 0 << 7 << true;
    }

    void theIdentityTestComparesMemberIds()
    {
        QFETCH(int, previous);
        QFETCH(int, current);
        QFETCH(bool, changed);
        // Builds the state for a row's number; 0 falls to the default branch, the unauthenticated
        // state.
        const auto state = [](int which) -> AuthState {
            switch (which) {
            case 1:
                return AuthAuthenticatedState{OrviaUser{.accessToken = u"t"_s, .orviaId = u"7"_s}};
            case 2:
                return AuthAuthenticatedState{OrviaUser{
                    .accessToken = u"t"_s, .orviaId = u"7"_s, .profileImage = u"new.png"_s}};
            case 3:
                return AuthAuthenticatedState{OrviaUser{.accessToken = u"u"_s, .orviaId = u"8"_s}};
            case 4:
                return AuthLoadingState{};
            case 5:
                return AuthLoginFailureState{ErrorValue{.message = u"login_failed"_s}};
            case 6:
                return AuthInitialState{};
            case 7:
                return AuthAuthenticatedState{OrviaUser{.accessToken = u"v"_s}};
            default:
                return AuthUnauthenticatedState{};
            }
        };
        QCOMPARE(orviaAuthIdentityChanged(state(previous), state(current)), changed);
    }

    // Over the real account holder: the gate's member changes with a login, a switch to
    // another member and a sign-out, never with a failed login or a new picture.
    void theGateFollowsOnlyAChangeOfMember()
    {
        ScreensRig rig;
        QVERIFY(rig.account.started);
        AuthBloc &auth = *rig.account.bloc;
        int logins = 0;
        // Declared after the rig, so the identity is destroyed before the bloc it listens to.
        OrviaAuthIdentity identity({.auth = &auth, .openLogin = [&logins] { ++logins; }});
        QSignalSpy changes(&identity, &OrviaAuthIdentity::identityChanged);
        QVERIFY(!identity.isSignedIn());

        // The label outlives the screen because it is declared first; the scene's bindings read it
        // until the scene is gone.
        QObject label;
        QmlScreenFixture screen(u"auth_"_s, rig.account.clock);
        QQuickItem *scene = screen.loadText(GateScene, gateSceneUrl(),
            {{u"identity"_s, QVariant::fromValue<QObject *>(&identity)},
                {u"label"_s, QVariant::fromValue(&label)}});
        QVERIFY2(scene, qPrintable(screen.errors));
        QVERIFY(screen.find(u"orviaAuthPromptPage"_s)->isVisible());
        QVERIFY(!screen.find(u"memberContent"_s));
        screen.grab(u"gate_prompt"_s);
        QQuickItem *button = screen.find(u"loginButton"_s);
        QVERIFY(button);
        // A real click at the button's centre, in scene coordinates, must reach openLogin exactly
        // once. The prompt itself signs nobody in here, as the callback merely counts.
        QTest::mouseClick(&screen.window, Qt::LeftButton, {},
            button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        QCOMPARE(logins, 1);

        // The refusal comes as HTTP 200 with the error code in the body, so the login has to fail
        // on the body's code and not on the transport status. The identity must stay silent.
        rig.account.cloud.answer(
            "POST", u"/v1/member/member/login"_s, 200, R"({"code":"400.2","message":"No"})"_ba);
        rig.await(auth.blocToLogin(rig.account.mina->email, u"pw-Mina-1"_s));
        QCOMPARE(changes.count(), 0);
        // Without this the canned refusal would answer the next login too, and the same email and
        // password could not succeed.
        rig.account.cloud.clearAnswers();

        rig.await(auth.blocToLogin(rig.account.mina->email, u"pw-Mina-1"_s));
        QVERIFY(rig.account.settleUntil([&] { return identity.isSignedIn(); }));
        QCOMPARE(changes.count(), 1);
        // The key is derived from the member's id, for example "orvia-7" for id 7, so a new id
        // gives new content while a new name or picture does not.
        QCOMPARE(identity.contentKeys(),
            QStringList{u"orvia-"_s + QString::number(rig.account.mina->id)});
        QmlScreenFixture::settle();
        // A QPointer turns null when its item is destroyed, which lets the later checks tell "same
        // item kept" from "equal item made again".
        QPointer<QQuickItem> minas = screen.find(u"memberContent"_s);
        QVERIFY(minas);
        QVERIFY(!screen.find(u"orviaAuthPromptPage"_s)->isVisible());
        QCOMPARE(scene->property("made").toInt(), 1);

        // The same member read again from the streamer, with another name: a new state, but
        // nothing is made again.
        FakeCloud::Account renamed = *rig.account.mina;
        renamed.name = u"Mina K."_s;
        // The pointer is to a local copy, which stays in scope until the streamer is given another
        // account below.
        rig.account.streamerHolds(&renamed);
        QSignalSpy states(&auth, &BlocBase::stateChanged);
        AuthUserReply again;
        // The load is asynchronous; the completer's future is what tells the test that the bloc
        // has handled the event.
        auth.add(
            AuthLoadFromDeviceEvent{.controlBase = rig.account.controlBase(), .completer = again});
        rig.await(again.future());
        QmlScreenFixture::settle();
        QCOMPARE(auth.userName(), u"Mina K."_s);
        // At least one new state must have come, or the unchanged counts below would prove
        // nothing.
        QVERIFY(states.count() >= 1);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(scene->property("made").toInt(), 1);
        QVERIFY(minas);

        // Another member signed in on the streamer: the content is made anew.
        rig.account.streamerHolds(rig.account.joon);
        AuthUserReply reply;
        auth.add(
            AuthLoadFromDeviceEvent{.controlBase = rig.account.controlBase(), .completer = reply});
        rig.await(reply.future());
        // Checked before settling: the identity reports the switch as soon as the reply is in,
        // while the content's replacement is checked after the event loop has run.
        QCOMPARE(changes.count(), 2);
        QmlScreenFixture::settle();
        QVERIFY(!minas);
        QVERIFY(screen.find(u"memberContent"_s));
        QCOMPARE(scene->property("made").toInt(), 2);

        // A logout event is added here without a completer, so the test polls the identity instead
        // of awaiting a reply.
        auth.add(AuthLogoutEvent{});
        QVERIFY(rig.account.settleUntil([&] { return !identity.isSignedIn(); }));
        QmlScreenFixture::settle();
        QCOMPARE(changes.count(), 3);
        QVERIFY(!screen.find(u"memberContent"_s));
        QVERIFY(screen.find(u"orviaAuthPromptPage"_s)->isVisible());
    }

    // The content file is made with the gate's properties each time, and the moment its member
    // goes its bindings stop, those of the items inside it too, while it still waits for its
    // deletion: nothing of the old member's page reads on.
    void theGateRemakesItsContentAndStopsTheOldOne()
    {
        // The identity gets a fixed member and no bloc, so setMember alone decides when the gate
        // changes, and the state right after the call can be checked without waiting for anything.
        OrviaAuthIdentity identity({.memberId = u"7"_s});
        QObject label;
        label.setObjectName(u"first"_s);
        QmlScreenFixture screen(u"auth_"_s);
        QQuickItem *scene = screen.loadText(GateScene, gateSceneUrl(),
            {{u"identity"_s, QVariant::fromValue<QObject *>(&identity)},
                {u"label"_s, QVariant::fromValue(&label)}});
        QVERIFY2(scene, qPrintable(screen.errors));
        QPointer<QQuickItem> sevens = screen.find(u"memberContent"_s);
        QPointer<QQuickItem> sevensLabel = screen.find(u"memberContentLabel"_s);
        QVERIFY(sevens && sevensLabel);
        QVERIFY(screen.find(u"orvia-7"_s));
        QCOMPARE(sevens->size(), scene->size());
        QCOMPARE(sevens->property("inset").toReal(), 4.0);
        // Renaming the label shows that the bindings are live to begin with, in the content and in
        // the item inside it. Only then does a value that later stays put mean that the binding
        // was stopped.
        label.setObjectName(u"second"_s);
        QCOMPARE(sevens->property("shown").toString(), u"second"_s);
        QCOMPARE(sevensLabel->property("shown").toString(), u"second"_s);

        // Another member: the old content is dropped before the new one is made.
        identity.setMember(u"8"_s);
        // No settle since setMember: the new content is made within the call, so the count goes
        // from 1 to 2 at once.
        QCOMPARE(scene->property("made").toInt(), 2);
        // The old items still exist, because their deletion waits for the event loop, but they are
        // hidden and a search by name already finds the new content.
        QVERIFY(sevens && sevensLabel);
        QVERIFY(!sevens->isVisible());
        QPointer<QQuickItem> eights = screen.find(u"memberContent"_s);
        QVERIFY(eights && eights != sevens);
        QVERIFY(screen.find(u"orvia-8"_s));
        // The new content follows to "third" while the old one keeps "second", the last value it
        // read before its bindings were stopped.
        label.setObjectName(u"third"_s);
        QCOMPARE(eights->property("shown").toString(), u"third"_s);
        QCOMPARE(screen.find(u"memberContentLabel"_s)->property("shown").toString(), u"third"_s);
        QCOMPARE(sevens->property("shown").toString(), u"second"_s);
        QCOMPARE(sevensLabel->property("shown").toString(), u"second"_s);
        // The gate's properties pass `inset` as a binding, so the change from 4 to 9 reaches
        // content that is already made.
        scene->setProperty("inset", 9.0);
        QCOMPARE(eights->property("inset").toReal(), 9.0);
        QmlScreenFixture::settle();
        QVERIFY(!sevens);
        QCOMPARE(eights->size(), scene->size());

        // Signed out: the same at once, then the prompt.
        QPointer<QQuickItem> eightsLabel = screen.find(u"memberContentLabel"_s);
        // No member at all. The label's next name, "fourth", must not reach the dying content,
        // which stays at "third" until the settle deletes it.
        identity.setMember(std::nullopt);
        QVERIFY(eights && eightsLabel);
        label.setObjectName(u"fourth"_s);
        QCOMPARE(eights->property("shown").toString(), u"third"_s);
        QCOMPARE(eightsLabel->property("shown").toString(), u"third"_s);
        QmlScreenFixture::settle();
        QVERIFY(!eights);
        QVERIFY(!screen.find(u"memberContent"_s));
        QVERIFY(screen.find(u"orviaAuthPromptPage"_s)->isVisible());

        // Signed in again: made anew with the same properties.
        identity.setMember(u"7"_s);
        QmlScreenFixture::settle();
        // Signing in with "7" again does not bring back the first content: it is a third one,
        // reading the label and inset as they are now, "fourth" and 9.
        QCOMPARE(scene->property("made").toInt(), 3);
        QCOMPARE(screen.find(u"memberContent"_s)->property("shown").toString(), u"fourth"_s);
        QCOMPARE(screen.find(u"memberContent"_s)->property("inset").toReal(), 9.0);
        QVERIFY(!screen.find(u"orviaAuthPromptPage"_s)->isVisible());
    }

    // A sign-out closes the pages pushed for the member: on each branch and on the root stack,
    // the overlays on top, down to the stack's first page. A branch whose top page is no
    // overlay is left as it is; a login closes nothing.
    void theReconcilerClosesTheMembersPages_data()
    {
        // The three lists hold the pages expected after the event, first page first. They equal
        // the starting stacks where nothing is to be closed.
        QTest::addColumn<int>("change");
        QTest::addColumn<QStringList>("home");
        QTest::addColumn<QStringList>("music");
        QTest::addColumn<QStringList>("root");

        // The overlay here lies under a plain page. Closing works from the top and stops at the
        // first page that is no overlay, so this list is expected unchanged in every row.
        const QStringList home{
            u"HomeScreen"_s, u"orvia_account_overlay/member_feed"_s, u"ContentAllScreen"_s};
        const QStringList music{u"MusicBranchRoot"_s, u"orvia_account_overlay/playlist_picker"_s,
            u"orvia_account_overlay/playlist_edit"_s};
        const QStringList root{u"MainShell"_s, u"orvia_account_overlay/edit_profile"_s};
        QTest::addRow("login") << int(OrviaUserAuthChange::login) << home << music << root;
        // These changes share one expectation: both music overlays and the root stack's single
        // overlay go, leaving one page on each. The row is named by the enumerator's number.
        for (const auto change : {OrviaUserAuthChange::logout, OrviaUserAuthChange::accountSwitched,
                 OrviaUserAuthChange::userDelete}) {
            QTest::addRow("%d", int(change))
                << int(change) << home << QStringList{music.first()} << QStringList{root.first()};
        }
    }

    void theReconcilerClosesTheMembersPages()
    {
        QFETCH(int, change);
        QFETCH(QStringList, home);
        QFETCH(QStringList, music);
        QFETCH(QStringList, root);
        FakeClock clock;
        std::unique_ptr<PlayerAwareGoRouter> router = createAppRouter(u"/home"_s, {}, clock);
        // Visiting both branches gets their stacks built before pages are pushed on them; the
        // check below confirms it for music.
        router->go(u"/music"_s);
        router->go(u"/home"_s);
        PageStackNavigator *homeStack = router->branchNavigator(ShellBranchIndex::Home);
        PageStackNavigator *musicStack = router->branchNavigator(ShellBranchIndex::Music);
        QVERIFY(homeStack && musicStack && musicStack->isBuilt());
        // The push tasks are detached because the test looks at the stacks alone and never waits
        // for a pushed page's result.
        detach(homeStack->push(overlay(u"member_feed"_s)), u"test"_s);
        detach(
            homeStack->push(RoutePage::plain(u"ContentAllScreen"_s, QUrl(u"qrc:/nowhere.qml"_s))),
            u"test"_s);
        detach(musicStack->push(overlay(u"playlist_picker"_s)), u"test"_s);
        detach(musicStack->push(overlay(u"playlist_edit"_s)), u"test"_s);
        detach(router->rootNavigator()->push(overlay(u"edit_profile"_s)), u"test"_s);
        QVERIFY(!OrviaAuthStackReconciler::isOverlayRoute(RoutePage::plain(u"x"_s, QUrl())));

        OrviaAuthStackReconciler::handle(
            OrviaUserAuthChangedEvent{.change = OrviaUserAuthChange(change)}, router.get(),
            router->rootNavigator());
        // The first page's name is left out of the comparison. Sizes are checked as well for music
        // and root, since an emptied stack would give the same empty remainder as one holding just
        // its first page.
        QCOMPARE(namesOn(*homeStack).mid(1), home.mid(1));
        QCOMPARE(namesOn(*musicStack).size(), music.size());
        QCOMPARE(namesOn(*musicStack).mid(1), music.mid(1));
        QCOMPARE(namesOn(*router->rootNavigator()).size(), root.size());
        QCOMPARE(namesOn(*router->rootNavigator()).mid(1), root.mid(1));
    }
};

} // namespace orvia::test

using orvia::test::AuthGateTest;
ORVIA_TEST(AuthGateTest)
#include "auth_gate_test.moc"
