/*
 * Supplies the settings feature's QML pages and the controllers behind them. screenPages() gives
 * the router a file for each screen whose inputs are present and hands the page this object as
 * `settingsScreens`; the create methods then build a controller as a child of the page passed in,
 * so it goes when the page does. They return null when the page or a required input is missing.
 * The network log and licence pages take another path: they are pushed by coroutines that keep the
 * view in a holder until the page is popped. All of it draws on the one m_inputs set at
 * construction.
 */
#include "orvia_one/features/settings/bloc/settings_screens.h"

#include "core/detach.h"
#include "orvia_one/app_state/developer/developer_mode_controller.h"
#include "orvia_one/features/settings/bloc/app_info_view.h"
#include "orvia_one/features/settings/bloc/app_setting_view.h"
#include "orvia_one/features/settings/bloc/audio_setting_view.h"
#include "orvia_one/features/settings/bloc/brightness_setting_bloc.h"
#include "orvia_one/features/settings/bloc/community_view.h"
#include "orvia_one/features/settings/bloc/customer_support_view.h"
#include "orvia_one/features/settings/bloc/display_setting_bloc.h"
#include "orvia_one/features/settings/bloc/event_detail_view.h"
#include "orvia_one/features/settings/bloc/event_list_view.h"
#include "orvia_one/features/settings/bloc/my_device_bloc.h"
#include "orvia_one/features/settings/bloc/my_device_view.h"
#include "orvia_one/features/settings/bloc/network_log_files.h"
#include "orvia_one/features/settings/bloc/pc_settings_screen.h"
#include "orvia_one/features/settings/bloc/search_history_option_bloc.h"
#include "orvia_one/features/settings/bloc/source_volume_bloc.h"
#include "orvia_one/features/settings/bloc/streaming_setting_bloc.h"
#include "orvia_one/features/settings/bloc/video_setting_bloc.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/route_page.h"
#include "orvia_one/router/stack_view_follower.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "services/network_log/network_log.h"

#include <QPointer>
#include <QQmlEngine>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Shows `page` on the shown branch until it is popped; `holder` (the page's view) goes with
// the next turn after that, as the page may still be on its way out.
QCoro::Task<> showUntilClosed(
    QPointer<PlayerAwareGoRouter> router, RoutePage page, std::unique_ptr<QObject> holder)
{
    // Returning here destroys the holder, and the view inside it, through the unique_ptr, since no
    // page was shown that could still use them.
    if (!router)
        co_return;
    QCoro::Task<QVariant> shown = pushShellPage(router->contextOf(-1), std::move(page));
    co_await std::move(shown);
    // Ownership is released first so that the unique_ptr does not delete the holder at once when
    // the coroutine ends.
    holder.release()->deleteLater();
}

// What the panes' controllers call, for as long as the screens that made them are there.
std::function<DeviceConnection()> connectionOf(const QObject *screens, SettingsContext *context)
{
    // Without a context the result is an empty std::function, not one that returns a default, so a
    // receiver can test whether the source exists at all. The helpers below do the same for their
    // own input.
    if (!context)
        return {};
    // The context is a plain pointer and is followed only while `screens` exists, so it has to
    // live at least as long as that object. Afterwards the call gives a default connection. Each
    // call asks the context again, so the caller sees the connection of that moment.
    return [screens = QPointer<const QObject>(screens), context] {
        return screens ? context->connection() : DeviceConnection{};
    };
}

std::function<QString()> languageCodeOf(const QObject *screens, SettingsContext *context)
{
    if (!context)
        return {};
    // Same guard as in connectionOf(); once the screens are gone the code is a null string.
    return [screens = QPointer<const QObject>(screens), context] {
        return screens ? context->languageCode() : QString();
    };
}

std::function<bool(const QUrl &)> openExternallyOf(const QObject *screens, SettingsDesktop *desktop)
{
    if (!desktop)
        return {};
    // The && stops before `desktop` is touched when the screens are gone, and the caller gets
    // false, the same answer as for a link that could not be opened.
    return [screens = QPointer<const QObject>(screens), desktop](
               const QUrl &url) { return screens && desktop->openExternally(url); };
}

std::function<bool(const QUrl &)> canOpenLinkOf(const QObject *screens, SettingsDesktop *desktop)
{
    if (!desktop)
        return {};
    return [screens = QPointer<const QObject>(screens), desktop](
               const QUrl &url) { return screens && desktop->canOpenLink(url); };
}

std::function<void(const QStringList &)> revealFilesOf(
    const QObject *screens, SettingsDesktop *desktop)
{
    if (!desktop)
        return {};
    // There is no result to report, so a call made after the screens are gone simply does nothing.
    return [screens = QPointer<const QObject>(screens), desktop](const QStringList &paths) {
        if (screens)
            desktop->revealFiles(paths);
    };
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

SettingsScreens::SettingsScreens(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

SettingsScreens::~SettingsScreens() = default;

DeviceConnection SettingsScreens::connection() const
{
    // Returns a copy, so a controller given this value keeps the connection as it was when its
    // page was made.
    return m_inputs.context ? m_inputs.context->connection() : DeviceConnection{};
}

// Each condition here covers the inputs that the matching create method checks, so a registered
// page does not get a null controller for want of an input. When a create method gains a required
// input, add it here as well, or the page opens with nothing behind it.
QHash<QString, UrlRouter::ScreenPage> SettingsScreens::screenPages()
{
    const QVariantMap properties = {{u"settingsScreens"_s, QVariant::fromValue<QObject *>(this)}};
    // `name` is both the map key's text and the QML file name: `AppInfoScreen` becomes
    // `qrc:/Orvia/Features/Settings/AppInfoScreen.qml`. The lambda captures `properties` by
    // reference and is used only within this call.
    const auto page = [&](const char *name) {
        return UrlRouter::ScreenPage{
            u"qrc:/Orvia/Features/Settings/"_s + QString::fromLatin1(name) + u".qml"_s, properties};
    };
    QHash<QString, UrlRouter::ScreenPage> pages = {{u"SettingsScreen"_s, page("SettingsScreen")}};
    if (m_inputs.preferences && m_inputs.events) {
        pages.insert(u"AppSettingScreen"_s, page("AppSettingScreen"));
        pages.insert(u"SearchHistoryOptionScreen"_s, page("SearchHistoryOptionScreen"));
    }
    pages.insert(u"AppInfoScreen"_s, page("AppInfoScreen"));
    pages.insert(u"CommunityScreen"_s, page("CommunityScreen"));
    pages.insert(u"CustomerSupportScreen"_s, page("CustomerSupportScreen"));
    if (m_inputs.eventUseCases) {
        pages.insert(u"EventListScreen"_s, page("EventListScreen"));
        // A copy of its own, so the extra entry naming the `event` route argument stays out of the
        // properties of the other pages.
        UrlRouter::ScreenPage detail = page("EventDetailScreen");
        detail.properties.insert(
            QString::fromLatin1(ScreenRouteArgumentsKey), QStringList{u"event"_s});
        pages.insert(u"EventDetailScreen"_s, detail);
    }
    if (m_inputs.memberDevices && m_inputs.deviceName && m_inputs.clock)
        pages.insert(u"MyDeviceScreen"_s, page("MyDeviceScreen"));
    if (m_inputs.musicPlayType && m_inputs.events)
        pages.insert(u"AudioSettingScreen"_s, page("AudioSettingScreen"));
    if (m_inputs.videoSetting)
        pages.insert(u"VideoSettingScreen"_s, page("VideoSettingScreen"));
    if (m_inputs.displaySetting && m_inputs.remoteControl)
        pages.insert(u"DisplaySettingScreen"_s, page("DisplaySettingScreen"));
    if (m_inputs.displaySetting)
        pages.insert(u"BrightnessSettingScreen"_s, page("BrightnessSettingScreen"));
    if (m_inputs.sourceVolume && m_inputs.clock)
        pages.insert(u"SourceVolumeSettingScreen"_s, page("SourceVolumeSettingScreen"));
    // The link page is registered together with the streaming page, although createSpotifyLink()
    // itself needs none of these three inputs.
    if (m_inputs.streamingSetting && m_inputs.remoteControl && m_inputs.clock) {
        pages.insert(u"StreamingSettingScreen"_s, page("StreamingSettingScreen"));
        pages.insert(u"SpotifyLinkScreen"_s, page("SpotifyLinkScreen"));
    }
    return pages;
}

// Chooses where the account comes from. With a non-empty control base the member is synced from
// the device; a missing base and an empty one both lead to restoring instead. The connection is
// read on each call, so a refresh follows the device connected at that time.
void SettingsScreens::refreshAccount() const
{
    if (!m_inputs.auth)
        return;
    const DeviceConnection connection = this->connection();
    const std::optional<QString> base = connection.controlApiBase();
    if (base && !base->isEmpty())
        m_inputs.auth->add(AuthSyncFromDeviceEvent{.controlBase = *base});
    else
        m_inputs.auth->add(AuthRestoreEvent{});
}

PcSettingsScreen *SettingsScreens::createSettingsScreen(QObject *page, int pageKey)
{
    if (!page)
        return nullptr;
    // The section, session and refresh wiring are all done in the PcSettingsScreen constructor, so
    // the object returned already has its first pane. Null router, nav, session or events are
    // passed on as they are, because that class handles each of them.
    return new PcSettingsScreen({.router = m_inputs.router,
                                    .nav = m_inputs.nav,
                                    .session = m_inputs.session,
                                    .events = m_inputs.events,
                                    .refreshAccount = [this] { refreshAccount(); },
                                    .pageKey = pageKey},
        page);
}

AppSettingView *SettingsScreens::createAppSetting(QObject *page)
{
    if (!page || !m_inputs.preferences || !m_inputs.events)
        return nullptr;
    // preferences and events are passed as references, which is why they are checked above; the
    // media controller and the dialogs stay pointers and may be null. qmlEngine(page) gives the
    // engine the page belongs to, or null if the page was not made by one.
    return new AppSettingView({.preferences = *m_inputs.preferences,
                                  .events = *m_inputs.events,
                                  .mediaController = m_inputs.mediaController,
                                  .dialogs = m_inputs.dialogs,
                                  .engine = qmlEngine(page)},
        page);
}

AppInfoView *SettingsScreens::createAppInfo(QObject *page)
{
    if (!page)
        return nullptr;
    // The version is taken once, when the page is made. A device without a version gives an empty
    // string, and surrounding spaces are cut: ` 1.2 ` becomes `1.2`.
    const DeviceConnection connection = this->connection();
    // Developer mode is offered only if there is also a log to show; with either one missing the
    // view gets a null developerMode.
    const bool developerOptions = m_inputs.developerMode && m_inputs.networkLog;
    return new AppInfoView(
        {.appVersion = m_inputs.appVersion,
            .deviceVersion = connection.version.value_or(QString()).trimmed(),
            .developerMode = developerOptions ? m_inputs.developerMode : nullptr,
            .clock = m_inputs.clock,
            .toasts = m_inputs.toasts,
            .openNetworkLogFiles =
                [self = QPointer(this)] {
                    // The callback belongs to the page's view and may be called after this object
                    // is gone, hence the weak pointer. The coroutine is detached because the
                    // callback has no way to await it.
                    if (self)
                        detach(self->openNetworkLogFiles(), u"settings.networkLogFiles"_s);
                },
            .openLicences =
                [self = QPointer(this)] {
                    if (self)
                        detach(self->openLicences(), u"settings.licences"_s);
                }},
        page);
}

SearchHistoryOptionView *SettingsScreens::createSearchHistoryOption(QObject *page)
{
    if (!page || !m_inputs.preferences)
        return nullptr;
    return new SearchHistoryOptionView({.preferences = *m_inputs.preferences,
                                           .dialogs = m_inputs.dialogs,
                                           .toasts = m_inputs.toasts},
        page);
}

MyDeviceView *SettingsScreens::createMyDevice(QObject *page)
{
    if (!page || !m_inputs.memberDevices || !m_inputs.deviceName || !m_inputs.clock)
        return nullptr;
    const DeviceConnection connection = this->connection();
    // The bloc gets references to the three required inputs, while preferences may be null. A
    // device without a name is passed as an empty string.
    auto *bloc = new MyDeviceBloc({.memberDevices = *m_inputs.memberDevices,
        .deviceName = *m_inputs.deviceName,
        .clock = *m_inputs.clock,
        .preferences = m_inputs.preferences,
        .orviaName = connection.name.value_or(QString())});
    auto *view = new MyDeviceView({.bloc = bloc,
                                      .connection = connection,
                                      .clock = m_inputs.clock,
                                      .dialogs = m_inputs.dialogs,
                                      .toasts = m_inputs.toasts},
        page);
    // The page is the parent and decides the lifetime. Explicit C++ ownership keeps the QML
    // engine's garbage collector from deleting a view that was returned to script; the create
    // methods below do the same.
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    // Added after the view has been built around the bloc, so the view exists before loading is
    // asked for.
    bloc->add(MyDeviceLoadEvent{});
    return view;
}

AudioSettingView *SettingsScreens::createAudioSetting(QObject *page)
{
    if (!page || !m_inputs.musicPlayType || !m_inputs.events)
        return nullptr;
    // The connection is a copy made now, so a later change of device does not reach this view
    // through it. The equalizer, dialogs, toasts and router may be null.
    auto *view = new AudioSettingView({.playType = *m_inputs.musicPlayType,
                                          .events = *m_inputs.events,
                                          .connection = connection(),
                                          .equalizer = m_inputs.equalizer,
                                          .dialogs = m_inputs.dialogs,
                                          .toasts = m_inputs.toasts,
                                          .router = m_inputs.router},
        page);
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    return view;
}

VideoSettingView *SettingsScreens::createVideoSetting(QObject *page)
{
    if (!page || !m_inputs.videoSetting)
        return nullptr;
    auto *view = new VideoSettingView({.interceptor = *m_inputs.videoSetting,
                                          .dialogs = m_inputs.dialogs,
                                          .toasts = m_inputs.toasts},
        page);
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    return view;
}

DisplaySettingView *SettingsScreens::createDisplaySetting(QObject *page)
{
    if (!page || !m_inputs.displaySetting || !m_inputs.remoteControl)
        return nullptr;
    // Remote control is required because both the bloc and the view take it by reference, and they
    // must work on the same object.
    auto *view = new DisplaySettingView(
        {.bloc = new DisplaySettingBloc(*m_inputs.displaySetting, *m_inputs.remoteControl),
            .remoteControl = *m_inputs.remoteControl,
            .dialogs = m_inputs.dialogs,
            .toasts = m_inputs.toasts,
            .router = m_inputs.router},
        page);
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    return view;
}

BrightnessSettingView *SettingsScreens::createBrightnessSetting(QObject *page)
{
    if (!page || !m_inputs.displaySetting)
        return nullptr;
    // Uses the same displaySetting input as the display pane but does without remote control, so
    // this pane can be present when that one is not.
    auto *view = new BrightnessSettingView(*m_inputs.displaySetting, page);
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    return view;
}

SourceVolumeView *SettingsScreens::createSourceVolume(QObject *page)
{
    if (!page || !m_inputs.sourceVolume || !m_inputs.clock)
        return nullptr;
    auto *view = new SourceVolumeView({.interceptor = *m_inputs.sourceVolume,
                                          .clock = *m_inputs.clock,
                                          .dialogs = m_inputs.dialogs},
        page);
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    return view;
}

StreamingSettingView *SettingsScreens::createStreamingSetting(QObject *page)
{
    if (!page || !m_inputs.streamingSetting || !m_inputs.remoteControl || !m_inputs.clock)
        return nullptr;
    // The bloc takes its three inputs by reference, so those objects must outlive it; the view
    // itself receives only the bloc, the dialogs and the router.
    auto *view
        = new StreamingSettingView({.bloc = new StreamingSettingBloc(*m_inputs.streamingSetting,
                                        *m_inputs.remoteControl, *m_inputs.clock),
                                       .dialogs = m_inputs.dialogs,
                                       .router = m_inputs.router},
            page);
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    return view;
}

CommunityView *SettingsScreens::createCommunity(QObject *page)
{
    if (!page)
        return nullptr;
    // Without a desktop both callbacks are empty functions, yet the view is still created, since
    // the page is the only thing required here.
    auto *view = new CommunityView({.pages = m_inputs.communityPages,
                                       .instagramAccount = m_inputs.instagramAccount,
                                       .openExternally = openExternallyOf(this, m_inputs.desktop),
                                       .canOpen = canOpenLinkOf(this, m_inputs.desktop)},
        page);
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    return view;
}

CustomerSupportView *SettingsScreens::createCustomerSupport(QObject *page)
{
    if (!page)
        return nullptr;
    // Unlike the audio view, this one gets the connection and the language as functions, so it
    // reads current values when it needs them and not those from the time the page opened.
    auto *view
        = new CustomerSupportView({.history = m_inputs.locationHistory,
                                      .connection = connectionOf(this, m_inputs.context),
                                      .localIp = m_inputs.localIp,
                                      .clock = m_inputs.clock,
                                      .languageCode = languageCodeOf(this, m_inputs.context),
                                      .sites = m_inputs.supportSites,
                                      .openExternally = openExternallyOf(this, m_inputs.desktop),
                                      .dialogs = m_inputs.dialogs,
                                      .router = m_inputs.router},
            page);
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    return view;
}

EventListView *SettingsScreens::createEventList(QObject *page)
{
    if (!page || !m_inputs.eventUseCases)
        return nullptr;
    auto *view = new EventListView(*m_inputs.eventUseCases, m_inputs.router, page);
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    return view;
}

EventDetailView *SettingsScreens::createEventDetail(QObject *page, const QVariant &event)
{
    if (!page || !m_inputs.eventUseCases)
        return nullptr;
    // value<OrviaEventItem>() gives a default-constructed item when the variant holds nothing
    // convertible, so a page opened without its event still gets a view.
    auto *view
        = new EventDetailView({.events = *m_inputs.eventUseCases,
                                  .toasts = m_inputs.toasts,
                                  .openExternally = openExternallyOf(this, m_inputs.desktop)},
            event.value<OrviaEventItem>(), page);
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    return view;
}

SpotifyLinkView *SettingsScreens::createSpotifyLink(QObject *page)
{
    if (!page)
        return nullptr;
    auto *view = new SpotifyLinkView(
        m_inputs.spotifyConnectPage, openExternallyOf(this, m_inputs.desktop), page);
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    return view;
}

QCoro::Task<> SettingsScreens::openNetworkLogFiles()
{
    if (!m_inputs.networkLog || !m_inputs.developerMode || !m_inputs.clock)
        co_return;
    NetworkLog *log = m_inputs.networkLog;
    // The time is taken before the await, so it is that of the request and not of the moment the
    // collecting ends.
    const QDateTime now = m_inputs.clock->now().toLocalTime();
    QPointer self(this);
    QCoro::Task<QList<NetworkLogFile>> collecting = collectNetworkLogFiles(*log, now);
    QList<NetworkLogFile> files = co_await std::move(collecting);
    // Collecting can outlast this object, and everything below reads m_inputs, so the coroutine
    // stops here if the object is gone.
    if (!self)
        co_return;
    // The view is made a child of the holder, not of a page, because the page does not exist yet.
    // Deleting the holder deletes the view with it, and until then the view pointer in the page's
    // properties stays valid.
    auto holder = std::make_unique<QObject>();
    auto *view = new NetworkLogFilesView({.log = *log,
                                             .developerMode = *m_inputs.developerMode,
                                             .dialogs = m_inputs.dialogs,
                                             .toasts = m_inputs.toasts,
                                             .revealFiles = revealFilesOf(this, m_inputs.desktop)},
        std::move(files), holder.get());
    RoutePage page = RoutePage::plain(u"NetworkLogFilesScreen"_s,
        QUrl(QString::fromLatin1(NetworkLogPageFile)),
        {{u"view"_s, QVariant::fromValue<QObject *>(view)}});
    const QPointer<PlayerAwareGoRouter> router = m_inputs.router;
    // The holder moves into showUntilClosed(), which keeps it while the page is up. With a null
    // router that call returns at once and the view is destroyed unseen.
    QCoro::Task<> shown = showUntilClosed(router, std::move(page), std::move(holder));
    co_await std::move(shown);
}

// Reads its members before the first suspension and touches none after it, so it needs no weak
// pointer to itself, unlike openNetworkLogFiles(). A QCoro task starts running when called, so the
// check made by the calling lambda still holds here.
QCoro::Task<> SettingsScreens::openLicences()
{
    auto holder = std::make_unique<QObject>();
    auto *licences = new OpenSourceLicenceModel(
        QString::fromLatin1(OpenSourceLicenceModel::ResourcePath), holder.get());
    RoutePage page = RoutePage::plain(u"OpenSourceLicensesScreen"_s,
        QUrl(QString::fromLatin1(LicencePageFile)),
        {{u"licences"_s, QVariant::fromValue<QObject *>(licences)},
            {u"appVersion"_s, m_inputs.appVersion}});
    const QPointer<PlayerAwareGoRouter> router = m_inputs.router;
    QCoro::Task<> shown = showUntilClosed(router, std::move(page), std::move(holder));
    co_await std::move(shown);
}

} // namespace orvia

#include "moc_settings_screens.cpp"
