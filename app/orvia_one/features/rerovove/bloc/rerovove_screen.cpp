#include "orvia_one/features/rerovove/bloc/rerovove_screen.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "core/rerovove_session_store.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/app_state/rerovove/rerovove_premium_bloc.h"
#include "orvia_one/features/rerovove/bloc/rerovove_injected_js.h"
#include "orvia_one/shared/content/current_branch_tracker.h"
#include "orvia_one/shared/web_view/rerovove_web_back.h"
#include "usecases/rerovove_use_cases.h"

#include <QCoroSignal>
#include <QUrl>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The environment the premium web app is told it runs in.
const QString Environment = QStringLiteral("android");
constexpr qsizetype PreviewLimit = 500;

QString preview(const QString &text)
{
    if (text.size() <= PreviewLimit)
        return text;
    return text.left(PreviewLimit) + u"… len="_s + QString::number(text.size());
}

QString keysOf(const Json &object)
{
    QStringList keys;
    if (object.is_object()) {
        for (auto it = object.begin(); it != object.end(); ++it)
            keys.append(fromStd(it.key()));
    }
    return keys.join(u',');
}

// A text, a number truncated, or a whole number spelled by a text; else the fallback.
int integerOf(const Json *value, int fallback)
{
    return narrowToInt(integerPartOrDecimalText(value)).value_or(fallback);
}

std::optional<QString> storagePathOf(const Json &value)
{
    if (value.is_string()) {
        const QString text = fromStd(value.get<std::string>()).trimmed();
        return text.isEmpty() ? std::nullopt : std::optional(text);
    }
    if (!value.is_object())
        return std::nullopt;
    const QString found = firstNonBlankMemberText(
        value, {"path", "storagePath", "storage_path", "orvia_storage_path"});
    if (!found.isEmpty())
        return found;
    if (const Json *data = member(value, "data"))
        return storagePathOf(*data);
    return std::nullopt;
}

void normaliseList(Json &object, const char *key)
{
    if (!object.is_object() || !object.contains(key))
        return;
    Json &value = object[key];
    if (value.is_null())
        value = Json::array();
    else if (!value.is_array())
        value = Json::array({value});
}

void normaliseLists(Json &object, std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        normaliseList(object, key);
    if (object.is_object() && object.contains("data") && object["data"].is_object()) {
        for (const char *key : keys)
            normaliseList(object["data"], key);
    }
}

QString progressSignature(const Json &progress)
{
    const auto text = [&](const char *key) {
        const Json *value = member(progress, key);
        return value ? lenientTextForm(*value) : QString();
    };
    return text("contentId") + u'|' + text("percentage") + u'|' + text("success");
}

QString originOf(const QString &url)
{
    const QUrl parsed(url);
    if (parsed.scheme() != u"https"_s || parsed.host().isEmpty())
        return {};
    QString origin = u"https://"_s + parsed.host();
    if (parsed.port() != -1)
        origin += u':' + QString::number(parsed.port());
    return origin;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

RerovoveScreen::RerovoveScreen(RerovoveEntity entity, Inputs inputs, int branch, QObject *parent)
    : QObject(parent), m_entity(entity), m_inputs(std::move(inputs)), m_branch(branch)
{
    if (isPremium() && m_inputs.premium) {
        m_seenInstallRevision = m_inputs.premium->installRevision();
        connect(m_inputs.premium, &RerovovePremiumBloc::stateChanged, this,
            &RerovoveScreen::onPremiumState);
    }
    if (m_inputs.branches) {
        m_parked = m_inputs.branches->index() != m_branch;
        connect(m_inputs.branches, &CurrentBranchTracker::indexChanged, this,
            &RerovoveScreen::onBranch);
    }
    if (isPremium() && m_inputs.events) {
        m_tabRefresh = std::make_unique<TabRefresh>(
            TabRefresh::Settings{.refreshTabIndex = m_branch, .refreshOnOnlineRestored = true},
            TabRefresh::Inputs{.events = *m_inputs.events,
                .currentBranch
                = [branches
                      = QPointer(m_inputs.branches)] { return branches ? branches->index() : -1; },
                .onTabRefreshNeeded
                = [this](TabRefresh::Flags) { detach(recheckAccess(), u"rerovove.access"_s); }});
        // An app installed on the streamer meanwhile (from the App store) may be this one.
        m_installs = m_inputs.events->subscribe<DeviceNotiEvent>(
            this, [this](const DeviceNotiEvent &event) {
                if (event.messageType == u"app_install_finish"_s)
                    detach(recheckAccess(), u"rerovove.access"_s);
            });
    }
    detach(resolveAccess(), u"rerovove.access"_s);
}

RerovoveScreen::~RerovoveScreen()
{
    m_tabRefresh.reset();
    // The page goes first, so its host saves the session while the view is still there.
    delete m_page;
}

QString RerovoveScreen::controlBase() const
{
    if (!m_inputs.app)
        return {};
    return m_inputs.app->connection().controlApiBase().value_or(QString());
}

QCoro::Task<RerovoveAccess> RerovoveScreen::readAccess()
{
    if (!isPremium())
        co_return RerovoveAccess{.installed = true, .canInstall = true};
    const DeviceConnection device = m_inputs.app ? m_inputs.app->connection() : DeviceConnection();
    const QString base = device.controlApiBase().value_or(QString());
    const QString address = device.ip.value_or(QString());
    if (base.isEmpty() || address.isEmpty() || !m_inputs.rerovove)
        co_return RerovoveAccess{};
    RerovoveUseCases *rerovove = m_inputs.rerovove;
    QCoro::Task<bool> asking = rerovove->isInstalled(base);
    const bool installed = co_await std::move(asking);
    if (installed)
        co_return RerovoveAccess{.installed = true, .canInstall = true};
    QCoro::Task<bool> offering = rerovove->canInstall(base, address);
    const bool offered = co_await std::move(offering);
    co_return RerovoveAccess{.installed = false, .canInstall = offered};
}

QCoro::Task<> RerovoveScreen::resolveAccess()
{
    QPointer self(this);
    QCoro::Task<RerovoveAccess> reading = readAccess();
    const RerovoveAccess access = co_await std::move(reading);
    if (self)
        setAccess(access);
}

QCoro::Task<> RerovoveScreen::recheckAccess()
{
    if (!isPremium() || m_rechecking)
        co_return;
    m_rechecking = true;
    QPointer self(this);
    QCoro::Task<RerovoveAccess> reading = readAccess();
    const RerovoveAccess access = co_await std::move(reading);
    if (!self)
        co_return;
    m_rechecking = false;
    if (m_access == access)
        co_return;
    if (!access.installed)
        m_runner.reset();
    setAccess(access);
}

void RerovoveScreen::setAccess(RerovoveAccess access)
{
    m_access = access;
    rebuild();
    Q_EMIT stateChanged();
}

void RerovoveScreen::rebuild()
{
    Phase next = Phase::Pending;
    if (m_access)
        next = !m_access->installed ? Phase::Gate : m_parked ? Phase::Parked : Phase::Page;
    if (next == m_phase)
        return;
    const bool hadPage = m_phase == Phase::Page;
    m_phase = next;
    if (hadPage) {
        m_runner.reset();
        m_host = nullptr;
        // Going takes the host with it, which saves the session as it closes.
        if (m_page)
            m_page->deleteLater();
        m_page = nullptr;
    }
    if (m_phase != Phase::Page)
        return;
    m_page = new QObject(this);
    if (!m_inputs.page)
        return;
    const auto handler = [self = QPointer(this)](const QString &text) {
        if (self)
            self->handleMessage(text);
    };
    QStringList origins;
    for (const QString &url : m_inputs.site.siteUrls + QStringList{startUrl()}) {
        const QString origin = originOf(url);
        if (!origin.isEmpty() && !origins.contains(origin))
            origins.append(origin);
    }
    InAppWebViewHost::Params params{.url = QUrl(startUrl()),
        .title = titleKey(),
        .javaScriptChannels = {{u"OrviaRerovove"_s, handler}, {u"ReactNativeWebView"_s, handler}},
        .channelOrigins = origins,
        .injectedJavaScript
        = isPremium() ? RerovoveInjectedJs::premium(Environment) : RerovoveInjectedJs::free(),
        .onWebViewCreated =
            [self = QPointer(this)](ScriptRunner runner) {
                if (self)
                    self->pageReady(std::move(runner));
            },
        .rerovove
        = InAppWebViewHost::Params::Rerovove{.session = m_inputs.session, .back = m_inputs.back}};
    m_host = m_inputs.page->makeHost(m_page, std::move(params));
}

void RerovoveScreen::onBranch()
{
    const bool parked = m_inputs.branches->index() != m_branch;
    if (parked == m_parked)
        return;
    m_parked = parked;
    if (parked)
        m_runner.reset();
    rebuild();
    Q_EMIT stateChanged();
}

void RerovoveScreen::pageReady(ScriptRunner runner)
{
    m_runner = std::move(runner);
    Logging::d(u"[rerovove] webview js ready env=%1 url=%2"_s.arg(Environment, startUrl()));
    detach(drain(), u"rerovove.drain"_s);
}

void RerovoveScreen::onPremiumState()
{
    const RerovovePremiumState &state = m_inputs.premium->state();
    if (state.installRevision != m_seenInstallRevision) {
        m_seenInstallRevision = state.installRevision;
        detach(recheckAccess(), u"rerovove.access"_s);
    }
    const Json &progress = state.downloadProgress;
    const Json *success = member(progress, "success");
    if (success && success->is_boolean() && success->get<bool>()) {
        const QString signature = progressSignature(progress);
        if (signature != m_lastProgress) {
            m_lastProgress = signature;
            detach(push(Json{{"type", "SetDownloadProgress"}, {"data", progress}}),
                u"rerovove.push"_s);
        }
    }
    detach(drain(), u"rerovove.drain"_s);
}

QCoro::Task<> RerovoveScreen::drain()
{
    if (m_draining || !isPremium() || !m_inputs.premium)
        co_return;
    m_draining = true;
    QPointer self(this);
    QPointer<RerovovePremiumBloc> premium = m_inputs.premium;
    try {
        while (self && premium && !premium->state().eventQueue.isEmpty()) {
            const RerovovePremiumQueuedEvent head = premium->state().eventQueue.first();
            const qsizetype before = premium->state().eventQueue.size();
            if (const std::optional<QString> pageType
                = rerovoveWebAppMessageType(head.messageType)) {
                if (head.messageType == u"dovarude_vozezav_download_event"_s && m_inputs.page)
                    m_inputs.page->showDownloadNotice();
                const Json message{{"type", toStd(*pageType)},
                    {"data", pagePayload(*pageType, head.data.value_or(Json()))}};
                QCoro::Task<bool> pushing = push(message);
                const bool delivered = co_await std::move(pushing);
                if (!self || !delivered)
                    break;
            }
            if (!premium)
                break;
            premium->blocToShiftEvent();
            while (premium && premium->state().eventQueue.size() >= before)
                co_await qCoro(premium.data(), &RerovovePremiumBloc::stateChanged);
        }
    } catch (const std::exception &error) {
        Logging::e(u"[rerovove] drain fail err=%1"_s.arg(QString::fromUtf8(error.what())));
    }
    if (self)
        m_draining = false;
}

QCoro::Task<bool> RerovoveScreen::push(Json message)
{
    const QString type = memberText(message, "type");
    if (!m_runner) {
        Logging::d(u"[rerovove] postToWebView skip webView=null type=%1"_s.arg(type));
        co_return false;
    }
    message["__orviaRerovoveHostPush"] = true;
    const QString script = u"(function () { window.dispatchEvent(new MessageEvent('message', "
                           "{ data: %1 })); return true; })();"_s.arg(toJsonText(message));
    const ScriptRunner runner = *m_runner;
    try {
        QCoro::Task<> running = runner(script);
        co_await std::move(running);
    } catch (const std::exception &error) {
        Logging::e(u"[rerovove] postToWebView fail type=%1 err=%2"_s.arg(
            type, QString::fromUtf8(error.what())));
        co_return false;
    }
    co_return true;
}

Json RerovoveScreen::pagePayload(const QString &type, const Json &data)
{
    if (!data.is_object())
        return data;
    Json copy = data;
    if (type == u"SetOrviaStoragePath"_s || type == u"SetPathChangeEvent"_s) {
        const std::optional<QString> path = storagePathOf(data);
        if (path && !copy.contains("path"))
            copy["path"] = toStd(*path);
    } else if (type == u"SetContents"_s) {
        normaliseLists(copy, {"downloadWatingContentIds", "downloadedContents"});
    } else if (type == u"SetQueue"_s) {
        normaliseLists(copy, {"contentIds"});
    }
    return copy;
}

void RerovoveScreen::handleMessage(const QString &text)
{
    const std::optional<Json> parsed = parseJson(text);
    if (!parsed || !parsed->is_object()) {
        Logging::d(u"[rerovove] js drop (not an object) text=%1"_s.arg(preview(text)));
        return;
    }
    const Json &message = *parsed;
    const QString type = memberText(message, "type");
    const Json data = message.contains("data") ? message["data"] : Json();
    Logging::d(u"[rerovove] js type=%1 keys=%2"_s.arg(type, keysOf(message)));

    static const QHash<QString, std::pair<QString, QString>> replies{
        {u"GetOrviaConfig"_s, {u"dovarude_vozezav_get_orvia_config"_s, u"SetOrviaConfig"_s}},
        {u"GetOrviaStoragePath"_s,
            {u"dovarude_vozezav_get_orvia_storage_path"_s, u"SetOrviaStoragePath"_s}},
        {u"GetContents"_s, {u"dovarude_vozezav_get_contents"_s, u"SetContents"_s}}};
    static const QHash<QString, QString> commands{
        {u"DownloadContent"_s, u"rerovove_content_download"_s},
        {u"PlayContents"_s, u"rerovove_download_content_play"_s},
        {u"DeleteContent"_s, u"rerovove_content_delete"_s},
        {u"RetryDownload"_s, u"dovarude_vozezav_retry_download"_s},
        {u"CancelDownload"_s, u"dovarude_vozezav_cancel_download"_s}};

    if (const auto found = replies.constFind(type); found != replies.cend()) {
        detach(reply(found->first, found->second), u"rerovove.reply"_s);
    } else if (const auto command = commands.constFind(type); command != commands.cend()) {
        detach(this->command(*command, data), u"rerovove.command"_s);
    } else if (type == u"GetQueue"_s) {
        detach(this->command(u"dovarude_vozezav_get_queue"_s, Json()), u"rerovove.command"_s);
    } else if (type == u"playVideo"_s) {
        detach(playFree(message), u"rerovove.playFree"_s);
    } else if (type == u"ContentPlay"_s) {
        Json track = data;
        if (track.is_string()) {
            const std::optional<Json> decoded = parseJson(fromStd(track.get<std::string>()));
            if (!decoded) {
                Logging::d(u"[rerovove] ContentPlay drop: data is not JSON"_s);
                return;
            }
            track = *decoded;
        }
        if (track.is_object())
            detach(playPremium({track}, 0, 15), u"rerovove.play"_s);
    } else if (type == u"ContentListPlay"_s) {
        const Json *list = data.is_object() ? member(data, "arr") : nullptr;
        if (!list || !list->is_array())
            return;
        QList<Json> tracks;
        for (const Json &element : *list) {
            if (element.is_object())
                tracks.append(element);
        }
        detach(playPremium(tracks, integerOf(member(data, "position"), 0),
                   integerOf(member(data, "playType"), 15)),
            u"rerovove.play"_s);
    } else if (type == u"UsbPathSetting"_s) {
        detach(chooseStorage(data), u"rerovove.storage"_s);
    } else if (type == u"rerovoveNavUrlReport"_s) {
        const QString href = memberText(message, "href");
        if (!href.isEmpty() && m_inputs.back)
            m_inputs.back->sync(href, startUrl());
    } else if (type == u"rerovoveJsReady"_s) {
        if (m_inputs.session)
            detach(m_inputs.session->saveFromWebView(), u"rerovoveSession.save"_s);
    } else if (type == u"tokenRefreshed"_s) {
        if (m_inputs.session)
            detach(m_inputs.session->saveFromWebView(false, true), u"rerovoveSession.save"_s);
    } else if (type == u"saveRerovoveSession"_s || type == u"saveCookie"_s) {
        if (m_inputs.session)
            m_inputs.session->saveFromJs(message);
    } else if (type == u"clearRerovoveSession"_s) {
        if (m_inputs.session)
            detach(m_inputs.session->clearFromLogout(), u"rerovoveSession.logout"_s);
    } else {
        Logging::d(u"[rerovove] js unhandled type=%1"_s.arg(type));
    }
}

QCoro::Task<> RerovoveScreen::reply(QString command, QString pageType)
{
    const QString base = controlBase();
    if (base.isEmpty() || !m_inputs.rerovove) {
        Logging::d(u"[rerovove] reply skip %1 (no streamer)"_s.arg(pageType));
        co_return;
    }
    QPointer self(this);
    QCoro::Task<std::optional<Json>> sending
        = m_inputs.rerovove->premiumCommand(base, command, Json::object());
    const std::optional<Json> answer = co_await std::move(sending);
    if (!self)
        co_return;
    if (!answer) {
        Logging::d(u"[rerovove] reply drop %1 (no response)"_s.arg(pageType));
        co_return;
    }
    QCoro::Task<bool> pushing
        = push(Json{{"type", toStd(pageType)}, {"data", pagePayload(pageType, *answer)}});
    co_await std::move(pushing);
}

QCoro::Task<> RerovoveScreen::command(QString command, Json data)
{
    const QString base = controlBase();
    if (base.isEmpty() || !m_inputs.rerovove) {
        Logging::d(u"[rerovove] command skip %1 (no streamer)"_s.arg(command));
        co_return;
    }
    std::optional<Json> body;
    if (data.is_object())
        body = data;
    else if (!data.is_null())
        body = Json{{"data", data}};
    QCoro::Task<std::optional<Json>> sending
        = m_inputs.rerovove->premiumCommand(base, command, std::move(body));
    const std::optional<Json> answer = co_await std::move(sending);
    Logging::d(u"[rerovove] command %1 answered=%2"_s.arg(
        command, answer ? preview(toJsonText(*answer)) : u"none"_s));
}

QCoro::Task<> RerovoveScreen::playFree(Json message)
{
    const QString mediaId = memberText(message, "mediaId");
    if (mediaId == u"toast:subscription"_s)
        co_return;
    const DeviceConnection device = m_inputs.app ? m_inputs.app->connection() : DeviceConnection();
    const QString base = device.controlApiBase().value_or(QString());
    const QString address = device.ip.value_or(QString());
    if (base.isEmpty() || address.isEmpty() || !m_inputs.rerovove)
        co_return;
    QPointer self(this);
    QCoro::Task<bool> playing = m_inputs.rerovove->playFreeMedia(
        memberText(message, "authToken"), base, address, mediaId);
    const bool played = co_await std::move(playing);
    if (self && !played && m_inputs.app)
        m_inputs.app->showToast(u"tidal_play_failed"_s);
}

QCoro::Task<> RerovoveScreen::playPremium(QList<Json> tracks, int position, int playType)
{
    if (tracks.isEmpty() || !m_inputs.rerovove)
        co_return;
    const DeviceConnection device = m_inputs.app ? m_inputs.app->connection() : DeviceConnection();
    const QString base = device.controlApiBase().value_or(QString());
    const QString address = device.ip.value_or(QString());
    if (base.isEmpty() || address.isEmpty())
        co_return;
    QPointer self(this);
    QCoro::Task<RerovovePremiumPlayResult> playing = m_inputs.rerovove->playPremiumTracks(base,
        position, address, device.type.value_or(QString()), device.name.value_or(QString()),
        playType, std::move(tracks));
    const RerovovePremiumPlayResult result = co_await std::move(playing);
    if (self && !result.ok && m_inputs.app)
        m_inputs.app->showToast(u"tidal_play_failed"_s);
}

QCoro::Task<> RerovoveScreen::chooseStorage(Json data)
{
    if (m_choosing || !m_inputs.page)
        co_return;
    m_choosing = true;
    QPointer self(this);
    try {
        const QString userId
            = data.is_object() ? memberText(data, "dovarude_vozezav_userid") : QString();
        QCoro::Task<QList<NetworkFolderEntry>> listing = m_inputs.page->storages();
        const QList<NetworkFolderEntry> all = co_await std::move(listing);
        if (!self)
            co_return;
        QList<NetworkFolderEntry> entries;
        for (const NetworkFolderEntry &entry : all) {
            if (entry.path.contains(u"/storage"_s))
                entries.append(entry);
        }
        QCoro::Task<std::optional<QString>> picking = m_inputs.page->pickPath(entries);
        const std::optional<QString> chosen = co_await std::move(picking);
        if (!self)
            co_return;
        const QString base = controlBase();
        if (chosen && !chosen->isEmpty() && !base.isEmpty() && m_inputs.rerovove) {
            QCoro::Task<> setting = m_inputs.rerovove->setDownloadPath(base, *chosen, userId);
            co_await std::move(setting);
        }
    } catch (const std::exception &error) {
        Logging::e(u"[rerovove] UsbPathSetting fail err=%1"_s.arg(QString::fromUtf8(error.what())));
    }
    if (self)
        m_choosing = false;
}

} // namespace orvia

#include "moc_rerovove_screen.cpp"
