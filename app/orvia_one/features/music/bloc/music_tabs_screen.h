#pragma once

#include "core/event_controller.h"
#include "orvia_one/features/music/bloc/music_albums_root.h"
#include "orvia_one/features/music/bloc/music_division_root.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

Q_MOC_INCLUDE("orvia_one/app_state/util/tab_index_bloc.h")
Q_MOC_INCLUDE("orvia_one/features/music/bloc/music_filter_bloc.h")
Q_MOC_INCLUDE("orvia_one/features/music/bloc/music_home_view.h")
Q_MOC_INCLUDE("orvia_one/features/music/bloc/music_my_tab.h")
Q_MOC_INCLUDE("orvia_one/features/music/bloc/music_recommend_root.h")

namespace orvia {

class Clock;
class FavoriteFolderBar;
class FavoriteFolderPages;
class MediaTabRefresh;
class MusicFavoriteFolderPages;
class MusicFilterBloc;
class MusicHomeView;
class MusicMyTab;
class MusicRecommendRoot;
class OrviaPreferences;
class TabIndexBloc;
class TabRefresh;

// The media hub's tabs, in the order they show.
enum class MediaHubTab { music, video, cd };

// The hub's tabs from the streamer's enabled menu codes: "MUSIC", "VIDEO" and "CD_PLAY" give
// music, video and CD, always in that order, whatever order the codes came in; other codes give
// nothing. Without any of the three the hub shows music alone.
[[nodiscard]] QList<MediaHubTab> mediaHubTabsFromMenus(const QStringList &menuCodes);
// "music", "video", "cd".
[[nodiscard]] QString mediaHubTabName(MediaHubTab tab);
// "tab_music", "tab_video", "tab_cd".
[[nodiscard]] QString mediaHubTabLabelKey(MediaHubTab tab);

// A page of a tab that another feature builds: the page's file and the properties it is made
// with. An empty source shows the tab's empty state.
struct MusicPageSlot
{
    QUrl source = {};
    QVariantMap properties = {};
};

// What the music tabs ask of the app around them: the shell's branch, and the tabs other
// features build (the my tab, the folder tab's page, the albums tab's favourite bar). The
// composition root implements it.
class MusicTabsSupport
{
public:
    virtual ~MusicTabsSupport() = default;

    // The shell's current branch.
    [[nodiscard]] virtual int currentBranch() const = 0;
    // The my tab, made with the tabs; null: the tab is empty.
    [[nodiscard]] virtual std::unique_ptr<MusicMyTab> makeMyTab() = 0;
    // Tab 4 (the folder browser for "MUSIC"), whose favourites show the given pages of the
    // tabs' albums (null without library lists); an empty source: the tab is empty.
    [[nodiscard]] virtual MusicPageSlot folderPage(FavoriteFolderPages *favoritePages) = 0;
    // The favourite bar of the albums tab, with the all chip "ALL", which reloads on a
    // media-tab refresh only while `visible`; null: the tab has no bar.
    [[nodiscard]] virtual std::unique_ptr<FavoriteFolderBar> makeFavoriteBar(
        std::function<bool()> visible)
        = 0;

protected:
    MusicTabsSupport() = default;
};

// What the music tabs and the media hub are made with, from the composition root.
struct MusicTabsInputs
{
    EventController *events = nullptr;
    // Null: no branch is ever the shell's current one, the my and folder tabs are empty and
    // the albums tab has no bar. Must outlive the tabs.
    MusicTabsSupport *support = nullptr;
    // The album filter's saved choice ("musicAlbumFilter"); null: the default filter, unsaved.
    OrviaPreferences *preferences = nullptr;
    // The music home, which lives as long as the app; null: the home tab is empty.
    MusicHomeView *home = nullptr;
    // The library lists of the recommend, albums and division tabs; none: those tabs are empty.
    std::optional<MusicAlbumsInputs> lists = {};
    MusicDivisionPlay play = {};
    // The grid column rule of the folder tab's album pages.
    QObject *gridColumns = nullptr;
    // Tab 5 (the media library for "MUSIC").
    MusicPageSlot mediaLibraryPage = {};
    // The hub's video and CD pages.
    MusicPageSlot videoPage = {};
    MusicPageSlot cdPage = {};
    // The zero-length wait the hub gives the visible pages before it reads the disc again;
    // null: no wait.
    Clock *clock = nullptr;
};

// The music tabs: seven tabs over the streamer's library (home, recommend, albums, division,
// folders, media library, my music), one album filter shared by the tabs that list the library,
// and the reload of the page on display.
//
// - A tab chosen on the tab bar (not the one shown) becomes the shown tab and asks the media
//   tabs to reload (MediaTabRefreshRequestedEvent, not forced); choosing the shown tab again
//   does nothing.
// - Selecting the music branch again asks the same, but not inside the media hub, which asks
//   itself; a change to another streamer turns back to the first tab and asks nothing. Coming
//   back online reloads only outside the hub.
// - The media-tab reload reaches the page of the shown tab, while the music branch (and inside
//   the hub its music tab) is on display; a forced one reaches it always.
class MusicTabsScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by MusicBranchRoot")

    Q_PROPERTY(orvia::TabIndexBloc *tabs READ tabs CONSTANT)
    Q_PROPERTY(int index READ index NOTIFY indexChanged)
    Q_PROPERTY(QStringList labelKeys READ labelKeys CONSTANT)
    Q_PROPERTY(bool inMediaHub READ inMediaHub CONSTANT)
    Q_PROPERTY(orvia::MusicFilterBloc *filterBloc READ filterBloc CONSTANT)
    Q_PROPERTY(orvia::MusicHomeView *home READ home CONSTANT)
    Q_PROPERTY(orvia::MusicRecommendRoot *recommend READ recommend CONSTANT)
    Q_PROPERTY(orvia::MusicAlbumsRoot *albums READ albums CONSTANT)
    Q_PROPERTY(orvia::MusicDivisionRoot *division READ division CONSTANT)
    Q_PROPERTY(orvia::MusicMyTab *my READ my CONSTANT)
    Q_PROPERTY(QUrl folderPage READ folderPage CONSTANT)
    Q_PROPERTY(QVariantMap folderPageProperties READ folderPageProperties CONSTANT)
    Q_PROPERTY(QUrl mediaLibraryPage READ mediaLibraryPage CONSTANT)
    Q_PROPERTY(QVariantMap mediaLibraryPageProperties READ mediaLibraryPageProperties CONSTANT)

public:
    static constexpr int TabCount = 7;
    enum Tab { Home, Recommend, Albums, Division, Folder, MediaLibrary, My };
    Q_ENUM(Tab)

    // `shown`: inside the hub, whether the hub shows its music tab; empty: always.
    MusicTabsScreen(const MusicTabsInputs &inputs, bool inMediaHub,
        std::function<bool()> shown = {}, QObject *parent = nullptr);
    ~MusicTabsScreen() override;

    [[nodiscard]] TabIndexBloc *tabs() const { return m_tabs.get(); }
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] static QStringList labelKeys();
    [[nodiscard]] bool inMediaHub() const { return m_inMediaHub; }
    [[nodiscard]] MusicFilterBloc *filterBloc() const { return m_filter.get(); }
    [[nodiscard]] MusicHomeView *home() const;
    [[nodiscard]] MusicRecommendRoot *recommend() const { return m_recommend.get(); }
    [[nodiscard]] MusicAlbumsRoot *albums() const { return m_albums.get(); }
    [[nodiscard]] MusicDivisionRoot *division() const { return m_division.get(); }
    [[nodiscard]] MusicMyTab *my() const { return m_my.get(); }
    [[nodiscard]] QUrl folderPage() const { return m_folderPage.source; }
    [[nodiscard]] QVariantMap folderPageProperties() const { return m_folderPage.properties; }
    [[nodiscard]] QUrl mediaLibraryPage() const { return m_mediaLibraryPage.source; }
    [[nodiscard]] QVariantMap mediaLibraryPageProperties() const
    {
        return m_mediaLibraryPage.properties;
    }

    // The tab bar settled on `index`.
    Q_INVOKABLE void blocToSelectTab(int index);
    // The shell's branch re-selection, a change of streamer or coming back online.
    void onTabRefreshNeeded(bool fromDeviceChanged);

Q_SIGNALS:
    void indexChanged();

private:
    Q_DISABLE_COPY_MOVE(MusicTabsScreen)

    void setIndex(int index);
    void mediaTabRefresh(bool force);
    [[nodiscard]] bool isActive() const;

    EventController *m_events = nullptr;
    MusicTabsSupport *m_support = nullptr;
    std::function<bool()> m_shown;
    const bool m_inMediaHub;
    int m_index = 0;
    std::unique_ptr<TabIndexBloc> m_tabs;
    std::unique_ptr<MusicFilterBloc> m_filter;
    QPointer<MusicHomeView> m_home;
    std::unique_ptr<MusicRecommendRoot> m_recommend;
    std::unique_ptr<MusicAlbumsRoot> m_albums;
    std::unique_ptr<MusicFavoriteFolderPages> m_favoritePages;
    std::unique_ptr<MusicDivisionRoot> m_division;
    std::unique_ptr<MusicMyTab> m_my;
    MusicPageSlot m_folderPage;
    MusicPageSlot m_mediaLibraryPage;
    std::unique_ptr<TabRefresh> m_tabRefresh;
    std::unique_ptr<MediaTabRefresh> m_mediaTabRefresh;
};

// The media hub of the minimised layout: tabs for music, video and CD after the streamer's
// enabled media menus; its music tab is a MusicTabsScreen of its own.
//
// - A change in the set of tabs starts the hub's tabs afresh on the first one.
// - A tab chosen on the tab bar (not the one shown) becomes the shown tab and reloads as the
//   branch's re-selection does: the media tabs are asked to reload and, on the CD tab, after a
//   turn of the event loop, the disc is read again (cdFetchRequested).
// - A change to another streamer turns back to the first tab.
class MusicVideoTabsScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by MusicBranchRoot")

    Q_PROPERTY(orvia::TabIndexBloc *tabs READ tabs CONSTANT)
    Q_PROPERTY(int index READ index NOTIFY indexChanged)
    // "music", "video", "cd" of the tabs shown, in order.
    Q_PROPERTY(QStringList tabNames READ tabNames NOTIFY tabsChanged)
    Q_PROPERTY(QStringList labelKeys READ labelKeys NOTIFY tabsChanged)
    // The one tab's label key; empty with more than one tab (the tab bar shows).
    Q_PROPERTY(QString singleTitleKey READ singleTitleKey NOTIFY tabsChanged)
    Q_PROPERTY(bool cdShown READ isCdShown NOTIFY indexChanged)
    // The page on display, as a MediaHubTab number.
    Q_PROPERTY(int shownPage READ shownPage NOTIFY indexChanged)
    Q_PROPERTY(bool showsTabBar READ showsTabBar NOTIFY tabsChanged)
    Q_PROPERTY(bool hasVideo READ hasVideo NOTIFY tabsChanged)
    Q_PROPERTY(bool hasCd READ hasCd NOTIFY tabsChanged)
    Q_PROPERTY(orvia::MusicTabsScreen *music READ music CONSTANT)
    Q_PROPERTY(QUrl videoPage READ videoPage CONSTANT)
    Q_PROPERTY(QVariantMap videoPageProperties READ videoPageProperties CONSTANT)
    Q_PROPERTY(QUrl cdPage READ cdPage CONSTANT)
    Q_PROPERTY(QVariantMap cdPageProperties READ cdPageProperties CONSTANT)

public:
    // `menuCodes`: the streamer's enabled menu codes now; call setMenuCodes() on each change.
    MusicVideoTabsScreen(
        const MusicTabsInputs &inputs, QStringList menuCodes, QObject *parent = nullptr);
    ~MusicVideoTabsScreen() override;

    [[nodiscard]] TabIndexBloc *tabs() const { return m_tabs.get(); }
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] QList<MediaHubTab> hubTabs() const { return m_hubTabs; }
    [[nodiscard]] QStringList tabNames() const;
    [[nodiscard]] QStringList labelKeys() const;
    [[nodiscard]] QString singleTitleKey() const;
    [[nodiscard]] bool isCdShown() const;
    [[nodiscard]] int shownPage() const;
    [[nodiscard]] bool showsTabBar() const { return m_hubTabs.size() > 1; }
    [[nodiscard]] bool hasVideo() const { return m_hubTabs.contains(MediaHubTab::video); }
    [[nodiscard]] bool hasCd() const { return m_hubTabs.contains(MediaHubTab::cd); }
    [[nodiscard]] MusicTabsScreen *music() const { return m_music.get(); }
    [[nodiscard]] QUrl videoPage() const { return m_videoPage.source; }
    [[nodiscard]] QVariantMap videoPageProperties() const { return m_videoPage.properties; }
    [[nodiscard]] QUrl cdPage() const { return m_cdPage.source; }
    [[nodiscard]] QVariantMap cdPageProperties() const { return m_cdPage.properties; }

    void setMenuCodes(const QStringList &menuCodes);
    // The tab bar settled on `index`.
    Q_INVOKABLE void blocToSelectTab(int index);
    void onTabRefreshNeeded(bool fromDeviceChanged);

Q_SIGNALS:
    void indexChanged();
    void tabsChanged();
    // The CD tab is on display after a reload request: its page reads the disc again (without
    // the refresh flag). The CD page gets the hub as its "fetchRequests".
    void cdFetchRequested();

private:
    Q_DISABLE_COPY_MOVE(MusicVideoTabsScreen)

    void setIndex(int index);
    QCoro::Task<> refreshShown();

    EventController *m_events = nullptr;
    MusicTabsSupport *m_support = nullptr;
    Clock *m_clock = nullptr;
    QList<MediaHubTab> m_hubTabs;
    int m_index = 0;
    std::unique_ptr<TabIndexBloc> m_tabs;
    std::unique_ptr<MusicTabsScreen> m_music;
    MusicPageSlot m_videoPage;
    MusicPageSlot m_cdPage;
    std::unique_ptr<TabRefresh> m_tabRefresh;
};

// The root of the music branch: the media hub in the minimised layout
// ("settings.minimizeBottomBars"), else the music tabs. The layout is read again on each
// AppMinimizedChangedEvent; only a change of it replaces the shown screen.
class MusicBranchRoot : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

    Q_PROPERTY(bool minimized READ isMinimized NOTIFY screenChanged)
    // Exactly one of the two is set.
    Q_PROPERTY(orvia::MusicTabsScreen *musicTabs READ musicTabs NOTIFY screenChanged)
    Q_PROPERTY(orvia::MusicVideoTabsScreen *mediaHub READ mediaHub NOTIFY screenChanged)

public:
    struct Inputs
    {
        MusicTabsInputs tabs;
        // The minimised layout's flag, as saved.
        std::function<bool()> minimizeApp = {};
        // The streamer's enabled menu codes now.
        std::function<QStringList()> menuCodes = {};
    };

    explicit MusicBranchRoot(Inputs inputs, QObject *parent = nullptr);
    ~MusicBranchRoot() override;

    [[nodiscard]] bool isMinimized() const { return m_minimized; }
    [[nodiscard]] MusicTabsScreen *musicTabs() const { return m_musicTabs.get(); }
    [[nodiscard]] MusicVideoTabsScreen *mediaHub() const { return m_mediaHub.get(); }

    // The streamer's menus changed: the hub's tabs follow.
    void menuCodesChanged();

Q_SIGNALS:
    void screenChanged();

private:
    Q_DISABLE_COPY_MOVE(MusicBranchRoot)

    void build();
    void minimizedChanged();

    Inputs m_inputs;
    bool m_minimized = false;
    std::unique_ptr<MusicTabsScreen> m_musicTabs;
    std::unique_ptr<MusicVideoTabsScreen> m_mediaHub;
    EventSubscription m_subscription;
};

} // namespace orvia
