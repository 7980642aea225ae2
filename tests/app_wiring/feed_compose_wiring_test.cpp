/*
 * Drives the whole app against fake services, from the item sheet to the compose page and back out
 * through a sign-out. The fixture brings up a signed-in rig, then the app, then its window, and
 * records in one flag whether all of that worked. The test reads progress from two sides: the
 * router's page stack says which page is on top, and the drawn items give the view behind it. Each
 * asynchronous step is polled through the rig before the next one relies on it.
 */
#include "member_cloud_rig.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/features/home/bloc/feed_compose_screens.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/shared/content/action_sheet/content_more_popup.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using member_cloud_rig::Holder;

// The running app, drawn whole (Main.qml), with Mina signed in on the fake cloud.
struct ComposingApp
{
    // Each stage needs the one before it. A failure leaves `started` false and possibly `app` or
    // `screen` null, so a test checks `started` before calling the other methods.
    ComposingApp()
    {
        w.streamerHolds(Holder::Mina);
        started = w.started && w.run(Holder::Mina)
            && w.until([this] { return w.auth().isAuthenticated(); });
        if (!started)
            return;
        app = std::make_unique<OrviaOneLiteApp>(w.rig.appInputs(&w.root()));
        screen = std::make_unique<QmlScreenFixture>(u"app_feed_compose_"_s, w.rig.clock);
        if (!screen->load(u"Main.qml"_s, app->rootProperties(), {1400, 900})) {
            started = false;
            return;
        }
        QObject *splash = app->rootProperties().value(u"deviceCheckingSplash"_s).value<QObject *>();
        // The splash runs on the rig's fake clock, so each look moves that clock on by 50; without
        // it the wait would see no app time pass. A missing splash also counts as not started.
        started = splash && w.until([&] {
            w.rig.clock.advance(50);
            return splash->property("finished").toBool();
        });
    }

    [[nodiscard]] ContentMorePopup *popup() const
    {
        return app->rootProperties().value(u"contentMorePopup"_s).value<ContentMorePopup *>();
    }
    // Labels are compared as text keys such as `more_feed`. The first match wins, and -1 means no
    // entry has the label.
    [[nodiscard]] int rowOf(const QString &label) const
    {
        const QList<MoreSheetEntry> &entries = popup()->entryList();
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (entries.at(i).label == label)
                return int(i);
        }
        return -1;
    }
    // Judges the router's stack alone: it can be true before the page is drawn, and is false when
    // there is no current branch or its stack is empty.
    [[nodiscard]] bool composeShown() const
    {
        const PageStackNavigator *branch = currentBranchNavigator(&app->router());
        return branch && branch->top()
            && branch->top()->pageName == QString::fromLatin1(FeedComposeScreens::PageName);
    }
    // The compose page's view, looked up afresh in what the window draws.
    [[nodiscard]] PcFeedComposeView *composeView() const
    {
        QQuickItem *page = QmlScreenFixture::findIn(screen->window.contentItem(),
            [](QQuickItem *item) {
                return item->isVisible() && item->objectName() == u"feedComposeScreen"_s;
            });
        return page ? page->property("view").value<PcFeedComposeView *>() : nullptr;
    }

    // Declared first so that it is destroyed last: the app is built on the rig's root, and the
    // window on the app's properties.
    member_cloud_rig::WiredRig w;
    std::unique_ptr<OrviaOneLiteApp> app;
    std::unique_ptr<QmlScreenFixture> screen;
    bool started = false;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// "Post to feed" of the item sheet in the running app: it opens the compose page over the shown
// branch with the item's cover as the first picture, and a sign-out closes that page.
class FeedComposeWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theSheetsEntryOpensTheComposePageAndASignOutClosesIt()
    {
        ComposingApp shown;
        QVERIFY(shown.started);
        const ContentItem track{.kind = ContentItemKind::track,
            .id = u"77646168"_s,
            .title = u"Blue in Green"_s,
            .subtitle = u"Miles Davis"_s,
            .imageUrl = u"https://covers.invalid/kind-of-blue.jpg"_s,
            .raw = Json{{"source", "TIDAL"}, {"id", 77646168}}};
        // The task is kept rather than awaited here, since the test itself has to pick the row
        // while the sheet is open.
        QCoro::Task<> showing = shown.app->contentMoreSheet().showContentMoreSheet(
            shown.app->router().contextOf(-1), track, {.anchor = QPointF(200, 150)});
        QVERIFY(shown.w.until([&] { return shown.popup()->isOpen(); }));
        const int feed = shown.rowOf(u"more_feed"_s);
        QVERIFY(feed >= 0);
        shown.popup()->pick(feed);
        QVERIFY(shown.w.until([&] { return shown.composeShown(); }));
        PcFeedComposeView *view = nullptr;
        // The page being on the stack does not mean its item exists yet, so the scene is settled
        // on each look until the view is found.
        QVERIFY(shown.w.until([&] {
            QmlScreenFixture::settle();
            view = shown.composeView();
            return view != nullptr;
        }));
        QCOMPARE(view->title(), u"Blue in Green"_s);
        // `value(0)` yields a default picture for an empty list, so a missing cover fails the
        // comparison instead of indexing out of range.
        QCOMPARE(view->bloc().state().images.value(0).url, u"https://covers.invalid/kind-of-blue.jpg"_s);
        QVERIFY(view->bloc().state().hasTracks);
        shown.screen->grab(u"open"_s);

        shown.w.auth().add(AuthLogoutEvent{});
        QVERIFY(shown.w.until([&] { return !shown.composeShown(); }));
        // The sheet's task must also finish, so a flow left suspended after the sign-out fails the
        // test.
        QVERIFY(shown.w.until([&] { return showing.isReady(); }));
    }
};

} // namespace orvia::test

using orvia::test::FeedComposeWiringTest;
ORVIA_TEST(FeedComposeWiringTest)
#include "feed_compose_wiring_test.moc"
