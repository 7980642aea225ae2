#pragma once

#include "core/bloc.h"
#include "core/event_controller.h"
#include "models/content_item.h"
#include "orvia_one/features/detail/bloc/detail_play_paths.h"
#include "orvia_one/features/detail/bloc/detail_services.h"
#include "orvia_one/features/detail/bloc/detail_view_rules.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/content_provider.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

Q_MOC_INCLUDE("orvia_one/features/detail/bloc/detail_bloc.h")
Q_MOC_INCLUDE("orvia_one/features/detail/bloc/detail_cover_image.h")
Q_MOC_INCLUDE("orvia_one/shared/content_actions/content_playlist_like_button.h")
Q_MOC_INCLUDE("orvia_one/features/detail/bloc/detail_header_view.h")
Q_MOC_INCLUDE("orvia_one/features/detail/bloc/detail_view_base.h")
Q_MOC_INCLUDE("orvia_one/features/detail/bloc/kugou_artist_filter.h")
Q_MOC_INCLUDE("orvia_one/shared/content/cards/content_row_marks.h")
Q_MOC_INCLUDE("orvia_one/shared/content/sections/content_module_list_model.h")
Q_MOC_INCLUDE("orvia_one/shared/content/sections/content_section_services.h")
Q_MOC_INCLUDE("ui_kit/grid_columns.h")

namespace orvia {

class ContentFavoriteControls;
class ContentMoreSheet;
class ContentPlaylistLikeButton;
class DetailCoverProbe;
class MediaTabRefresh;
struct Member;
class ToastBloc;
class ContentNavigator;
class ContentModuleListModel;
class ContentRowMarks;
class ContentSectionServices;
class DetailBloc;
class DialogService;
class EventController;
class DetailBlocPlayPage;
class DetailBlocViewPage;
class DetailHeaderView;
class DetailViewBase;
class GridColumns;
class KugouArtistFilter;
class KugouPageReports;
class MemberProfiles;
class PlayerAwareGoRouter;
class PlaylistSyncHost;
struct PlaylistSyncHostServices;

// Where one streaming service's sign-in is read: its code ("TIDAL", "QOBUZ", "BUGS",
// "APPLE_MUSIC"), the state holder whose stateChanged() tells of a change, and the read.
struct DetailSignInSource
{
    QString code;
    QPointer<BlocBase> notifier;
    std::function<DetailSignIn()> read;
};

// What every detail screen shares, made once by the composition root; each must outlive the
// screens. A null member is left out (no sync host, no row marks, one grid column, no sections'
// services: no related sections).
struct DetailScreenServices
{
    DetailServices detail = {};
    const PlayCommands *actions = nullptr;
    ContentSources sources = {};
    ContentSignInGuard signInGuard = {};
    TrackProgressHost progress = {};
    const PlaylistSyncHostServices *sync = nullptr;
    ContentRowMarks *marks = nullptr;
    GridColumns *gridColumns = nullptr;
    ContentSectionServices *sections = nullptr;
    // The album track order's picker and the artist choice; null: none opens.
    DialogService *dialogs = nullptr;
    // The heart's toast; null: none.
    ToastBloc *toasts = nullptr;
    // Where a tapped artist opens; null: nothing opens.
    const ContentNavigator *navigator = nullptr;
    QList<DetailSignInSource> signIns = {};
    // The signed-in member, a cloud playlist owner's profile and a member's profile page; null:
    // no member (every owner row is another member's), the row keeps the playlist's own owner
    // name and opens nothing.
    MemberProfiles *profiles = nullptr;
    // The bus the member's sign-outs and switches come on; null: no page closes for them.
    EventController *events = nullptr;
    // Where a Kugou page reports its kind once; null: nowhere.
    KugouPageReports *kugouReports = nullptr;
    // The item action sheet of the rows', the header's and the sections' more buttons; null:
    // they open nothing.
    ContentMoreSheet *moreSheet = nullptr;
    // The like button of another member's cloud playlist; null: the page shows none.
    ContentFavoriteControls *favorites = nullptr;
    // The further pictures of a library album cover; null: every cover shows one picture.
    DetailCoverProbe *coverProbe = nullptr;
    // The video service's classical catalogue, for the routes under the provider key
    // "ziruzIruzClassic"; none: those routes make no screen (the page shows the empty page).
    // The composition root sets it once the catalogue's repository is built.
    std::optional<ContentProvider> classicCatalogue = {};
};

// One detail page (QML: DetailPage's `screen`): the item the route opened on its source's
// provider, the page's state holder (loading, then fetching as soon as it is made), the
// provider's content actions, the page's play paths, the desktop view's logic, its header's
// rules, the playlist sync host and the sign-in listeners that start the page over. Everything
// goes with the screen; the state holder is closed first.
class DetailScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by DetailScreens for a detail route")

    Q_PROPERTY(orvia::DetailBloc *bloc READ bloc CONSTANT)
    Q_PROPERTY(orvia::DetailViewBase *base READ base CONSTANT)
    Q_PROPERTY(orvia::DetailHeaderView *header READ header CONSTANT)
    Q_PROPERTY(orvia::ContentRowMarks *marks READ marks CONSTANT)
    Q_PROPERTY(orvia::GridColumns *gridColumns READ gridColumns CONSTANT)
    Q_PROPERTY(orvia::ContentSectionServices *sections READ sections CONSTANT)
    // The about sections under the header, the related sections under the rows and an artist
    // or Kugou category page's sections, each as shown (the library artist's albums newest
    // first), with the page's source for them.
    Q_PROPERTY(orvia::ContentModuleListModel *aboutSections READ aboutSections CONSTANT)
    Q_PROPERTY(orvia::ContentModuleListModel *relatedSections READ relatedSections CONSTANT)
    Q_PROPERTY(orvia::ContentModuleListModel *artistSections READ artistSections CONSTANT)
    Q_PROPERTY(QString sectionSource READ sectionSource NOTIFY sectionsChanged)
    Q_PROPERTY(bool showsCategoryEmpty READ showsCategoryEmpty NOTIFY sectionsChanged)
    // The like button in the heart's place while the page is another member's cloud playlist;
    // null otherwise.
    Q_PROPERTY(
        orvia::ContentPlaylistLikeButton *likeButton READ likeButton NOTIFY likeButtonChanged)
    Q_PROPERTY(orvia::DetailCoverProbe *coverProbe READ coverProbe CONSTANT)
    // The Kugou artist filter while it is open over the page; null otherwise.
    Q_PROPERTY(orvia::KugouArtistFilter *kugouFilter READ kugouFilter NOTIFY kugouFilterChanged)

public:
    // `classicCatalogue`: `provider` is the classic catalogue's, whose artists are track lists.
    DetailScreen(const DetailScreenServices &services, ContentItem item, ContentProvider provider,
        std::function<NavigationContext()> context, bool classicCatalogue = false,
        QObject *parent = nullptr);
    ~DetailScreen() override;

    [[nodiscard]] DetailBloc *bloc() const;
    [[nodiscard]] DetailViewBase *base() const { return m_base.get(); }
    [[nodiscard]] DetailHeaderView *header() const { return m_header.get(); }
    [[nodiscard]] DetailPlayPaths &paths() const { return *m_paths; }
    [[nodiscard]] PlaylistSyncHost *syncHost() const { return m_sync.get(); }
    [[nodiscard]] ContentRowMarks *marks() const { return m_services.marks; }
    [[nodiscard]] GridColumns *gridColumns() const { return m_services.gridColumns; }
    [[nodiscard]] ContentSectionServices *sections() const { return m_services.sections; }
    [[nodiscard]] ContentModuleListModel *aboutSections() const { return m_about.get(); }
    [[nodiscard]] ContentModuleListModel *relatedSections() const { return m_related.get(); }
    [[nodiscard]] ContentModuleListModel *artistSections() const { return m_artist.get(); }
    [[nodiscard]] QString sectionSource() const;
    // A Kugou category page that finished loading without sections.
    [[nodiscard]] bool showsCategoryEmpty() const;

    // A tap on `item` in the related (or, with `artist`, the artist page's) section at
    // `position`: its preview items are the siblings.
    Q_INVOKABLE QCoro::QmlTask blocToTapSectionItem(
        bool artist, int position, const QVariant &item);
    // That section's view-all, with the section as loaded.
    Q_INVOKABLE void blocToOpenSectionViewAll(bool artist, int position);
    [[nodiscard]] KugouArtistFilter *kugouFilter() const { return m_kugouFilter.get(); }
    [[nodiscard]] ContentPlaylistLikeButton *likeButton() const { return m_likeButton.get(); }
    [[nodiscard]] DetailCoverProbe *coverProbe() const { return m_services.coverProbe; }
    // Opens the Kugou artist filter on the page's orders; an applied pair becomes the page's
    // new orders (the holder ignores the same ones), going back changes nothing.
    Q_INVOKABLE void blocToOpenKugouArtistFilter();

    // A row's more button (`row` of the page's items model) pressed at `globalPosition`: the
    // row's item's action sheet, with the list it counts in and the page's header.
    Q_INVOKABLE void blocToShowRowMore(int row, QPointF globalPosition);
    // The header's or the sticky bar's more button: the header item's sheet.
    Q_INVOKABLE void blocToShowHeaderMore(QPointF globalPosition);
    // A section row's more button (`item` of the section `module` at `position`): its sheet,
    // with the section's shown items.
    Q_INVOKABLE void blocToShowSectionMore(
        const QVariant &item, const QVariant &module, int position, QPointF globalPosition);

    // The heart: the next star, then its toast once the change went through.
    Q_INVOKABLE QCoro::QmlTask blocToTapHeart();
    QCoro::Task<> tapHeart();

    // The streamer library album's track order: the picker of the orders the album offers, the
    // current one (else the album's default) preselected; a pick starts the list window over
    // and re-sorts. A cancelled picker, or a page gone meanwhile, changes nothing.
    Q_INVOKABLE QCoro::QmlTask blocToOpenAlbumTrackSort();
    QCoro::Task<> openAlbumTrackSort();

Q_SIGNALS:
    void sectionsChanged();
    void kugouFilterChanged();
    void likeButtonChanged();

private:
    Q_DISABLE_COPY_MOVE(DetailScreen)

    // The page's views over its state holder: play paths, view base and header.
    void buildViews(
        const ContentProvider &provider, const std::function<NavigationContext()> &context);
    // Leaves the page when the member signs out or changes; reloads it with the media tab.
    void followEvents(EventController &events);
    void followSignIns();
    void followSyncHeader();
    void followLikeButton();
    void updateSections();
    void closeKugouFilter();
    void reportKugouDetail();
    void leaveForAccountChange();
    void showMore(ContentItem item, QPointF anchor, std::optional<int> index,
        std::optional<QList<ContentItem>> siblings);
    [[nodiscard]] std::optional<ContentModule> storedSection(bool artist, int position) const;

    DetailScreenServices m_services;
    // A child of the screen, closed and deleted before the rest goes.
    QPointer<DetailBloc> m_bloc;
    std::unique_ptr<DetailPlayPaths> m_paths;
    std::unique_ptr<DetailViewBase> m_base;
    std::unique_ptr<DetailHeaderView> m_header;
    std::unique_ptr<PlaylistSyncHost> m_sync;
    std::unique_ptr<KugouArtistFilter> m_kugouFilter;
    std::unique_ptr<ContentPlaylistLikeButton> m_likeButton;
    std::unique_ptr<MediaTabRefresh> m_mediaTabRefresh;
    std::unique_ptr<ContentModuleListModel> m_about;
    std::unique_ptr<ContentModuleListModel> m_related;
    std::unique_ptr<ContentModuleListModel> m_artist;
    // As stored in the state, by the rows of the models above.
    QList<ContentModule> m_storedRelated;
    QList<ContentModule> m_storedArtist;
    QList<ContentModule> m_lastExtra;
    QList<ContentModule> m_lastArtistModules;
    std::vector<DetailSignIn> m_signedIn;
    std::function<NavigationContext()> m_context;
    EventSubscription m_accountChanges;
    bool m_classicCatalogue = false;
    bool m_kugouReported = false;
};

// Makes the detail screens for their pages ("DetailScreen", DetailPage.qml) from what the
// composition root gave once. Each page asks once, with its page key, for its screen; the
// screen reads the page's route (its item and provider key), is a child of the page and goes
// with it.
class DetailScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    struct Inputs
    {
        PlayerAwareGoRouter *router = nullptr;
        DetailScreenServices services = {};
    };

    explicit DetailScreens(QObject *parent = nullptr);
    ~DetailScreens() override;

    void setInputs(Inputs inputs);
    // The pages, by their routes' screen names, made with this object as "detailScreens".
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();

    // The screen of the page `pageKey`; null when its route has no item or names no provider
    // this build has (the page then shows the empty page and no state holder is made).
    Q_INVOKABLE orvia::DetailScreen *createScreen(QObject *page, int pageKey);
    // The same for an item and a provider key given as they are, placed at `context`.
    DetailScreen *createScreenFor(QObject *page, const QVariant &item, const QString &providerKey,
        std::function<NavigationContext()> context);

private:
    Q_DISABLE_COPY_MOVE(DetailScreens)

    Inputs m_inputs;
};

} // namespace orvia
