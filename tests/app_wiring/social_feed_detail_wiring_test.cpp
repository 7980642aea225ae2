#include "core/env.h"
#include "fakes/fake_cloud.h"
#include "fakes/test_ca.h"
#include "home_tab_buttons.h"
#include "member_cloud_rig.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "test_registry.h"
#include "ui_kit/toast_bloc.h"
#include "window_clicks.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace social_feed_detail_wiring_test_detail {

// A post of member `authorId` sharing a track of the maker's cloud, with one reply that has an
// answer.
Json sharingPost(qint64 id, qint64 authorId)
{
    return Json{{"id", id}, {"member", Json{{"id", authorId}, {"name", "Mina"}}},
        {"title", "Shared song"}, {"contents", "For the ferry."}, {"images", Json::array()},
        {"mediaType", ""}, {"dataType", "TRACK"}, {"targetId", 7},
        {"registDatetime", "2026-12-20 19:42:00"}, {"thumbup", false}, {"thumbupCount", 4},
        {"replyCount", 1}};
}

Json reply(qint64 id, const char *text, Json answers = Json::array())
{
    return Json{{"replyId", id}, {"memberId", 11}, {"memberName", "Jun"},
        {"memberProfileImage", ""}, {"contents", text}, {"createdAt", "2026-12-28 10:00:00"},
        {"deleted", false}, {"childFeedReplies", std::move(answers)}};
}

// The running app over the fake cloud with Mina signed in, on the social tab of the home page
// with the posts `arrange` wrote.
struct PostPageApp
{
    explicit PostPageApp(const std::function<void(FakeCloud &, qint64 author)> &arrange)
    {
        if (!cloud.start())
            return;
        const FakeCloud::Account &mina
            = cloud.addAccount(u"mina@example.invalid"_s, u"Mina"_s, u"pw-Mina-1"_s);
        arrange(cloud, mina.id);
        env.emplace(BuildType::Production, cloud.origin());
        shown.emplace(u"social_feed_detail_wiring_"_s,
            ShownApp::withMenu({u"MUSIC"_s, u"SETTING"_s}),
            member_cloud_rig::overCloud(cloud, *env));
        started = shown->started
            && QCoro::waitFor(shown->root().authBloc().blocToLogin(mina.email, u"pw-Mina-1"_s)).data
            && settled([&] { return homeTabButton(*shown, 1) != nullptr; })
            && clickFoundWhenStill(
                shown->screen->window, [&] { return homeTabButton(*shown, 1); }, settled);
    }

    // Clicks the first post's reply mark, brought into the window, and waits for its page.
    bool openThePostsPage()
    {
        if (!settled([&] { return first(u"postComments"_s)() != nullptr; }))
            return false;
        QQuickItem *list = first(u"socialFeedList"_s)();
        if (!list)
            return false;
        list->setProperty("contentY", list->property("contentY").toReal() + 300);
        return clickFoundWhenStill(shown->screen->window, inWindow(u"postComments"_s), settled)
            && settled([&] { return shown->router().location() == u"/home/feed/detail"_s; });
    }

    // The texts shown now.
    QStringList texts() const { return shown->screen->visibleTexts(); }

    // Opens the page's more menu and picks its row whose label holds `key`; false when the
    // menu or the row did not come.
    bool pickMore(const QString &key)
    {
        if (!clickFoundWhenStill(shown->screen->window, first(u"feedDetailMore"_s), settled))
            return false;
        return clickFoundWhenStill(
            shown->screen->window,
            [&]() -> QQuickItem * {
                for (QQuickItem *row : shown->visibleNamed(u"moreSheetRow"_s)) {
                    if (row->property("label").toString().contains(key))
                        return row;
                }
                return nullptr;
            },
            settled);
    }

    // The cloud's requests to `path` sent with `method`.
    qsizetype sent(const QString &path, const QByteArray &method) const
    {
        qsizetype count = 0;
        for (const TestHttpRequest &one : cloud.requestsTo(path))
            count += one.method == method ? 1 : 0;
        return count;
    }

    TestCa ca;
    FakeCloud cloud{&ca};
    std::optional<Env> env;
    std::optional<ShownApp> shown;
    bool started = false;
    const std::function<bool(const std::function<bool()> &)> settled
        = [this](const std::function<bool()> &done) {
              return shown->rig.settleUntil([&] {
                  QmlScreenFixture::settle();
                  return done();
              });
          };
    const std::function<std::function<QQuickItem *()>(const QString &)> first
        = [this](const QString &name) {
              return [this, name]() -> QQuickItem * { return shown->visibleNamed(name).value(0); };
          };
    const std::function<std::function<QQuickItem *()>(const QString &)> inWindow
        = [this](const QString &name) {
              return [this, name]() -> QQuickItem * {
                  for (QQuickItem *item : shown->visibleNamed(name)) {
                      const QPointF centre
                          = item->mapToScene(QPointF(item->width(), item->height()) / 2);
                      if (centre.y() > 0 && centre.y() < shown->screen->window.height())
                          return item;
                  }
                  return nullptr;
              };
          };
};

} // namespace social_feed_detail_wiring_test_detail

using namespace social_feed_detail_wiring_test_detail;

// A post of the social tab in the running app: its card opens "/home/feed/detail", a reply
// sent from the page's field reaches the cloud and the thread shows it, an answer unfolds, the
// shared track plays on the streamer, and the author's more menu opens.
class SocialFeedDetailWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aPostsPageRepliesAndPlays()
    {
        PostPageApp app([](FakeCloud &cloud, qint64 author) {
            cloud.feedPosts().push_back(sharingPost(600, author));
            cloud.feedReplies(600).push_back(
                reply(801, "Lovely", Json::array({reply(802, "Agreed"), reply(803, "Same")})));
        });
        QVERIFY(app.started);
        QVERIFY(app.openThePostsPage());
        FakeCloud &cloud = app.cloud;
        ShownApp &shown = *app.shown;
        const auto &settled = app.settled;
        const auto &first = app.first;
        const auto &inWindow = app.inWindow;
        QVERIFY(settled([&] { return shown.visibleNamed(u"feedCommentTile"_s).size() == 1; }));
        QVERIFY(settled([&] { return first(u"feedTrackRow"_s)() != nullptr; }));
        shown.screen->grab(u"post_page"_s);

        // An answer unfolds under its reply.
        QVERIFY(clickFoundWhenStill(shown.screen->window, first(u"commentToggle"_s), settled));
        QVERIFY(settled([&] { return shown.visibleNamed(u"feedCommentTile"_s).size() == 3; }));
        shown.screen->grab(u"thread_expanded"_s);

        // The page's end: the comment field, then the track card under the post.
        const auto scrollToEnd = [&] {
            QQuickItem *page = first(u"feedDetailScroll"_s)();
            if (page)
                page->setProperty("contentY",
                    qMax(0.0, page->property("contentHeight").toReal() - page->height()));
            QmlScreenFixture::settle();
        };
        // A reply typed into the field is sent by the button and read back into the thread.
        scrollToEnd();
        QQuickItem *field = first(u"commentField"_s)();
        QVERIFY(field);
        field->setProperty("text", u"  On my way  "_s);
        QVERIFY(clickFoundWhenStill(shown.screen->window, inWindow(u"commentSend"_s), settled));
        QVERIFY(settled([&] {
            for (const TestHttpRequest &one : cloud.requestsTo(u"/v1/member/reply"_s)) {
                if (one.method == "POST")
                    return true;
            }
            return false;
        }));
        QVERIFY(settled([&] { return shown.visibleNamed(u"feedCommentTile"_s).size() == 4; }));
        QCOMPARE(cloud.feedReplies(600).back().value("contents", std::string()), "On my way");
        QVERIFY(settled([&] {
            QQuickItem *again = first(u"commentField"_s)();
            return again && again->property("text").toString().isEmpty();
        }));

        // The shared track plays on the streamer.
        scrollToEnd();
        const qsizetype queued = shown.streamer.requests().size();
        QVERIFY(clickFoundWhenStill(shown.screen->window, inWindow(u"feedTrackRow"_s), settled));
        QVERIFY(settled([&] {
            const QList<FakeStreamerRequest> &sent = shown.streamer.requests();
            for (qsizetype at = queued; at < sent.size(); ++at) {
                if (sent.at(at).request.path.contains(u"queue"_s))
                    return true;
            }
            return false;
        }));

        // The author's more menu.
        QVERIFY(clickFoundWhenStill(shown.screen->window, first(u"feedDetailMore"_s), settled));
        // The four queue modes, edit and delete.
        QVERIFY(settled([&] { return shown.visibleNamed(u"moreSheetRow"_s).size() == 6; }));
        shown.screen->grab(u"more_menu"_s);
        // Edit opens the compose page in its edit form.
        QVERIFY(clickFoundWhenStill(
            shown.screen->window,
            [&]() -> QQuickItem * {
                for (QQuickItem *row : shown.visibleNamed(u"moreSheetRow"_s)) {
                    if (row->property("label").toString().contains(u"feed_modify"_s))
                        return row;
                }
                return nullptr;
            },
            settled));
        QVERIFY(settled([&] { return !shown.visibleNamed(u"feedComposeScreen"_s).isEmpty(); }));
    }

    // A post written with its first reply, as the demo's are: the feed card and the post's
    // page show the same reply, and the page does not say there is none.
    void aReplyOnTheCardIsOnThePostsPage()
    {
        PostPageApp app([](FakeCloud &cloud, qint64 author) {
            Json post = sharingPost(610, author);
            post["replies"] = Json::array({Json{{"replyId", 1}, {"memberId", 4},
                {"memberName", "Jun"}, {"contents", "That third track is the one."}}});
            cloud.feedPosts().push_back(std::move(post));
        });
        QVERIFY(app.started);
        QVERIFY(
            app.settled([&] { return app.texts().contains(u"That third track is the one."_s); }));
        QVERIFY(app.openThePostsPage());
        QVERIFY(
            app.settled([&] { return app.shown->visibleNamed(u"feedCommentTile"_s).size() == 1; }));
        QVERIFY(app.texts().contains(u"That third track is the one."_s));
        QVERIFY(!app.texts().contains(u"no_comments"_s));
        QCOMPARE(app.cloud.feedReplies(610).size(), size_t(1));
    }
    // The owner's more menu on a post sharing a track: each of its four queue entries sends the
    // shared track to the streamer's queue in its own mode.
    void theMoreMenusQueueEntriesSendTheSharedTrack()
    {
        PostPageApp app([](FakeCloud &cloud, qint64 author) {
            cloud.feedPosts().push_back(sharingPost(620, author));
        });
        QVERIFY(app.started);
        QVERIFY(app.openThePostsPage());
        ShownApp &shown = *app.shown;
        QVERIFY(app.settled([&] { return app.first(u"feedTrackRow"_s)() != nullptr; }));
        // Each entry and the streamer's play type of its mode: after the queue, replacing it,
        // played at once, after the current track.
        const QList<std::pair<QString, int>> entries{{u"more_queue_last"_s, 13},
            {u"more_queue_clean"_s, 12}, {u"more_queue_direct"_s, 15}, {u"more_queue_next"_s, 16}};
        for (const auto &[key, playType] : entries) {
            const qsizetype before
                = shown.streamer.requestsTo(u"/total_queue_play_list_add"_s).size();
            QVERIFY2(app.pickMore(key), qPrintable(key));
            QVERIFY2(app.settled([&] {
                return shown.streamer.requestsTo(u"/total_queue_play_list_add"_s).size() > before;
            }),
                qPrintable(key));
            const Json body = shown.streamer.requestsTo(u"/total_queue_play_list_add"_s)
                                  .at(before)
                                  .json()
                                  .value_or(Json());
            QCOMPARE(body.value("playType", -1), playType);
            const Json tracks = body.value("tracks", Json::array());
            QCOMPARE(tracks.size(), size_t(1));
            QCOMPARE(tracks[0].value("id", qint64(0)), qint64(7));
            QCOMPARE(tracks[0].value("dataType", std::string()), "TRACK");
            QVERIFY(app.settled([&] { return shown.visibleNamed(u"moreSheetRow"_s).isEmpty(); }));
        }
    }

    // Delete in the owner's more menu asks first; confirmed, the post leaves the cloud, the app
    // says so, the page closes and the feed no longer lists it.
    void deletingAPostFromItsPageTakesItOutOfTheFeed()
    {
        PostPageApp app([](FakeCloud &cloud, qint64 author) {
            cloud.feedPosts().push_back(sharingPost(630, author));
        });
        QVERIFY(app.started);
        QVERIFY(app.settled([&] { return app.texts().contains(u"Shared song"_s); }));
        QVERIFY(app.openThePostsPage());
        ShownApp &shown = *app.shown;
        QVERIFY(app.pickMore(u"feed_delete"_s));
        QVERIFY(
            clickFoundWhenStill(shown.screen->window, app.first(u"confirmButton"_s), app.settled));
        QVERIFY(app.settled([&] { return app.sent(u"/v1/member/feed/630"_s, "DELETE") == 1; }));
        QVERIFY(
            app.settled([&] { return shown.app->toastBloc().message() == u"delete_to_feed"_s; }));
        QVERIFY(app.settled([&] { return shown.router().location() == u"/home"_s; }));
        QVERIFY(app.cloud.feedPosts().empty());
        QVERIFY(app.settled([&] {
            return shown.visibleNamed(u"feedDetailScroll"_s).isEmpty()
                && !app.texts().contains(u"Shared song"_s);
        }));
        shown.screen->grab(u"post_deleted"_s);
    }

    // Edit in the owner's more menu opens the compose page on the post; its text changed and
    // saved with "done", the edit reaches the cloud and the post's page, shown again, reads it.
    void anEditSavedFromThePostsPageShowsOnIt()
    {
        PostPageApp app([](FakeCloud &cloud, qint64 author) {
            Json post = sharingPost(640, author);
            // The compose page saves a post with a picture.
            post["images"]
                = Json::array({Json{{"url", cloud.feedImageUrl(640, 800, 600).toStdString()}}});
            cloud.feedPosts().push_back(std::move(post));
        });
        QVERIFY(app.started);
        QVERIFY(app.openThePostsPage());
        ShownApp &shown = *app.shown;
        QVERIFY(app.settled([&] { return app.texts().contains(u"For the ferry."_s); }));
        QVERIFY(app.pickMore(u"feed_modify"_s));
        QQuickItem *contents = nullptr;
        QVERIFY(app.settled([&] {
            contents = app.first(u"feedContentsField"_s)();
            return contents && contents->property("text").toString() == u"For the ferry."_s;
        }));
        // Typed as a user types: a click into the field, all of it chosen, the new text.
        QVERIFY(clickFoundWhenStill(
            shown.screen->window, app.first(u"feedContentsField"_s), app.settled));
        QVERIFY(app.settled([&] { return contents->hasActiveFocus(); }));
        QTest::keyClick(&shown.screen->window, Qt::Key_A, Qt::ControlModifier);
        for (const char key : QByteArrayLiteral("For the night ferry."))
            QTest::keyClick(&shown.screen->window, key);
        QVERIFY(app.settled(
            [&] { return contents->property("text").toString() == u"For the night ferry."_s; }));
        QVERIFY(clickFoundWhenStill(
            shown.screen->window, app.first(u"feedComposeDone"_s), app.settled));
        QVERIFY(app.settled([&] { return app.sent(u"/v1/member/feed/640"_s, "PUT") == 1; }));
        QVERIFY(app.settled([&] { return shown.router().location() == u"/home/feed/detail"_s; }));
        QVERIFY(app.settled([&] { return app.texts().contains(u"For the night ferry."_s); }));
        QVERIFY(!app.texts().contains(u"For the ferry."_s));
        const Json &saved = app.cloud.feedPosts().front();
        QCOMPARE(saved.value("contents", std::string()), "For the night ferry.");
        // The picture it had is kept.
        QCOMPARE(saved.value("images", Json::array()).size(), size_t(1));
        QVERIFY(!saved["images"][0].value("url", std::string()).empty());
        QVERIFY(app.settled([&] { return shown.visibleNamed(u"feedComposeScreen"_s).isEmpty(); }));
        shown.screen->grab(u"post_edited"_s);
    }
};

} // namespace orvia::test

using orvia::test::SocialFeedDetailWiringTest;
ORVIA_TEST(SocialFeedDetailWiringTest)
#include "social_feed_detail_wiring_test.moc"
