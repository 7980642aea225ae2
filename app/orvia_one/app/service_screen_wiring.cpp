/*
 * Gives each service screen its sign-in state, its pages and its signed-out view.
 * makeServiceScreens stores a function that wires one screen per kind: it picks the service's
 * sign-in holder from the root and wraps it in a support object, which the screen then asks for
 * everything else. Pages are described as a QML address with its initial properties. The feed
 * views, prefetchers and Kugou tabs are looked up at each request, because they come into being
 * after this wiring.
 */
#include "orvia_one/app/service_screen_wiring.h"

#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/features/kugou/bloc/kugou_tab_screens.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"
#include "orvia_one/features/service_auth/bloc/service_auth_screens.h"
#include "orvia_one/features/service_feed/bloc/service_feed_sources.h"
#include "orvia_one/features/service_feed/bloc/service_feed_views.h"
#include "orvia_one/features/service_screens/bloc/service_screen.h"
#include "orvia_one/features/service_settings/bloc/service_setting_screens.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "ui_kit/feed_tab_refresh.h"

#include <QPointer>

#include <type_traits>

using namespace Qt::Literals::StringLiterals;

namespace orvia {
namespace {
namespace ORVIA_UNIT {

// Stores the pointer as a plain QObject pointer whatever its class, so that QML receives an
// object. A null pointer becomes a null property on the page, not a missing one.
QVariant object(QObject *value)
{
    return QVariant::fromValue(value);
}

// The tabs carry their feed kinds as plain ints, and this casts them back to the service's own
// enum: {0, 2} becomes Kind(0) and Kind(2). The cast is unchecked, so the numbers must belong to
// the same service as the prefetcher.
template<typename Kind, typename Prefetcher>
void prefetchKinds(Prefetcher &prefetcher, const QList<int> &kinds)
{
    QList<Kind> typed;
    for (int kind : kinds)
        typed.append(static_cast<Kind>(kind));
    prefetcher.prefetch(typed);
}

// Does nothing while the prefetchers do not exist yet. Each case must pair the service's enum with
// its own prefetcher, since the ints alone do not show which service they belong to.
void prefetch(ServiceFeedPrefetchers *all, ServiceScreenKind kind, const QList<int> &kinds)
{
    if (!all)
        return;
    switch (kind) {
    case ServiceScreenKind::tidal:
        prefetchKinds<TidalFeedKind>(all->tidal, kinds);
        break;
    case ServiceScreenKind::qobuz:
        prefetchKinds<QobuzFeedKind>(all->qobuz, kinds);
        break;
    case ServiceScreenKind::appleMusic:
        prefetchKinds<AppleMusicFeedKind>(all->appleMusic, kinds);
        break;
    case ServiceScreenKind::bugs:
        prefetchKinds<BugsFeedKind>(all->bugs, kinds);
        break;
    case ServiceScreenKind::kugou:
        prefetchKinds<KugouFeedKind>(all->kugou, kinds);
        break;
    }
}

// The service's name for its settings panes.
QString settingsService(ServiceScreenKind kind)
{
    return kind == ServiceScreenKind::appleMusic ? u"appleMusic"_s
                                                 : serviceScreenTable(kind).feedService;
}

// Describes the page of one tab, from the simplest case to the most specific. The recommend page
// needs no feed; every other page gets one, and then a plain feed tab, Kugou's own tab, Apple
// Music's and the shared one are told apart. tabIndex must be a valid index into the table's tabs.
ServicePageSlot pageOf(
    const ServiceScreenParts &parts, ServiceScreen &screen, int tabIndex, QObject *owner)
{
    const ServiceScreenTable &table = screen.table();
    const ServiceTab &tab = table.tabs.at(tabIndex);
    KugouTabScreens *kugou = parts.late ? parts.late->kugouTabScreens() : nullptr;
    // Returned before a feed view is created, so none is made for a page that would not show it.
    if (tab.page == ServicePageKind::recommend)
        return {QUrl(u"qrc:/Orvia/Features/Kugou/KugouRecommendView.qml"_s),
            {{u"kugouTabScreens"_s, object(kugou)}, {u"tabs"_s, object(screen.tabs())},
                {u"tabIndex"_s, tabIndex}}};
    ServiceFeedViews *views = parts.late ? parts.late->feedViews() : nullptr;
    ServiceFeedView *feed
        = views ? views->create(table.feedService, tab.kind, tabIndex, owner) : nullptr;
    // An empty slot means that the feed views do not exist yet or made none for this tab. Past
    // this check views is not null either, which the sectionServices() call below relies on.
    if (!feed)
        return {};
    // Done before the slot is returned, so the feed already knows its screen's page and tabs when
    // the QML page is loaded with it.
    feed->setPageKey(screen.pageKey());
    feed->setTabController(screen.tabs());
    QVariantMap properties{
        {u"feed"_s, object(feed)}, {u"services"_s, object(views->sectionServices())}};
    if (tab.page == ServicePageKind::feed)
        return {QUrl(u"qrc:/Orvia/Features/ServiceFeed/ServiceFeedTab.qml"_s), properties};
    // Recommend and feed tabs have returned by now, so what is left is the member's own tab. Kugou
    // leaves first because its page takes the Kugou screens in place of the settings properties
    // below.
    if (table.kind == ServiceScreenKind::kugou) {
        properties.insert(u"kugouTabScreens"_s, object(kugou));
        return {QUrl(u"qrc:/Orvia/App/KugouMyTab.qml"_s), properties};
    }
    properties.insert(u"serviceSettingScreens"_s, object(parts.settingScreens));
    properties.insert(u"service"_s, settingsService(table.kind));
    if (table.kind == ServiceScreenKind::appleMusic) {
        properties.insert(u"serviceAuthScreens"_s, object(parts.authScreens));
        return {QUrl(u"qrc:/Orvia/App/AppleMusicMyTab.qml"_s), properties};
    }
    return {QUrl(u"qrc:/Orvia/App/ServiceMyTab.qml"_s), properties};
}

ServicePageSlot signedOutViewOf(const ServiceScreenParts &parts, ServiceScreenKind kind)
{
    const QVariantMap screens{{u"serviceAuthScreens"_s, object(parts.authScreens)}};
    // Apple Music and Kugou have pages of their own. The default case covers Tidal, Qobuz and
    // Bugs, which share one page and are told apart by the service property.
    switch (kind) {
    case ServiceScreenKind::appleMusic:
        return {QUrl(u"qrc:/Orvia/Features/ServiceAuth/AppleMusicSignedOut.qml"_s), screens};
    case ServiceScreenKind::kugou:
        return {QUrl(u"qrc:/Orvia/Features/ServiceAuth/KugouSignedOut.qml"_s), screens};
    default:
        break;
    }
    QVariantMap properties = screens;
    properties.insert(u"service"_s, serviceScreenTable(kind).feedService);
    return {QUrl(u"qrc:/Orvia/Features/ServiceAuth/OAuthSignedOut.qml"_s), properties};
}

// One service's screen over the root: its sign-in holder's state, the prefetchers, the pages
// the feeds, settings and sign-in views make, and, for Kugou, the page-click reports. The
// holder may go before the screen: it is then seen as initial and told nothing.
template<typename Bloc>
class AppServiceScreenSupport final : public ServiceScreenSupport
{
public:
    AppServiceScreenSupport(ServiceScreenParts parts, ServiceScreenKind kind, Bloc &holder)
        : m_parts(std::move(parts)), m_kind(kind), m_holder(&holder)
    { }

    // The sign-in states in their declaration order: initial, loading, authenticated,
    // unauthenticated.
    [[nodiscard]] ServiceSignInPhase phase() const override
    {
        if (!m_holder)
            return ServiceSignInPhase::initial;
        // These numbers are positions in the state variant. Reordering or inserting a state would
        // shift the mapping without a compile error: index 2 gives signedIn today, and index 0
        // falls to the default.
        switch (m_holder->state().index()) {
        case 1:
            return ServiceSignInPhase::loading;
        case 2:
            return ServiceSignInPhase::signedIn;
        case 3:
            return ServiceSignInPhase::signedOut;
        default:
            return ServiceSignInPhase::initial;
        }
    }
    void prefetch(const QList<int> &kinds) override
    {
        const ServiceScreenLateParts *late = m_parts.late;
        // The qualified name is needed: inside the class, plain prefetch finds this method and
        // hides the free function.
        ORVIA_UNIT::prefetch(late ? late->prefetchers() : nullptr, m_kind, kinds);
    }
    void reportPageClick(const QString &page) override
    {
        // Decided at compile time, so the other services' blocs need no reportPageClick method;
        // for them a click does nothing.
        if constexpr (std::is_same_v<Bloc, KugouAuthBloc>) {
            if (m_holder)
                m_holder->reportPageClick(page);
        }
    }
    // Always holds a slot: a page that cannot be made comes back as an empty slot, not as nullopt.
    [[nodiscard]] std::optional<ServicePageSlot> page(
        ServiceScreen &screen, int tabIndex, QObject *owner) override
    {
        return pageOf(m_parts, screen, tabIndex, owner);
    }
    [[nodiscard]] std::optional<ServicePageSlot> signedOutView(QObject *) override
    {
        return signedOutViewOf(m_parts, m_kind);
    }

private:
    ServiceScreenParts m_parts;
    ServiceScreenKind m_kind;
    QPointer<Bloc> m_holder;
};

// Sets the holder and the support from the same bloc, so the screen cannot follow one service's
// sign-in while its support reports another's. The bloc's type also decides whether page clicks
// are reported.
template<typename Bloc>
void signInOf(ServiceScreenWiring &wiring, const ServiceScreenParts &parts, ServiceScreenKind kind,
    Bloc &bloc)
{
    wiring.signIn = &bloc;
    wiring.support = std::make_unique<AppServiceScreenSupport<Bloc>>(parts, kind, bloc);
}

// The root is dereferenced for every kind, so it must be set even though other parts may be null.
ServiceScreenWiring wiringOf(const ServiceScreenParts &parts, ServiceScreenKind kind)
{
    ServiceScreenWiring wiring{.tracker = parts.tracker,
        .analytics = parts.analytics,
        .authSync = parts.authSync,
        .frameWait = parts.frameWait,
        .busy = parts.busy,
        .clock = parts.clock};
    AppDependencies &root = *parts.root;
    switch (kind) {
    case ServiceScreenKind::tidal:
        signInOf(wiring, parts, kind, root.tidalAuthBloc());
        break;
    case ServiceScreenKind::qobuz:
        signInOf(wiring, parts, kind, root.qobuzAuthBloc());
        break;
    case ServiceScreenKind::appleMusic:
        signInOf(wiring, parts, kind, root.appleMusicAuthBloc());
        break;
    case ServiceScreenKind::bugs:
        signInOf(wiring, parts, kind, root.bugsAuthBloc());
        break;
    case ServiceScreenKind::kugou:
        signInOf(wiring, parts, kind, root.kugouAuthBloc());
        break;
    }
    return wiring;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

std::unique_ptr<ServiceScreens> makeServiceScreens(ServiceScreenParts parts)
{
    // The function keeps its own copy of the parts, which shares ownership of the busy runner. The
    // raw pointers in the copy are only borrowed and must stay valid for as long as screens are
    // made or used.
    return std::make_unique<ServiceScreens>(
        [parts](ServiceScreenKind kind) { return wiringOf(parts, kind); });
}

} // namespace orvia
