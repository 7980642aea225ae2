/*
 * Feeds the music home's cloud rows from an inner OrviaHomeBloc into a list model for QML, and
 * handles taps on them. Bus events, connection changes and sign-in changes become fetch events for
 * that bloc, while a playlist refresh loads its modules here and hands them over as a patch. The
 * last connection and sign-in seen are kept as baselines, so a state change that leaves them alike
 * starts nothing. Taps go to the history page or to the shared open-or-play routine.
 */
#include "orvia_one/features/music/bloc/music_home_orvia_section.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/connection/device_switch_quiet_gate.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/music/bloc/music_cloud_rows.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "orvia_one/shared/content/store_feed_cache.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "orvia_one/shared/content_list/content_all_tap_rules.h"
#include "orvia_one/shared/feed/orvia_home_bloc.h"
#include "ui_kit/feed_cache.h"

#include <QPointer>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString MediaType = u"MUSIC"_s;
const QString CacheNamespace = u"music_home_orvia"_s;
const QString ViewAllRoute = u"/home/all"_s;
const QString OrviaSource = u"ORVIA"_s;

// A playlist of the member's own cloud opens as one whatever service it also names.
bool isOrviaPlaylist(const ContentItem &item)
{
    // The kind is tested first, so an album or track with the same source is not matched. Either
    // the flag or the source name is enough, and the name is compared in upper case: "orvia"
    // matches "ORVIA".
    return item.kind == ContentItemKind::playlist
        && (wordFlag(presentMember(item.raw, "isOrvia"))
            || memberText(item.raw, "source").toUpper() == OrviaSource);
}

} // namespace ORVIA_UNIT
} // namespace

MusicHomeOrviaSection::MusicHomeOrviaSection(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_modules(new ContentModuleListModel(this))
{
    QQmlEngine::setObjectOwnership(m_modules, QQmlEngine::CppOwnership);
    if (m_inputs.cacheStore)
        m_cache = makeStoreFeedCache(*m_inputs.cacheStore, ORVIA_UNIT::CacheNamespace);
    ConnectionBloc *connection = m_inputs.connection;
    // The cache goes in twice: as the pointer to use, and as a shared owner that keeps it alive
    // for as long as the bloc holds it. Without a store both are null.
    m_bloc = std::make_unique<OrviaHomeBloc>(OrviaHomeBloc::Inputs{.loads = m_inputs.loads,
        .account = m_inputs.account,
        .streamer = m_inputs.streamer,
        .cache = m_cache.get(),
        .cacheOwner = m_cache,
        .clock = m_inputs.clock,
        .events = m_inputs.events,
        .initialMediaTypes = ORVIA_UNIT::MediaType,
        .useMusicRecent = true});
    // The bloc has no QObject parent and belongs to a unique_ptr. Without explicit C++ ownership
    // the QML engine could claim it when an invokable returns it, and it would be deleted twice.
    QQmlEngine::setObjectOwnership(m_bloc.get(), QQmlEngine::CppOwnership);
    // Connected before the first fetch is added below, so no state from that fetch can miss the
    // model.
    connect(m_bloc.get(), &BlocBase::stateChanged, this,
        [this] { m_modules->setModules(m_bloc->state().modules); });

    m_bloc->add(OrviaHomeFetchEvent{.mediaTypes = ORVIA_UNIT::MediaType});

    m_playlistSubscription = m_inputs.events->subscribe<HomeMyPlaylistRefreshRequestedEvent>(
        this, [this](const HomeMyPlaylistRefreshRequestedEvent &) { silentMyPlaylistRefresh(); });
    m_refreshSubscription = m_inputs.events->subscribe<OrviaHomeRefreshRequestedEvent>(
        this, [this](const OrviaHomeRefreshRequestedEvent &event) {
            // During a switch the switch reloads everything; the asker bounds its own wait.
            if (switchRuns())
                return;
            detach(silentFullRefresh(false, event.completer), u"musicHomeOrvia.refresh"_s);
        });
    if (connection) {
        // The baseline is taken before connecting, so the first stateChanged is compared with the
        // connection at construction rather than with nothing.
        m_connection = loadedConnection(connection->state());
        connect(connection, &ConnectionBloc::stateChanged, this,
            &MusicHomeOrviaSection::connectionChanged);
    }
    if (m_inputs.account && m_inputs.authChanges) {
        m_signedIn = m_inputs.account->signedIn();
        connect(m_inputs.authChanges, &BlocBase::stateChanged, this,
            &MusicHomeOrviaSection::followSignIn);
    }
}

void MusicHomeOrviaSection::followSignIn()
{
    // stateChanged also fires for changes that leave the member signed in or out as before; a
    // refresh follows just when the flag flips.
    const bool signedIn = m_inputs.account->signedIn();
    if (signedIn == m_signedIn)
        return;
    m_signedIn = signedIn;
    // The loaders answer the new member's rows, or none after a sign-out.
    detach(silentFullRefresh(false), u"musicHomeOrvia.signIn"_s);
}

MusicHomeOrviaSection::~MusicHomeOrviaSection()
{
    // Closes the bloc while the model and the other members still exist; they are destroyed after
    // this body.
    m_bloc->close();
}

QStringList MusicHomeOrviaSection::recentTitleKeys()
{
    return {u"sec_recent_album"_s, u"recent_play_orvia_tube"_s, u"sec_orvia_recent_playlist"_s};
}

int MusicHomeOrviaSection::gapAbove(const QString &titleKey)
{
    // Recent rows sit directly under what precedes them: "sec_recent_album" gives 0, while a key
    // outside the list gives 20.
    return recentTitleKeys().contains(titleKey) ? 0 : 20;
}

bool MusicHomeOrviaSection::switchRuns() const
{
    // Asks the streamer when there is one, and falls back to the process-wide gate otherwise.
    return m_inputs.streamer ? m_inputs.streamer->switching() : DeviceSwitchQuietGate::isRaised();
}

void MusicHomeOrviaSection::connectionChanged()
{
    // Copied before m_connection is overwritten, since the comparison needs both sides. The new
    // value is stored even when no change is found, so the next call compares with the latest
    // connection.
    const std::optional<DeviceConnection> previous = m_connection;
    m_connection = loadedConnection(m_inputs.connection->state());
    const std::optional<bool> sameDevice = controlAddressChange(previous, m_connection);
    // An empty optional means there is no address change to act on. A new address of the same
    // device is noted in m_sameDevice without a reload.
    if (!sameDevice)
        return;
    m_sameDevice = *sameDevice;
    if (!m_sameDevice)
        detach(silentFullRefresh(true), u"musicHomeOrvia.deviceChanged"_s);
}

// Queues a forced fetch and waits for its reply. A change of device runs in the foreground, other
// refreshes in the background. After the await no member is touched, so the rest works from the
// coroutine frame even if the section is gone.
QCoro::Task<> MusicHomeOrviaSection::silentFullRefresh(
    bool deviceChanged, std::optional<Completer<>> done)
{
    const Completer<ResultValue<>> reply;
    m_bloc->add(OrviaHomeFetchEvent{.completer = reply,
        .forceRefresh = true,
        .mediaTypes = ORVIA_UNIT::MediaType,
        .background = !deviceChanged,
        .deviceChanged = deviceChanged});
    // The exception is held back so that done completes on failure too; it is then thrown on to
    // the detached task. An error delivered inside the ResultValue is not thrown and ends here.
    std::exception_ptr failure;
    try {
        QCoro::Task<ResultValue<>> waiting = reply.future();
        co_await std::move(waiting);
    } catch (...) {
        failure = std::current_exception();
    }
    safeComplete(done);
    if (failure)
        std::rethrow_exception(failure);
}

void MusicHomeOrviaSection::silentMyPlaylistRefresh()
{
    if (!m_inputs.loads->hasMyPlaylistModules())
        return;
    // Each request takes the next number. If requests 4 and 5 overlap, the answer to 4 no longer
    // matches m_playlistGeneration and is dropped, whichever arrives first.
    detach(myPlaylistRefresh(++m_playlistGeneration), u"musicHomeOrvia.myPlaylists"_s);
}

QCoro::Task<> MusicHomeOrviaSection::myPlaylistRefresh(int generation)
{
    QPointer self(this);
    QList<ContentModule> modules;
    try {
        QCoro::Task<QList<ContentModule>> loading
            = m_inputs.loads->myPlaylistModules(ORVIA_UNIT::MediaType);
        modules = co_await std::move(loading);
    } catch (const std::exception &) {
        // The shown playlists stay.
        co_return;
    }
    // self is tested before the generation, because the section may have been destroyed during the
    // load and its members must not be read then.
    if (!self || self->m_playlistGeneration != generation)
        co_return;
    self->m_bloc->add(
        OrviaHomePatchModulesEvent{.modules = modules, .mediaTypes = ORVIA_UNIT::MediaType});
}

void MusicHomeOrviaSection::blocToOpenViewAll(const ContentModule &module)
{
    openViewAll(module);
}

void MusicHomeOrviaSection::openViewAll(const ContentModule &module)
{
    openCloudRowViewAll(m_inputs.router, module, u"musicHomeOrvia.viewAll"_s);
}

QCoro::QmlTask MusicHomeOrviaSection::blocToTap(const QVariant &item)
{
    // A QVariant from QML may hold anything; one that cannot become a ContentItem ends as a tap
    // without effect.
    if (!item.canConvert<ContentItem>())
        return noTap();
    return withoutPlayFailure(tap(item.value<ContentItem>()));
}

QCoro::Task<> MusicHomeOrviaSection::tap(ContentItem item)
{
    // A history entry stands for a month, so it opens the view-all page with that month as its
    // source instead of playing. Without a router the tap does nothing.
    if (item.id.startsWith(u"history:"_s)) {
        if (m_inputs.router) {
            const ContentAllSource source{contentAllHistoryMonth(item, ContentAllSource{})};
            QCoro::Task<QVariant> opening = m_inputs.router->push(ORVIA_UNIT::ViewAllRoute,
                viewAllRouteExtra(QVariant::fromValue(source), item.title));
            co_await std::move(opening);
        }
        co_return;
    }
    // The resolved service wins, with the raw "source" member as fallback. An own-cloud playlist
    // then overrides both: one that names another service still opens as "ORVIA".
    const QString source = resolveItemServiceSource(item).value_or(memberText(item.raw, "source"));
    const QString opensWith = ORVIA_UNIT::isOrviaPlaylist(item) ? ORVIA_UNIT::OrviaSource : source;
    const ContentSources *sources = m_inputs.sources;
    // Stays empty when the sources or their home entry are absent, and is passed on that way.
    std::optional<ContentProvider> provider;
    if (sources && sources->orviaHome)
        provider = orviaHomeContentProvider(*sources->orviaHome);
    const CloudRowTapRoutes routes{m_inputs.navigation, m_inputs.navigator, m_inputs.actions};
    // The item is moved away here, so everything derived from it has to be worked out above.
    QCoro::Task<> opening
        = openOrPlayCloudRowItem(this, routes, std::move(item), opensWith, std::move(provider));
    co_await std::move(opening);
}

} // namespace orvia

#include "moc_music_home_orvia_section.cpp"
