#include "accessibility_walk.h"
#include "dio_services_rig.h"
#include "fakes/fake_streamer_control.h"
#include "orvia_one/features/cd/bloc/cd_bloc.h"
#include "orvia_one/features/cd/bloc/cd_screens.h"
#include "orvia_one/features/now_playing/bloc/player_panels.h"
#include "orvia_one/features/now_playing/bloc/playing_controls.h"
#include "orvia_one/features/now_playing/related/playing_related_bloc.h"
#include "orvia_one/features/now_playing/related/playing_related_panel.h"
#include "orvia_one/features/queue/bloc/video_queue_bloc.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "player_screen_rig.h"
#include "player_screen_scene.h"
#include "qml_screen_fixture.h"
#include "stepped_animation_driver.h"
#include "temp_preferences.h"
#include "test_registry.h"
#include "text_layout_check.h"
#include "ui_kit/toast_overlay_controller.h"
#include "usecases/equalizer_use_cases.h"
#include "usecases/video_setting_use_cases.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
// The app's own QML modules.
#include "orvia_qml_plugins.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class PlayerScreenShotsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCoro::Qml::registerTypes(); }

    void showsWhatPlays_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<QString>("subApp");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<bool>("artistLinked");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<bool>("heart");

        const QStringList library{u"action_signalPath"_s, u"action_remotePlayView"_s};
        QTest::addRow("library")
            << u"MUSIC"_s
            << u"{\"mMusicSongInfo\":{\"#idx\":12,\"album_key\":\"34\",\"artistIds\":[\"7\"]}}"_s
            << QString() << u"Blue in Green"_s << u"Miles Davis"_s << true << library << true;
        QTest::addRow("tidal")
            << u"TIDAL"_s
            << u"{\"id\":77646,\"artists\":[{\"id\":3346,\"name\":\"Miles Davis\"}],\"album\":{\"id\":77640}}"_s
            << QString() << u"So What"_s << u"Miles Davis"_s << true
            << QStringList{u"action_signalPath"_s, u"action_hdmi"_s, u"action_remotePlayView"_s}
            << true;
        QTest::addRow("radio") << u"RADIO"_s << QString() << QString() << u"Jazz FM"_s
                               << u"Late Night Jazz"_s << false
                               << QStringList{u"action_signalPath"_s, u"action_recognition"_s,
                                      u"action_remotePlayView"_s}
                               << false;
        QTest::addRow("usb")
            << u"MUSIC"_s << u"{\"mDirectFileInfo\":{\"path\":\"/mnt/usb1/Jazz/Freddie.flac\"}}"_s
            << u"/mnt/usb1/Jazz/Freddie.flac"_s << u"Freddie Freeloader"_s << u"Miles Davis"_s
            << false << library << true;
    }
    void showsWhatPlays()
    {
        QFETCH(QString, playType);
        QFETCH(QString, subApp);
        QFETCH(QString, path);
        QFETCH(QString, title);
        QFETCH(QString, artist);
        QFETCH(bool, artistLinked);
        QFETCH(QStringList, actions);
        QFETCH(bool, heart);

        PlayerScreenScene scene;
        FakeStreamerState &s = scene.rig.fake();
        s.playType = playType;
        s.subAppCurrentData = subApp;
        s.path = path;
        s.titleName = title;
        s.artistName = artist;
        s.albumName = playType == "RADIO"_L1 ? QString() : u"Kind of Blue"_s;
        s.tempArr = {u"isHires:true"_s};
        s.favoriteStar = 2;
        QVERIFY(scene.rig.start());

        for (const QSize size : {QSize(1440, 900), QSize(860, 760)}) {
            QVERIFY2(scene.show(size), qPrintable(scene.screen.errors));
            scene.settleAnimations();
            QmlScreenFixture &screen = scene.screen;
            QVERIFY(screen.visibleTexts().contains(title));
            QCOMPARE(screen.find(u"playingTrackInfo"_s)->property("artistTappable").toBool(),
                artistLinked);
            QStringList shown;
            for (const QString &name : {u"action_signalPath"_s, u"action_hdmi"_s,
                     u"action_recognition"_s, u"action_remotePlayView"_s}) {
                if (QQuickItem *button = screen.find(name); button && button->isVisible())
                    shown.append(name);
            }
            QCOMPARE(shown, actions);
            // The heart of the track stands in the action row after the bar's own buttons,
            // showing the streamer's star; a radio station has the radio favourite instead.
            QQuickItem *heartButton = screen.find(u"playerFavoriteHeart"_s);
            QVERIFY(heartButton);
            QCOMPARE(heartButton->isVisible(), heart);
            QCOMPARE(screen.find(u"radioFavoriteButton"_s)->isVisible(), !heart);
            if (heart) {
                QCOMPARE(heartButton->size(), QSizeF(30, 30));
                QQuickItem *icon = QmlScreenFixture::findIn(
                    heartButton, [](QQuickItem *item) { return item->objectName() == "icon"_L1; });
                QCOMPARE(icon->property("path").toString(), u"assets/images/png/heart_ico2.png"_s);
                QQuickItem *last = screen.find(actions.constLast());
                QVERIFY(heartButton->mapToScene(QPointF()).x()
                    > last->mapToScene(QPointF(last->width(), 0)).x());
                QCOMPARE(heartButton->mapToScene(QPointF(0, 15)).y(),
                    last->mapToScene(QPointF(0, 15)).y());
            }
            // The wide layout shows the tab pills beside the now-playing tab; the narrow one
            // over it.
            QQuickItem *tab = screen.find(u"playingTabPage"_s);
            QCOMPARE(tab->width() < size.width() * 0.75, size.width() > 900);
            const QString name
                = u"%1_%2"_s.arg(QString::fromLatin1(QTest::currentDataTag())).arg(size.width());
            screen.grab(name);

            // The signal path dialog over it, with the streamer's answer (its texts are made
            // when it opens; the grab above took the translator away again).
            installAppTranslations(&screen.engine, scene.English);
            QTest::mouseClick(&screen.window, Qt::LeftButton, {},
                screen.find(u"action_signalPath"_s)->mapToScene(QPointF(15, 15)).toPoint());
            QVERIFY(waitUntil([&] { return scene.rig.dialogs.openCount() == 1; }));
            scene.settleAnimations();
            QVERIFY(screen.find(u"signalPathContent"_s));
            screen.grab(name + u"_signal_path"_s);
            scene.rig.dialogs.topDialog()->confirm();
            QVERIFY(waitUntil([&] { return scene.rig.dialogs.openCount() == 0; }));
        }
    }

    // The now-playing page in a window of the sizes a user has: every text whole and clear
    // of the others, a long title and artist included.
    void textsFitAtUserSizes_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("playType");
        for (const UserWindowSize &size : UserWindowSizes) {
            QTest::addRow("library %s", size.name) << size.window << u"MUSIC"_s;
            QTest::addRow("radio %s", size.name) << size.window << u"RADIO"_s;
        }
    }
    void textsFitAtUserSizes()
    {
        QFETCH(QSize, window);
        QFETCH(QString, playType);
        PlayerScreenScene scene;
        FakeStreamerState &s = scene.rig.fake();
        s.playType = playType;
        s.titleName = u"Blue in Green (Take 3, alternate version, recorded live at the club)"_s;
        s.artistName = u"Miles Davis, John Coltrane, Bill Evans, Cannonball Adderley"_s;
        s.albumName = playType == "RADIO"_L1 ? QString() : u"Kind of Blue (Legacy Edition)"_s;
        QVERIFY(scene.rig.start());
        QVERIFY2(scene.show(window), qPrintable(scene.screen.errors));
        scene.settleAnimations();
        scene.screen.grab(
            u"fit_%1_%2x%3"_s.arg(playType.toLower()).arg(window.width()).arg(window.height()));
        const QStringList faults
            = textLayoutFaultsInEnglish(scene.screen.engine, scene.screen.window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The header carries the equaliser icon of a streamer that has one. A song recognised on
    // a radio station lays its search and close buttons over the artwork; a tap on the
    // artwork shows it full screen.
    void recognisedSongOverTheArtwork()
    {
        PlayerScreenScene scene;
        FakeStreamerState &s = scene.rig.fake();
        s.playType = u"RADIO"_s;
        s.titleName = u"Jazz FM"_s;
        s.artistName = QString();
        s.albumName = QString();
        s.thumbnail = {u"/art/station.jpg"_s};
        s.tempArr = {u"isShazamMode:true"_s, u"isShazamSearching:false"_s,
            u"stream_title:So What - Miles Davis"_s};
        QVERIFY(scene.rig.start());
        QVERIFY2(scene.show(QSize(1440, 900)), qPrintable(scene.screen.errors));
        scene.settleAnimations();
        QmlScreenFixture &screen = scene.screen;
        QQuickItem *eq = screen.find(u"equalizerShortcut"_s);
        QVERIFY(eq && eq->isVisible());
        // The header's icons are glyphs: each names itself while the pointer rests on it.
        QCOMPARE(eq->property("tooltip").toString(), u"equalizer"_s);
        QCOMPARE(screen.find(u"playerBack"_s)->property("tooltip").toString(), u"keyboard_back"_s);
        QCOMPARE(
            screen.find(u"playerRemote"_s)->property("tooltip").toString(), u"connection_title"_s);
        QQuickItem *actions = screen.find(u"recognitionActions"_s);
        QVERIFY(actions && actions->isVisible());
        QQuickItem *cover = screen.find(u"playingCoverArt"_s);
        // The buttons sit in the artwork's bottom-right corner.
        const QPointF corner
            = actions->mapToItem(cover, QPointF(actions->width(), actions->height()));
        QCOMPARE(corner, QPointF(cover->width(), cover->height()));
        screen.grab(u"recognition_1440"_s);

        QTest::mouseClick(&screen.window, Qt::LeftButton, {},
            cover->mapToScene(QPointF(cover->width() / 3, cover->height() / 3)).toPoint());
        QObject *viewer = screen.root->findChild<QObject *>(u"coverViewer"_s);
        QVERIFY(viewer);
        QVERIFY(waitUntil([&] { return viewer->property("visible").toBool(); }));
        const QString art = scene.rig.screens.mounted()->playing()->artUrl();
        QVERIFY(art.contains(u"/art/station.jpg"_s));
        QCOMPARE(viewer->property("urls").toStringList(), QStringList{art});
        scene.settleAnimations();
        screen.grab(u"cover_viewer_1440"_s);
    }

    // A related panel with nothing to show draws the card of what plays beside the player.
    void theRelatedPlaceShowsTheCardOfWhatPlays()
    {
        PlayerScreenScene scene;
        PlayingRelatedBloc related(
            {.sources = {}, .imageFill = nullptr, .clock = &scene.rig.clock, .load = {}});
        PlayCommands actions;
        ContentNavigator navigator{{}};
        ContentSectionServices sections{{}};
        PlayingRelatedPanels panels({.related = &related,
            .actions = &actions,
            .navigator = &navigator,
            .sectionServices = &sections,
            .sources = {},
            .music = nullptr,
            .router = {},
            .ziruzIruzInstalled = {},
            .channelAvailable = {}});
        PlayerScreens::Inputs inputs = scene.rig.screenInputs();
        inputs.related = &panels;
        scene.rig.screens.setInputs(std::move(inputs));
        scene.rig.fake().titleName = u"Blue in Green"_s;
        QVERIFY(scene.rig.start());
        QVERIFY2(scene.show(QSize(1440, 900), 0), qPrintable(scene.screen.errors));
        // The load the screen asks for ends (no source answers for the panel), so none is
        // left waiting when the test ends.
        scene.rig.clock.advance(PlayingRelatedBloc::StartDelayMs);
        QmlScreenFixture::settle();
        QVERIFY(!related.state().loading);
        scene.settleAnimations();
        QQuickItem *card = scene.screen.find(u"playingNowItemCard"_s);
        QVERIFY(card && card->isVisible());
        QVERIFY(QmlScreenFixture::findIn(card, [](QQuickItem *item) {
            return item->inherits("QQuickText")
                && item->property("text").toString() == u"Blue in Green"_s;
        }));
        scene.screen.grab(u"related_card_1440"_s);
    }

    void opensOnTheQueue()
    {
        PlayerScreenScene scene;
        QVERIFY(scene.rig.start());
        QVERIFY2(scene.show(QSize(860, 760), 1), qPrintable(scene.screen.errors));
        scene.settleAnimations();
        QVERIFY(!scene.screen.find(u"playingTabPage"_s)->isVisible());
        QVERIFY(scene.screen.find(u"playerTabStack"_s)->isVisible());
        scene.screen.grab(u"queue_860"_s);
    }

    // A screen reader meets a role and a name on every control of the player screen, on its
    // now-playing tab and on its queue tab.
    void everyControlIsNamedForScreenReaders_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("now playing") << 0;
        QTest::newRow("queue") << 1;
    }

    void everyControlIsNamedForScreenReaders()
    {
        QFETCH(int, tab);
        PlayerScreenScene scene;
        QVERIFY(scene.rig.start());
        QVERIFY2(scene.show(QSize(1440, 900), tab), qPrintable(scene.screen.errors));
        scene.settleAnimations();
        const QStringList unnamed = unnamedInteractiveItems(scene.screen.window.contentItem());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u"\n"_s)));
    }

    // The queue tab shows the pane of what plays (here while its holder still reads), each
    // made by the root's page from the queue and CD features over the screen's own holders.
    void theQueueTabShowsThePaneOfWhatPlays_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("music: the play queue")
            << u"MUSIC"_s << u"queueTypeTabs"_s
            << QStringList{u"videoQueueToolbar"_s, u"cdQueueList"_s};
        QTest::newRow("local video: the video queue")
            << u"VIDEO"_s << u"videoQueueToolbar"_s
            << QStringList{u"queueTypeTabs"_s, u"cdQueueList"_s};
        QTest::newRow("CD: the disc's tracks")
            << u"CD"_s << u"cdQueueList"_s
            << QStringList{u"queueTypeTabs"_s, u"videoQueueToolbar"_s};
    }

    void theQueueTabShowsThePaneOfWhatPlays()
    {
        QFETCH(QString, playType);
        QFETCH(QString, shown);
        QFETCH(QStringList, absent);
        PlayerScreenScene scene;
        PlayerScreenRig &rig = scene.rig;
        rig.support.makePanes = [&rig]() -> std::unique_ptr<PlayerQueuePanes> {
            return std::make_unique<PlayerScreenQueuePanes>(
                PlayerScreenQueuePanes::Inputs{.queue = rig.makeQueueBloc(),
                    .videoQueue = std::make_unique<VideoQueueBloc>(VideoQueueBloc::Inputs{
                        .queue = rig.queue, .events = rig.events, .clock = rig.clock}),
                    .cd = std::make_unique<CdBloc>(
                        CdBloc::Inputs{.drive = CdDrive(appDioServices().orviaCd),
                            .events = rig.events,
                            .controlBase = [&rig] { return rig.connection.controlApiBase(); }}),
                    .player = &rig.bloc,
                    .clock = &rig.clock,
                    .dialogs = &rig.dialogs,
                    .toasts = &rig.toasts});
        };
        rig.fake().playType = playType;
        QVERIFY(rig.start());
        QVERIFY2(scene.show(QSize(860, 760), 1, false), qPrintable(scene.screen.errors));
        QVERIFY(rig.settled());
        scene.settleAnimations();
        QQuickItem *pane = scene.screen.find(shown);
        QVERIFY(pane);
        QVERIFY(scene.screen.find(u"queuePane"_s)->isAncestorOf(pane));
        for (const QString &name : std::as_const(absent))
            QVERIFY2(!scene.screen.find(name), qPrintable(name));
        scene.screen.grab(u"queue_pane_"_s + playType.toLower());
        // The page and its holders go while the fake streamer's routes are still there, and
        // the reads still on their way are answered before the test ends.
        scene.screen.root.reset();
        QTest::qWait(200);
    }

    // The streamer refuses play/pause: the toast that tells why is the same whether the
    // command came from the player tab or from the mini player under it.
    void aRefusedPlayPauseShowsOneToastFromEveryEntryPoint()
    {
        PlayerScreenScene scene;
        QVERIFY(scene.rig.start());
        QVERIFY2(scene.show(QSize(1440, 900)), qPrintable(scene.screen.errors));
        scene.settleAnimations();
        QmlScreenFixture &screen = scene.screen;
        scene.rig.streamer.fake.route(streamer_port::Control, "POST", u"/current_play_state"_s,
            TestHttpServer::json(500, Json{{"message", "device_busy"}}));
        const auto toastText = [&]() -> QString {
            scene.rig.clock.settle();
            QmlScreenFixture::settle();
            QQuickItem *bubble = screen.find(u"toastBubble"_s);
            if (!bubble || !bubble->isVisible())
                return {};
            return screen.find(u"toastText"_s)->property("text").toString();
        };

        // The tab's own command, as its QML calls it.
        QVERIFY(QMetaObject::invokeMethod(
            scene.rig.screens.mounted()->playing(), "transport", Q_ARG(QString, u"toggle"_s)));
        QVERIFY(waitUntil([&] { return !toastText().isEmpty(); }));
        const QString fromTab = toastText();
        QCOMPARE(scene.rig.toasts.message(), u"device_busy"_s);
        QCOMPARE(scene.rig.toasts.sequence(), 1);
        screen.grab(u"refused_from_tab_1440"_s);
        QVERIFY(scene.rig.settled());
        QVERIFY(scene.rig.advance(4000));
        QCOMPARE(toastText(), QString());

        // The mini player's button under the tab.
        QQuickItem *button = screen.findWhere([](QQuickItem *item) {
            return item->objectName() == "playPauseButton"_L1 && item->isVisible();
        });
        QVERIFY(button);
        QTest::mouseClick(&screen.window, Qt::LeftButton, {},
            button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        QVERIFY(waitUntil([&] { return !toastText().isEmpty(); }));
        QCOMPARE(toastText(), fromTab);
        QCOMPARE(scene.rig.toasts.sequence(), 2);
        QCOMPARE(scene.rig.commands().size(), 2);
        screen.grab(u"refused_from_mini_player_1440"_s);
        QVERIFY(scene.rig.settled());
    }

    // Two artists on the playing track: the artist line asks which one, over the player.
    void asksWhichArtist()
    {
        PlayerScreenScene scene;
        FakeStreamerState &s = scene.rig.fake();
        s.playType = u"TIDAL"_s;
        s.titleName = u"So What"_s;
        s.artistName = u"Miles Davis, John Coltrane"_s;
        s.subAppCurrentData = u"{\"artists\":[{\"id\":1,\"name\":\"Miles Davis\"},"
                              u"{\"id\":2,\"name\":\" \"},{\"id\":\"\",\"name\":\"Nobody\"}]}"_s;
        QVERIFY(scene.rig.start());
        QVERIFY2(scene.show(QSize(1440, 900)), qPrintable(scene.screen.errors));
        scene.settleAnimations();
        PlayingTabController *tab = scene.rig.screens.mounted()->playing();
        tab->tapArtist();
        scene.settleAnimations();
        // A popup of the tab, drawn in the window's overlay.
        QObject *dialog = scene.screen.root->findChild<QObject *>(u"artistListDialog"_s);
        QVERIFY(dialog);
        QVERIFY(dialog->property("visible").toBool());
        // The artist without an id is not offered; the blank name reads as the artist text.
        QCOMPARE(tab->artistPicker()->rows()->stringList(),
            (QStringList{u"Miles Davis"_s, u"Miles Davis, John Coltrane"_s}));
        scene.screen.grab(u"artist_choice_1440"_s);
        tab->artistPicker()->dismiss();
        scene.settleAnimations();
        QVERIFY(!dialog->property("visible").toBool());
    }
};

ORVIA_TEST(PlayerScreenShotsTest)

} // namespace orvia::test
#include "player_screen_shots_test.moc"
