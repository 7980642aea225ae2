#include "orvia_one/features/music/bloc/music_my_tab.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "orvia_one/core/events/home_section_refresh_bindings.h"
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

QCoro::Task<> fetchEnded(QCoro::Task<ResultValue<>> fetching)
{
    co_await std::move(fetching);
}

QCoro::Task<bool> answered(bool value)
{
    co_return value;
}

QCoro::Task<> runBare(std::function<QCoro::Task<>()> load)
{
    QCoro::Task<> loading = load();
    co_await std::move(loading);
}

// The rows' holder's side of the tab: the tab's one load whatever it is asked for, the member's
// id, no sign-in wait (the holder lives only while a member is signed in), the streamer, and a
// reload after another streamer run bare. A child of the holder, which may outlive the tab by a
// turn of the event loop: it keeps its own copies of the tab's inputs.
class RowsFeed final : public QObject,
                       public OrviaHomeSectionLoads,
                       public OrviaHomeFeedAccount,
                       public OrviaHomeFeedStreamer
{
public:
    explicit RowsFeed(const MusicMyTab::Inputs &inputs) : m_inputs(inputs) { }

    QCoro::Task<QList<ContentModule>> primaryModules(QString, QString) override
    {
        return m_inputs.load();
    }
    [[nodiscard]] QString memberId() const override
    {
        return m_inputs.memberId ? m_inputs.memberId() : QString();
    }
    [[nodiscard]] bool signedIn() const override
    {
        return m_inputs.signedIn && m_inputs.signedIn();
    }
    QCoro::Task<bool> ensureSignedIn() override { return ORVIA_UNIT::answered(true); }
    [[nodiscard]] QString deviceId() const override
    {
        return m_inputs.deviceId ? m_inputs.deviceId() : QString();
    }
    QCoro::Task<> runDeviceRefresh(std::function<QCoro::Task<>()> load) override
    {
        return ORVIA_UNIT::runBare(std::move(load));
    }

private:
    const MusicMyTab::Inputs m_inputs;
};

} // namespace ORVIA_UNIT
} // namespace

MusicMyTab::MusicMyTab(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_modules(new ContentModuleListModel(this))
{
    QQmlEngine::setObjectOwnership(m_modules, QQmlEngine::CppOwnership);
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
    stop();
}

bool MusicMyTab::isSignedIn() const
{
    return m_inputs.signedIn && m_inputs.signedIn();
}

void MusicMyTab::followSignIn()
{
    std::optional<QString> member;
    if (isSignedIn())
        member = m_inputs.memberId ? m_inputs.memberId() : QString();
    if (member == m_identity->currentMemberId() && member.has_value() == (m_bloc != nullptr))
        return;
    stop();
    if (member)
        start();
    m_identity->setMember(std::move(member));
    Q_EMIT contentChanged();
}

void MusicMyTab::start()
{
    auto *feed = new ORVIA_UNIT::RowsFeed(m_inputs);
    m_bloc = std::make_unique<OrviaHomeBloc>(OrviaHomeBloc::Inputs{.loads = feed,
        .account = feed,
        .streamer = feed,
        .cache = m_cache.get(),
        .cacheOwner = m_cache,
        .clock = m_inputs.clock,
        .events = m_inputs.events,
        .initialMediaTypes = ORVIA_UNIT::MediaType});
    feed->setParent(m_bloc.get());
    QQmlEngine::setObjectOwnership(m_bloc.get(), QQmlEngine::CppOwnership);
    connect(m_bloc.get(), &BlocBase::stateChanged, this,
        [this] { m_modules->setModules(m_bloc->state().modules); });
    if (m_inputs.events && m_inputs.loadCollection) {
        m_bindings = std::make_unique<MyCollectionRefreshBindings>(
            MyCollectionRefreshBindings::Inputs{.events = *m_inputs.events,
                .load = m_inputs.loadCollection,
                .apply =
                    [this](const QList<ContentModule> &modules) {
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
    m_bloc->add(OrviaHomeFetchEvent{.mediaTypes = ORVIA_UNIT::MediaType});
}

void MusicMyTab::stop()
{
    if (m_bindings) {
        m_bindings->dispose();
        m_bindings.reset();
    }
    if (m_bloc) {
        m_bloc->close();
        m_bloc.release()->deleteLater();
    }
    m_modules->setModules({});
}

void MusicMyTab::blocToSignIn()
{
    if (m_inputs.router)
        detach(m_inputs.router->push(u"/login"_s), u"musicMy.signIn"_s);
}

QCoro::QmlTask MusicMyTab::blocToFetch()
{
    if (!m_bloc)
        return noTap();
    return ORVIA_UNIT::fetchEnded(m_bloc->fetch(ORVIA_UNIT::MediaType));
}

void MusicMyTab::onMediaTabRefresh(bool force)
{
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
    if (!item.canConvert<ContentItem>())
        return noTap();
    return withoutPlayFailure(tap(item.value<ContentItem>()));
}

QCoro::Task<> MusicMyTab::tap(ContentItem item)
{
    QPointer self(this);
    if (m_inputs.guard) {
        QCoro::Task<bool> asking = m_inputs.guard(item);
        const bool allowed = co_await std::move(asking);
        if (!self || !allowed)
            co_return;
    }
    const QString source = memberText(item.raw, "source");
    const NavigationContext context = m_inputs.context ? m_inputs.context() : NavigationContext{};
    if (contentItemOpensAsPage(item.kind)) {
        if (m_inputs.navigator) {
            QCoro::Task<> opening
                = m_inputs.navigator->navigateToDetail(context, std::move(item), source);
            co_await std::move(opening);
        }
        co_return;
    }
    if (!m_inputs.sources || !m_inputs.actions)
        co_return;
    std::optional<ContentProvider> provider = contentProviderForSource(*m_inputs.sources, source);
    if (!provider)
        co_return;
    QCoro::Task<PlayOutcome> playing
        = playTappedItem(*m_inputs.actions, std::move(*provider), std::move(item), {});
    co_await std::move(playing);
}

} // namespace orvia

#include "moc_music_my_tab.cpp"
