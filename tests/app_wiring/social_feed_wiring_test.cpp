#include "core/env.h"
#include "fakes/fake_cloud.h"
#include "fakes/test_ca.h"
#include "home_tab_buttons.h"
#include "member_cloud_rig.h"
#include "orvia_one/features/home/bloc/home_view.h"
#include "orvia_one/features/home/bloc/social_feed_view.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "test_registry.h"
#include "window_clicks.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace social_feed_wiring_test_detail {

Json feedPost(qint64 id, Json images = Json::array())
{
    return Json{{"id", id}, {"member", Json{{"id", 11}, {"name", "Jun"}}},
        {"title", toStd(u"Post "_s + QString::number(id))}, {"contents", "Ferry playlists."},
        {"images", std::move(images)}, {"mediaType", "MUSIC"},
        {"registDatetime", "2026-12-20 19:42:00"}, {"thumbup", false}, {"thumbupCount", 4},
        {"replyCount", 0}};
}

} // namespace social_feed_wiring_test_detail

using namespace social_feed_wiring_test_detail;

// The social feed tab in the running app over the fake cloud's member: the tab's label carries
// the new-post badge, the tab lists the posts page by page, a heart is sent and its count moves,
// a card opens the post's page and its author the profile.
class SocialFeedWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theSocialTabListsLikesAndOpensPosts()
    {
        TestCa ca;
        FakeCloud cloud{&ca};
        QVERIFY(cloud.start());
        const FakeCloud::Account &mina
            = cloud.addAccount(u"mina@example.invalid"_s, u"Mina"_s, u"pw-Mina-1"_s);
        cloud.feedPosts().push_back(feedPost(500,
            Json::array({Json{{"url", toStd(cloud.feedImageUrl(1, 800, 600))}},
                Json{{"url", toStd(cloud.feedImageUrl(2, 600, 800))}}})));
        for (qint64 id = 499; id > 475; --id)
            cloud.feedPosts().push_back(feedPost(id));
        const Env env(BuildType::Production, cloud.origin());
        ShownApp shown(u"social_feed_wiring_"_s, ShownApp::withMenu({u"MUSIC"_s, u"SETTING"_s}),
            member_cloud_rig::overCloud(cloud, env));
        QVERIFY(shown.started);
        const auto settled = [&](const std::function<bool()> &done) {
            return shown.rig.settleUntil([&] {
                QmlScreenFixture::settle();
                return done();
            });
        };
        QVERIFY(
            QCoro::waitFor(shown.root().authBloc().blocToLogin(mina.email, u"pw-Mina-1"_s)).data);
        const auto homeView = [&]() -> HomeViewController * {
            QQuickItem *page = shown.visibleNamed(u"homeView"_s).value(0);
            return page ? page->property("view").value<HomeViewController *>() : nullptr;
        };
        QVERIFY(settled([&] { return homeView() && homeView()->socialFeed(); }));
        const QString pagePath = u"/v1/member/feed/filteredByLanguage/with-top-reply"_s;
        // The list loads behind tab 0 and the tab's label counts the new posts.
        QVERIFY(settled([&] { return homeView() && homeView()->unreadCount() == 25; }));
        QVERIFY(!cloud.requestsTo(u"/v1/member/feed/new/count"_s).isEmpty());
        QCOMPARE(homeView()->badgeText(), u"+9"_s);

        const auto tabButton = [&](int index) { return homeTabButton(shown, index); };
        // The first such item whose centre lies in `area` (the window when absent): a card's
        // part in the window may still lie under the bars around the list (the mini player).
        const auto namedIn = [&](const QString &name, std::function<QQuickItem *()> area) {
            return [&shown, name, area]() -> QQuickItem * {
                QQuickItem *within = area ? area() : nullptr;
                if (area && !within)
                    return nullptr;
                const QRectF shownRect = within
                    ? within->mapRectToScene(QRectF(0, 0, within->width(), within->height()))
                    : QRectF(0, 0, shown.screen->window.width(), shown.screen->window.height());
                for (QQuickItem *item : shown.visibleNamed(name)) {
                    if (shownRect.contains(
                            item->mapToScene(QPointF(item->width(), item->height()) / 2)))
                        return item;
                }
                return nullptr;
            };
        };
        const auto list = namedIn(u"socialFeedList"_s, {});
        const auto named = [&](const QString &name) { return namedIn(name, list); };
        QVERIFY(clickFoundWhenStill(
            shown.screen->window, [&] { return tabButton(1); }, settled));
        // The first page at least (the next may follow while the cards are laid out).
        QVERIFY2(settled([&] { return list() && list()->property("count").toInt() >= 20; }),
            qPrintable(u"tab %1, list %2"_s.arg(homeView()->currentTab())
                           .arg(list() ? list()->property("count").toInt() : -1)));
        // Looking at the tab marks the newest post as seen: the badge goes.
        QVERIFY(settled([&] { return cloud.markedLastFeed() == 500; }));
        QVERIFY(settled([&] { return homeView()->unreadCount() == 0; }));
        shown.screen->grab(u"social_tab"_s);

        // A heart is sent and its count moves (the first card's, brought into the window).
        list()->setProperty("contentY", list()->property("contentY").toReal() + 300);
        QVERIFY(clickFoundWhenStill(shown.screen->window, named(u"postLike"_s), settled));
        QVERIFY(settled([&] { return !cloud.requestsTo(u"/v1/member/feed/thumbup"_s).isEmpty(); }));
        QVERIFY(settled([&] {
            QQuickItem *count = named(u"postLikeCount"_s)();
            return count && count->property("text").toString() == u"5"_s;
        }));
        QCOMPARE(cloud.feedPosts()[0].value("thumbupCount", 0), 5);

        // The end of the list asks for the page after the last post held.
        QMetaObject::invokeMethod(list(), "positionViewAtEnd");
        QVERIFY(settled([&] {
            const QList<TestHttpRequest> pages = cloud.requestsTo(pagePath);
            return !pages.isEmpty() && pages.last().query.queryItemValue(u"feedId"_s) == u"481"_s;
        }));
        QVERIFY(settled([&] { return list() && list()->property("count").toInt() == 25; }));

        // A card's body (its title) and its reply mark open the post's page, its author the
        // profile.
        const auto opensThePost = [&](const QString &part) {
            QMetaObject::invokeMethod(list(), "positionViewAtBeginning");
            QmlScreenFixture::settle();
            list()->setProperty("contentY", list()->property("contentY").toReal() + 300);
            if (!clickFoundWhenStill(shown.screen->window, named(part), settled))
                return false;
            if (!settled([&] { return shown.router().location() == u"/home/feed/detail"_s; })) {
                qWarning("%s opened %s", qPrintable(part), qPrintable(shown.router().location()));
                return false;
            }
            shown.router().back();
            return settled([&] { return shown.router().location() == u"/home"_s; })
                && settled([&] { return list() != nullptr; });
        };
        QVERIFY(opensThePost(u"postTitle"_s));
        QVERIFY(opensThePost(u"postComments"_s));
        QMetaObject::invokeMethod(list(), "positionViewAtBeginning");
        QVERIFY(clickFoundWhenStill(shown.screen->window, named(u"postAuthor"_s), settled));
        QVERIFY(settled([&] {
            const RoutePage &page = shown.router().currentPage();
            return page.route == u"/home/profile"_s
                && page.state.extra.toMap().value(u"memberId"_s).toLongLong() == 11;
        }));
    }
};

} // namespace orvia::test

using orvia::test::SocialFeedWiringTest;
ORVIA_TEST(SocialFeedWiringTest)
#include "social_feed_wiring_test.moc"
