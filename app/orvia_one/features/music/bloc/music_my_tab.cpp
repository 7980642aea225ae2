/*
 * Keeps one OrviaHomeBloc for the signed-in member and replaces it when the member changes.
 * followSignIn() decides this at construction and on each auth state, always running stop() before
 * start(). The holder's states flow into m_modules, which lives as long as the tab, so QML keeps
 * one model while holders come and go. Changes of the member's collection reach the holder as
 * patches through m_bindings, whose life is tied to the holder's.
 */
#include "orvia_one/features/music/bloc/music_my_tab.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "orvia_one/app_state/events/home_section_refresh_bindings.h"
#include "orvia_one/features/music/bloc/music_cloud_rows.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "orvia_one/shared/content/store_feed_cache.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "orvia_one/shared/content_list/content_all_tap_rules.h"
#include "orvia_one/shared/feed/orvia_home_bloc.h"
#include "ui_kit/feed_cache.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString MediaType = u"MUSIC"_s;
const QString CacheNamespace = u"music_my"_s;

// Drops the fetch's result, for callers that only need to know when it ended. The task is taken by
// value so that it lives in this frame while awaited.
QCoro::Task<> fetchEnded(QCoro::Task<ResultValue<>> fetching)
{
    co_await std::move(fetching);
}

} // namespace ORVIA_UNIT
} // namespace

MusicMyTab::MusicMyTab(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_modules(new ContentModuleListModel(this))
{
    QQmlEngine::setObjectOwnership(m_modules, QQmlEngine::CppOwnership);
    // Must exist before followSignIn() runs below, which compares against its current member.
    m_identity = new OrviaAuthIdentity({.openLogin = [this] { blocToSignIn(); }}, this);
    QQmlEngine::setObjectOwnership(m_identity, QQmlEngine::CppOwnership);
    if (m_inputs.cacheStore)
        m_cache = makeStoreFeedCache(*m_inputs.cacheStore, ORVIA_UNIT::CacheNamespace);
    if (m_inputs.authChanges)
        connect(m_inputs.authChanges, &BlocBase::stateChanged, this, &MusicMyTab::followSignIn);
    followSignIn();
}

MusicMyTab::~MusicMyTab()
{
    // Closes the holder and defers its deletion; the unique_ptr alone would delete it at once.
    // m_modules is a child object and still exists here, so stop() can empty it.
    stop();
}

bool MusicMyTab::isSignedIn() const
{
    return m_inputs.account && m_inputs.account->signedIn();
}

void MusicMyTab::followSignIn()
{
    std::optional<QString> member;
    if (isSignedIn())
        member = m_inputs.account->memberId();
    // Auth states that change nothing for the tab end here, so the rows are not reloaded. Member a
    // to a with a holder returns; a to b, or a to signed out, goes on. The second half also
    // requires that a holder exists exactly when there is a member.
    if (member == m_identity->currentMemberId() && member.has_value() == (m_bloc != nullptr))
        return;
    stop();
    if (member)
        start();
    // Set after the holder was replaced, so whoever follows the identity finds the new member's
    // holder, or none, already in place.
    m_identity->setMember(std::move(member));
    Q_EMIT contentChanged();
}

// Expects that no holder is left: assigning over one would delete it without close().
void MusicMyTab::start()
{
    m_bloc = std::make_unique<OrviaHomeBloc>(OrviaHomeBloc::Inputs{.loads = m_inputs.loads,
        .account = m_inputs.account,
        .streamer = m_inputs.streamer,
        .cache = m_cache.get(),
        .cacheOwner = m_cache,
        .clock = m_inputs.clock,
        .events = m_inputs.events,
        .initialMediaTypes = ORVIA_UNIT::MediaType});
    // The holder has no QObject parent and belongs to the unique_ptr; this keeps the QML engine
    // from deleting it.
    QQmlEngine::setObjectOwnership(m_bloc.get(), QQmlEngine::CppOwnership);
    // Connected before the fetch is added below, so the first states already reach the model.
    connect(m_bloc.get(), &BlocBase::stateChanged, this,
        [this] { m_modules->setModules(m_bloc->state().modules); });
    if (m_inputs.events && m_inputs.loads->hasMyPlaylistModules()) {
        m_bindings = std::make_unique<MyCollectionRefreshBindings>(
            MyCollectionRefreshBindings::Inputs{.events = *m_inputs.events,
                .load
                = [loads
                      = m_inputs.loads] { return loads->myPlaylistModules(ORVIA_UNIT::MediaType); },
                .apply =
                    [this](const QList<ContentModule> &modules) {
                        // A load may end after stop() has dropped the holder; its modules are then
                        // discarded.
                        if (m_bloc) {
                            m_bloc->add(OrviaHomePatchModulesEvent{.modules = modules,
                                .mediaTypes = ORVIA_UNIT::MediaType,
                                .replace = true});
                        }
                    },
                .mediaTypeFilter
                = [](const QString &service) { return service.toUpper() == ORVIA_UNIT::MediaType; },
                .mayRun = [this] { return m_bloc && m_bloc->isLoaded(); },
                .listenToFavorites = true});
        m_bindings->attach();
    }
    // Added last, once the model and the bindings are connected. Until it has loaded, mayRun
    // answers false to the bindings.
    m_bloc->add(OrviaHomeFetchEvent{.mediaTypes = ORVIA_UNIT::MediaType});
}

// Can be called with nothing running; it then only empties the model. The bindings go first
// because their callbacks use m_bloc.
void MusicMyTab::stop()
{
    if (m_bindings) {
        m_bindings->dispose();
        m_bindings.reset();
    }
    if (m_bloc) {
        m_bloc->close();
        // release() clears m_bloc at once, while the object itself lives until the event loop runs
        // again, so calls still on its stack can return.
        m_bloc.release()->deleteLater();
    }
    // Removes the former member's rows before another member's holder fills the model.
    m_modules->setModules({});
}

void MusicMyTab::blocToSignIn()
{
    // The end of the push is not used: a sign-in is noticed through authChanges.
    if (m_inputs.router)
        detach(m_inputs.router->push(u"/login"_s), u"musicMy.signIn"_s);
}

QCoro::QmlTask MusicMyTab::blocToFetch()
{
    if (!m_bloc)
        return noTap();
    // Calls the holder directly instead of adding an event, so the caller can wait for the end of
    // the fetch.
    return ORVIA_UNIT::fetchEnded(m_bloc->fetch(ORVIA_UNIT::MediaType));
}

void MusicMyTab::onMediaTabRefresh(bool force)
{
    // Rows already loaded are left alone when unforced; changes of the collection reach them
    // through m_bindings instead.
    if (m_bloc && (force || !m_bloc->isLoaded()))
        detach(ORVIA_UNIT::fetchEnded(m_bloc->fetch(ORVIA_UNIT::MediaType)), u"musicMy.refresh"_s);
}

void MusicMyTab::blocToOpenViewAll(const ContentModule &module)
{
    openViewAll(module);
}

void MusicMyTab::openViewAll(const ContentModule &module)
{
    openCloudRowViewAll(m_inputs.router, module, u"musicMy.viewAll"_s);
}

QCoro::QmlTask MusicMyTab::blocToTap(const QVariant &item)
{
    // Without this test, value() would yield a default ContentItem for a foreign variant, and
    // tap() would go on with an empty item.
    if (!item.canConvert<ContentItem>())
        return noTap();
    return withoutPlayFailure(tap(item.value<ContentItem>()));
}

QCoro::Task<> MusicMyTab::tap(ContentItem item)
{
    // Read before the item is moved into the call below. It picks the provider that can play the
    // item; without sources there is none.
    const QString source = memberText(item.raw, "source");
    std::optional<ContentProvider> provider
        = m_inputs.sources ? contentProviderForSource(*m_inputs.sources, source) : std::nullopt;
    const CloudRowTapRoutes routes{m_inputs.navigation, m_inputs.navigator, m_inputs.actions};
    QCoro::Task<> opening
        = openOrPlayCloudRowItem(this, routes, std::move(item), source, std::move(provider));
    co_await std::move(opening);
}

} // namespace orvia

#include "moc_music_my_tab.cpp"
