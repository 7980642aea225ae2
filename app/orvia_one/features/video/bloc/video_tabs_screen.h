#pragma once

#include "models/content_item.h"
#include "models/content_module.h"
#include "models/queue_play_mode.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/video/bloc/video_tabs_support.h"
#include "orvia_one/shared/auth/orvia_auth_identity.h"
#include "orvia_one/shared/content/content_provider.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

Q_MOC_INCLUDE("orvia_one/features/video/bloc/video_tabs_view.h")
Q_MOC_INCLUDE("orvia_one/features/video/bloc/video_genre_bloc.h")
Q_MOC_INCLUDE("orvia_one/shared/content_list/content_all_bloc.h")
Q_MOC_INCLUDE("orvia_one/shared/content/sections/content_module_list_model.h")
Q_MOC_INCLUDE("orvia_one/shared/content/sections/content_section_services.h")

namespace orvia {

class BlocBase;
class ContentAllBloc;
class ContentModuleListModel;
class ContentSectionServices;
class EventController;
class UrlRouter;
class VideoGenreBloc;
class VideoTabsView;
struct ContentAllSource;

// What the video tabs are made with, from the composition root.
struct VideoTabsInputs
{
    // Over the streamer's video library, with "/video/detail" and "/video/all".
    std::optional<ContentProvider> provider = {};
    // The content lists over the provider, the shell's current branch and the tap's play
    // mode; must outlive the tabs. Null: the grids stay empty, no branch is shown, and a tap
    // plays directly.
    VideoTabsSupport *app = nullptr;
    // Runs a page's first load under the busy indicator from the next frame; none: plainly.
    std::optional<DeviceRefreshRunner> refresh = {};
    // The next frame's wait for the first loads; each tab gives its own mounted and shown.
    ScreenPresence presence = {};
    // Where items, view-alls and the sign-in page open; null: nowhere.
    UrlRouter *router = nullptr;
    EventController *events = nullptr;
    // The member of the maker's cloud, asked again on each state of `authChanges` (the app's
    // AuthBloc); must outlive the tabs. Null: nobody signed in.
    VideoTabsAccount *account = nullptr;
    BlocBase *authChanges = nullptr;
    ContentSectionServices *sections = nullptr;
    // The media library's page for "VIDEO", another feature's; an empty source shows the
    // tab's empty state. The folder browser's page comes with its own feature.
    QUrl mediaLibraryPage = {};
    QVariantMap mediaLibraryPageProperties = {};
    QUrl folderPage = {};
    QVariantMap folderPageProperties = {};
};

// A grid of one list of the video library ("video_albums" or "video_favorite") over its own
// content list, which starts loading from the top when the grid is made. An album opens its
// detail page; anything else plays.
class VideoContentGrid : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the video tabs")

    Q_PROPERTY(orvia::ContentAllBloc *bloc READ bloc CONSTANT)
    // The album layout: video album cards in their own column count.
    Q_PROPERTY(bool albumLayout READ isAlbumLayout CONSTANT)

public:
    // `presence`: the grid's tab as its first load sees it.
    VideoContentGrid(const VideoTabsInputs &inputs, QString path, ScreenPresence presence,
        QObject *parent = nullptr);
    ~VideoContentGrid() override;

    [[nodiscard]] ContentAllBloc *bloc() const { return m_bloc.get(); }
    [[nodiscard]] bool isAlbumLayout() const;
    [[nodiscard]] QString path() const { return m_path; }

    // `row`: a row of the list's model.
    Q_INVOKABLE QCoro::QmlTask blocToTap(int row);
    // Reloads in place when forced, or while the list is not loaded with items; the task ends
    // with that load, at once when nothing reloads.
    [[nodiscard]] QCoro::Task<> onMediaTabRefresh(bool force);

private:
    Q_DISABLE_COPY_MOVE(VideoContentGrid)

    const VideoTabsInputs &m_in;
    QString m_path;
    std::unique_ptr<ContentAllBloc> m_bloc;
};

// The genres tab: the 31 genre chips, then (once loaded) ten of the library's video albums.
class VideoGenreTab : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the video tabs")

    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(orvia::ContentModuleListModel *modules READ modules CONSTANT)
    Q_PROPERTY(orvia::ContentSectionServices *sectionServices READ sectionServices CONSTANT)

public:
    // `presence`: the tab as its first load sees it.
    VideoGenreTab(
        const VideoTabsInputs &inputs, ScreenPresence presence, QObject *parent = nullptr);
    ~VideoGenreTab() override;

    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] ContentModuleListModel *modules() const { return m_modules; }
    [[nodiscard]] ContentSectionServices *sectionServices() const { return m_in.sections; }
    [[nodiscard]] VideoGenreBloc *bloc() const { return m_bloc.get(); }
    // The sections shown now.
    [[nodiscard]] QList<ContentModule> sections() const;

    Q_INVOKABLE QCoro::QmlTask blocToFetch();
    Q_INVOKABLE void blocToOpenViewAll(const orvia::ContentModule &module);
    Q_INVOKABLE QCoro::QmlTask blocToTap(const QVariant &item);
    void openViewAll(const ContentModule &module);
    [[nodiscard]] QCoro::Task<> tap(ContentItem item);
    void onMediaTabRefresh();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(VideoGenreTab)

    void showState();

    const VideoTabsInputs &m_in;
    std::unique_ptr<VideoGenreBloc> m_bloc;
    ContentModuleListModel *m_modules = nullptr;
};

// The video tabs' screen, made for each page that shows them (the root of "/video", or the
// media hub's video page): the tab frame, and the albums, genres and my pages. The my page
// shows the member's favourite videos while signed in to the maker's cloud, else the sign-in
// prompt. A media-tab reload reaches the page of the shown tab.
class VideoTabsScreen : public QObject
{
    Q_OBJECT
    // Named apart from its page, VideoTabsScreen.qml, which shares the module.
    QML_NAMED_ELEMENT(VideoTabsScreenState)
    QML_UNCREATABLE("Made by VideoTabsScreens")

    Q_PROPERTY(orvia::VideoTabsView *tabs READ tabs CONSTANT)
    Q_PROPERTY(orvia::VideoContentGrid *albums READ albums CONSTANT)
    Q_PROPERTY(orvia::VideoGenreTab *genres READ genres CONSTANT)
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY signedInChanged)
    // Null while signed out.
    Q_PROPERTY(orvia::VideoContentGrid *favorites READ favorites NOTIFY signedInChanged)
    // The member as the my tab's sign-in gate (OrviaAuthGate) follows it.
    Q_PROPERTY(orvia::OrviaAuthIdentity *identity READ identity CONSTANT)
    Q_PROPERTY(QUrl folderPage READ folderPage CONSTANT)
    Q_PROPERTY(QVariantMap folderPageProperties READ folderPageProperties CONSTANT)
    Q_PROPERTY(QUrl mediaLibraryPage READ mediaLibraryPage CONSTANT)
    Q_PROPERTY(QVariantMap mediaLibraryPageProperties READ mediaLibraryPageProperties CONSTANT)

public:
    VideoTabsScreen(const VideoTabsInputs &inputs, bool inMediaHub, QObject *parent = nullptr);
    ~VideoTabsScreen() override;

    [[nodiscard]] VideoTabsView *tabs() const { return m_tabs; }
    [[nodiscard]] VideoContentGrid *albums() const { return m_albums; }
    [[nodiscard]] VideoGenreTab *genres() const { return m_genres; }
    [[nodiscard]] bool isSignedIn() const { return m_favorites != nullptr; }
    [[nodiscard]] VideoContentGrid *favorites() const { return m_favorites.get(); }
    [[nodiscard]] OrviaAuthIdentity *identity() const { return m_identity; }
    [[nodiscard]] QUrl folderPage() const { return m_in.folderPage; }
    [[nodiscard]] QVariantMap folderPageProperties() const { return m_in.folderPageProperties; }
    [[nodiscard]] QUrl mediaLibraryPage() const { return m_in.mediaLibraryPage; }
    [[nodiscard]] QVariantMap mediaLibraryPageProperties() const
    {
        return m_in.mediaLibraryPageProperties;
    }

    void blocToSignIn();

Q_SIGNALS:
    void signedInChanged();

private:
    Q_DISABLE_COPY_MOVE(VideoTabsScreen)

    void followSignIn();
    void mediaTabRefresh(bool force);
    // The tab `tab` of this screen as a first load sees it: mounted while the screen lives,
    // on display while the screen's branch and that tab are shown.
    [[nodiscard]] ScreenPresence presenceOf(int tab) const;

    const VideoTabsInputs &m_in;
    std::function<bool()> m_branchShown;
    VideoTabsView *m_tabs = nullptr;
    VideoContentGrid *m_albums = nullptr;
    VideoGenreTab *m_genres = nullptr;
    OrviaAuthIdentity *m_identity = nullptr;
    std::unique_ptr<VideoContentGrid> m_favorites;
    std::unique_ptr<MediaTabRefresh> m_mediaTabRefresh;
};

// Makes the video tabs' screens from what the app object gave it once. A page
// (VideoTabsScreen.qml, required properties "videoTabsScreens" and "inMediaHub") asks for its
// screen once; the screen is a child of the page and goes with it.
class VideoTabsScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    static constexpr auto PageFile = "qrc:/Orvia/Features/Video/VideoTabsScreen.qml";

    explicit VideoTabsScreens(VideoTabsInputs inputs, QObject *parent = nullptr);
    ~VideoTabsScreens() override;

    Q_INVOKABLE orvia::VideoTabsScreen *createScreen(QObject *page, bool inMediaHub);

private:
    Q_DISABLE_COPY_MOVE(VideoTabsScreens)

    VideoTabsInputs m_inputs;
};

} // namespace orvia
