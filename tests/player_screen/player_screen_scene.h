/*
 * Shows the whole player page in an offscreen window, over the rig's controllers and fake
 * streamer, for screenshots and interface tests. The QML text lays the page, the dialogs and the
 * toasts over each other and takes its controllers as root properties, which show() fills from the
 * struct's members. A test builds the scene, sets up the rig, calls show() and, with stepped
 * animations, settleAnimations() before it looks at the result. The members depend on each other
 * in the order they are declared, so moving one can leave another built from something not yet
 * constructed.
 */
#pragma once

#include "dio_services_rig.h"
#include "fakes/fake_streamer_control.h"
#include "no_cd_playing.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/features/cd/bloc/cd_screens.h"
#include "orvia_one/features/now_playing/bloc/player_panels.h"
#include "orvia_one/features/now_playing/bloc/playing_controls.h"
#include "player_screen_rig.h"
#include "qml_screen_fixture.h"
#include "stepped_animation_driver.h"
#include "temp_preferences.h"
#include "ui_kit/orvia_image_pipeline.h"
#include "ui_kit/toast_overlay_controller.h"
#include "usecases/equalizer_use_cases.h"
#include "usecases/video_setting_use_cases.h"

#include <QQuickItem>
#include <QTemporaryDir>

namespace orvia::test {

using namespace Qt::Literals::StringLiterals;

// The player page as the router opens it (the root's, with its queue panes), with the dialogs
// and the toasts above it.
inline const QByteArray PlayerScene = R"(
import QtQuick
import Ui.Kit
import Orvia.App
Item {
    id: scene
    required property PlayerScreens playerScreens
    required property PlayerBloc playerBloc
    required property PlayingControls playingControls
    required property PlayerPanels playerPanels
    required property CdScreens cdScreens
    required property PcMiniPlayerController miniPlayer
    required property PcMiniPlayerVolumeController miniPlayerVolume
    required property DialogService service
    required property ToastBloc toast
    required property ToastOverlayController toastOverlay
    property string location: "/player"
    Rectangle { anchors.fill: parent; color: "black" }
    PlayerPage {
        anchors.fill: parent
        playerScreens: scene.playerScreens
        playerBloc: scene.playerBloc
        playingControls: scene.playingControls
        playerPanels: scene.playerPanels
        cdScreens: scene.cdScreens
        miniPlayer: scene.miniPlayer
        miniPlayerVolume: scene.miniPlayerVolume
        dialogs: scene.service
        toast: scene.toast
        location: scene.location
    }
    DialogHost { anchors.fill: parent; service: scene.service }
    ToastOverlay { anchors.fill: parent; controller: scene.toastOverlay }
}
)";

// The player page over the rig, in an offscreen window (screenshots "player_screen_<name>").
struct PlayerScreenScene
{
    // `steppedAnimations`: animation time moves only by settleAnimations() (screenshots);
    // false: with real time, as in the app.
    explicit PlayerScreenScene(bool steppedAnimations = true)
        : m_steppedAnimations(steppedAnimations)
    {
        // Installed before any QML is loaded, so the page's opening slide already runs on stepped
        // time.
        if (m_steppedAnimations)
            animations.install();
        // The connection lambdas here read rig.connection when they are called, so a test can
        // still change the device after construction. They capture this, so a scene must stay
        // where it was built.
        rig.connection.type = u"TK720"_s;
        panels.setInputs({.player = &rig.bloc,
            .videoSettings = &videoSettings,
            .dialogs = &rig.dialogs,
            .toasts = &rig.toasts,
            .services = &appDioServices(),
            .preferences = &prefs.prefs(),
            .clock = &rig.clock,
            .connection = [this] { return rig.connection; }});
        cd.setInputs({.makeCdBloc = {},
            .player = &rig.bloc,
            .currentPlayTrackShow = {},
            .clock = &rig.clock,
            .dialogs = &rig.dialogs});
        // The engine needs the image providers before show() loads QML that asks for pictures from
        // them.
        images.install(screen.engine);
    }

    // `waitForQueue`: until the play queue has loaded (it loads while its pane is the one).
    QQuickItem *show(QSize size, int tab = 0, bool waitForQueue = true)
    {
        // Drops the page of an earlier show() first, so one scene can be shown again in another
        // size or on another tab.
        screen.root.reset();
        QmlScreenFixture::settle();
        // The names must match the scene's required properties, since QML refuses to create an
        // item while one is unset. Only location has a default, replaced here: tab 1 gives
        // "/player?tab=1".
        QQuickItem *shown
            = screen.loadText(PlayerScene, QUrl(u"qrc:/player_screen_test/Scene.qml"_s),
                {{u"playerScreens"_s, QVariant::fromValue<QObject *>(&rig.screens)},
                    {u"playerBloc"_s, QVariant::fromValue<QObject *>(&rig.bloc)},
                    {u"playerPanels"_s, QVariant::fromValue<QObject *>(&panels)},
                    {u"playingControls"_s, QVariant::fromValue<QObject *>(&controls)},
                    {u"cdScreens"_s, QVariant::fromValue<QObject *>(&cd)},
                    {u"miniPlayer"_s, QVariant::fromValue<QObject *>(&rig.mini)},
                    {u"miniPlayerVolume"_s, QVariant::fromValue<QObject *>(rig.volume.get())},
                    {u"service"_s, QVariant::fromValue<QObject *>(&rig.dialogs)},
                    {u"toast"_s, QVariant::fromValue<QObject *>(&rig.toasts)},
                    {u"toastOverlay"_s, QVariant::fromValue<QObject *>(&toastOverlay)},
                    {u"location"_s, u"/player?tab=%1"_s.arg(tab)}},
                size);
        // Null means either that the scene did not load or that the queue did not finish loading
        // in time, so callers check the result before using it. Pass false for waitForQueue when
        // the tab shown does not load the queue, or the wait runs out.
        if (shown && waitForQueue && !PlayerScreenRig::queueLoaded(rig.screens.mounted()))
            return nullptr;
        return shown;
    }

    // Runs the opening slide and the dialog's fade to their ends.
    void settleAnimations()
    {
        // Ten steps of 100 ms move animation time on by one second. Going in steps lets an
        // animation started by the end of another one run too.
        for (int i = 0; i < 10; ++i)
            animations.step(100);
        QmlScreenFixture::settle();
    }

    // Sets the language back to English and then takes the returned translator off the
    // application, so a test that switched language does not pass it on to the next. This body
    // runs before the members are destroyed, so the page still exists while it does.
    ~PlayerScreenScene()
    {
        QCoreApplication::removeTranslator(installAppTranslations(nullptr, English));
        if (m_steppedAnimations)
            animations.uninstall();
    }

    const AppLocale English{u"en"_s, u"US"_s};

    // Declared ahead of the rig and the screen, so it is destroyed after them and outlives the
    // page whose animations it drives.
    SteppedAnimationDriver animations;
    TempPreferences prefs;
    // Most members below are built from the rig's bus, clock, player or connection, so it has to
    // be constructed before them and destroyed after them.
    PlayerScreenRig rig;
    VideoSettingUseCases videoSettings{{.services = appDioServices(),
        .busy = rig.busy,
        .connection = [this] { return rig.connection; }}};
    // Holds no inputs until the constructor body calls setInputs, which is early enough because
    // the page is loaded only in show().
    PlayerPanels panels;
    // The header's equaliser icon reads the device equaliser of the TK720.
    FakeStreamerControl control{rig.streamer.fake, rig.clock};
    EqualizerUseCases equalizer{{.services = appDioServices(),
        .busy = rig.busy,
        .connection = [this] { return rig.connection; }}};
    HwEqualizerUseCases hwEqualizer{{.services = appDioServices(),
        .busy = rig.busy,
        .connection = [this] { return rig.connection; }}};
    // Keeps the addresses of both equaliser objects, so they are declared above it.
    PlayingControls controls{{.player = rig.bloc,
        .clock = rig.clock,
        .toasts = &rig.toasts,
        .connection = [this] { return rig.connection; },
        .equalizer = &equalizer,
        .hwEqualizer = &hwEqualizer,
        .router = rig.router.get()}};
    CdScreens cd;
    NoCdPlaying noCd;
    ToastOverlayController toastOverlay{&rig.toasts, &rig.dialogs, noCd, rig.clock};
    // The app's picture pipeline, whose image providers the cover viewer reads through; it
    // outlives the screen's engine.
    QTemporaryDir imageFolder;
    OrviaImagePipeline images{rig.clock, imageFolder.path()};
    // The last of the objects the page uses, and so the first destroyed: the page and its engine
    // go while the controllers they are bound to still exist.
    QmlScreenFixture screen{u"player_screen_"_s};

private:
    // Remembers the constructor's choice so that the driver is uninstalled only if it was
    // installed. It is initialised after the members above, so their initialisers must not read
    // it.
    bool m_steppedAnimations;
};

} // namespace orvia::test
