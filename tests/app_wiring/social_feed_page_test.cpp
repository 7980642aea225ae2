#include "social_feed_page_rig.h"
#include "test_registry.h"
#include "window_clicks.h"

#include <QTest>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace social_feed_page;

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
        // The tab's page is made when the tab first shows; until then its view loads alone.
        QVERIFY(!rig.screen.find(u"socialFeedList"_s));
        rig.choicesReady.safeComplete(true);
        QVERIFY(rig.until([&] { return rig.pagesAsked() >= 1; }));
        // Tab 0 is shown: the list loads and the badge counts the new posts, none is marked.
        QVERIFY(rig.until([&] { return home->unreadCount() == 3; }));
        QCOMPARE(home->badgeText(), u"3"_s);
        QCOMPARE(rig.marks(), 0);

        // Looking at the tab marks the newest post as seen (the first load may still answer
        // while the tab is looked at, and mark it again).
        home->selectTab(1);
        QVERIFY(rig.until([&] { return rig.marks() >= 1; }));
        QVERIFY(rig.until([&] { return home->unreadCount() == 0; }));
        rig.screen.settle();
        const int marked = rig.marks();
        const int pages = rig.pagesAsked();
        home->selectTab(0);
        home->selectTab(1);
        QVERIFY(rig.until([&] { return rig.marks() > marked; }));
        // Coming back to a loaded list reloads nothing.
        QCOMPARE(rig.pagesAsked(), pages);

        // A new filter choice starts the list again with its media types.
        home->genreFilter()->add(GenreFilterApplied{.ids = {u"TIDAL"_s}});
        QVERIFY(rig.until([&] { return rig.pagesAsked() > pages; }));
        QCOMPARE(rig.social.sentTo(u"/member/feed/filteredByLanguage/with-top-reply"_s)
                     .last()
                     .query.queryItemValue(u"mediaTypes"_s),
            u"TIDAL"_s);
        QVERIFY(rig.until(
            [&] { return rig.screen.find(u"socialFeedList"_s)->property("count") == 1; }));
    }

    // The first load and every further page show the app's busy indicator; the first load
    // does not while the device error page covers the app. A pull to refresh spins its own.
    void theBusyIndicatorCountsTheFirstLoadAndFurtherPages_data()
    {
        QTest::addColumn<bool>("deviceErrorCovers");
        QTest::addRow("device reachable") << false;
        QTest::addRow("device error shown") << true;
    }
    void theBusyIndicatorCountsTheFirstLoadAndFurtherPages()
    {
        QFETCH(bool, deviceErrorCovers);
        FeedPageRig rig(40);
        rig.deviceErrorCovers = deviceErrorCovers;
        int busyShown = 0;
        connect(&rig.busy, &BusyController::changed, this,
            [&] { busyShown += rig.busy.activeCount() > 0 ? 1 : 0; });
        QVERIFY2(rig.load({1200, 1000}), qPrintable(rig.screen.errors));
        QVERIFY(rig.showFeed(20));
        QVERIFY(rig.until([&] { return rig.busy.activeCount() == 0; }));
        QCOMPARE(busyShown > 0, !deviceErrorCovers);

        busyShown = 0;
        QQuickItem *list = rig.screen.find(u"socialFeedList"_s);
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QVERIFY(rig.until([&] { return list->property("count").toInt() == 40; }));
        QVERIFY(rig.until([&] { return rig.busy.activeCount() == 0; }));
        QVERIFY(busyShown > 0);

        // Pulled at the top: the first page again, and nothing further.
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        rig.screen.settle();
        busyShown = 0;
        const int pages = rig.pagesAsked();
        (void)rig.view()->socialFeed()->blocToRefresh();
        QVERIFY(rig.until([&] { return rig.pagesAsked() > pages; }));
        QVERIFY(rig.until([&] { return list->property("count").toInt() == 20; }));
        QCOMPARE(busyShown, 0);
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
        QVERIFY(rig.until([&] { return rig.screen.find(card) != nullptr; }));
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

    // A desktop card shows its pictures in a square: a tall one fits the square's height, and
    // is decoded no taller than that (at the width alone it would be decoded half as tall
    // again as it shows).
    void aTallPictureIsDecodedToFitTheSquare_data()
    {
        QTest::addColumn<int>("width");
        QTest::addRow("wide") << 1200;
        QTest::addRow("compact") << 900;
    }
    void aTallPictureIsDecodedToFitTheSquare()
    {
        QFETCH(int, width);
        FeedPageRig rig;
        QVERIFY2(rig.load({width, 1000}), qPrintable(rig.screen.errors));
        QVERIFY(rig.showFeed());
        QQuickItem *pages = nullptr;
        QVERIFY(rig.until([&] { return (pages = rig.screen.find(u"carouselPages"_s)); }));
        // The first post's third picture is the tall one (600 × 900).
        pages->setProperty("currentIndex", 2);
        QQuickItem *tall = nullptr;
        QVERIFY(rig.until([&] {
            rig.social.clock.advance(50);
            tall = rig.screen.findWhere([](QQuickItem *item) {
                return item->objectName() == u"carouselPicture"_s
                    && item->property("url").toString().endsWith(u"/600x900.jpg"_s)
                    && item->property("look").toInt() == 3;
            });
            return tall != nullptr;
        }));
        QQuickItem *picture = QmlScreenFixture::findIn(tall, [](QQuickItem *item) {
            return item->objectName() == u"picture"_s && item->inherits("QQuickImage");
        });
        QVERIFY(picture);
        QVERIFY(rig.until([&] { return picture->property("status").toInt() == 1; }));
        const qreal ratio = tall->property("pixelRatio").toReal();
        const qreal shownHeight = std::ceil(pages->height() * ratio);
        QVERIFY(pages->height() > 0);
        QVERIFY2(picture->implicitHeight() <= shownHeight,
            qPrintable(u"decoded %1 px high for a square of %2"_s.arg(picture->implicitHeight())
                           .arg(shownHeight)));
        // Its shape is kept: two thirds as wide as high.
        QCOMPARE(qRound(picture->implicitWidth() * 3 / picture->implicitHeight()), 2);
        rig.screen.grab(QTest::currentDataTag());
    }

    // Every part of a card that opens the post does, in the three layouts: its body (the
    // title and the text), a picture, the reply mark where it is a target, the replies.
    void aClickOnTheCardOpensThePost_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("part");
        for (const auto &[layout, width] :
            {std::pair{"wide", 1200}, {"compact", 900}, {"phone", 460}}) {
            for (const char *part : {"postTitle", "carouselPicture"})
                QTest::addRow("%s %s", layout, part) << width << QString::fromLatin1(part);
        }
        QTest::addRow("phone postContents") << 460 << u"postContents"_s;
        for (const auto &[layout, width] : {std::pair{"wide", 1200}, {"compact", 900}}) {
            QTest::addRow("%s fittedText", layout) << width << u"fittedText"_s;
            QTest::addRow("%s postComments", layout) << width << u"postComments"_s;
            QTest::addRow("%s desktopCommentRow", layout) << width << u"desktopCommentRow"_s;
        }
    }
    void aClickOnTheCardOpensThePost()
    {
        QFETCH(int, width);
        QFETCH(QString, part);
        FeedPageRig rig;
        QVERIFY2(rig.load({width, 1000}), qPrintable(rig.screen.errors));
        QVERIFY(rig.showFeed());
        QQuickItem *list = rig.screen.find(u"socialFeedList"_s);
        // The first such part that lies whole in the list's window.
        const auto find = [&]() -> QQuickItem * {
            const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
            return rig.screen.findWhere([&](QQuickItem *item) {
                return item->objectName() == part && item->isVisible() && item->width() > 0
                    && shown.contains(
                        item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
            });
        };
        QVERIFY(clickFoundWhenStill(rig.screen.window, find,
            [&](const std::function<bool()> &done) { return rig.until(done); }));
        QVERIFY2(rig.until([&] { return rig.opened.size() == 1; }),
            qPrintable(u"%1 opened %2 posts"_s.arg(part).arg(rig.opened.size())));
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
        QMetaObject::invokeMethod(
            list, "positionViewAtIndex", Q_ARG(int, 1), Q_ARG(int, int(QQuickItem::Center)));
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
