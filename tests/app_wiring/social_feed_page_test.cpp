#include "core/completer.h"
#include "core/event_controller.h"
#include "orvia_one/app/app_screen_pages.h"
#include "orvia_one/core/connection/device_session_controller.h"
#include "orvia_one/features/home/bloc/home_screens.h"
#include "orvia_one/features/home/bloc/home_view.h"
#include "orvia_one/features/home/bloc/social_feed_view.h"
#include "orvia_one/shared/auth/orvia_auth_identity.h"
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"
#include "fakes/test_http_server.h"
#include "qml_screen_fixture.h"
#include "real_time_wait.h"
#include "social/social_rig.h"
#include "temp_preferences.h"
#include "test_registry.h"
#include "ui_kit/orvia_image_pipeline.h"

#include <QBuffer>
#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace social_feed_page_test_detail {

// A PNG of the size its path asks for ("/640x480.png"), for the cards' pictures.
void answerPicture(const std::shared_ptr<TestHttpExchange> &exchange)
{
    const QStringList size = exchange->request().path.mid(1).chopped(4).split(u'x');
    const int width = size.value(0).toInt();
    const int height = size.value(1).toInt();
    if (width <= 0 || height <= 0 || width > 2000 || height > 2000) {
        exchange->respond(404);
        return;
    }
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((width + height) % 360, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    exchange->respond(200, bytes, {{"Content-Type", "image/png"}});
}

Json post(qint64 id, const QString &title, QStringList pictures, const char *mediaType = "MUSIC")
{
    Json images = Json::array();
    for (const QString &url : pictures)
        images.push_back(Json{{"url", toStd(url)}});
    return Json{{"id", id}, {"member", Json{{"id", 30 + id % 5}, {"name", "Mina"}}},
        {"title", toStd(title)},
        {"contents", "Played the whole album on a rainy evening. The third track, again and again."},
        {"images", images}, {"mediaType", mediaType}, {"registDatetime", "2026-12-20 19:42:00"},
        {"thumbup", id % 2 == 0}, {"thumbupCount", 1000 + id}, {"replyCount", 3},
        {"tags", Json::array({"rain", "jazz"})},
        {"replies", Json::array({Json{{"replyId", 1}, {"memberId", 4}, {"memberName", "Jun"},
                                     {"contents", "<b>not bold</b> & plain"}},
                        Json{{"replyId", 2}, {"memberId", 0}, {"memberName", "Guest"},
                            {"deleted", true}}})}};
}

// The home page with its social feed tab over the fake cloud, pictures from a loopback image
// server, the media filter's choices held until the test hands them over.
struct FeedPageRig
{
    FeedPageRig() : identity({.memberId = u"105"_s})
    {
        pictures.setFallback(answerPicture);
        pictures.listen();
        images.install(screen.engine);
        const QString base = pictures.baseUrl();
        FakeCloud &cloud = social.net.cloud;
        cloud.feedPosts().push_back(post(12, u"Blue Hours"_s,
            {base + u"/800x800.png"_s, base + u"/1200x800.png"_s, base + u"/600x900.png"_s}));
        cloud.feedPosts().push_back(post(11, u"Harbour evenings"_s, {}, "TIDAL"));
        cloud.feedPosts().push_back(post(10, u"Paper Lanterns"_s, {base + u"/900x900.png"_s}));
        screens = std::make_unique<HomeScreens>(
            HomeScreens::Inputs{.preferences = &preferences.prefs(),
                .events = &events,
                .session = &session,
                .identity = &identity,
                .makeGenreFilter =
                    [this](QObject *) {
                        return std::make_unique<GenreFilterBloc>(GenreFilterBloc::Inputs{
                            .loadGenres = [this] { return choices(); },
                            .filterKey = u"orviaHome"_s,
                            .preferences = &preferences.prefs(),
                            .events = &events});
                    },
                .socialFeedTab = QUrl(u"qrc:/Orvia/Features/Home/SocialFeedView.qml"_s),
                .socialFeed = {.feed = &social.feed, .clock = &social.clock}},
            nullptr);
    }
    ~FeedPageRig()
    {
        choicesReady.safeComplete(true);
        screen.root.reset();
        QmlScreenFixture::settle();
        // The reads the page started (counts, marks) end before the cloud's client goes.
        waitForFake([] { return false; }, std::chrono::milliseconds(300));
    }

    QCoro::Task<QList<QVariantMap>> choices()
    {
        const Completer<bool> ready = choicesReady;
        co_await ready.future();
        co_return QList<QVariantMap>{{{u"id"_s, u"MUSIC"_s}, {u"name"_s, u"Music"_s}},
            {{u"id"_s, u"TIDAL"_s}, {u"name"_s, u"TIDAL"_s}}};
    }
    bool load(QSize size)
    {
        return screen.loadScreenPage(appScreenPages({.homeScreens = screens.get()}),
            u"HomeScreen"_s,
            {{u"screen"_s, u"HomeScreen"_s}, {u"route"_s, u"/home"_s},
                {u"location"_s, u"/home"_s}, {u"parametersText"_s, QString()}},
            size);
    }
    [[nodiscard]] HomeViewController *view() const
    {
        QQuickItem *shown = screen.find(u"homeView"_s);
        return shown ? shown->property("view").value<HomeViewController *>() : nullptr;
    }
    bool until(const std::function<bool()> &done)
    {
        return waitForFake(
            [&] {
                QmlScreenFixture::settle();
                return done();
            },
            std::chrono::seconds(20));
    }
    [[nodiscard]] int pagesAsked() const
    {
        return int(social.sentTo(u"/member/feed/filteredByLanguage/with-top-reply"_s).size());
    }
    [[nodiscard]] int marks() const
    {
        int count = 0;
        for (const TestHttpRequest &request : social.net.cloud.requests())
            count += request.path.endsWith(u"/markLast"_s) ? 1 : 0;
        return count;
    }
    // Shows the social tab with its posts and their pictures.
    bool showFeed()
    {
        HomeViewController *home = view();
        if (!home)
            return false;
        home->selectTab(1);
        choicesReady.safeComplete(true);
        return until([&] {
            QQuickItem *list = screen.find(u"socialFeedList"_s);
            return list && list->property("count").toInt() == 3 && list->isVisible();
        });
    }

    social::SocialRig social;
    QTemporaryDir imageFolder;
    OrviaImagePipeline images{social.clock, imageFolder.path()};
    QmlScreenFixture screen{u"social_feed_"_s};
    TestHttpServer pictures;
    TempPreferences preferences;
    EventController events;
    DeviceSessionController session;
    OrviaAuthIdentity identity;
    Completer<bool> choicesReady;
    std::unique_ptr<HomeScreens> screens;
};

} // namespace social_feed_page_test_detail

using namespace social_feed_page_test_detail;

// The home page's social feed tab: when it loads and marks read, the badge, the cards in their
// three layouts with their pictures, and the escaped reply preview.
class SocialFeedPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstLoadWaitsForTheFilterAndComingBackOnlyMarksRead()
    {
        FeedPageRig rig;
        QVERIFY(rig.social.net.started);
        QVERIFY2(rig.load({1200, 900}), qPrintable(rig.screen.errors));
        HomeViewController *home = rig.view();
        QVERIFY(home && home->socialFeed());
        rig.screen.settle();
        // The filter has no choices yet: nothing is asked, the skeleton stands.
        QCOMPARE(rig.pagesAsked(), 0);
        rig.choicesReady.safeComplete(true);
        QVERIFY(rig.until([&] { return rig.pagesAsked() == 1; }));
        // Tab 0 is shown: the list loads and the badge counts the new posts, none is marked.
        QVERIFY(rig.until([&] { return home->unreadCount() == 3; }));
        QCOMPARE(home->badgeText(), u"3"_s);
        QCOMPARE(rig.marks(), 0);

        home->selectTab(1);
        QVERIFY(rig.until([&] { return rig.marks() == 1; }));
        QVERIFY(rig.until([&] { return home->unreadCount() == 0; }));
        home->selectTab(0);
        home->selectTab(1);
        QVERIFY2(rig.until([&] { return rig.marks() == 2; }), qPrintable(QString::number(rig.marks())));
        // Coming back to a loaded list reloads nothing.
        QCOMPARE(rig.pagesAsked(), 1);

        // A new filter choice starts the list again with its media types.
        home->genreFilter()->add(GenreFilterApplied{.ids = {u"TIDAL"_s}});
        QVERIFY(rig.until([&] { return rig.pagesAsked() == 2; }));
        QCOMPARE(rig.social.sentTo(u"/member/feed/filteredByLanguage/with-top-reply"_s)
                     .last()
                     .query.queryItemValue(u"mediaTypes"_s),
            u"TIDAL"_s);
        QVERIFY(rig.until([&] { return rig.screen.find(u"socialFeedList"_s)->property("count") == 1; }));
    }

    void cardsInTheirThreeLayouts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("card");
        QTest::addRow("wide") << 1200 << u"wideCard"_s;
        QTest::addRow("compact") << 900 << u"compactCard"_s;
        QTest::addRow("phone") << 460 << u"phoneCard"_s;
    }
    void cardsInTheirThreeLayouts()
    {
        QFETCH(int, width);
        QFETCH(QString, card);
        FeedPageRig rig;
        QVERIFY2(rig.load({width, 1000}), qPrintable(rig.screen.errors));
        QVERIFY(rig.showFeed());
        QVERIFY(rig.screen.find(card));
        // The first card's pictures are in: the pager counts them and offers the next.
        QVERIFY(rig.until([&] {
            QQuickItem *counter = rig.screen.find(u"carouselCounter"_s);
            return counter && counter->isVisible();
        }));
        QVERIFY(rig.screen.find(u"carouselForward"_s)->isVisible());
        // The first picture arrives from the image server at the card's decode width.
        QVERIFY(rig.until([&] {
            rig.social.clock.advance(50);
            QQuickItem *picture = rig.screen.find(u"carouselPicture"_s);
            return picture && picture->property("look").toInt() == 3;
        }));
        QVERIFY(!rig.screen.find(u"carouselBack"_s)->isVisible());
        // Counts are written in full.
        QQuickItem *likes = rig.screen.find(u"postLikeCount"_s);
        QCOMPARE(likes->property("text").toString(), u"1012"_s);
        rig.social.clock.advance(0);
        rig.screen.settle();
        rig.screen.grab(QTest::currentDataTag());
    }

    void theReplyPreviewIsNeverMarkup()
    {
        FeedPageRig rig;
        QVERIFY2(rig.load({460, 1000}), qPrintable(rig.screen.errors));
        QVERIFY(rig.showFeed());
        QQuickItem *preview = nullptr;
        QVERIFY(rig.until([&] { return (preview = rig.screen.find(u"commentPreviewText"_s)); }));
        const QString text = preview->property("text").toString();
        QVERIFY2(text.contains(u"&lt;b&gt;not bold&lt;/b&gt; &amp; plain"_s), qPrintable(text));
    }

    // A desktop card of a post without pictures shows the black square with its badge.
    void aCardWithoutPictures()
    {
        FeedPageRig rig;
        QVERIFY2(rig.load({1200, 1200}), qPrintable(rig.screen.errors));
        QVERIFY(rig.showFeed());
        QQuickItem *list = rig.screen.find(u"socialFeedList"_s);
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 1),
            Q_ARG(int, int(QQuickItem::Center)));
        QQuickItem *placeholder = nullptr;
        QVERIFY(rig.until([&] {
            placeholder = rig.screen.findWhere([](QQuickItem *item) {
                return item->objectName() == u"desktopImagePlaceholder"_s && item->isVisible();
            });
            return placeholder != nullptr;
        }));
        // The post's media type has a badge: it stands in the square's corner.
        QQuickItem *badge = QmlScreenFixture::findIn(placeholder,
            [](QQuickItem *item) { return item->objectName() == u"placeholderBadge"_s; });
        QVERIFY(badge && badge->isVisible());
        rig.screen.grab(u"card_without_pictures"_s);
    }
};

} // namespace orvia::test

using orvia::test::SocialFeedPageTest;
ORVIA_TEST(SocialFeedPageTest)
#include "social_feed_page_test.moc"
