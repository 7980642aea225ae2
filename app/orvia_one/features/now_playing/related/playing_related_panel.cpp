/*
 * Chooses what the related panel shows for a play type and carries out the taps on it. setPanels
 * and setPlayType lead through rebuild(), which settles the kind, the provider and the signal
 * connection, to refresh(), which copies the visible sections from the state holder into m_shown
 * and the list model. QML then refers to a section by its position in m_shown. The invokables copy
 * that section into a detached coroutine, which asks the related rules what a tap or "view all"
 * means and acts through the play commands, the navigator or the router.
 */
#include "orvia_one/features/now_playing/related/playing_related_panel.h"

#include "core/detach.h"
#include "orvia_one/features/now_playing/related/playing_related_bloc.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "orvia_one/shared/content_list/content_all_tap_rules.h"
#include "sources/content_repository.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// Inputs holds plain pointers that are used but not owned here; only the router is a QPointer and
// turns null by itself.
PlayingRelatedPanels::PlayingRelatedPanels(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

PlayingRelatedPanels::~PlayingRelatedPanels() = default;

PlayingRelatedPanel::PlayingRelatedPanel(QObject *parent)
    : QObject(parent), m_sections(std::make_unique<ContentModuleListModel>())
{ }

// Defined here because the header only forward-declares ContentModuleListModel, and the unique_ptr
// needs the complete type to delete it.
PlayingRelatedPanel::~PlayingRelatedPanel() = default;

void PlayingRelatedPanel::setPanels(PlayingRelatedPanels *panels)
{
    if (m_panels == panels)
        return;
    m_panels = panels;
    rebuild();
}

// Play types are compared as given, so a change of case alone still rebuilds, though it leads to
// the same kind.
void PlayingRelatedPanel::setPlayType(const QString &playType)
{
    if (m_playType == playType)
        return;
    m_playType = playType;
    rebuild();
}

QString PlayingRelatedPanel::view() const
{
    switch (m_kind) {
    case PlayingRelatedPanelKind::radio:
    case PlayingRelatedPanelKind::nowItem:
        return u"card"_s;
    case PlayingRelatedPanelKind::rerovovePremium:
        return u"premium"_s;
    case PlayingRelatedPanelKind::empty:
        return u"empty"_s;
    default:
        // A service kind without a provider falls back to the card, for instance while no panels
        // or no play commands are set.
        return m_provider ? u"sections"_s : u"card"_s;
    }
}

QString PlayingRelatedPanel::sectionSource() const
{
    return playingRelatedPanelSource(m_kind);
}

bool PlayingRelatedPanel::showsProgress() const
{
    // A reload with sections already on show does not count as progress; m_shown has to be empty.
    return m_shown.isEmpty() && m_loading;
}

bool PlayingRelatedPanel::showsCard() const
{
    return m_shown.isEmpty();
}

std::optional<ContentProvider> PlayingRelatedPanel::providerFor(const QString &source) const
{
    if (!m_panels)
        return std::nullopt;
    return contentProviderForSource(m_panels->inputs().sources, source);
}

// A new kind of panel brings a new provider; the sections follow
// the related-content state holder from then on.
void PlayingRelatedPanel::rebuild()
{
    const PlayingRelatedPanelKind kind = playingRelatedPanelKind(m_playType);
    // Going from TIDAL to TIDAL_VIDEO keeps the kind, so the provider and the connection stay and
    // only the sections are refreshed.
    const bool sameHolder = kind == m_kind && m_panels && m_provider;
    m_kind = kind;
    if (!sameHolder) {
        m_provider.reset();
        const QString source = playingRelatedPanelSource(kind);
        // Without play commands no provider is taken, and refresh() then shows no sections. Kinds
        // that belong to no service have an empty source and end the same way.
        if (!source.isEmpty() && m_panels && m_panels->inputs().actions)
            m_provider = providerFor(source);
        // The previous connection goes first, otherwise repeated rebuilds would stack up
        // connections and run refresh() several times per state change.
        QObject::disconnect(m_stateConnection);
        if (m_panels && m_panels->inputs().related) {
            m_stateConnection = connect(m_panels->inputs().related,
                &PlayingRelatedBloc::stateChanged, this, &PlayingRelatedPanel::refresh);
        }
    }
    refresh();
}

void PlayingRelatedPanel::refresh()
{
    PlayingRelatedBloc *related = m_panels ? m_panels->inputs().related : nullptr;
    if (!m_provider || !related) {
        m_shown.clear();
        m_loading = false;
    } else {
        const auto &installed = m_panels->inputs().ziruzIruzInstalled;
        // An unset check counts as installed. The list kept here is already filtered, so the
        // positions QML passes back match what is on screen and not the state holder's own list.
        m_shown = visibleRelatedModules(
            related->state().modules, !installed || installed(), sectionSource());
        m_loading = related->state().loading;
    }
    // The model is filled before changed() goes out, so whoever reacts to the signal finds
    // sections, view and flags in agreement.
    m_sections->setModules(m_shown);
    Q_EMIT changed();
}

bool PlayingRelatedPanel::hasViewAll(int position) const
{
    return position >= 0 && position < m_shown.size() && relatedShowsViewAll(m_shown.at(position));
}

qreal PlayingRelatedPanel::premiumSide(qreal width, qreal height)
{
    const qreal shorter = std::min(width, height);
    // A size of 400 by 300 gives 270. A zero or negative side, as before the first layout, gives
    // 200.
    if (!std::isfinite(shorter) || shorter <= 0)
        return 200;
    return 0.9 * shorter;
}

// A stale position or a value that is not a ContentItem is ignored. Section and item are passed by
// value because the detached task may still run after refresh() has replaced m_shown.
void PlayingRelatedPanel::blocToTapItem(int position, const QVariant &item)
{
    if (position < 0 || position >= m_shown.size() || !item.canConvert<ContentItem>())
        return;
    detach(tapItem(m_shown.at(position), item.value<ContentItem>()), u"playingRelated.tap"_s);
}

void PlayingRelatedPanel::blocToViewAll(int position)
{
    if (position < 0 || position >= m_shown.size())
        return;
    detach(viewAll(m_shown.at(position)), u"playingRelated.viewAll"_s);
}

// Does nothing without panels, provider or play commands. The commands and the provider are copied
// into the coroutine, since a change of play type during an await can reset m_provider.
QCoro::Task<> PlayingRelatedPanel::tapItem(ContentModule module, ContentItem item)
{
    if (!m_panels || !m_provider || !m_panels->inputs().actions)
        co_return;
    const PlayCommands commands = *m_panels->inputs().actions;
    const ContentProvider provider = *m_provider;
    const RelatedTap tap = relatedItemTap(module, item, sectionSource());
    const NavigationContext context{
        .router = m_panels->inputs().router, .navigator = {}, .pageKey = -1};
    const ContentNavigator *navigator = m_panels->inputs().navigator;
    switch (tap.kind) {
    case RelatedTap::Kind::nothing:
        co_return;
    case RelatedTap::Kind::foreign: {
        QCoro::Task<> foreign = tapForeign(tap.source, item);
        co_await std::move(foreign);
        co_return;
    }
    // The queue is made of the items the rule returned, starting at the tapped one, so the tracks
    // around it play on.
    case RelatedTap::Kind::playFrom: {
        QCoro::Task<PlayOutcome> played
            = commands.playFrom(provider, tap.items, tap.index, QueueFromMode::play);
        co_await std::move(played);
        co_return;
    }
    case RelatedTap::Kind::openDetail:
        if (navigator) {
            QCoro::Task<> opened = navigator->navigateToDetail(context, item, tap.source);
            co_await std::move(opened);
        }
        co_return;
    case RelatedTap::Kind::enqueue: {
        QCoro::Task<PlayOutcome> queued = commands.enqueue(provider, item, commands.tapQueueMode());
        co_await std::move(queued);
        co_return;
    }
    }
}

// Handles an item of another service than the panel's, with that service's provider. It opens as a
// page or is queued as a single item, whatever the layout of its section; without a provider for
// the source the tap does nothing.
QCoro::Task<> PlayingRelatedPanel::tapForeign(QString source, ContentItem item)
{
    const std::optional<ContentProvider> provider = providerFor(source);
    if (!provider || !m_panels)
        co_return;
    if (relatedItemOpens(item)) {
        if (const ContentNavigator *navigator = m_panels->inputs().navigator) {
            const NavigationContext context{
                .router = m_panels->inputs().router, .navigator = {}, .pageKey = -1};
            QCoro::Task<> opened = navigator->navigateToDetail(context, item, source);
            co_await std::move(opened);
        }
        co_return;
    }
    if (!m_panels->inputs().actions)
        co_return;
    const PlayCommands &commands = *m_panels->inputs().actions;
    QCoro::Task<PlayOutcome> queued = commands.enqueue(*provider, item, commands.tapQueueMode());
    co_await std::move(queued);
}

QCoro::Task<> PlayingRelatedPanel::viewAll(ContentModule module)
{
    if (!m_panels || !m_provider)
        co_return;
    const QString panelSource = sectionSource();
    const ContentSources sources = m_panels->inputs().sources;
    // relatedViewAll() calls this function only while it runs and does not keep it, so capturing
    // the local sources by reference holds. For a source without a provider the panel's own one is
    // asked, which the check above has shown to be set.
    const RelatedViewAll target
        = relatedViewAll(module, panelSource, [this, &sources, panelSource](const QString &source) {
              const std::optional<ContentProvider> provider
                  = source == panelSource ? m_provider : contentProviderForSource(sources, source);
              return (provider ? provider : m_provider)->kind() == ContentProviderKind::Music;
          });
    if (target.kind == RelatedViewAll::Kind::channel) {
        // The availability check may suspend, and the panel may be destroyed meanwhile. self is
        // therefore tested first afterwards, before any member is touched, and the panels and
        // navigator are looked up again.
        QPointer self(this);
        bool available = true;
        if (const auto &check = m_panels->inputs().channelAvailable) {
            QCoro::Task<bool> checked = check(target.id);
            available = co_await std::move(checked);
        }
        if (!self || !available || !m_panels || !m_panels->inputs().navigator)
            co_return;
        const NavigationContext context{
            .router = m_panels->inputs().router, .navigator = {}, .pageKey = -1};
        QCoro::Task<> opened
            = m_panels->inputs().navigator->navigateToServiceDetail(context, QVariant(target.id),
                u"ZIRUZIRUZ"_s, u"/orvia_tube/channel"_s, m_panels->inputs().router);
        co_await std::move(opened);
        co_return;
    }
    QCoro::Task<> listed = openList(std::move(module), target);
    co_await std::move(listed);
}

QCoro::Task<> PlayingRelatedPanel::openList(ContentModule module, RelatedViewAll target)
{
    // Falls back to the panel's provider when the target source has none. m_provider is set here
    // because viewAll() has checked it and does not suspend on the way to this call.
    const std::optional<ContentProvider> found
        = target.source == sectionSource() ? m_provider : providerFor(target.source);
    const ContentProvider provider = found ? *found : *m_provider;
    // The default list holds all items of the section, including those past its track or carousel
    // limit.
    ContentAllSource list{.kind = ContentAllStatic{.items = module.items, .musicAlbumSort = false}};
    StreamerLibraryReads *music = capabilityOf<StreamerLibraryReads>(m_panels->inputs().music);
    if (target.kind == RelatedViewAll::Kind::genreTracks && music) {
        const QString genre = target.id;
        // The loader travels with the route and can run after this coroutine has ended, so it
        // holds the genre by value. The library pointer is only borrowed and has to outlive the
        // page.
        list = ContentAllSource{.kind = ContentAllLoader{.load = [music, genre] {
            return music->relatedGenreTracks(genre, 100);
        }}};
    }
    // Packs the list and the section title for the page that opens; both routes below hand over
    // the same value.
    const QVariant extra
        = viewAllRouteExtra(QVariant::fromValue(list), contentAllSectionTitle(module));
    const QPointer<PlayerAwareGoRouter> router = m_panels->inputs().router;
    // The navigator opens lists of the streaming services and the video service only; a
    // library list goes on the router at the library's own list route.
    if (target.source.toUpper() == u"MUSIC"_s) {
        // push() is detached and not awaited, so this task ends without waiting for the list page.
        if (router)
            detach(router->push(provider.viewAllRoute(), extra), u"playingRelated.libraryList"_s);
        co_return;
    }
    if (const ContentNavigator *navigator = m_panels->inputs().navigator) {
        const NavigationContext context{.router = router, .navigator = {}, .pageKey = -1};
        QCoro::Task<> opened = navigator->navigateToServiceDetail(
            context, extra, target.source, provider.viewAllRoute(), router);
        co_await std::move(opened);
    }
}

} // namespace orvia

#include "moc_playing_related_panel.cpp"
