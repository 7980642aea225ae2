/*
 * Checks the content zoom from its stepping and saving up to what a zoomed scene shows on screen
 * and what the window channel does with it. The first tests drive a DesktopZoom alone or with
 * temporary preferences; the scene tests pass the same object to QML as the `zoom` property and
 * compare scene rectangles with the level worked out by hand. The channel tests put a
 * PcWindowChannel on one end of a ChannelHub and play the runner on the other. Where a FakeClock
 * is used, results are read after `settle()`, which lets the queued work finish first.
 */
#include "core/event_controller.h"
#include "core/preference_keys.h"
#include "engine/channel_hub.h"
#include "engine/method_channel.h"
#include "fake_clock.h"
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"
#include "orvia_one/shared/genre_filter/genre_filter_popover.h"
#include "orvia_one/shared/shell/desktop_zoom.h"
#include "orvia_one/shared/shell/pc_window_channel.h"
#include "qml_screen_fixture.h"
#include "temp_preferences.h"
#include "test_registry.h"
#include "ui_kit/orvia_image_pipeline.h"
#include "ui_kit/orvia_network_image_controller.h"

#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Takes the list by value, so the coroutine owns its copy however long the task lives. A reference
// parameter could dangle once the caller's expression ended.
QCoro::Task<QList<QVariantMap>> genresOf(QList<QVariantMap> list)
{
    co_return list;
}

// A picture, a genre filter bar and the picture viewer inside the zoomed root.
constexpr char ZoomedPopUpsScene[] = R"(
import QtQuick
import Ui.Kit
import Orvia.Shared
DesktopContentZoom {
    id: root
    required property GenreFilterBloc genres
    property alias viewer: viewer
    OrviaNetworkImage { objectName: "cover"; x: 40; y: 40; size: 200 }
    GenreFilterBar {
        objectName: "genreBar"
        x: 300
        y: 40
        width: 400
        bloc: root.genres
        allLabel: "All"
        title: "Genres"
        resetLabel: "Reset"
    }
    FullScreenImageViewer { id: viewer }
}
)";

// Steps `zoom` from `start` by the commands of `moves` ('+', '-', '0').
void stepFrom(DesktopZoom &zoom, double start, const QString &moves)
{
    // Starts from the known level 1.0, so the result doesn't depend on where an earlier call left
    // the zoom.
    zoom.reset();
    // The margin lets thirds such as 0.3333333333333333 count as reached despite rounding. `start`
    // must lie within the bounds 0.25 to 5.0: beyond them a step no longer changes the level and
    // the loop would not end.
    while (zoom.level() < start - 0.0001)
        zoom.zoomIn();
    // Runs for a start below 1.0. For 0.5 the loop above does nothing and this one steps down
    // until the level is no longer above 0.5.
    while (zoom.level() > start + 0.0001)
        zoom.zoomOut();
    // With an empty `moves` the zoom is simply left at `start`, which the saving test uses to
    // reach a level. A character other than '+' or '-' resets.
    for (QChar move : moves) {
        if (move == u'+')
            zoom.zoomIn();
        else if (move == u'-')
            zoom.zoomOut();
        else
            zoom.reset();
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class DesktopZoomTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the level to start from, the commands to run and the level expected after
    // them.
    void stepsAndBounds_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<double>("level");

        QTest::newRow("in from 1") << 1.0 << u"+"_s << 1.1;
        QTest::newRow("out from 1") << 1.0 << u"-"_s << 0.9;
        // At either bound a further step keeps the level: 5.0 stays 5.0 and, in the next row, 0.25
        // stays 0.25.
        QTest::newRow("in at the top") << 5.0 << u"+"_s << 5.0;
        QTest::newRow("out at the bottom") << 0.25 << u"-"_s << 0.25;
        QTest::newRow("in from a third") << 0.3333333333333333 << u"+"_s << 0.5;
        QTest::newRow("out from a third") << 0.3333333333333333 << u"-"_s << 0.25;
        QTest::newRow("reset") << 2.5 << u"0"_s << 1.0;
        // Twelve steps in from 1.0 must end at exactly 5.0, so steps left over at the top neither
        // overshoot nor wrap around.
        QTest::newRow("all the way in") << 1.0 << u"++++++++++++"_s << 5.0;
    }

    void stepsAndBounds()
    {
        QFETCH(double, start);
        QFETCH(QString, moves);
        QFETCH(double, level);
        // With no preferences given, stepping must still work; the level then lives in the object
        // alone.
        DesktopZoom zoom(nullptr);
        stepFrom(zoom, start, moves);
        // QCOMPARE compares doubles with a small relative tolerance, so a level needn't match the
        // expected literal to the last bit.
        QCOMPARE(zoom.level(), level);
    }

    void everyChangeIsSavedAndTheTopWritesNothing()
    {
        FakeClock clock;
        TempPreferences prefs;
        DesktopZoom zoom(&*prefs);
        QSignalSpy changes(&zoom, &DesktopZoom::levelChanged);
        zoom.zoomIn();
        clock.settle();
        QCOMPARE(prefs->getString(PreferenceKeys::DesktopContentZoom), u"1.1"_s);
        zoom.reset();
        clock.settle();
        // A reset is stored as a level of its own, "1.0" with its decimal part, and doesn't leave
        // the earlier "1.1" behind.
        QCOMPARE(prefs->getString(PreferenceKeys::DesktopContentZoom), u"1.0"_s);
        // The climb to 5.0 passes through the steps between, and the last level reached must be
        // the one left in the store.
        stepFrom(zoom, 5.0, {});
        clock.settle();
        QCOMPARE(prefs->getString(PreferenceKeys::DesktopContentZoom), u"5.0"_s);
        // The climb above has already emitted signals, so the count is taken here and only what
        // the next `zoomIn()` adds is tested. At 5.0 it must add nothing.
        const qsizetype before = changes.size();
        zoom.zoomIn();
        clock.settle();
        QCOMPARE(changes.size(), before);
        // Two steps out of 5.0 end at 3.0, so one step lies between them. It also shows that the
        // refused step in left nothing to undo.
        zoom.zoomOut();
        zoom.zoomOut();
        clock.settle();
        QCOMPARE(prefs->getString(PreferenceKeys::DesktopContentZoom), u"3.0"_s);
        // A level without a short decimal form is saved with enough digits to read back as the
        // same step.
        stepFrom(zoom, 0.6666666666666666, {});
        clock.settle();
        QCOMPARE(prefs->getString(PreferenceKeys::DesktopContentZoom), u"0.6666666666666666"_s);
    }

    void savedLevelSnapsToAStep_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<double>("level");

        // 1.3 is 0.05 away from the step 1.25 and 0.2 away from 1.5, so the nearer 1.25 is taken.
        QTest::newRow("1.3") << u"1.3"_s << 1.25;
        // A number outside the range goes to the nearest bound: 7 becomes 5.0 and, in the next
        // row, 0.1 becomes 0.25.
        QTest::newRow("7") << u"7"_s << 5.0;
        QTest::newRow("0.1") << u"0.1"_s << 0.25;
        // 1.375 lies exactly 0.125 from both 1.25 and 1.5, and the binary values are exact, so
        // this row really tests the tie.
        QTest::newRow("a tie takes the smaller step") << u"1.375"_s << 1.25;
        // Text that is no number, like empty text, falls back to 1.0, the level without zoom.
        QTest::newRow("unreadable") << u"large"_s << 1.0;
        QTest::newRow("empty") << QString() << 1.0;
    }

    void savedLevelSnapsToAStep()
    {
        QFETCH(QString, saved);
        QFETCH(double, level);
        FakeClock clock;
        TempPreferences prefs;
        // The saved text must be in the store before `loadPersisted()` reads it, hence the
        // `settle()` between the two.
        prefs->setString(PreferenceKeys::DesktopContentZoom, saved);
        clock.settle();
        DesktopZoom zoom(&*prefs);
        zoom.loadPersisted();
        clock.settle();
        QCOMPARE(zoom.level(), level);
        // Loading never writes back.
        QCOMPARE(prefs->getString(PreferenceKeys::DesktopContentZoom), saved);
    }

    void aStoreThatIsNotReadyOnlyForgets()
    {
        FakeClock clock;
        // Neither loading nor saving can work with this store, yet the step must still take effect
        // in memory, from 1.0 to 1.1.
        TempPreferences prefs(TempPreferences::Start::NotInitialised);
        DesktopZoom zoom(&*prefs);
        zoom.loadPersisted();
        zoom.zoomIn();
        clock.settle();
        QCOMPARE(zoom.level(), 1.1);
    }

    void webViewsKeepTheirOwnScale_data()
    {
        // Positive counts zoom in and negative ones zoom out, so -5 means five steps down from 1.0
        // to 0.5.
        QTest::addColumn<int>("zoomSteps");
        QTest::addColumn<double>("level");

        QTest::newRow("twice") << 5 << 2.0;
        QTest::newRow("a tenth more") << 1 << 1.1;
        QTest::newRow("a half") << -5 << 0.5;
        QTest::newRow("no zoom") << 0 << 1.0;
    }

    // A web view's slot of 300 x 200 in the zoomed content: the view is laid out at the slot's
    // size on screen, drawn unscaled over the slot, and a click reaches it where it lands.
    void webViewsKeepTheirOwnScale()
    {
        QFETCH(int, zoomSteps);
        QFETCH(double, level);
        DesktopZoom zoom(nullptr);
        // At most one of the two loops runs, depending on the sign; for 0 neither does and the
        // level stays 1.0.
        for (int i = 0; i < zoomSteps; ++i)
            zoom.zoomIn();
        for (int i = 0; i > zoomSteps; --i)
            zoom.zoomOut();
        QCOMPARE(zoom.level(), level);
        QCOMPARE(zoom.unzoom(), level);

        QmlScreenFixture screen(u"zoom_"_s);
        QQuickItem *root = screen.loadText(R"(
import QtQuick
import Orvia.Shared
import Orvia.Features.Shell
DesktopContentZoom {
    id: root
    DesktopUnzoomPlatformView {
        objectName: "slot"
        x: 50
        y: 40
        width: 300
        height: 200
        zoom: root.zoom
        Rectangle {
            objectName: "view"
            anchors.fill: parent
            color: "#4060a0"
            property point clicked
            MouseArea {
                anchors.fill: parent
                onClicked: mouse => parent.clicked = Qt.point(mouse.x, mouse.y)
            }
        }
    }
}
)"_ba,
            QUrl(u"qrc:/test/UnzoomScene.qml"_s),
            {{u"zoom"_s, QVariant::fromValue<QObject *>(&zoom)}}, QSize(1600, 900));
        QVERIFY2(root, qPrintable(screen.errors));
        QQuickItem *slot = screen.find(u"slot"_s);
        QQuickItem *view = screen.find(u"view"_s);
        QVERIFY(slot && view);
        // In its own units the view is as large as the slot appears on screen: at level 2 the 300
        // x 200 slot gives a view of 600 x 400.
        QCOMPARE(view->width(), 300 * level);
        QCOMPARE(view->height(), 200 * level);
        const QRectF onScreen = slot->mapRectToScene(QRectF(0, 0, 300, 200));
        // The zoom of the content and the inverse scale of the holder must cancel out, so the
        // larger view still covers exactly the slot's place in the window.
        QCOMPARE(view->mapRectToScene(QRectF(0, 0, view->width(), view->height())), onScreen);
        // The slot's position grows with the zoom as well: at level 2 it starts at (100, 80) and
        // measures 600 x 400.
        QCOMPARE(onScreen, QRectF(50 * level, 40 * level, 300 * level, 200 * level));
        // The holder scales by the inverse of the level: by nothing where there is no zoom.
        QCOMPARE(screen.find(u"unzoomedView"_s)->scale(), 1 / level);

        // The point must lie inside the smallest view, 150 x 100 at level 0.5. It also falls on
        // whole window pixels at the tested levels, such as (200, 140) at level 2, so `toPoint()`
        // doesn't shift the click.
        const QPointF inView(100, 60);
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, view->mapToScene(inView).toPoint());
        QCOMPARE(view->property("clicked").toPointF(), inView);
        screen.grab(u"unzoom_"_s + QString::number(level));
    }

    void popUpsAndPicturesTakeTheZoom_data()
    {
        QTest::addColumn<int>("zoomIns");
        QTest::addColumn<double>("level");
        QTest::newRow("1.0") << 0 << 1.0;
        QTest::newRow("1.5") << 3 << 1.5;
    }

    // Under the content zoom a picture is decoded for its zoomed size, and what opens over the
    // window outside the zoomed content (the genre popover, the picture viewer) is as large as
    // the content and placed where the content puts it.
    void popUpsAndPicturesTakeTheZoom()
    {
        QFETCH(int, zoomIns);
        QFETCH(double, level);
        DesktopZoom zoom(nullptr);
        for (int i = 0; i < zoomIns; ++i)
            zoom.zoomIn();
        QCOMPARE(zoom.level(), level);
        TempPreferences preferences;
        EventController events;
        GenreFilterCache cache;
        const QList<QVariantMap> choices{{{u"id"_s, u"JAZZ"_s}, {u"name"_s, u"Jazz"_s}},
            {{u"id"_s, u"SOUL"_s}, {u"name"_s, u"Soul"_s}}};
        // The lambda holds its own copy of the choices and hands another to the coroutine, so the
        // load depends on no local of this test.
        GenreFilterBloc genres({.loadGenres = [choices] { return genresOf(choices); },
            .filterKey = u"orviaHome"_s,
            .preferences = &*preferences,
            .events = &events,
            .cache = &cache});
        // Loading is asynchronous; the genres must have arrived before the scene is built, as the
        // test goes on to tap the bar's button.
        genres.add(GenreFilterLoadRequested{});
        QmlScreenFixture::settle();
        QVERIFY(genres.hasGenres());

        const QSize window(1400, 900);
        // The app's picture pipeline, whose providers the picture viewer reads through.
        QTemporaryDir pictures;
        // Declared before `screen`, so the QML engine is destroyed first, while the pipeline and
        // its picture folder still exist.
        OrviaImagePipeline images(Clock::instance(), pictures.path());
        QmlScreenFixture screen(u"zoom_"_s);
        // Must come before the scene is loaded, since the scene already contains a network
        // picture.
        images.install(screen.engine);
        QQuickItem *root
            = screen.loadText(QByteArray(ZoomedPopUpsScene), QUrl(u"qrc:/test/ZoomedPopUps.qml"_s),
                {{u"zoom"_s, QVariant::fromValue<QObject *>(&zoom)},
                    {u"genres"_s, QVariant::fromValue<QObject *>(&genres)}},
                window);
        QVERIFY2(root, qPrintable(screen.errors));
        const QString tag = QString::fromLatin1(QTest::currentDataTag());

        // The picture: the window's pixel ratio raised by the zoom.
        auto *cover = screen.find(u"cover"_s)->findChild<OrviaNetworkImageController *>();
        QVERIFY(cover);
        // On a screen with pixel ratio 2, level 1.5 gives 3, so the picture is decoded for the
        // pixels it really covers.
        QCOMPARE(cover->devicePixelRatio(), level * screen.window.screen()->devicePixelRatio());

        // The genre popover opens under the tap, at the content's scale.
        QQuickItem *button = screen.find(u"filterButton"_s);
        QVERIFY(button);
        const QPoint tap
            = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, tap);
        QmlScreenFixture::settle();
        // The search starts at the window's content item because the popover opens outside the
        // zoomed root, and it accepts only a visible barrier.
        QQuickItem *barrier
            = QmlScreenFixture::findIn(screen.window.contentItem(), [](QQuickItem *item) {
                  return item->objectName() == u"genreFilterBarrier"_s && item->isVisible();
              });
        QVERIFY(barrier);
        // Relies on the card being the barrier's first child. `value(0)` yields null for an empty
        // list, so the check below fails cleanly instead of reading out of range.
        QQuickItem *card = barrier->childItems().value(0);
        QVERIFY(card);
        const QRectF cardShown = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        QCOMPARE(cardShown.width(), 540 * level);
        // `popoverPosition()` is given the tap and the window in content units, and its result is
        // scaled back to the window. At level 1.5 the 1400 x 900 window is about 933 x 600 units;
        // passing window pixels would place the card by the wrong edges.
        const QPointF anchor = QPointF(tap) / level;
        const QPointF placed
            = GenreFilterBloc::popoverPosition(anchor, QSizeF(window) / level) * level;
        QCOMPARE(cardShown.topLeft(), placed);
        screen.grab(u"genre_popover_"_s + tag);
        QTest::keyClick(&screen.window, Qt::Key_Escape);
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, QPoint(5, window.height() - 5));
        QmlScreenFixture::settle();

        // The viewer covers the window; its buttons are the content's size.
        QObject *viewer = root->property("viewer").value<QObject *>();
        QVERIFY(viewer);
        QVariant opened;
        // Two pictures give the viewer more than one page to mark with dots. Nothing below waits
        // for a picture to load; only the viewer's own controls are measured.
        const QVariant urls
            = QStringList{u"http://127.0.0.1:9/a.jpg"_s, u"http://127.0.0.1:9/b.jpg"_s};
        // An untyped QML function takes and returns QVariant, so the arguments are wrapped as
        // such; with other types `invokeMethod()` would not find a matching signature.
        QVERIFY(QMetaObject::invokeMethod(viewer, "openWith", Q_RETURN_ARG(QVariant, opened),
            Q_ARG(QVariant, urls), Q_ARG(QVariant, QVariant(0))));
        QVERIFY(opened.toBool());
        // Shown once its fade-in has run.
        QVERIFY(QTest::qWaitFor([&] { return viewer->property("opened").toBool(); }));
        QmlScreenFixture::settle();
        QQuickItem *close
            = QmlScreenFixture::findIn(screen.window.contentItem(), [](QQuickItem *item) {
                  return item->objectName() == u"viewerClose"_s && item->isVisible();
              });
        QVERIFY(close);
        const QRectF closeShown
            = close->mapRectToScene(QRectF(0, 0, close->width(), close->height()));
        // The button sits 4 content units from the corner, so at level 1.5 it starts at (6, 6) and
        // is one and a half times its own size.
        QCOMPARE(closeShown, QRectF(QPointF(4, 4) * level, close->size() * level));
        QQuickItem *dots = QmlScreenFixture::findIn(screen.window.contentItem(),
            [](QQuickItem *item) { return item->objectName() == u"viewerDots"_s; });
        QVERIFY(dots);
        const QRectF dotsShown = dots->mapRectToScene(QRectF(0, 0, dots->width(), dots->height()));
        // The dots end 24 content units above the window's lower edge: at level 1.5 that is 36
        // pixels, so their bottom is at 864 of 900.
        QCOMPARE(dotsShown.bottom(), window.height() - 24 * level);
        // Centred in the content, to the content's whole pixel.
        QVERIFY(qAbs(dotsShown.center().x() - window.width() / 2.0) <= level);
        screen.grab(u"image_viewer_"_s + tag);
        QMetaObject::invokeMethod(viewer, "close");
        QmlScreenFixture::settle();
    }

    void windowChannelStepsTheZoomAndHandsOnLinks()
    {
        FakeClock clock;
        engine::ChannelHub hub;
        DesktopZoom zoom(nullptr);
        PcWindowChannel channel;
        channel.ensureListening(hub.appEnd(), &zoom);
        // Listening a second time must not replace the first zoom with null; the level of 1.1
        // checked below would not come about otherwise.
        channel.ensureListening(hub.appEnd(), nullptr);
        QVERIFY(channel.isListening());
        QStringList drops;
        int entered = 0;
        const QObject owner;
        // The handlers belong to `owner`, which acts as the key for clearing them. `dragExited` is
        // left empty on purpose here: the call for it must still be answered.
        channel.setLinkHandlers(&owner,
            {.dragEntered = [&entered] { ++entered; },
                .dragExited = {},
                .drop = [&drops](const QString &link) { drops.append(link); }});
        // Another owner cannot empty them.
        const QObject other;
        channel.clearLinkHandlers(&other);

        QList<engine::MethodReply> replies;
        const auto call = [&](const QString &method, const QVariant &argument = {}) {
            hub.runnerEnd().invokeMethod(u"orvia/window"_s, engine::MethodCall{method, argument},
                [&replies](const engine::MethodReply &reply) { replies.append(reply); });
        };
        // Two steps in and one out go 1.0, 1.1, 1.25 and back to 1.1.
        call(u"contentZoomIn"_s);
        call(u"contentZoomIn"_s);
        call(u"contentZoomOut"_s);
        // A link is handed on without the white space around it. The next two calls, one with
        // blank text and one without an argument, must not reach the handler, so `drops` ends with
        // one entry.
        call(u"linkDrop"_s, u"  https://example.test/a \n"_s);
        call(u"linkDrop"_s, u" \n "_s);
        call(u"linkDrop"_s);
        call(u"linkDragEntered"_s);
        call(u"linkDragExited"_s); // no slot
        // Had this name matched, the level would be 1.0 below and not 1.1.
        call(u"ContentZoomReset"_s); // names are compared exactly
        call(u"somethingElse"_s, 5);
        clock.settle();

        QCOMPARE(zoom.level(), 1.1);
        QCOMPARE(drops, QStringList{u"https://example.test/a"_s});
        QCOMPARE(entered, 1);
        // One reply for each of the ten calls above. Unknown names, blank links and the missing
        // handler also get a success without a value, so the runner is never left waiting.
        QCOMPARE(replies.size(), 10);
        for (const engine::MethodReply &reply : std::as_const(replies)) {
            QVERIFY(reply.isSuccess());
            QVERIFY(!reply.value.isValid());
        }
        call(u"contentZoomReset"_s);
        clock.settle();
        QCOMPARE(zoom.level(), 1.0);

        // Their owner can; and a call after the channel went is still answered.
        channel.clearLinkHandlers(&owner);
        // With the handlers cleared by their owner the link goes nowhere, and the count stays at
        // the one link from before.
        call(u"linkDrop"_s, u"https://example.test/b"_s);
        clock.settle();
        QCOMPARE(drops.size(), 1);
    }

    void callsAfterTheChannelWentAreAnswered()
    {
        FakeClock clock;
        engine::ChannelHub hub;
        DesktopZoom zoom(nullptr);
        {
            // The inner block destroys the channel while the hub and the zoom live on. The later
            // call must still get a success, and the zoom must stay at 1.0.
            PcWindowChannel channel;
            channel.ensureListening(hub.appEnd(), &zoom);
        }
        QList<engine::MethodReply> replies;
        hub.runnerEnd().invokeMethod(u"orvia/window"_s, engine::MethodCall{u"contentZoomIn"_s, {}},
            [&replies](const engine::MethodReply &reply) { replies.append(reply); });
        clock.settle();
        QCOMPARE(replies.size(), 1);
        QVERIFY(replies.first().isSuccess());
        QCOMPARE(zoom.level(), 1.0);
    }

    void placingTheHelpWindowNeverFails()
    {
        FakeClock clock;
        // No channel at all.
        PcWindowChannel channel;
        bool done = false;
        // `done` turns true when the returned task finishes. Without a channel there is nobody to
        // ask, and a caller awaiting the task must still get past it.
        channel.positionHelpBesideMain().then([&done] { done = true; });
        clock.settle();
        QVERIFY(done);

        // A runner without a handler answers not-implemented.
        engine::ChannelHub hub;
        channel.ensureListening(hub.appEnd(), nullptr);
        done = false;
        channel.positionHelpBesideMain().then([&done] { done = true; });
        clock.settle();
        QVERIFY(done);

        // A runner that answers with an error.
        int asked = 0;
        // A channel of the same name on the hub's other end plays the runner, so the request
        // really crosses the hub.
        engine::MethodChannel runner(hub.runnerEnd(), u"orvia/window"_s);
        runner.setMethodCallHandler(
            [&asked](const engine::MethodCall &call, const engine::MethodResponder &responder) {
                // The comparison adds 1 for the expected method and 0 for another, while each call
                // gets the error.
                asked += call.method == u"positionHelpBesideMain"_s;
                responder.error(u"boom"_s);
            });
        done = false;
        channel.positionHelpBesideMain().then([&done] { done = true; });
        clock.settle();
        QVERIFY(done);
        // Shows that the runner was asked exactly once, so the task finished after the error reply
        // and not by skipping the call.
        QCOMPARE(asked, 1);
    }
};

} // namespace orvia::test

using orvia::test::DesktopZoomTest;
// The class is declared with Q_OBJECT in a source file, so the moc output has to be included here,
// after the class, for its slots to be found and linked.
ORVIA_TEST(DesktopZoomTest)
#include "desktop_zoom_test.moc"
