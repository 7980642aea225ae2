/*
 * Builds everything a settings pane needs around the fake cloud and streamer, loads one pane into
 * a window and lets a test act on it by object name. A test changes plain fields such as
 * `connection`, `token` or `localAddress`, and the use cases read them through lambdas at each
 * call, so a change takes effect without rebuilding anything. open() makes the settings screens on
 * first use, takes the page's file and properties from them and loads it in a small scene under
 * the dialogs. The order of the members matters: they refer to one another by reference or
 * pointer, are built from top to bottom and destroyed from bottom to top.
 */
#pragma once

#include "account_state/account_state_rig.h"
#include "core/device_connection_store.h"
#include "core/device_location_history_store.h"
#include "fake_settings_support.h"
#include "fakes/fake_streamer_control.h"
#include "orvia_one/app_state/connection/device_session_controller.h"
#include "orvia_one/features/settings/bloc/settings_screens.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_table.h"
#include "orvia_one/shared/settings/pc_settings_nav.h"
#include "qml_screen_fixture.h"
#include "repositories/member_device_repository.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/orvia_dialog_request.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/device_name_use_cases.h"
#include "usecases/equalizer_use_cases.h"
#include "usecases/event_use_cases.h"
#include "usecases/member_device_use_cases.h"
#include "usecases/music_play_type_use_cases.h"
#include "usecases/remote_control_use_cases.h"
#include "usecases/setting_use_cases.h"
#include "usecases/video_setting_use_cases.h"

#include <QQuickItem>
#include <QTest>

#include <memory>
#include <optional>

namespace orvia::test::device_panes {

using namespace Qt::Literals::StringLiterals;

// The streamer's settings panes over the fake cloud and a fake streamer that answers the
// control commands: the use cases they read, the settings screens made over them, the app's
// dialogs and toasts, and a window to show a pane in. The member is Mina unless `token` is
// cleared.
struct PaneRig : account_state::AccountRig
{
    // The use cases are already built when this body runs. That is no problem, since they ask for
    // the connection and the token later, at the time of a call.
    explicit PaneRig(FakeStreamer::Options options = {}) : AccountRig(options)
    {
        connection.deviceId = u"ORVIAAB12CD"_s;
        connection.type = u"TK720"_s;
        connection.version = u"2.4.1"_s;
        connection.name = u"Living Room"_s;
        token = mina->token;
    }

    [[nodiscard]] std::function<DeviceConnection()> connectionGetter()
    {
        // Gives a copy of the connection as it is at the time of the call. The lambda holds
        // `this`, so it must not be used after the rig is gone.
        return [this] { return connection; };
    }

    // The settings screens, made on first use with what the panes need.
    SettingsScreens &screens()
    {
        // Made once and then kept. The screens hold pointers to members of this rig, so a later
        // call gives the same object and changes to those members stay visible to it.
        if (!m_screens) {
            m_screens = std::make_unique<SettingsScreens>(SettingsScreens::Inputs{.router = &router,
                .nav = &nav,
                .session = &session,
                .events = &events,
                .clock = &clock,
                .preferences = &prefs.prefs(),
                .context = &context,
                .desktop = &desktop,
                .toasts = &toasts,
                .dialogs = &dialogs,
                .memberDevices = &members,
                .deviceName = &names,
                .musicPlayType = &playType,
                .equalizer = &equalizer,
                .videoSetting = &videoSetting,
                .streamingSetting = &streamingSetting,
                .remoteControl = &remoteControl,
                .displaySetting = &displaySetting,
                .sourceVolume = &sourceVolume,
                .spotifyConnectPage = QUrl(u"https://www.spotify.com/connect"_s),
                .communityPages = {u"https://cafe.example/"_s, u"ftp://files.example/"_s,
                    u"https://facebook.example/"_s, u"https://instagram.example/"_s,
                    u"https://video.example/"_s},
                .instagramAccount = u"orvia.one"_s,
                .supportSites = {.korean = u"https://kr.support.example/"_s,
                    .international = u"https://www.support.example"_s,
                    .mailAddress = u"help@support.example"_s},
                .locationHistory = &history,
                .localIp = {.localAddress
                    = [this](std::optional<QString>) { return localAddressOf(localAddress); }},
                .eventUseCases = &eventUseCase});
            // The router can show no settings page before this, so a test that navigates by the
            // router calls screens() or open() first.
            router.setScreenPages(m_screens->screenPages());
        }
        return *m_screens;
    }

    // The page the settings screens make for `screen`, in the window, under the dialogs.
    // `arguments`: the route's arguments the page takes; `pane`: where the page lies in the
    // window (the whole window unless given).
    QQuickItem *open(const QString &screen, QSize size = {1200, 760},
        const QVariantMap &arguments = {}, std::optional<QRect> pane = {})
    {
        // An unknown name gives a default page with an empty file, and so null instead of a load
        // that fails.
        const UrlRouter::ScreenPage page = screens().screenPages().value(screen);
        if (page.file.isEmpty())
            return nullptr;
        QVariantMap properties = page.properties;
        // The route's arguments are not passed on as one property. The test's `arguments` are set
        // as single properties of the page instead, and the key and the screen name are inserted
        // last, so they win over an argument of the same name.
        properties.remove(u"routeArguments"_s);
        properties.insert(arguments);
        properties.insert({{u"pageKey"_s, 7}, {u"screen"_s, screen}});
        QQuickItem *scene
            = fixture.loadText(SceneQml.toByteArray(), QUrl(u"qrc:/device_panes_test/Scene.qml"_s),
                {{u"dialogService"_s, QVariant::fromValue<QObject *>(&dialogs)},
                    {u"paneFile"_s, QUrl(page.file)}, {u"paneProperties"_s, properties},
                    {u"pane"_s, QRectF(pane.value_or(QRect(QPoint(0, 0), size)))}},
                size);
        QmlScreenFixture::settle();
        // Null when the scene did not load, and also when the Loader made no item from the page's
        // file.
        return scene ? scene->property("page").value<QQuickItem *>() : nullptr;
    }
    // The Loader gets its file through setSource, so the page has its properties at creation,
    // which properties marked as required need. DialogHost is declared after the Loader and
    // therefore lies above the page. All four required properties of the scene must be given by
    // open().
    static constexpr QByteArrayView SceneQml = R"(
import QtQuick
import Ui.Kit
Item {
    id: scene
    required property DialogService dialogService
    required property url paneFile
    required property var paneProperties
    required property rect pane
    readonly property Item page: loader.item
    Loader {
        id: loader
        x: scene.pane.x
        y: scene.pane.y
        width: scene.pane.width
        height: scene.pane.height
        Component.onCompleted: loader.setSource(scene.paneFile, scene.paneProperties)
    }
    DialogHost {
        anchors.fill: parent
        service: scene.dialogService
    }
}
)";

    // Visible items named `name` in the window, dialogs included.
    [[nodiscard]] QList<QQuickItem *> all(const QString &name) const
    {
        // isVisible() takes the parents into account, so an item inside a hidden one is left out.
        // The callback returns false for each item, so that the search goes on and collects them
        // all.
        QList<QQuickItem *> found;
        QmlScreenFixture::findIn(fixture.window.contentItem(), [&](QQuickItem *item) {
            if (item->objectName() == name && item->isVisible())
                found.append(item);
            return false;
        });
        return found;
    }
    // Null when no visible item has the name, which the tests use to check that something is not
    // shown.
    [[nodiscard]] QQuickItem *shown(const QString &name) const { return all(name).value(0); }
    [[nodiscard]] QStringList texts(const QString &name) const
    {
        // One entry for each visible item, in the order found. An item without a `text` property
        // gives an empty string, so the positions still agree with all().
        QStringList found;
        for (QQuickItem *item : all(name))
            found.append(item->property("text").toString());
        return found;
    }
    void click(QQuickItem *item)
    {
        // A null item fails the test here, but the check returns from this helper alone and the
        // calling test goes on.
        QVERIFY(item);
        // The mouse event goes to the window at the item's centre, not to the item. If a dialog
        // covers that point, the dialog gets the click.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&fixture.window, Qt::LeftButton, {}, centre.toPoint());
        QmlScreenFixture::settle();
    }
    // The view the page made, once its load has ended.
    template<typename View>
    View *viewOf(QQuickItem *page)
    {
        // For views that have loading(). A null page, or a page with a view of another type, gives
        // null.
        auto *view = page ? page->property("view").value<View *>() : nullptr;
        if (view)
            settleUntil([view] { return !view->loading(); });
        QmlScreenFixture::settle();
        return view;
    }

    // Answers the newest dialog: confirm or cancel.
    bool answerDialog(bool confirm)
    {
        // False when no dialog is open, so a test notices one that did not appear. Settling
        // afterwards lets a following dialog open, and the next call then answers that one.
        OrviaDialogRequest *top = dialogs.topDialog();
        if (!top)
            return false;
        confirm ? top->confirm() : top->cancel();
        settle();
        return true;
    }
    [[nodiscard]] int countTo(const QString &path) const
    {
        // Counts from the start of the rig, so a test that looks for new requests has to compare
        // with an earlier count.
        return int(streamer.requestsTo(path).size());
    }
    // The JSON body of the last request to `path`; null when none came.
    [[nodiscard]] Json receivedJson(const QString &path) const
    {
        // A body that is not JSON gives null too, just like a request that never came.
        const auto request = streamer.lastRequestTo(path);
        return request ? request->json().value_or(Json()) : Json();
    }
    // The requests to `path` the cloud received.
    [[nodiscard]] int cloudCountTo(const QByteArray &method, const QString &path) const
    {
        // Method and path must both be equal, so a GET and a DELETE to one path are counted
        // separately.
        int count = 0;
        for (const TestHttpRequest &request : cloud.requests())
            if (request.method == method && request.path == path)
                ++count;
        return count;
    }
    void grab(const QString &name)
    {
        // This wait is real time, which the fake clock does not move, so the window can finish
        // drawing before the picture is taken.
        QTest::qWait(300);
        fixture.grab(name);
    }

    FakeStreamerControl control{streamer, clock};
    MemberDeviceRepository memberRepository_{services.orviaMemberDevice};
    // Empty means signed out. The lambdas of the member and event use cases read it at each call,
    // so a test can sign out halfway.
    std::optional<QString> token;
    MemberDeviceUseCases members{MemberDeviceUseCases::Inputs{.devices = memberRepository_,
        .accessToken = [this] { return token; },
        .cloudBase = [this] { return env.orviaApiBase(); }}};
    DeviceNameUseCases names{{.services = services, .connection = connectionGetter()}};
    MusicPlayTypeUseCases playType{
        {.services = services, .busy = busy, .connection = connectionGetter()}};
    EqualizerUseCases equalizer{
        {.services = services, .busy = busy, .connection = connectionGetter()}};
    VideoSettingUseCases videoSetting{
        {.services = services, .busy = busy, .connection = connectionGetter()}};
    StreamingSettingUseCases streamingSetting{
        {.services = services, .busy = busy, .connection = connectionGetter()}};
    RemoteControlUseCases remoteControl{
        {.services = services, .busy = busy, .connection = connectionGetter()}};
    DisplaySettingUseCases displaySetting{
        {.services = services, .busy = busy, .connection = connectionGetter()}};
    SourceVolumeUseCases sourceVolume{
        {.services = services, .busy = busy, .connection = connectionGetter()}};
    EventUseCases eventUseCase{{.events = services.orviaEvent,
        .accessToken = [this] { return token; },
        .connection = connectionGetter()}};
    // Shares the rig's preferences and its fake clock, so the times of the history follow the
    // test's clock.
    DeviceLocationHistoryStore history{prefs.prefs(), clock};
    // The interface language, this computer's LAN address (empty: none) and the link schemes
    // the system has an application for.
    QString language = u"en"_s;
    QString localAddress;
    // Holds references to `connection` and `language`, so both have to be declared before it.
    FakeSettingsContext context{connection, language};
    FakeSettingsDesktop desktop;
    // A second name for the list inside `desktop`, as is `opened` below. Both must come after
    // `desktop`.
    QStringList &schemesWithApps = desktop.schemesWithApps;
    // The address is taken by value because a coroutine may run on after the caller's argument is
    // gone; its own copy stays valid. An empty text becomes no address at all.
    static QCoro::Task<std::optional<QString>> localAddressOf(QString address)
    {
        co_return address.isEmpty() ? std::nullopt : std::optional(address);
    }
    // What the panes opened outside the app.
    QList<QUrl> &opened = desktop.opened;
    DialogService dialogs;
    // Toasts run out by the fake clock, so a message stays until the test advances it.
    ToastBloc toasts{clock};
    PcSettingsNav nav;
    DeviceSessionController session;
    PlayerAwareGoRouter router{u"/setting"_s, {}, createAppRouteTable(), clock};

private:
    // Before the window: the pages go first.
    std::unique_ptr<SettingsScreens> m_screens;

public:
    // Must stay the last member. It is destroyed first, so the window and its items are gone
    // before the screens, the dialogs and the use cases they refer to.
    QmlScreenFixture fixture{u"device_panes_"_s, clock};
};

} // namespace orvia::test::device_panes
