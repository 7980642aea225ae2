#include "orvia_one/app/rerovove_wiring.h"

#include "core/detach.h"
#include "core/logging.h"
#include "core/notice_dismissal_store.h"
#include "core/rerovove_session_store.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/app_dependencies_parts.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/rerovove/rerovove_premium_bloc.h"
#include "orvia_one/features/rerovove/bloc/rerovove_premium_dialogs.h"
#include "orvia_one/features/rerovove/bloc/rerovove_screens.h"
#include "orvia_one/shared/web_view/rerovove_web_back.h"
#include "orvia_one/shared/web_view/webview_cookie_channel.h"
#include "sources/folder/streamer_storage.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/orvia_dialog_request.h"
#include "ui_kit/toast_bloc.h"

#include <QCoreApplication>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString text(const char *key)
{
    return qtTrId(key);
}

// The streamer's USB storages followed by its network shares; none when they cannot be read.
QCoro::Task<QList<NetworkFolderEntry>> storagesOf(StreamerStorage *folders)
{
    QList<NetworkFolderEntry> entries;
    try {
        QCoro::Task<NetworkFolders> listing = folders->listNetworkFolders();
        const NetworkFolders listed = co_await std::move(listing);
        entries = listed.usbDevices + listed.shares;
    } catch (const std::exception &error) {
        Logging::w(
            u"[rerovove] the storage lists could not be read"_s, QString::fromUtf8(error.what()));
    }
    co_return entries;
}

// The download-folder picker: one row per storage by its name, none chosen until the user picks
// one; the chosen one's path. Without a storage to offer it says so instead of opening.
QCoro::Task<std::optional<QString>> pickPath(
    QPointer<DialogService> dialogs, QPointer<ToastBloc> toasts, QList<NetworkFolderEntry> entries)
{
    const auto toast = [toasts](const QString &key) {
        if (toasts)
            toasts->showKey(key);
    };
    if (entries.isEmpty())
        toast(u"rerovove_no_storage"_s);
    if (!dialogs || entries.isEmpty())
        co_return std::nullopt;
    QStringList labels;
    for (const NetworkFolderEntry &entry : std::as_const(entries))
        labels.append(entry.name.isEmpty() ? entry.path : entry.name);
    QCoro::Task<std::optional<int>> choosing = dialogs->showChoiceDialog(
        text("rerovove_path_setting"), QString(), labels, text("confirm"), text("cancel"),
        [toast] { toast(u"rerovove_usb_path_select_required"_s); });
    const std::optional<int> chosen = co_await std::move(choosing);
    if (!chosen || *chosen < 0 || *chosen >= entries.size())
        co_return std::nullopt;
    co_return entries.at(*chosen).path;
}

} // namespace ORVIA_UNIT
} // namespace

// The session store's view of the web views' one cookie jar.
struct RerovoveWiring::Cookies final : RerovoveSessionStore::CookieChannel
{
    explicit Cookies(WebViewCookieChannel &channel) : channel(channel) { }
    bool isReady() const override { return channel.isReady(); }
    QCoro::Task<QList<QMap<QString, QString>>> getCookies(QString url) override
    {
        return channel.getCookies(std::move(url));
    }
    QCoro::Task<> setCookie(QString domain, QString name, QString value) override
    {
        return channel.setCookie(std::move(domain), std::move(name), std::move(value));
    }
    QCoro::Task<> clearCookiesForHosts(QStringList hosts) override
    {
        return channel.clearCookiesForHosts(std::move(hosts));
    }
    QCoro::Task<> flush() override { return channel.flush(); }

    WebViewCookieChannel &channel;
};

// The screen's and the install gate's way into the app: the root's streamer, the toasts, the
// storage lists and the folder picker, the premium site's download notice, the web view hosts
// over the one cookie jar, and the install's waiting dialog.
struct RerovoveWiring::Support final : RerovoveAppLink, RerovovePageSupport, RerovoveInstallWaiting
{
    Support(const Inputs &in, RerovovePremiumDialogs *premium)
        : root(&in.root)
        , toasts(in.toasts)
        , dialogService(in.dialogs)
        , premiumDialogs(premium)
        , folders(&in.root.streamerStorage())
        , host{.cookies = &in.cookies,
              .clock = in.clock,
              .frameWait = in.frameWait,
              .events = in.events}
    { }

    DeviceConnection connection() const override { return root->connection(); }
    void showToast(const QString &key) override
    {
        if (toasts)
            toasts->showKey(key);
    }

    InAppWebViewHost *makeHost(QObject *page, InAppWebViewHost::Params params) override
    {
        return InAppWebViewHost::create(page, std::move(params), host);
    }
    QCoro::Task<QList<NetworkFolderEntry>> storages() override
    {
        return ORVIA_UNIT::storagesOf(folders);
    }
    QCoro::Task<std::optional<QString>> pickPath(QList<NetworkFolderEntry> entries) override
    {
        return ORVIA_UNIT::pickPath(dialogService, toasts, std::move(entries));
    }
    void showDownloadNotice() override
    {
        if (premiumDialogs)
            premiumDialogs->showDownloadApplyPause();
    }

    void showWaiting() override
    {
        if (dialogService)
            waiting = dialogService->openBusyDialog(
                ORVIA_UNIT::text("help_title"), ORVIA_UNIT::text("app_install"));
    }
    void closeWaiting() override
    {
        if (waiting)
            waiting->close(std::nullopt);
        waiting = nullptr;
    }

    AppDependencies *root = nullptr;
    QPointer<ToastBloc> toasts;
    QPointer<DialogService> dialogService;
    QPointer<RerovovePremiumDialogs> premiumDialogs;
    StreamerStorage *folders = nullptr;
    InAppWebViewHost::Inputs host;
    QPointer<OrviaDialogRequest> waiting;
};

RerovoveWiring::RerovoveWiring(const Inputs &in)
    : back(std::make_unique<RerovoveWebBack>())
    , m_cookies(std::make_unique<Cookies>(in.cookies))
    , m_root(&in.root)
{
    AppDependencies &root = in.root;
    root.rerovoveSessionStore().setCookieChannel(m_cookies.get());
    notices = std::make_unique<NoticeDismissalStore>(root.preferences());
    dialogs = std::make_unique<RerovovePremiumDialogs>(
        RerovovePremiumDialogs::Inputs{.dialogs = in.dialogs,
            .events = in.events,
            .notices = notices.get(),
            .rerovove = &root.rerovoveUseCases(),
            .device = root.connectionGetter()});
    m_support = std::make_unique<Support>(in, dialogs.get());
    RerovoveScreen::Inputs screen{.rerovove = &root.rerovoveUseCases(),
        .app = m_support.get(),
        .premium = &root.rerovovePremium(),
        .session = &root.rerovoveSessionStore(),
        .back = back.get(),
        .branches = in.branches,
        .events = in.events,
        .site = root.rerovoveSite(),
        .page = m_support.get()};
    RerovoveInstallGate::Inputs gate{.rerovove = &root.rerovoveUseCases(),
        .app = m_support.get(),
        .premium = &root.rerovovePremium(),
        .events = in.events,
        .clock = in.clock,
        .waiting = m_support.get()};
    screens = std::make_unique<RerovoveScreens>(RerovoveScreens::Inputs{
        .screen = std::move(screen), .gate = std::move(gate), .zoom = in.zoom});
}

RerovoveWiring::~RerovoveWiring()
{
    // The screens reach the app through the support; they go before it.
    screens.reset();
    if (m_root)
        m_root->rerovoveSessionStore().setCookieChannel(nullptr);
}

void buildRerovovePremium(AppDependencies::Parts &p, const RootSources &in)
{
    p.rerovovePremium = std::make_unique<RerovovePremiumBloc>();
    p.rerovoveSite = in.env.rerovoveSite();
    p.rerovoveSession
        = std::make_unique<RerovoveSessionStore>(in.preferences, in.clock, p.rerovoveSite);
    p.rerovovePremiumSubscription = in.events.subscribe<DeviceNotiEvent>(
        p.rerovovePremium.get(), [bloc = p.rerovovePremium.get()](const DeviceNotiEvent &event) {
            bloc->addNoti(event.messageType, event.body);
        });
}

} // namespace orvia
