#include "accessibility_walk.h"
#include "child_items.h"
#include "fake_clock.h"
#include "fakes/fake_content_source.h"
#include "home_rig.h"
#include "orvia_one/features/home/bloc/home_screens.h"
#include "orvia_one/shared/auth/orvia_auth_identity.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QTest>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::home {

namespace social_feed_detail_screen_test_detail {

// A Qobuz playlist of 37 tracks.
class PlaylistSource : public FakeContentSource
{
public:
    PlaylistSource() : FakeContentSource(u"qobuz"_s) { }
    QCoro::Task<ContentPage> detailItemsPage(
        ContentItem, std::optional<int> limit, int offset) override
    {
        ContentPage page{.total = 37};
        for (int i = offset; i < 37 && i < offset + limit.value_or(37); ++i)
            page.items.append(ContentItem{.kind = ContentItemKind::track,
                .id = QString::number(i),
                .title = u"Track "_s + QString::number(i + 1),
                .subtitle = u"Harbour Lights"_s});
        co_return page;
    }
};

Json answer(qint64 id, qint64 memberId, const char *text)
{
    return Json{{"replyId", id}, {"memberId", memberId}, {"memberName", "Ara"},
        {"memberProfileImage", ""}, {"contents", text}, {"createdAt", "2026-12-28 10:00:00"},
        {"deleted", false}, {"childFeedReplies", Json::array()}};
}

// The post page over the home rig's fake cloud, signed in as the cloud's member, who wrote
// post 700 (sharing a Qobuz playlist) and its first reply, which has three answers; the
// second reply is another member's and deleted.
struct ScreenRig
{
    ScreenRig()
    {
        const qint64 me = home.social.net.member->id;
        cloud().feedPosts().push_back(Json{{"id", 700},
            {"member", Json{{"id", me}, {"name", "Mina"}}}, {"title", "Harbour Lights"},
            {"contents", "Songs for the last ferry home."}, {"mediaType", "QOBUZ"},
            {"dataType", "EXTERNAL_PLAYLIST"}, {"targetClientKey", "pl-1"},
            {"images", Json::array({Json{{"url", toStd(cloud().feedImageUrl(3, 600, 600))}}})},
            {"tags", Json::array({"night", "ferry"})}, {"registDatetime", "2026.05.01 10:00"},
            {"thumbup", true}, {"thumbupCount", 12}, {"replyCount", 5}});
        Json first = answer(801, me, "My own words");
        first["childFeedReplies"]
            = Json::array({answer(811, 9, "One"), answer(812, 9, "Two"), answer(813, me, "Three")});
        Json other = answer(802, 9, "gone");
        other["deleted"] = true;
        cloud().feedReplies(700).push_back(first);
        cloud().feedReplies(700).push_back(other);
        screens.setFeedDetailServices(
            {.tracks = {.sources = {.qobuz = &source}, .commands = &commands}});
    }

    // The reads still on their way end first: an answer must not outlive the client's log.
    ~ScreenRig() { home.settle(); }

    [[nodiscard]] FakeCloud &cloud() { return home.cloud(); }
    [[nodiscard]] QVariant post()
    {
        return QVariant::fromValue(SocialFeedPost::fromJson(cloud().feedPosts().at(0)));
    }

    HomeRig home;
    FakeClock clock{QDateTime(QDate(2026, 12, 29), QTime(12, 0), Qt::UTC)};
    PlaylistSource source;
    PlayCommands commands;
    OrviaAuthIdentity identity{{.memberId = QString::number(home.social.net.member->id)}};
    HomeScreens screens{{.events = &home.events,
                            .identity = &identity,
                            .socialFeed = {.feed = &home.social.feed, .clock = &clock}},
        nullptr};
};

void collectNamed(QQuickItem *item, const QString &name, QList<QQuickItem *> &found)
{
    if (!item || !item->isVisible())
        return;
    if (item->objectName() == name)
        found.append(item);
    for (QQuickItem *child : childItemsOf(item))
        collectNamed(child, name, found);
}

// The visible items named `name`, top to bottom.
QList<QQuickItem *> allNamed(const QmlScreenFixture &screen, const QString &name)
{
    QList<QQuickItem *> found;
    collectNamed(screen.root.get(), name, found);
    std::stable_sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
    });
    return found;
}

QStringList visibleTexts(const QmlScreenFixture &screen, const QString &name)
{
    QStringList texts;
    for (QQuickItem *item : allNamed(screen, name))
        texts.append(item->property("text").toString());
    return texts;
}

} // namespace social_feed_detail_screen_test_detail

using namespace social_feed_detail_screen_test_detail;

class SocialFeedDetailScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The two cards side by side from 1130, stacked below it, 553 wide or the page's width.
    void cardsFollowThePageWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        QTest::addColumn<qreal>("cardWidth");

        QTest::addRow("1200") << 1200 << true << 553.0;
        QTest::addRow("800") << 800 << false << 553.0;
        QTest::addRow("500") << 500 << false << 500.0;
    }
    void cardsFollowThePageWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        QFETCH(qreal, cardWidth);

        ScreenRig rig;
        QmlScreenFixture screen(u"feed_detail_"_s, rig.clock);
        QQuickItem *page
            = screen.loadScreenPage(rig.screens.screenPages(), u"SocialFeedDetailScreen"_s,
                {{u"post"_s, rig.post()}, {u"pageKey"_s, 1}}, {width, 900});
        QVERIFY2(page, qPrintable(screen.errors));
        QVERIFY(rig.home.waitUntil([&] {
            QmlScreenFixture::settle();
            return screen.find(u"feedTrackRow"_s) && screen.find(u"feedCommentTile"_s);
        }));
        QQuickItem *post = screen.find(u"feedDetailPostCard"_s);
        QQuickItem *tracks = screen.find(u"feedTrackCard"_s);
        QVERIFY(post && tracks);
        QCOMPARE(post->width(), cardWidth);
        QCOMPARE(tracks->width(), cardWidth);
        const QPointF postAt = post->mapToScene({0, 0});
        const QPointF tracksAt = tracks->mapToScene({0, 0});
        if (sideBySide) {
            QCOMPARE(tracksAt.y(), postAt.y());
            QCOMPARE(tracksAt.x(), postAt.x() + cardWidth + 24);
        } else {
            QCOMPARE(tracksAt.x(), postAt.x());
            QCOMPARE(tracksAt.y(), postAt.y() + post->height() + 24);
        }
        // Centred in the page.
        const qreal row = sideBySide ? 2 * cardWidth + 24 : cardWidth;
        QCOMPARE(postAt.x(), (width - row) / 2);
        QCOMPARE(screen.find(u"trackHeader"_s)->property("text").toString(),
            qtTrId("track") + u"(37)"_s);
        QVERIFY(screen.find(u"trackViewAll"_s)->isVisible());
        QCOMPARE(allNamed(screen, u"feedTrackRow"_s).size(), 10);
        // A time that does not parse shows its first 10 characters.
        QCOMPARE(screen.find(u"postTime"_s)->property("text").toString(), u"2026.05.01"_s);
        // A screen reader names every control of the page, the header's ⋮ among them.
        const QStringList unnamed = unnamedInteractiveItems(page);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
        screen.grab(sideBySide ? u"side_by_side"_s : u"stacked_%1"_s.arg(width));
    }

    // The thread: each reply with the actions the member may take, answers unfolding indented
    // under their reply, and the reply and edit targets above the field.
    void threadShowsActionsAndAnswers()
    {
        ScreenRig rig;
        QmlScreenFixture screen(u"feed_detail_"_s, rig.clock);
        QQuickItem *page = screen.loadScreenPage(rig.screens.screenPages(),
            u"SocialFeedDetailScreen"_s, {{u"post"_s, rig.post()}, {u"pageKey"_s, 1}}, {1200, 900});
        QVERIFY2(page, qPrintable(screen.errors));
        QVERIFY(rig.home.waitUntil([&] {
            QmlScreenFixture::settle();
            return visibleTexts(screen, u"commentText"_s).size() == 2;
        }));
        QCOMPARE(visibleTexts(screen, u"commentText"_s),
            (QStringList{u"My own words"_s, qtTrId("deleted_replies")}));
        // Own reply: reply, edit and delete; another's deleted reply: reply only.
        QCOMPARE(visibleTexts(screen, u"commentReply"_s).size(), 2);
        QCOMPARE(visibleTexts(screen, u"commentEdit"_s).size(), 1);
        QCOMPARE(visibleTexts(screen, u"commentDelete"_s).size(), 1);
        QCOMPARE(visibleTexts(screen, u"commentToggle"_s),
            QStringList{qtTrId("feed_replies_more") + u" (3)"_s});

        SocialFeedDetailView *view = page->property("view").value<SocialFeedDetailView *>();
        QVERIFY(view);
        view->replies()->toggleAnswers(801);
        QVERIFY(rig.home.waitUntil([&] {
            QmlScreenFixture::settle();
            return visibleTexts(screen, u"commentText"_s).size() == 5;
        }));
        QCOMPARE(visibleTexts(screen, u"commentText"_s),
            (QStringList{
                u"My own words"_s, u"One"_s, u"Two"_s, u"Three"_s, qtTrId("deleted_replies")}));
        QCOMPARE(
            visibleTexts(screen, u"commentToggle"_s), QStringList{qtTrId("feed_replies_close")});
        // The answers sit one indent further in; the member's own answer offers edit.
        const QList<QQuickItem *> tiles = allNamed(screen, u"feedCommentTile"_s);
        QCOMPARE(tiles.size(), 5);
        QCOMPARE(tiles.at(1)->property("depth").toInt(), 1);
        QCOMPARE(visibleTexts(screen, u"commentEdit"_s).size(), 2);

        // Answering an answer names its member above the field and answers that answer.
        view->startReply(812, u"Ara"_s);
        QmlScreenFixture::settle();
        QCOMPARE(screen.find(u"commentTarget"_s)->property("text").toString(),
            qtTrId("feed_replise_add") + u" Ara"_s);
        QCOMPARE(view->replyTargetId(), std::optional<qint64>(812));
        screen.grab(u"thread_expanded"_s);
        view->startEdit(801, u"My own words"_s);
        QmlScreenFixture::settle();
        QCOMPARE(screen.find(u"commentField"_s)->property("text").toString(), u"My own words"_s);
        QCOMPARE(screen.find(u"commentTarget"_s)->property("text").toString(), qtTrId("modify"));
        QCOMPARE(view->replyTargetId(), std::nullopt);

        // A blank text sends nothing; a sent edit empties the field and ends the edit.
        std::optional<bool> sent;
        QCoro::connect(view->submitTask(u"   "_s), view, [&sent](bool value) { sent = value; });
        QVERIFY(rig.home.waitUntil([&] { return sent.has_value(); }));
        QVERIFY(!*sent);
        sent.reset();
        QCoro::connect(
            view->submitTask(u"  Better words "_s), view, [&sent](bool value) { sent = value; });
        QVERIFY(rig.home.waitUntil([&] { return sent.has_value(); }));
        QVERIFY(*sent);
        QmlScreenFixture::settle();
        QCOMPARE(
            rig.cloud().feedReplies(700).at(0).value("contents", std::string()), "Better words");
        QCOMPARE(screen.find(u"commentField"_s)->property("text").toString(), QString());
        QVERIFY(!screen.find(u"commentTarget"_s)->isVisible());
        QCOMPARE(view->editingReplyId(), std::nullopt);
    }

    // The author's more menu offers the queue modes of the shared item and delete; edit only
    // once the compose page's hook is there. Another member's post without a shared item has
    // nothing to offer.
    void moreMenuEntries()
    {
        ScreenRig rig;
        // The pages go before the screens object.
        QObject first;
        QObject second;
        QObject third;
        SocialFeedDetailView *view = rig.screens.createFeedDetail(&first, 1, rig.post());
        QVERIFY(view);
        QStringList labels;
        for (const SocialFeedMoreEntry &entry : view->moreEntries())
            labels.append(entry.labelKey);
        QCOMPARE(labels,
            (QStringList{u"more_queue_last"_s, u"more_queue_clean"_s, u"more_queue_direct"_s,
                u"more_queue_next"_s, u"feed_delete"_s}));

        rig.screens.setFeedDetailServices(
            {.tracks = {.sources = {.qobuz = &rig.source}, .commands = &rig.commands},
                .openEdit
                = [](NavigationContext, SocialFeedPost) -> QCoro::Task<bool> { co_return false; }});
        SocialFeedPost other = SocialFeedPost::fromJson(rig.cloud().feedPosts().at(0));
        other.member.id = 4242;
        other.dataType.clear();
        SocialFeedDetailView *others
            = rig.screens.createFeedDetail(&second, 2, QVariant::fromValue(other));
        QVERIFY(others);
        QVERIFY(others->moreEntries().isEmpty());
        QVERIFY(!others->trackSection());
        SocialFeedDetailView *own = rig.screens.createFeedDetail(&third, 3, rig.post());
        QCOMPARE(own->moreEntries().size(), 6);
    }
};

} // namespace orvia::test::home

using orvia::test::home::SocialFeedDetailScreenTest;
ORVIA_TEST(SocialFeedDetailScreenTest)
#include "social_feed_detail_screen_test.moc"
