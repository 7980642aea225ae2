/*
 * Builds the screen of the music branch, either the seven music tabs or the media hub around them,
 * and swaps the two when the layout flag changes. Both screens turn a selection or a branch
 * refresh into a MediaTabRefreshRequestedEvent on the event bus. The music tabs hear reload
 * requests through their MediaTabRefresh and pass them to the page at the current index. The index
 * must therefore be set before the event is published, or the page just left would get the reload.
 * A change of streamer only moves back to the first tab and publishes nothing.
 */
#include "orvia_one/features/music/bloc/music_tabs_screen.h"

#include "core/clock.h"
#include "core/detach.h"
#include "models/list_view_store.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/app_state/util/tab_index_bloc.h"
#include "orvia_one/features/music/bloc/music_favorite_folder_pages.h"
#include "orvia_one/features/music/bloc/music_filter_bloc.h"
#include "orvia_one/features/music/bloc/music_home_view.h"
#include "orvia_one/features/music/bloc/music_my_tab.h"
#include "orvia_one/features/music/bloc/music_recommend_root.h"
#include "orvia_one/router/shell_branches.h"

#include <chrono>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The shell's branch as the tab refreshes read it; empty: none is ever current.
std::function<int()> currentBranchOf(MusicTabsSupport *support)
{
    if (!support)
        return {};
    // The branch is read at each call, not fixed when the function is made. The captured pointer
    // is a plain one, hence the rule that the support outlives the tabs.
    return [support] { return support->currentBranch(); };
}

} // namespace ORVIA_UNIT
} // namespace

QList<MediaHubTab> mediaHubTabsFromMenus(const QStringList &menuCodes)
{
    QList<MediaHubTab> tabs;
    if (menuCodes.contains(u"MUSIC"_s))
        tabs.append(MediaHubTab::music);
    if (menuCodes.contains(u"VIDEO"_s))
        tabs.append(MediaHubTab::video);
    if (menuCodes.contains(u"CD_PLAY"_s))
        tabs.append(MediaHubTab::cd);
    // Music is added only when nothing matched: "VIDEO" alone gives just video. The result is
    // never empty, so the hub can rely on a first tab. The codes are compared with their case, so
    // "video" does not count.
    if (tabs.isEmpty())
        tabs.append(MediaHubTab::music);
    return tabs;
}

QString mediaHubTabName(MediaHubTab tab)
{
    switch (tab) {
    case MediaHubTab::music:
        return u"music"_s;
    case MediaHubTab::video:
        return u"video"_s;
    case MediaHubTab::cd:
        return u"cd"_s;
    }
    // Reached only by a number outside the enum.
    return {};
}

QString mediaHubTabLabelKey(MediaHubTab tab)
{
    return u"tab_"_s + mediaHubTabName(tab);
}

// The order of the steps matters: the filter comes before the library tabs that refer to it, the
// albums before the favourite pages built on them, and those before the folder page that is given
// them. The two refresh helpers come last, when the pages they reach exist.
MusicTabsScreen::MusicTabsScreen(
    const MusicTabsInputs &inputs, bool inMediaHub, std::function<bool()> shown, QObject *parent)
    : QObject(parent)
    , m_events(inputs.events)
    , m_support(inputs.support)
    , m_shown(std::move(shown))
    , m_inMediaHub(inMediaHub)
    , m_tabs(std::make_unique<TabIndexBloc>())
    , m_home(inputs.home)
    , m_mediaLibraryPage(inputs.mediaLibraryPage)
{
    QQmlEngine::setObjectOwnership(m_tabs.get(), QQmlEngine::CppOwnership);
    if (inputs.preferences && inputs.lists) {
        // One filter serves all three library tabs. It is declared before them in the class, so it
        // is destroyed after them.
        m_filter = std::make_unique<MusicFilterBloc>(ListViewStore(*inputs.preferences));
        QQmlEngine::setObjectOwnership(m_filter.get(), QQmlEngine::CppOwnership);
        // The lists' first loads show the busy indicator only while their tab is on display.
        MusicAlbumsInputs lists = *inputs.lists;
        // Makes a check for one tab that is asked again each time. It holds a QPointer, so it
        // answers false once the screen is gone. The index starts at Home, so none of the three
        // library tabs counts as shown while they are being built.
        auto tabShown = [this](int tab) {
            return [self = QPointer(this), tab] {
                return self && self->isActive() && self->m_index == tab;
            };
        };
        lists.presence = {.isMounted = [self = QPointer(this)] { return !self.isNull(); },
            .isActive = tabShown(Recommend),
            .nextFrame = inputs.lists->presence.nextFrame};
        // The recommend tab starts its first load inside its constructor, so its presence has to
        // be complete by now. It takes its own copy of `lists`, which lets the lines below change
        // `isActive` for the next tab.
        m_recommend = std::make_unique<MusicRecommendRoot>(*m_filter, lists);
        lists.presence.isActive = tabShown(Albums);
        m_albums = std::make_unique<MusicAlbumsRoot>(
            *m_filter, lists, m_support ? m_support->makeFavoriteBar(tabShown(Albums)) : nullptr);
        m_favoritePages = std::make_unique<MusicFavoriteFolderPages>(*m_albums, inputs.gridColumns);
        QQmlEngine::setObjectOwnership(m_favoritePages.get(), QQmlEngine::CppOwnership);
        lists.presence.isActive = tabShown(Division);
        m_division = std::make_unique<MusicDivisionRoot>(*m_filter, lists, inputs.play);
        for (QObject *root : {static_cast<QObject *>(m_recommend.get()),
                 static_cast<QObject *>(m_albums.get()), static_cast<QObject *>(m_division.get())})
            QQmlEngine::setObjectOwnership(root, QQmlEngine::CppOwnership);
    }
    if (m_support) {
        // The favourite pages are null here when there are no library lists.
        m_folderPage = m_support->folderPage(m_favoritePages.get());
        m_my = m_support->makeMyTab();
        if (m_my)
            QQmlEngine::setObjectOwnership(m_my.get(), QQmlEngine::CppOwnership);
    }
    // Without an event bus the tabs can still be switched, but neither refresh helper is made.
    if (!m_events)
        return;
    m_tabRefresh = std::make_unique<TabRefresh>(
        TabRefresh::Settings{
            .refreshTabIndex = ShellBranchIndex::Music, .refreshOnOnlineRestored = !inMediaHub},
        TabRefresh::Inputs{.events = *m_events,
            .currentBranch = ORVIA_UNIT::currentBranchOf(m_support),
            .onTabRefreshNeeded
            = [this](TabRefresh::Flags flags) { onTabRefreshNeeded(flags.fromDeviceChanged); }});
    m_mediaTabRefresh
        = std::make_unique<MediaTabRefresh>(MediaTabRefresh::Inputs{.events = *m_events,
            .isActive = [this] { return isActive(); },
            .placement = [] { return MediaTabRefresh::Placement::Topmost; },
            .onMediaTabRefresh = [this](bool force, bool) { mediaTabRefresh(force); }});
}

MusicTabsScreen::~MusicTabsScreen()
{
    // The helpers' callbacks hold a plain `this`, so they go before the tab state is closed and
    // the pages are destroyed.
    m_mediaTabRefresh.reset();
    m_tabRefresh.reset();
    m_tabs->close();
}

MusicHomeView *MusicTabsScreen::home() const
{
    return m_home;
}

QStringList MusicTabsScreen::labelKeys()
{
    // The keys stand in the order of the Tab enum, since a label belongs to the tab of the same
    // index: "music_division" is at 3, as Division is. A new tab needs its key at the same place,
    // and TabCount raised.
    return {u"music_home"_s, u"music_recommand_album"_s, u"apple_music_sec_albums"_s,
        u"music_division"_s, u"music_folder"_s, u"medialibrary"_s, u"my_music"_s};
}

bool MusicTabsScreen::isActive() const
{
    // Without a support object the screen never counts as active.
    const bool onBranch = m_support && m_support->currentBranch() == ShellBranchIndex::Music;
    return onBranch && (!m_shown || m_shown());
}

void MusicTabsScreen::setIndex(int index)
{
    m_index = index;
    m_tabs->blocToSelectTab(index);
    Q_EMIT indexChanged();
}

void MusicTabsScreen::blocToSelectTab(int index)
{
    // Valid indexes are 0 to 6. The shown tab is turned away too, so a tab bar that reports the
    // index it was just given causes no second reload.
    if (index < 0 || index >= TabCount || index == m_index)
        return;
    setIndex(index);
    // The page that just came on display reloads by its own hook.
    if (m_events)
        m_events->publish(MediaTabRefreshRequestedEvent{});
}

void MusicTabsScreen::onTabRefreshNeeded(bool fromDeviceChanged)
{
    // Goes through setIndex() and not blocToSelectTab(), which would also publish a reload
    // request.
    if (fromDeviceChanged) {
        if (m_index != Home)
            setIndex(Home);
        return;
    }
    // Inside the hub the hub asks itself.
    if (!m_inMediaHub && m_events)
        m_events->publish(MediaTabRefreshRequestedEvent{});
}

void MusicTabsScreen::mediaTabRefresh(bool force)
{
    // Only the shown tab's page is reached. `force` is passed on as it came, and the page decides
    // what to do without it; the recommend tab, for one, then keeps a list that already holds
    // albums. A page is null when its inputs were not given.
    switch (m_index) {
    case Home:
        if (m_home)
            m_home->onMediaTabRefresh(force);
        break;
    case Recommend:
        if (m_recommend)
            m_recommend->onMediaTabRefresh(force);
        break;
    case Albums:
        if (m_albums)
            m_albums->onMediaTabRefresh(force);
        break;
    case Division:
        if (m_division)
            m_division->onMediaTabRefresh(force);
        break;
    case My:
        if (m_my)
            m_my->onMediaTabRefresh(force);
        break;
    default:
        // The folder and media library pages are other features' and follow the bus themselves.
        break;
    }
}

MusicVideoTabsScreen::MusicVideoTabsScreen(
    const MusicTabsInputs &inputs, QStringList menuCodes, QObject *parent)
    : QObject(parent)
    , m_events(inputs.events)
    , m_support(inputs.support)
    , m_clock(inputs.clock)
    , m_hubTabs(mediaHubTabsFromMenus(menuCodes))
    , m_tabs(std::make_unique<TabIndexBloc>())
    , m_videoPage(inputs.videoPage)
    , m_cdPage(inputs.cdPage)
{
    QQmlEngine::setObjectOwnership(m_tabs.get(), QQmlEngine::CppOwnership);
    // The CD page hears the hub's requests to read the disc again.
    if (!m_cdPage.source.isEmpty())
        m_cdPage.properties.insert(u"fetchRequests"_s, QVariant::fromValue<QObject *>(this));
    // The music tabs ask for the page on display, not the index: with video and CD as the only
    // tabs, index 0 is video and the music tabs stay inactive. The callback reads `m_hubTabs` and
    // `m_index`, both declared before `m_music` and so alive as long as it is.
    m_music = std::make_unique<MusicTabsScreen>(
        inputs, true, [this] { return shownPage() == int(MediaHubTab::music); });
    QQmlEngine::setObjectOwnership(m_music.get(), QQmlEngine::CppOwnership);
    if (!m_events)
        return;
    m_tabRefresh = std::make_unique<TabRefresh>(
        TabRefresh::Settings{.refreshTabIndex = ShellBranchIndex::Music},
        TabRefresh::Inputs{.events = *m_events,
            .currentBranch = ORVIA_UNIT::currentBranchOf(m_support),
            .onTabRefreshNeeded
            = [this](TabRefresh::Flags flags) { onTabRefreshNeeded(flags.fromDeviceChanged); }});
}

MusicVideoTabsScreen::~MusicVideoTabsScreen()
{
    // Ends the branch refreshes first, since their callback holds a plain `this`.
    m_tabRefresh.reset();
    m_tabs->close();
}

QStringList MusicVideoTabsScreen::tabNames() const
{
    QStringList names;
    for (MediaHubTab tab : m_hubTabs)
        names.append(mediaHubTabName(tab));
    return names;
}

QStringList MusicVideoTabsScreen::labelKeys() const
{
    QStringList keys;
    for (MediaHubTab tab : m_hubTabs)
        keys.append(mediaHubTabLabelKey(tab));
    return keys;
}

QString MusicVideoTabsScreen::singleTitleKey() const
{
    return m_hubTabs.size() == 1 ? mediaHubTabLabelKey(m_hubTabs.constFirst()) : QString();
}

bool MusicVideoTabsScreen::isCdShown() const
{
    return shownPage() == int(MediaHubTab::cd);
}

int MusicVideoTabsScreen::shownPage() const
{
    // With music and CD as the tabs, index 1 gives cd, which is page 2. An index past the end
    // gives music; this can happen while setMenuCodes() has put in a shorter row and not yet reset
    // the index.
    return int(m_index < m_hubTabs.size() ? m_hubTabs.at(m_index) : MediaHubTab::music);
}

void MusicVideoTabsScreen::setMenuCodes(const QStringList &menuCodes)
{
    QList<MediaHubTab> tabs = mediaHubTabsFromMenus(menuCodes);
    // The same codes in another order give an equal list, so the shown tab is kept.
    if (tabs == m_hubTabs)
        return;
    // Another set of tabs is a fresh tab row, on its first tab.
    m_hubTabs = std::move(tabs);
    // Handlers of this signal still see the old index, as the reset to the first tab follows it.
    Q_EMIT tabsChanged();
    if (m_index != 0)
        setIndex(0);
}

void MusicVideoTabsScreen::setIndex(int index)
{
    m_index = index;
    m_tabs->blocToSelectTab(index);
    Q_EMIT indexChanged();
}

void MusicVideoTabsScreen::blocToSelectTab(int index)
{
    if (index < 0 || index >= m_hubTabs.size() || index == m_index)
        return;
    // The index changes first, because refreshShown() looks at the shown page to decide whether
    // the disc is read.
    setIndex(index);
    onTabRefreshNeeded(false);
}

void MusicVideoTabsScreen::onTabRefreshNeeded(bool fromDeviceChanged)
{
    if (fromDeviceChanged) {
        if (m_index != 0)
            setIndex(0);
        return;
    }
    detach(refreshShown(), u"mediaHub.refresh"_s);
}

QCoro::Task<> MusicVideoTabsScreen::refreshShown()
{
    // The request goes out before any wait, so it is published during the call that asked for the
    // refresh.
    if (m_events)
        m_events->publish(MediaTabRefreshRequestedEvent{});
    QPointer self(this);
    // The pages take the reload request first.
    if (m_clock) {
        QCoro::Task<> yielding = m_clock->delay(std::chrono::milliseconds(0));
        co_await std::move(yielding);
    }
    // Checked after the wait: the hub may have been destroyed in the meantime, or the user may
    // have left the CD tab, and then no disc read is asked for. Without a clock this follows the
    // publish directly.
    if (self && self->isCdShown())
        Q_EMIT self->cdFetchRequested();
}

MusicBranchRoot::MusicBranchRoot(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{
    // Has to be read before build(), which picks the screen by it. Without a `minimizeApp`
    // function the layout counts as not minimised.
    m_minimized = m_inputs.minimizeApp && m_inputs.minimizeApp();
    build();
    if (m_inputs.tabs.events) {
        m_subscription = m_inputs.tabs.events->subscribe<AppMinimizedChangedEvent>(
            this, [this](const AppMinimizedChangedEvent &) { minimizedChanged(); });
    }
}

MusicBranchRoot::~MusicBranchRoot() = default;

// Fills one of the two pointers and leaves the other untouched, so both must be null on entry. The
// constructor starts that way, and minimizedChanged() moves the old screens out first. The screens
// get no parent, as the unique_ptr owns them.
void MusicBranchRoot::build()
{
    if (m_minimized) {
        m_mediaHub = std::make_unique<MusicVideoTabsScreen>(
            m_inputs.tabs, m_inputs.menuCodes ? m_inputs.menuCodes() : QStringList());
        QQmlEngine::setObjectOwnership(m_mediaHub.get(), QQmlEngine::CppOwnership);
    } else {
        m_musicTabs = std::make_unique<MusicTabsScreen>(m_inputs.tabs, false);
        QQmlEngine::setObjectOwnership(m_musicTabs.get(), QQmlEngine::CppOwnership);
    }
}

void MusicBranchRoot::minimizedChanged()
{
    const bool minimized = m_inputs.minimizeApp && m_inputs.minimizeApp();
    // The other two minimise settings fire the same event.
    if (minimized == m_minimized)
        return;
    m_minimized = minimized;
    // The screen shown until now goes once QML has let go of it.
    std::unique_ptr<MusicTabsScreen> oldTabs = std::move(m_musicTabs);
    // Both old screens are now held locally, so the members are empty for build() and the old
    // screen outlives the signal that makes QML switch. The new screen starts on its first tab.
    std::unique_ptr<MusicVideoTabsScreen> oldHub = std::move(m_mediaHub);
    build();
    Q_EMIT screenChanged();
    // Released first, because the unique_ptr would otherwise delete the screen at the end of this
    // function and not from the event loop.
    if (oldTabs)
        oldTabs.release()->deleteLater();
    if (oldHub)
        oldHub.release()->deleteLater();
}

void MusicBranchRoot::menuCodesChanged()
{
    // With the music tabs on display there is nothing to update: build() asks for the codes afresh
    // whenever it makes a hub.
    if (m_mediaHub && m_inputs.menuCodes)
        m_mediaHub->setMenuCodes(m_inputs.menuCodes());
}

} // namespace orvia

#include "moc_music_tabs_screen.cpp"
