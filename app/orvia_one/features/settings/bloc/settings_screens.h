#pragma once

#include "core/device_connection.h"
#include "orvia_one/app_state/util/phone_lan_ip.h"
#include "orvia_one/features/settings/bloc/customer_support_view.h"
#include "orvia_one/features/settings/bloc/settings_support.h"
#include "orvia_one/router/url_router.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace orvia {

class AppInfoView;
class AudioSettingView;
class CommunityView;
class DeviceLocationHistoryStore;
class EventDetailView;
class EventUseCases;
class EventListView;
class SourceVolumeUseCases;
class SourceVolumeView;
class BrightnessSettingView;
class DisplaySettingUseCases;
class DisplaySettingView;
class RemoteControlUseCases;
class SpotifyLinkView;
class StreamingSettingUseCases;
class StreamingSettingView;
class VideoSettingUseCases;
class VideoSettingView;
class EqualizerUseCases;
class MusicPlayTypeUseCases;
class AppSettingView;
class AuthBloc;
class Clock;
class DeveloperModeController;
class DeviceNameUseCases;
class DeviceSessionController;
class DialogService;
class EventController;
class MemberDeviceUseCases;
class MyDeviceView;
class NetworkLog;
class OrviaMediaController;
class OrviaPreferences;
class PcSettingsNav;
class PcSettingsScreen;
class PlayerAwareGoRouter;
class SearchHistoryOptionView;
class ToastBloc;

// Makes the settings tab's controller and this feature's panes' controllers from what the
// composition root gave it once. Each page asks for its controller once; the controller is a
// child of the page and goes with it. The tab (route "/setting", screen "SettingsScreen")
// shows each section's pane as the router's page for the section's route.
class SettingsScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    struct Inputs
    {
        PlayerAwareGoRouter *router = nullptr;
        PcSettingsNav *nav = nullptr;
        DeviceSessionController *session = nullptr;
        EventController *events = nullptr;
        Clock *clock = nullptr;
        // Null: no pane of this feature opens.
        OrviaPreferences *preferences = nullptr;
        // The connected streamer and the interface language; null: no streamer, no language.
        SettingsContext *context = nullptr;
        // The file manager and the addresses opened outside the app; null: nothing is shown or
        // opened, and no link has an application.
        SettingsDesktop *desktop = nullptr;
        // Null: the tab refresh re-reads no member.
        AuthBloc *auth = nullptr;
        OrviaMediaController *mediaController = nullptr;
        // Both null: a build without developer options.
        DeveloperModeController *developerMode = nullptr;
        NetworkLog *networkLog = nullptr;
        QString appVersion = {};
        ToastBloc *toasts = nullptr;
        DialogService *dialogs = nullptr;
        // Both null: no My device pane.
        MemberDeviceUseCases *memberDevices = nullptr;
        DeviceNameUseCases *deviceName = nullptr;
        // Null: no audio pane. The equaliser's question is skipped without its interceptor.
        MusicPlayTypeUseCases *musicPlayType = nullptr;
        EqualizerUseCases *equalizer = nullptr;
        // Null: no video pane.
        VideoSettingUseCases *videoSetting = nullptr;
        // Both null: no receivers pane.
        StreamingSettingUseCases *streamingSetting = nullptr;
        RemoteControlUseCases *remoteControl = nullptr;
        // Null (or no remote control): no display pane.
        DisplaySettingUseCases *displaySetting = nullptr;
        // Null: no source volume screen.
        SourceVolumeUseCases *sourceVolume = nullptr;
        // Spotify's page about Spotify Connect.
        QUrl spotifyConnectPage = {};
        // The community pane's pages, in its order, and the Instagram account its Instagram
        // row opens in the Instagram app when the system can open the app's links.
        QStringList communityPages = {};
        QString instagramAccount = {};
        // The customer support pane's sites and mailbox (the interface language picks the
        // site). Its history dialog reads `locationHistory` (null: nothing remembered) and this
        // computer's address from `localIp`.
        SupportSites supportSites = {};
        const DeviceLocationHistoryStore *locationHistory = nullptr;
        LocalClientIpSources localIp = {};
        // Null: no event list or event page.
        EventUseCases *eventUseCases = nullptr;
    };

    static constexpr auto TabPageFile = "qrc:/Orvia/Features/Settings/SettingsScreen.qml";
    static constexpr auto NetworkLogPageFile
        = "qrc:/Orvia/Features/Settings/NetworkLogFilesScreen.qml";
    static constexpr auto LicencePageFile
        = "qrc:/Orvia/Features/Settings/OpenSourceLicensesScreen.qml";

    explicit SettingsScreens(Inputs inputs, QObject *parent = nullptr);
    ~SettingsScreens() override;

    // The tab and the panes of this feature: "SettingsScreen", "AppSettingScreen",
    // "AppInfoScreen", "SearchHistoryOptionScreen", "MyDeviceScreen", the streamer's own
    // panes, the community and customer support panes and the event pages, each given what it
    // needs (required property "settingsScreens"; the event page also its route's "event").
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();

    Q_INVOKABLE orvia::PcSettingsScreen *createSettingsScreen(QObject *page, int pageKey);
    Q_INVOKABLE orvia::AppSettingView *createAppSetting(QObject *page);
    Q_INVOKABLE orvia::AppInfoView *createAppInfo(QObject *page);
    Q_INVOKABLE orvia::SearchHistoryOptionView *createSearchHistoryOption(QObject *page);
    Q_INVOKABLE orvia::MyDeviceView *createMyDevice(QObject *page);
    Q_INVOKABLE orvia::AudioSettingView *createAudioSetting(QObject *page);
    Q_INVOKABLE orvia::VideoSettingView *createVideoSetting(QObject *page);
    Q_INVOKABLE orvia::DisplaySettingView *createDisplaySetting(QObject *page);
    Q_INVOKABLE orvia::SourceVolumeView *createSourceVolume(QObject *page);
    Q_INVOKABLE orvia::BrightnessSettingView *createBrightnessSetting(QObject *page);
    Q_INVOKABLE orvia::StreamingSettingView *createStreamingSetting(QObject *page);
    Q_INVOKABLE orvia::SpotifyLinkView *createSpotifyLink(QObject *page);
    Q_INVOKABLE orvia::CommunityView *createCommunity(QObject *page);
    Q_INVOKABLE orvia::CustomerSupportView *createCustomerSupport(QObject *page);
    Q_INVOKABLE orvia::EventListView *createEventList(QObject *page);
    // `event` is the OrviaEventItem the page was opened with; another value shows an event
    // with nothing in it.
    Q_INVOKABLE orvia::EventDetailView *createEventDetail(QObject *page, const QVariant &event);

    // Collects the log files and shows their screen on the shown branch; completes when it
    // has closed.
    QCoro::Task<> openNetworkLogFiles();
    // The libraries and their licences, on the shown branch.
    QCoro::Task<> openLicences();

private:
    Q_DISABLE_COPY_MOVE(SettingsScreens)

    void refreshAccount() const;
    [[nodiscard]] DeviceConnection connection() const;

    Inputs m_inputs;
};

} // namespace orvia
