/*
 * Drives the compose screens through the app's router and draws the page on top in a test window,
 * then checks the fields by their object names. A screen call stays pending while its page is
 * open, so each router test keeps the task, looks at the page, closes it by sign-out or pop, and
 * waits for the answer. The picture search test works without the router: it runs the search view
 * against a fake image service and passes the chosen addresses to a compose view by way of the
 * rig's search answer.
 */
#include "fakes/fake_image_search.h"
#include "feed_compose_rig.h"
#include "orvia_one/features/home/bloc/feed_image_search_view.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/shared/auth/orvia_auth_stack_reconciler.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"
#include "usecases/naver_image_search_use_cases.h"

#include <QQuickItem>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::feed_compose {

namespace {
namespace ORVIA_UNIT {

// The task is moved into the coroutine's frame, which keeps it alive while the page is open.
// `answer` is written only when the page has answered, so an empty value means it is still open;
// the pointer must stay valid until then.
QCoro::Task<> keepAnswer(QCoro::Task<bool> task, std::optional<bool> *answer)
{
    *answer = co_await std::move(task);
}

// The compose screens as the app makes them, over the compose rig, on the app's router at
// "/home". The pages the router pushes are drawn by the test's own window from their
// component and arguments.
struct ScreensRig
{
    // The compose rig is declared before the router and the screens because both are built from
    // its parts, and it is destroyed after them.
    ScreensRig()
        : router(createAppRouter(u"/home"_s, {}, compose.social.clock))
        , screens(compose.social.feed, compose.services)
    {
        compose.social.clock.settle();
    }

    [[nodiscard]] const RoutePage *top() const
    {
        // Both the navigator and its top page may be missing, for example after a sign-out, so
        // callers check for null before reading the page.
        const PageStackNavigator *navigator = currentBranchNavigator(router.get());
        return navigator ? navigator->top() : nullptr;
    }
    bool showsCompose()
    {
        // The top page is looked up again on each poll, since the push may come later than the
        // call that asked for it.
        return compose.waitUntil([this] {
            return top() && top()->pageName == QString::fromLatin1(FeedComposeScreens::PageName);
        });
    }
    QQuickItem *draw(QmlScreenFixture &screen, QSize size = {1200, 900})
    {
        const RoutePage *page = top();
        return page ? screen.load(page->component.toString(), page->screen.arguments, size)
                    : nullptr;
    }

    ComposeRig compose;
    std::unique_ptr<PlayerAwareGoRouter> router;
    FeedComposeScreens screens;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The compose page as it opens on the shown branch, for a new post and for an edit, and the
// picture search it opens with the slots left.
class FeedComposeScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A new post opens as an account overlay with the item's cover, title and text; a sign-out
    // closes it, answering false.
    void aNewPostOpensOverTheBranchAndASignOutClosesIt()
    {
        ScreensRig s;
        std::optional<bool> answer;
        QCoro::Task<> composing = keepAnswer(
            s.screens.showFeedComposeScreen(s.router->contextOf(-1), true, albumOf(), u"TIDAL"_s),
            &answer);
        QVERIFY(s.showsCompose());
        QmlScreenFixture screen(u"feed_compose_"_s, s.compose.social.clock);
        QVERIFY2(s.draw(screen), qPrintable(screen.errors));
        QCOMPARE(screen.find(u"feedTitleField"_s)->property("text").toString(), u"Blue"_s);
        // A new post's text is the item's title, a blank line and its subtitle.
        QCOMPARE(screen.find(u"feedContentsField"_s)->property("text").toString(),
            u"Blue\n\nJoni Mitchell"_s);
        QVERIFY(screen.find(u"feedShareAll"_s)->property("checked").toBool());
        QVERIFY(screen.find(u"feedComposeDone"_s)->isEnabled());
        QVERIFY(screen.find(u"feedComposeThumb"_s));
        screen.grab(u"new"_s);

        OrviaAuthStackReconciler::handle(
            OrviaUserAuthChangedEvent{.change = OrviaUserAuthChange::logout}, s.router.get(),
            nullptr);
        // Nobody pressed a button here: the pending call must still end when the sign-out removes
        // its page, or its caller would wait for ever.
        QVERIFY(s.compose.waitUntil([&answer] { return answer.has_value(); }));
        QCOMPARE(answer, std::optional(false));
        // The sign-out may leave no page at all or another one on top; either is fine as long as
        // it is not the compose page.
        QVERIFY(!s.top() || s.top()->pageName != QString::fromLatin1(FeedComposeScreens::PageName));
    }

    // An edit opens with the post's texts, tags, share scope and pictures.
    void anEditOpensWithThePost()
    {
        ScreensRig s;
        QVERIFY(s.compose.social.net.started);
        FakeCloud &cloud = s.compose.cloud();
        SocialFeedPost post = postOf(
            61, {cloud.feedImageUrl(4, 300, 300), cloud.feedImageUrl(5, 300, 300)}, u"FRIEND"_s);
        std::optional<bool> answer;
        QCoro::Task<> editing
            = keepAnswer(s.screens.showFeedEditScreen(s.router->contextOf(-1), post), &answer);
        QVERIFY(s.showsCompose());
        QmlScreenFixture screen(u"feed_compose_"_s, s.compose.social.clock);
        QVERIFY2(s.draw(screen), qPrintable(screen.errors));
        QCOMPARE(screen.find(u"feedTitleField"_s)->property("text").toString(), u"Night drive"_s);
        // The post's tags "pop" and "Rock" are shown with a "#" each, joined by a comma and a
        // space, letter case kept.
        QCOMPARE(screen.find(u"feedTagField"_s)->property("text").toString(), u"#pop, #Rock"_s);
        QVERIFY(screen.find(u"feedShareFriend"_s)->property("checked").toBool());
        QCOMPARE(screen.find(u"feedShareNotice"_s)->property("text").toString(),
            qtTrId("playlist_share_friend_notice"));
        screen.grab(u"edit"_s);
        // Leaving by a plain pop, with nothing saved, answers false just as the sign-out does.
        QVERIFY(currentBranchNavigator(s.router.get())->pop());
        QVERIFY(s.compose.waitUntil([&answer] { return answer.has_value(); }));
        QCOMPARE(answer, std::optional(false));
    }

    // With seven pictures the search lets three be chosen: a fourth says so; "done" hands the
    // three back in the order chosen, and the page adds them after its own.
    void thePictureSearchTakesTheSlotsLeft()
    {
        ComposeRig rig;
        FakeImageSearch images;
        QVERIFY(images.start());
        images.setTotal(45);
        NaverImageSearchUseCases search(NaverImageSearchUseCases::Inputs{.clock = rig.social.clock,
            .settings = {.clientId = QString::fromLatin1(FakeImageSearch::ClientId),
                .clientSecret = QString::fromLatin1(FakeImageSearch::ClientSecret),
                .base = images.origin()},
            .trust = DeviceSecurityContext({images.caCertificate()}, {})});
        auto compose = rig.view(rig.newPost());
        for (int i = 1; i <= 6; ++i)
            compose->bloc().blocToAddUrlImage(u"https://images.invalid/%1.jpg"_s.arg(i));
        // The item's cover is the first picture, so six more make seven and leave three of the
        // ten.
        QCOMPARE(compose->remaining(), 3);

        // The outer optional tells whether the view closed at all, the inner one whether it handed
        // back a list. It is declared before the view because the close callback refers to it.
        std::optional<std::optional<QStringList>> closed;
        FeedImageSearchView view({.search = search,
            .clock = rig.social.clock,
            .toasts = &rig.toasts,
            .maxSelect = compose->remaining(),
            .initialQuery = compose->searchQuery(),
            .close = [&closed](std::optional<QStringList> chosen) { closed = chosen; }});
        // 30 of the 45 hits are loaded at this point, enough for the rows toggled below.
        QVERIFY(rig.waitUntil([&view] { return !view.isLoading() && view.hits()->count() == 30; }));
        // The rows are picked out of order on purpose: row n holds picture n + 1, so 4, 0 and 7
        // must come back as 5, 1 and 8. A sorted result would be 1, 5, 8 and fail.
        for (int row : {4, 0, 7})
            view.blocToToggleSelect(row);
        // The fourth pick meets the limit of three: it is told by a toast and the selection stays
        // as it was.
        view.blocToToggleSelect(9);
        QCOMPARE(rig.toast(), qtTrId("feed_image_select_max").arg(3));
        QCOMPARE(view.selectedCount(), 3);
        QmlScreenFixture screen(u"feed_compose_"_s, rig.social.clock);
        QQuickItem *page = screen.load(u"qrc:/Orvia/Features/Home/FeedImageSearchScreen.qml"_s,
            {{u"view"_s, QVariant::fromValue<QObject *>(&view)}}, {1200, 800});
        QVERIFY2(page, qPrintable(screen.errors));
        screen.grab(u"image_search"_s);

        view.blocToDone();
        QVERIFY(closed && *closed);
        QCOMPARE(**closed,
            (QStringList{u"https://thumb.invalid/5.jpg"_s, u"https://thumb.invalid/1.jpg"_s,
                u"https://thumb.invalid/8.jpg"_s}));
        // "url" leads the add tile to the picture search, and the rig answers that search with the
        // list the real search view has just handed back.
        rig.sourceAnswer = u"url"_s;
        rig.searchAnswer = **closed;
        QCoro::waitFor(compose->runAddImage());
        QCOMPARE(compose->images()->count(), 10);
        // The page's own seven pictures hold places 0 to 6, so the chosen ones land at 7, 8 and 9,
        // and place 8 is the second one chosen.
        QCOMPARE(compose->bloc().state().images.at(8).url, u"https://thumb.invalid/1.jpg"_s);
    }
};

} // namespace orvia::test::feed_compose

using orvia::test::feed_compose::FeedComposeScreensTest;
ORVIA_TEST(FeedComposeScreensTest)
#include "feed_compose_screens_test.moc"
