/*
 * Runs the whole QML app against a fake cloud and checks the routes, HTTP requests and visible
 * items of member profiles after clicks in its window. SignedInApp sets up the cloud and its
 * account in the constructor, and start() then makes the environment, the app and the login, so a
 * test can seed the cloud between the two. After that a test mostly alternates a click with a
 * wait, and settled() keeps the event loop and the QML frames going until a condition holds. Items
 * are looked up by objectName at the moment of a check, because pages come and go as the router
 * moves.
 */
#include "accessibility_walk.h"
#include "core/env.h"
#include "fakes/fake_cloud.h"
#include "fakes/test_ca.h"
#include "home_tab_buttons.h"
#include "member_cloud_rig.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/features/home/bloc/home_view.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "test_registry.h"
#include "window_clicks.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace member_profile_wiring_test_detail {

// Builds one feed entry as the cloud's JSON; only id, author, name and images vary. The title and
// the target follow from the id, so post 60 is titled "Post 60" and has targetId 760. Two tests
// pass author 0 and write Mina's real id into the posts after start().
Json authoredPost(qint64 id, qint64 author, const char *name, Json images = Json::array())
{
    return Json{{"id", id}, {"member", Json{{"id", author}, {"name", name}}},
        {"title", toStd(u"Post "_s + QString::number(id))}, {"contents", "Ferry playlists."},
        {"images", std::move(images)}, {"mediaType", "MUSIC"},
        {"registDatetime", "2026-12-20 19:42:00"}, {"thumbup", false}, {"thumbupCount", 4},
        {"replyCount", 0}, {"dataType", "PLAYLIST"}, {"isOrvia", true}, {"targetId", 700 + id}};
}

// The running app over the fake cloud with its member Mina signed in; `settled` runs the
// loop (and the fixture's frames) until `done` holds.
struct SignedInApp
{
    // The result of listening is kept in `started` and comes out through start(), where the test's
    // QVERIFY sees it. The account is added here so that it exists before any login.
    SignedInApp()
    {
        started = cloud.start();
        mina = &cloud.addAccount(u"mina@example.invalid"_s, u"Mina"_s, u"pw-Mina-1"_s);
        mina->comment = u"Rainy day records"_s;
        // The own-profile test expects this level back as the picture grade03_ico.png.
        mina->level = 3;
    }
    // Must run before the helpers below, which dereference `shown`. The password has to be the one
    // the constructor gave the account.
    bool start(const QString &prefix)
    {
        // The cloud's address is known once it listens.
        env = std::make_unique<Env>(BuildType::Production, cloud.origin());
        shown = std::make_unique<ShownApp>(prefix,
            ShownApp::withMenu({u"MUSIC"_s, u"LIBRARY"_s, u"SETTING"_s}),
            member_cloud_rig::overCloud(cloud, *env));
        // The checks stop at the first failure, so no login is tried when the app did not come up.
        // waitFor() runs the event loop until the login coroutine ends, and a login without data
        // counts as a failed start.
        return started && shown->started
            && QCoro::waitFor(shown->root().authBloc().blocToLogin(mina->email, u"pw-Mina-1"_s))
                   .data.has_value();
    }
    // The frames are settled inside the predicate, before `done` is asked, so each look at the
    // items comes after the QML work of that turn. `done` may run many times and should therefore
    // only read.
    bool settled(const std::function<bool()> &done)
    {
        return shown->rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return done();
        });
    }
    // The first visible item named `name` whose centre lies in the window.
    std::function<QQuickItem *()> named(const QString &name)
    {
        // Returns a finder, not an item: the search runs anew at each call, so a waiting caller
        // picks up an item that is created later, and null means there is none now. The name is
        // captured by value because the finder outlives the argument. It also holds `this`, so it
        // must not outlive the SignedInApp.
        return [this, name]() -> QQuickItem * {
            for (QQuickItem *item : shown->visibleNamed(name)) {
                // An item can be visible in the QML sense and still lie outside the window, such
                // as a row that is scrolled away, and a click at its centre would miss. The edges
                // do not count: in a window 760 high, a centre at y = 760 is passed over.
                const QPointF centre = item->mapToScene(QPointF(item->width(), item->height()) / 2);
                if (centre.y() > 0 && centre.y() < shown->screen->window.height() && centre.x() > 0
                    && centre.x() < shown->screen->window.width())
                    return item;
            }
            return nullptr;
        };
    }
    bool click(const QString &name)
    {
        // Hands over the finder and settled() instead of an item, so the target need not exist yet
        // when the click is asked for.
        return clickFoundWhenStill(shown->screen->window, named(name),
            [this](const std::function<bool()> &done) { return settled(done); });
    }
    // Waits until the page stack that shows the item named `name` has ended its transition.
    bool shownStill(const QString &name)
    {
        // Climbs from the item to its nearest StackView ancestor and reads that stack's busy flag.
        // If the item is missing, or has no stack above it, `stack` ends as null and the wait goes
        // on. Screenshots come after this call so that they do not catch a page in the middle of
        // its transition.
        return settled([&] {
            QQuickItem *stack = named(name)();
            while (stack && !stack->inherits("QQuickStackView"))
                stack = stack->parentItem();
            return stack && !stack->property("busy").toBool();
        });
    }
    // The first item named `name` inside the visible item named `page`.
    std::function<QQuickItem *()> namedIn(const QString &page, const QString &name)
    {
        // Looks the page up anew at each call, as named() does, but does not ask where the inner
        // item lies: one that is visible inside the page is returned even if its centre is outside
        // the window.
        return [this, page, name]() -> QQuickItem * {
            QQuickItem *inside = named(page)();
            QQuickItem *found = nullptr;
            if (inside) {
                QmlScreenFixture::findIn(inside, [&](QQuickItem *item) {
                    if (!found && item->objectName() == name && item->isVisible())
                        found = item;
                    // Answering false keeps findIn() from stopping at an item; the first match
                    // stays in `found`, and later ones are skipped by the `!found` test.
                    return false;
                });
            }
            return found;
        };
    }

    // The order of the members matters. The cloud takes a pointer to `ca`, and the environment and
    // the app are built from the cloud. Destruction runs in reverse, so the app goes first, then
    // the environment, then the cloud and last the certificates.
    TestCa ca;
    FakeCloud cloud{&ca};
    std::unique_ptr<Env> env;
    // Not owned: it points at the account that addAccount() handed back, and the tests read the id
    // and the email through it.
    FakeCloud::Account *mina = nullptr;
    std::unique_ptr<ShownApp> shown;
    bool started = false;
};

} // namespace member_profile_wiring_test_detail

using namespace member_profile_wiring_test_detail;

// The member profiles in the running app: the shell's user row opens the own profile with its
// menu, an author's avatar in the social tab opens that member's profile with the friend
// button, and the library's "my feed" tile opens the member feed page, whose post opens the
// post's page.
class MemberProfileWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theUserRowOpensTheOwnProfileWithItsMenu()
    {
        SignedInApp app;
        // Ids 60, 59 and 58 make three posts, which the profile must later count as "3".
        for (qint64 id = 60; id > 57; --id)
            app.cloud.feedPosts().push_back(authoredPost(id, 0, "Mina"));
        QVERIFY(app.start(u"member_profile_own_"_s));
        // Gives the posts their real author in place. This has to happen before the click that
        // opens the profile, so that the count it gets includes them.
        for (Json &post : app.cloud.feedPosts())
            post["member"]["id"] = app.mina->id;
        QVERIFY(app.click(u"userRowTap"_s));
        QVERIFY(app.settled([&] { return app.shown->router().location() == u"/home/profile"_s; }));
        QVERIFY(app.settled([&] { return app.named(u"profileMenuFriends"_s)() != nullptr; }));
        QVERIFY(!app.cloud.requestsTo(u"/v1/member/member/"_s + QString::number(app.mina->id))
                     .isEmpty());
        // Nobody is their own friend: the own page has no friend button to fill, so it must not
        // ask for a relationship.
        QVERIFY(app.cloud.requestsTo(u"/v1/member/friend/relationship"_s).isEmpty());
        // The page can be on screen before its count has arrived, so the number is waited for. The
        // lookups that follow dereference their result at once and rely on the header being shown
        // by now.
        QVERIFY(app.settled([&] {
            QQuickItem *feeds = app.named(u"profileStatFeed"_s)();
            return feeds && feeds->property("text").toString() == u"3"_s;
        }));
        QCOMPARE(app.named(u"profileName"_s)()->property("text").toString(), u"Mina"_s);
        QVERIFY(app.named(u"profileLogout"_s)());
        QVERIFY(app.named(u"profileEditPill"_s)());
        QCOMPARE(app.named(u"profileGrade"_s)()->property("path").toString(),
            u"assets/images/png/grade03_ico.png"_s);
        QCOMPARE(app.named(u"profileEmail"_s)()->property("text").toString(), app.mina->email);
        QVERIFY(!app.named(u"profileFriendButton"_s)());
        QVERIFY(!app.named(u"profileFriendStrip"_s)());
        QVERIFY(app.shownStill(u"userProfileScreen"_s));
        app.shown->screen->grab(u"own_profile"_s);
        // A screen reader meets each of its controls by its label, and the user row that opened it
        // by the member's name.
        const auto readerNames = [&](const char *inside) {
            // A missing item gives an empty list, so the checks below fail with a message that
            // shows what was found.
            QQuickItem *item = app.named(QString::fromLatin1(inside))();
            return item ? shownControlNamesIn(&app.shown->screen->window, item) : QStringList();
        };
        const QStringList profileControls = readerNames("userProfileScreen");
        // The expected label is read from the control itself, so the check does not depend on the
        // language. An empty label is refused first, because a control without a name is what this
        // check is there to catch.
        for (const char *control :
            {"profileLogout", "profileEditPill", "profileMenuFriends", "profileMenuLibrary"}) {
            const QString label
                = app.named(QString::fromLatin1(control))()->property("label").toString();
            QVERIFY2(!label.isEmpty() && profileControls.contains(label),
                qPrintable(label + u" not among "_s + profileControls.join(u", "_s)));
        }
        QVERIFY2(readerNames("userRow").contains(u"Mina"_s),
            qPrintable(readerNames("userRow").join(u", "_s)));

        // Narrower than the header's own width, the same row is drawn scaled down.
        app.shown->screen->window.resize(720, 760);
        // The row keeps its own width of 732, which a window 720 wide cannot hold, so it must fit
        // by a scale below 1 and not by a new layout.
        QVERIFY(app.settled([&] {
            QQuickItem *row = app.named(u"profileHeaderRow"_s)();
            return row && row->scale() < 1 && qFuzzyCompare(row->width(), 732.0);
        }));
        app.shown->screen->grab(u"own_profile_narrow"_s);
        // Brings back the wide window before the menu is clicked.
        app.shown->screen->window.resize(1200, 760);

        // The menu opens the friends manager, and the library.
        QVERIFY(app.click(u"profileMenuFriends"_s));
        QVERIFY(app.settled([&] { return app.named(u"friendManagerScreen"_s)() != nullptr; }));
        app.shown->router().back();
        QVERIFY(app.settled([&] { return app.named(u"profileMenuLibrary"_s)() != nullptr; }));
        QVERIFY(app.click(u"profileMenuLibrary"_s));
        QVERIFY(app.settled([&] { return app.named(u"pcLibraryScreen"_s)() != nullptr; }));

        // Its "logout" signs the account out.
        app.shown->router().back();
        QVERIFY(app.settled([&] { return app.named(u"profileLogout"_s)() != nullptr; }));
        QVERIFY(app.click(u"profileLogout"_s));
        // The click only sets the sign-out going, so its end is waited for in the auth bloc.
        QVERIFY(app.settled([&] { return !app.shown->root().authBloc().currentUser(); }));
    }

    void anAvatarInTheSocialTabOpensTheProfileWithTheFriendButton()
    {
        SignedInApp app;
        // Ten posts, ids 500 down to 491, all by member 11, so whichever card's avatar gets the
        // click, it leads to Jun.
        for (qint64 id = 500; id > 490; --id)
            app.cloud.feedPosts().push_back(authoredPost(id, 11, "Jun"));
        QVERIFY(app.start(u"member_profile_other_"_s));
        // Reads the controller from the page's `view` property. It is null while no home page is
        // visible, which is why the wait below tests it before asking for the social feed.
        const auto homeView = [&]() -> HomeViewController * {
            QQuickItem *page = app.shown->visibleNamed(u"homeView"_s).value(0);
            return page ? page->property("view").value<HomeViewController *>() : nullptr;
        };
        QVERIFY(app.settled([&] { return homeView() && homeView()->socialFeed(); }));
        // Index 1 is the social tab; the tests that go through the friends tab use index 3.
        QVERIFY(clickFoundWhenStill(
            app.shown->screen->window, [&] { return homeTabButton(*app.shown, 1); },
            [&](const std::function<bool()> &done) { return app.settled(done); }));
        QVERIFY(app.click(u"postAuthor"_s));
        QVERIFY(app.settled([&] { return app.named(u"profileFriendButton"_s)() != nullptr; }));
        QCOMPARE(app.named(u"profileName"_s)()->property("text").toString(), u"Jun"_s);
        QVERIFY(!app.named(u"profileMenuFriends"_s)());
        QVERIFY(!app.named(u"profileLogout"_s)());
        QVERIFY(app.named(u"profileFriendsHeader"_s)());
        // The counterpart of the own profile, where this request must not be sent.
        QVERIFY(app.settled(
            [&] { return !app.cloud.requestsTo(u"/v1/member/friend/relationship"_s).isEmpty(); }));
        QVERIFY(app.shownStill(u"userProfileScreen"_s));
        app.shown->screen->grab(u"another_member"_s);
        const QString friendLabel
            = app.named(u"profileFriendButton"_s)()->property("label").toString();
        QVERIFY(shownControlNamesIn(&app.shown->screen->window, app.named(u"userProfileScreen"_s)())
                    .contains(friendLabel));
        QVERIFY(app.click(u"profileFriendButton"_s));
        QVERIFY(app.settled([&] {
            for (const TestHttpRequest &request :
                app.cloud.requestsTo(u"/v1/member/friend/request"_s)) {
                // The method is checked as well as the path, so a mere read of the same path would
                // not pass for the friend request.
                if (request.method == "POST")
                    return true;
            }
            return false;
        }));
        // Below the header: the friend strip, the playlists and the shared items.
        QQuickItem *body = app.named(u"profileBody"_s)();
        QVERIFY(body);
        body->setProperty("contentY", 420);
        // Asks visibleNamed() and not named(), so the section counts even while its centre is
        // still outside the window.
        QVERIFY(app.settled([&] { return !app.shown->visibleNamed(u"profileFeed"_s).isEmpty(); }));
        app.shown->screen->grab(u"another_member_sections"_s);

        // A language switched while the profile is open reaches its section titles.
        const auto titles = [&] {
            // A missing section or header becomes an empty string. The list thus has two entries
            // in any case, and the wait below can compare it at any moment.
            QStringList texts;
            for (const char *name : {"profilePlaylists", "profileFeed"}) {
                QQuickItem *section = app.named(QString::fromLatin1(name))();
                QQuickItem *header = section
                    ? QmlScreenFixture::findIn(section,
                        [](QQuickItem *item) { return item->objectName() == u"sectionHeader"_s; })
                    : nullptr;
                texts.append(header ? header->property("title").toString() : QString());
            }
            return texts;
        };
        switchAppLanguage(&app.shown->screen->engine, AppLocale(u"ko"_s, u"KR"_s));
        // The outcome is stored and verified only at the end, because a failing QVERIFY returns
        // from the test at once and would leave the Korean translator installed for the tests that
        // follow.
        const bool followed = app.settled([&] {
            return titles() == QStringList{u"플레이리스트"_s, u"공유한 게시물"_s};
        });
        // Read before the translator is removed, so that a failure message shows the titles as
        // they were under Korean.
        const QStringList shownTitles = titles();
        // The other tests of the area compare keys.
        QCoreApplication::removeTranslator(installedAppTranslator());
        // Removing the translator does not by itself redo texts that QML has already evaluated;
        // retranslate() runs those bindings again.
        app.shown->screen->engine.retranslate();
        QVERIFY2(followed, qPrintable(shownTitles.join(u", "_s)));
    }

    // A friend listed in the home's friends tab opens their profile: the member read answers
    // for a member the cloud lists (the demo's friends are such members), so the page shows the
    // friend, not its failure.
    void aFriendOfTheFriendsTabOpensTheirProfile()
    {
        SignedInApp app;
        // The id must agree with the path checked at the end of the test, where opening the
        // profile has to have read member 21.
        app.cloud.friendList(u"friendsList"_s)
            .push_back(Json{
                {"id", 21}, {"name", "Hana"}, {"comment", "Film scores"}, {"profileImage", ""}});
        QVERIFY(app.start(u"member_profile_friend_"_s));
        QVERIFY(clickFoundWhenStill(
            app.shown->screen->window, [&] { return homeTabButton(*app.shown, 3); },
            [&](const std::function<bool()> &done) { return app.settled(done); }));
        QVERIFY(app.click(u"friendRowName"_s));
        // The route is the same as for the own profile and does not tell whose page it is; the
        // name waited for next does.
        QVERIFY(app.settled([&] { return app.shown->router().location() == u"/home/profile"_s; }));
        QVERIFY(app.settled([&] {
            QQuickItem *name = app.named(u"profileName"_s)();
            return name && name->property("text").toString() == u"Hana"_s;
        }));
        QVERIFY(!app.named(u"profileFailed"_s)());
        QVERIFY(!app.cloud.requestsTo(u"/v1/member/member/21"_s).isEmpty());
    }

    // A profile whose member cannot be read says so with a retry; the retry reads the member
    // again and shows them once the cloud knows them.
    void aProfileThatCannotLoadOffersARetry()
    {
        SignedInApp app;
        app.cloud.friendList(u"friendsList"_s)
            .push_back(Json{{"id", 22}, {"name", "Jun"}, {"comment", ""}, {"profileImage", ""}});
        QVERIFY(app.start(u"member_profile_retry_"_s));
        // Only the read of member 22 is made to fail. The friend list still answers, so the row
        // that leads to the profile can be clicked.
        app.cloud.answerJson("GET", u"/v1/member/member/22"_s, 500, Json{{"code", "500"}});
        QVERIFY(clickFoundWhenStill(
            app.shown->screen->window, [&] { return homeTabButton(*app.shown, 3); },
            [&](const std::function<bool()> &done) { return app.settled(done); }));
        QVERIFY(app.click(u"friendRowName"_s));
        // The retry is sought inside the visible failure panel, so a button of the same name on
        // another page does not count.
        QVERIFY(app.settled(
            [&] { return app.namedIn(u"profileFailed"_s, u"loadFailedRetry"_s)() != nullptr; }));
        // Takes the forced 500 away before the retry, so that the second read gets the cloud's own
        // answer for the listed friend.
        app.cloud.clearAnswers();
        QVERIFY(app.click(u"loadFailedRetry"_s));
        QVERIFY(app.settled([&] {
            QQuickItem *name = app.named(u"profileName"_s)();
            return name && name->property("text").toString() == u"Jun"_s;
        }));
        QVERIFY(!app.named(u"profileFailed"_s)());
    }

    void theLibraryTileOpensTheMemberFeed()
    {
        SignedInApp app;
        // Thirty posts, ids 300 down to 271, are more than the 20 the list must hold below, so
        // that check tells a first page from the whole feed.
        for (qint64 id = 300; id > 270; --id)
            app.cloud.feedPosts().push_back(authoredPost(id, 0, "Mina",
                Json::array({Json{{"url", toStd(app.cloud.feedImageUrl(int(id), 800, 600))}}})));
        QVERIFY(app.start(u"member_profile_feed_"_s));
        for (Json &post : app.cloud.feedPosts())
            post["member"]["id"] = app.mina->id;
        app.shown->router().go(u"/library"_s);
        // The library's tiles share one objectName, so the right one is picked by its title.
        // Without a translator qtTrId() returns the id itself, and the comparison works either
        // way.
        const QString title = qtTrId("library_my_feed");
        const auto tile = [&]() -> QQuickItem * {
            for (QQuickItem *item : app.shown->visibleNamed(u"libraryTile"_s)) {
                if (item->property("title").toString() == title)
                    return item;
            }
            return nullptr;
        };
        QVERIFY(clickFoundWhenStill(app.shown->screen->window, tile,
            [&](const std::function<bool()> &done) { return app.settled(done); }));
        QVERIFY(app.settled([&] { return app.named(u"memberFeedListScreen"_s)() != nullptr; }));
        // Mina's id in the path shows that the page asks for her own posts and not for the general
        // feed.
        const QString path = u"/v1/member/feed/member/"_s + QString::number(app.mina->id);
        QVERIFY(app.settled([&] { return !app.cloud.requestsTo(path).isEmpty(); }));
        QVERIFY(app.settled([&] {
            QQuickItem *list = app.named(u"memberFeedList"_s)();
            return list && list->property("count").toInt() == 20;
        }));
        QVERIFY(app.shownStill(u"memberFeedListScreen"_s));
        app.shown->screen->grab(u"member_feed_list"_s);
        // The card is sought within the feed screen, so one of the same name on another page
        // cannot take the click.
        QVERIFY(clickFoundWhenStill(app.shown->screen->window,
            app.namedIn(u"memberFeedListScreen"_s, u"socialFeedCard"_s),
            [&](const std::function<bool()> &done) { return app.settled(done); }));
        QVERIFY2(
            app.settled([&] { return app.shown->router().location() == u"/home/feed/detail"_s; }),
            qPrintable(app.shown->router().location()));
    }
};

} // namespace orvia::test

using orvia::test::MemberProfileWiringTest;
// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included here, after
// the class.
ORVIA_TEST(MemberProfileWiringTest)
#include "member_profile_wiring_test.moc"
