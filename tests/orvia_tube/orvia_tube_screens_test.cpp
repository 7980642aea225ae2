#include "accessibility_walk.h"
#include "fake_ziruz_iruz_page_support.h"
#include "orvia_one/features/orvia_tube/bloc/orvia_tube_screens.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_channel_detail_bloc.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_table.h"
#include "orvia_tube/orvia_tube_rig.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"
#include "text_layout_check.h"
#include "ui_kit/orvia_image_pipeline.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace orvia_tube_rig;

namespace {
namespace ORVIA_UNIT {

using ChannelPhase = ZiruzIruzChannelDetailState::Phase;

struct ScreensRig : ChannelRig
{
    // The app's picture pipeline on the fixture's engine, as the app installs it.
    void installPictures(QmlScreenFixture &fixture)
    {
        images = std::make_unique<OrviaImagePipeline>(Clock::instance(), pictures.path());
        images->install(fixture.engine);
    }
    QTemporaryDir pictures;
    std::unique_ptr<OrviaImagePipeline> images;

    explicit ScreensRig(PlayerAwareGoRouter *router = nullptr)
    {
        ZiruzIruzChannelServices channel = services();
        channel.router = router;
        screens = std::make_unique<OrviaTubeScreens>(OrviaTubeScreens::Inputs{
            .channel = channel, .clock = &Clock::instance(), .tablet = false});
    }
    std::unique_ptr<OrviaTubeScreens> screens;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The video service's pages as the router opens them, and how they look.
class OrviaTubeScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // "/orvia_tube/channel" opens the channel page on its route's id; a channel the proxy
    // rejects closes the page with its toast.
    void theChannelRouteOpensTheChannelPage_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<bool>("stays");
        QTest::addRow("known") << QString::fromLatin1(FakeVideoProxy::ChannelId) << true;
        QTest::addRow("topic") << QString::fromLatin1(FakeVideoProxy::TopicChannelId) << false;
        QTest::addRow("no id") << QString() << false;
    }
    void theChannelRouteOpensTheChannelPage()
    {
        QFETCH(QString, channel);
        QFETCH(bool, stays);
        PlayerAwareGoRouter router(u"/orvia_tube"_s, {}, createAppRouteTable(), Clock::instance());
        ScreensRig r(&router);
        QVERIFY(r.rig.started);
        detach(router.push(
                   u"/orvia_tube/channel"_s, channel.isEmpty() ? QVariant() : QVariant(channel)),
            u"test.push"_s);
        QVERIFY(r.until([&] { return router.location() == u"/orvia_tube/channel"_s; }));
        const int pageKey = router.currentPage().key;
        QmlScreenFixture fixture(u"orvia_tube_"_s);
        r.installPictures(fixture);
        QQuickItem *page = fixture.loadScreenPage(
            r.screens->screenPages(), u"ZiruzIruzChannelDetailScreen"_s, {{u"pageKey"_s, pageKey}});
        QVERIFY2(page, qPrintable(fixture.errors));
        auto *screen = page->property("channel").value<ZiruzIruzChannelDetailScreen *>();
        QVERIFY(screen);
        QVERIFY(r.until([&] { return screen->phase() >= int(ChannelPhase::loaded); }));
        QVERIFY(r.until([&] { return (router.location() == u"/orvia_tube/channel"_s) == stays; }));
        if (stays) {
            QCOMPARE(screen->name(), u"Channel"_s);
            fixture.grab(u"channel_route"_s);
        } else {
            QVERIFY(!r.toasts.message().isEmpty());
        }
    }

    // The channel page subscribed, with its second page on the way. The first page with the
    // channel's header above it fills the page, so the page asks for the second one only when
    // scrolled to its end, not while the header is still laying out its texts.
    void theChannelPageIsDrawn()
    {
        ScreensRig r;
        QVERIFY(r.rig.started);
        const QString id = QString::fromLatin1(FakeVideoProxy::BigChannelId);
        r.rig.rig.cloud.subscribedChannels().append(id);
        QObject page;
        ZiruzIruzChannelDetailScreen *screen = r.screens->createChannelScreenFor(&page, id, -1);
        QVERIFY(screen);
        QVERIFY(r.until([&] { return screen->phase() == int(ChannelPhase::loaded); }));
        QVERIFY(screen->isSubscribed());
        r.rig.proxy.holdChannelPages(true);
        QmlScreenFixture fixture(u"orvia_tube_"_s);
        r.installPictures(fixture);
        QQuickItem *view
            = fixture.load(u"qrc:/Orvia/Features/OrviaTube/ZiruzIruzChannelDetailView.qml"_s,
                {{u"screen"_s, QVariant::fromValue(screen)}}, {1134, 852});
        QVERIFY2(view, qPrintable(fixture.errors));
        fixture.settle();
        fixture.grab(u"channel_subscribed"_s);
        QVERIFY(fixture.visibleTexts().contains(u"Big channel"_s));
        QVERIFY(fixture.visibleTexts().contains(u"orvia_tube_unsubscribe"_s));
        QVERIFY(fixture.visibleTexts().contains(u"1:00"_s));
        // Once the end-fill's checks after the first frames (16 ms apart) have run, still
        // nothing was asked.
        QTest::qWait(100);
        fixture.settle();
        QCOMPARE(r.rig.proxy.heldChannelPages(), 0);
        QVERIFY(!screen->isLoadingMore());
        QCOMPARE(screen->itemCount(), FakeVideoProxy::BigChannelPage);

        // Scrolled to the end of the first page: the next one is asked for and its spinner shows.
        QQuickItem *grid = fixture.find(u"channelGrid"_s);
        QVERIFY(grid);
        grid->setProperty("contentY", grid->property("contentHeight").toReal());
        QVERIFY(r.until([&] {
            fixture.settle();
            return r.rig.proxy.heldChannelPages() == 1;
        }));
        QVERIFY(screen->isLoadingMore());
        fixture.settle();
        QVERIFY(fixture.find(u"channelLoadingMore"_s)->isVisible());
        fixture.grab(u"channel_second_page_loading"_s);
        r.rig.proxy.releaseChannelPages();
        QVERIFY(r.until([&] { return screen->itemCount() == 2 * FakeVideoProxy::BigChannelPage; }));
        QVERIFY(r.until([&] {
            fixture.settle();
            return !screen->isLoadingMore();
        }));
    }

    // A channel the proxy rejects, on a page with nothing to go back to (the app opened at it):
    // the page says why rather than staying black.
    void aChannelThatCannotBeShownSaysWhyWhileItsPageStays()
    {
        ScreensRig r;
        QVERIFY(r.rig.started);
        QObject page;
        ZiruzIruzChannelDetailScreen *screen = r.screens->createChannelScreenFor(
            &page, QString::fromLatin1(FakeVideoProxy::TopicChannelId), -1);
        QVERIFY(screen);
        QVERIFY(r.until([&] { return screen->phase() == int(ChannelPhase::error); }));
        QmlScreenFixture fixture(u"orvia_tube_"_s);
        QQuickItem *view
            = fixture.load(u"qrc:/Orvia/Features/OrviaTube/ZiruzIruzChannelDetailView.qml"_s,
                {{u"screen"_s, QVariant::fromValue(screen)}}, {1134, 852});
        QVERIFY2(view, qPrintable(fixture.errors));
        fixture.settle();
        fixture.grab(u"channel_unsupported"_s);
        QVERIFY2(fixture.visibleTexts().contains(qtTrId("orvia_tube_channel_unsupported")),
            qPrintable(fixture.visibleTexts().join(u", "_s)));
    }

    void theChannelPageLeavesBackToTheShell_data()
    {
        QTest::addColumn<QSize>("window");
        for (const UserWindowSize &size : UserWindowSizes)
            QTest::newRow(size.name) << size.window;
    }

    // The shell's header carries the one back control over a branch's pages; the channel page
    // draws none of its own under it, at the window sizes a user has.
    void theChannelPageLeavesBackToTheShell()
    {
        QFETCH(QSize, window);
        ScreensRig r;
        QVERIFY(r.rig.started);
        QObject page;
        ZiruzIruzChannelDetailScreen *screen = r.screens->createChannelScreenFor(
            &page, QString::fromLatin1(FakeVideoProxy::ChannelId), -1);
        QVERIFY(screen);
        QVERIFY(r.until([&] { return screen->phase() == int(ChannelPhase::loaded); }));
        QmlScreenFixture fixture(u"orvia_tube_"_s);
        r.installPictures(fixture);
        QQuickItem *view
            = fixture.load(u"qrc:/Orvia/Features/OrviaTube/ZiruzIruzChannelDetailView.qml"_s,
                {{u"screen"_s, QVariant::fromValue(screen)}}, shellContentSize(window));
        QVERIFY2(view, qPrintable(fixture.errors));
        fixture.settle();
        fixture.grab(u"channel_"_s + QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(fixture.visibleTexts().contains(u"Channel"_s));
        const QString back = qtTrId("keyboard_back");
        QStringList backs;
        for (QQuickItem *control : keyboardControls(view)) {
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(control);
            if (node && readerName(node) == back)
                backs.append(itemWhere(control));
        }
        QVERIFY2(backs.isEmpty(), qPrintable(backs.join(u", "_s)));
    }

    // A web tab can outlive the screens that made it (its page may go after them): it still
    // reads the member, the streamer and the language from the app's side it was made with.
    void aWebTabReadsItsSessionAfterItsMakerWent()
    {
        auto session = std::make_shared<FakeZiruzIruzSession>();
        session->signedIn = std::pair{u"token-b"_s, u"77"_s};
        session->streamer = DeviceConnection{.ip = u"127.0.0.9"_s, .orviaToken = u"dev-b"_s};
        session->language = QLocale(QLocale::Korean);
        auto screens = std::make_unique<OrviaTubeScreens>(
            OrviaTubeScreens::Inputs{.clock = &Clock::instance(),
                .web = {.webBase = u"https://127.0.0.1:1"_s, .session = session}});
        session.reset();
        QObject owner;
        ZiruzIruzWebSurface *tab = screens->createWebTab(&owner, 0);
        QVERIFY(tab);
        screens.reset();
        const ZiruzIruzWebSession seen = tab->session();
        QCOMPARE(seen.accessToken, u"token-b"_s);
        QCOMPARE(seen.orviaId, u"77"_s);
        QCOMPARE(seen.deviceIp, u"127.0.0.9"_s);
        QCOMPARE(seen.deviceToken, u"dev-b"_s);
        QCOMPARE(seen.langCd, u"ko_KR"_s);
    }

    // The onboarding with three genres picked: "done" is on once one is picked.
    void theGenreOnboardingIsDrawn()
    {
        ScreensRig r;
        QVERIFY(r.rig.started);
        QObject owner;
        ZiruzIruzGenreBloc *bloc = r.screens->createGenreBloc(&owner);
        QVERIFY(bloc);
        bloc->add(ZiruzIruzGenreFetchEvent{});
        QVERIFY(r.until([&] { return bloc->state().isLoaded(); }));
        ZiruzIruzGenreChoice *choice
            = r.screens->createGenreChoice(&owner, *bloc, ZiruzIruzGenreChoice::Mode::onboarding);
        QmlScreenFixture fixture(u"orvia_tube_"_s);
        QQuickItem *view
            = fixture.load(u"qrc:/Orvia/Features/OrviaTube/ZiruzIruzGenreOnboarding.qml"_s,
                {{u"choice"_s, QVariant::fromValue(choice)}}, {1134, 700});
        QVERIFY2(view, qPrintable(fixture.errors));
        fixture.settle();
        QVERIFY(!fixture.find(u"genreDone"_s)->isEnabled());
        for (const int row : {1, 3, 6})
            choice->blocToTap(row);
        fixture.settle();
        QVERIFY(fixture.find(u"genreDone"_s)->isEnabled());
        // A screen reader names every control, Done among them.
        const QStringList unnamed = unnamedInteractiveItems(view);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
        QVERIFY(fixture.visibleTexts().contains(u"Jazz"_s));
        fixture.grab(u"genre_onboarding_three_picks"_s);

        // The selection screen over the same holder, with the saved picks after a save.
        bloc->add(ZiruzIruzGenreSaveEvent{.ids = choice->picks()});
        QVERIFY(r.until(
            [&] { return bloc->state().isLoaded() && bloc->state().preferred.size() == 3; }));
        ZiruzIruzGenreChoice *selection
            = r.screens->createGenreChoice(&owner, *bloc, ZiruzIruzGenreChoice::Mode::selection);
        QQuickItem *select
            = fixture.load(u"qrc:/Orvia/Features/OrviaTube/ZiruzIruzGenreSelectScreen.qml"_s,
                {{u"choice"_s, QVariant::fromValue(selection)}}, {1134, 700});
        QVERIFY2(select, qPrintable(fixture.errors));
        fixture.settle();
        fixture.grab(u"genre_select"_s);
    }
};

ORVIA_TEST(OrviaTubeScreensTest)

} // namespace orvia::test

#include "orvia_tube_screens_test.moc"
