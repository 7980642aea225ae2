/*
 * Runs the start-up on a StartupRig, builds an OrviaOneLiteApp from the resulting dependencies and
 * asks that app for its playlist screens and favourite controls. One test stores a user before the
 * start-up, restores the session through the AuthBloc, then opens the picker and leaves it by
 * popping the branch's navigator. The other stores no user and asks the same app object for a
 * heart and a like button. Results arrive asynchronously, so each step settles the rig before the
 * next one relies on them.
 */
#include "co_test.h"
#include "data/stores/orvia_user_store.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/features/content_actions/bloc/playlist_screens.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/content_actions/content_favorite_controls.h"
#include "orvia_one/shared/content_actions/content_favorite_heart.h"
#include "orvia_one/shared/content_actions/content_playlist_like_button.h"
#include "startup/startup_rig.h"
#include "test_registry.h"

#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The playlist screens and the favourite controls as the app object makes them.
class PlaylistWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // For a signed-in member, the picker opens as a page of the shown branch, with the app's
    // screens and grid rules; left, it answers false.
    void thePickerOpensOnTheShownBranch()
    {
        StartupRig rig;
        // The user is saved, and the save waited for, before the start-up runs, so that the
        // restore event below has a stored member to sign in.
        QCoro::waitFor(OrviaUserStore(rig.prefs.prefs())
                           .save(OrviaUser{.accessToken = u"member-token"_s,
                               .email = u"mina@example.invalid"_s,
                               .userName = u"Mina"_s,
                               .orviaId = u"7"_s}));
        QVERIFY(!rig.run().hasFailed());
        AuthBloc &auth = rig.startUp->dependencies()->authBloc();
        // Adding the event does not sign in at once, so the rig settles until the bloc reports it;
        // the app is built only after that.
        auth.add(AuthRestoreEvent{});
        QVERIFY(rig.settleUntil([&] { return auth.isAuthenticated(); }));
        OrviaOneLiteApp app(rig.appInputs(rig.startUp->dependencies().get()));
        PlayerAwareGoRouter &router = app.router();
        router.go(u"/home"_s);
        // The branch has no navigator until the route is shown, and the pointer is used further
        // down without another null check.
        QVERIFY(rig.settleUntil([&] { return currentBranchNavigator(&router) != nullptr; }));

        const ContentItem track{.kind = ContentItemKind::track,
            .id = u"t1"_s,
            .title = u"One"_s,
            .subtitle = {},
            .imageUrl = {},
            .raw = Json{{"source", "TIDAL"}}};
        // Shared by the task and the test. An empty optional means the picker is still open, which
        // keeps "no answer yet" apart from the answer false.
        auto answer = std::make_shared<std::optional<bool>>();
        // Held and not awaited: the answer comes only once the page is left, and this test itself
        // pops the page further down.
        QCoro::Task<> picking
            = keepAnswer(app.playlistScreens().showPlaylistPickerScreen(
                             router.contextOf(-1), u"TIDAL"_s, {track}, std::nullopt),
                answer);
        PageStackNavigator *branch = currentBranchNavigator(&router);
        QVERIFY(rig.settleUntil([&] {
            return branch->top()->screen.screen
                == QString::fromLatin1(PlaylistScreens::PickerPageName);
        }));
        // A reference to what top() points at, so the checks on it come before the pop.
        const RoutePage &page = *branch->top();
        QCOMPARE(
            page.component, QUrl(u"qrc:/Orvia/Features/ContentActions/PlaylistPickerScreen.qml"_s));
        // A missing argument or one of another type converts to a null pointer, so both fail here.
        QVERIFY(page.screen.arguments.value(u"screens"_s).value<QObject *>());
        QVERIFY(page.screen.arguments.value(u"gridColumns"_s).value<QObject *>());

        // Popping without a choice must still finish the task, with false.
        QVERIFY(branch->pop());
        QVERIFY(rig.settleUntil([&] { return answer->has_value(); }));
        QCOMPARE(*answer, std::optional(false));
    }

    // Hearts need a signed-in member and a rated kind; every playlist gets its like button.
    void theFavouriteControlsFollowTheSignIn()
    {
        StartupRig rig;
        QVERIFY(!rig.run().hasFailed());
        OrviaOneLiteApp app(rig.appInputs(rig.startUp->dependencies().get()));
        ContentFavoriteControls *controls = app.favoriteControls();
        QVERIFY(controls);
        const ContentItem album{.kind = ContentItemKind::album,
            .id = u"a1"_s,
            .title = u"Blue"_s,
            .subtitle = {},
            .imageUrl = {},
            .raw = Json{{"source", "TIDAL"}}};
        // Nobody is signed in.
        QVERIFY(!controls->heartFor(album, u"TIDAL"_s, nullptr));
        // The raw fields mark this item as a public playlist with owner 7, and the controls accept
        // it as a like target although nobody is signed in.
        const ContentItem pick{.kind = ContentItemKind::playlist,
            .id = u"p1"_s,
            .title = u"Pick"_s,
            .subtitle = {},
            .imageUrl = {},
            .raw = Json{{"orviaPublicPlaylist", true}, {"ownerId", 7}}};
        QVERIFY(controls->isOrviaPlaylistLikeTarget(pick));
        const std::unique_ptr<ContentPlaylistLikeButton> like = controls->likeButtonFor(pick);
        QVERIFY(like);
        // Loading is waited for first, since "not liked" before the load would say nothing about
        // its outcome.
        QVERIFY(rig.settleUntil([&] { return like->isLoaded(); }));
        QVERIFY(!like->isLiked());
    }
};

// The test class is declared in a .cpp file, so its moc output is included below it.
ORVIA_TEST(PlaylistWiringTest)

} // namespace orvia::test

#include "playlist_wiring_test.moc"
