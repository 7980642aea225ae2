#pragma once

#include "orvia_one/features/content_list/bloc/content_all_tap_controller.h"
#include "orvia_one/features/content_list/bloc/content_list_sessions.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content_list/content_all_source.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

Q_MOC_INCLUDE("orvia_one/features/content_list/bloc/content_all_artist_viewport.h")
Q_MOC_INCLUDE("orvia_one/shared/content_list/content_all_bloc.h")
Q_MOC_INCLUDE("orvia_one/features/content_list/bloc/content_all_sections.h")
Q_MOC_INCLUDE("orvia_one/features/content_list/bloc/content_all_view_controller.h")
Q_MOC_INCLUDE("orvia_one/features/content_list/bloc/content_search_debounce.h")
Q_MOC_INCLUDE("orvia_one/shared/content_list/view_mode_bloc.h")
Q_MOC_INCLUDE("orvia_one/shared/content/cards/content_row_marks.h")
Q_MOC_INCLUDE("orvia_one/shared/genre_filter/genre_filter_bloc.h")
Q_MOC_INCLUDE("ui_kit/grid_columns.h")
Q_MOC_INCLUDE("orvia_one/shared/content/action_sheet/card_hover_actions.h")

namespace orvia {

class ArtistImageOverrideStore;
class BusyController;
class CardHoverActions;
class Clock;
class ContentAllArtistViewport;
class ContentAllBloc;
class ContentAllSectionsModel;
class ContentAllViewController;
class ContentArtistImageFill;
class ContentFirstPages;
class ContentMoreSheet;
class ContentListSessionWatch;
class ContentRowMarks;
class ContentSearchDebounce;
class ContentSourceLookup;
class DialogService;
class EventController;
class FavoriteRatings;
class GenreFilterBloc;
class GenreFilterCache;
class GridColumns;
class LibraryFolderScreenOpener;
class ListViewStore;
class CloudMemberLists;
class OrviaPreferences;
class PlaylistBulkDeletion;
class ToastBloc;
class ViewModeBloc;
struct ContentAllFolderInfo;

// The list a view-all route names, its source read: the list's title (a translation key or the
// text itself), its source, the key of its branch's provider and whether it shows the library's
// app-type filter.
struct ContentAllList
{
    QString title = {};
    ContentAllSource source = {};
    QString providerKey = {};
    bool showAppTypeFilter = false;
};

// The choices of a list's filter bar: the Qobuz tag lists' genres, and for the library's
// app-type filter whether the hub shows a home media type's service and whether Kugou can be
// reached from this network.
class ContentListFilterChoices
{
public:
    virtual ~ContentListFilterChoices() = default;

    // The Qobuz genres ({"id", "name"} maps).
    virtual QCoro::Task<QList<QVariantMap>> qobuzGenres() = 0;
    // Whether the hub shows `type`'s service; none: shown.
    [[nodiscard]] virtual std::optional<bool> appTypeVisibility(const QString &type) const = 0;
    virtual QCoro::Task<bool> kugouReachable() = 0;

protected:
    ContentListFilterChoices() = default;
};

// What every list screen is made with, from the composition root; every pointer may be null
// (a missing part does without: no dialogs ask, no filter loads, nothing is deleted) and must
// outlive the screens.
struct ContentAllScreenServices
{
    Clock *clock = nullptr;
    EventController *events = nullptr;
    OrviaPreferences *preferences = nullptr;
    const ListViewStore *listView = nullptr;
    CloudMemberLists *homeFallback = nullptr;
    std::shared_ptr<ContentFirstPages> firstPages = {};
    BusyController *busy = nullptr;
    FavoriteRatings *rating = nullptr;
    const ContentSourceLookup *favoriteSources = nullptr;
    PlaylistBulkDeletion *playlistDeletion = nullptr;
    ArtistImageOverrideStore *artistImages = nullptr;
    const ContentArtistImageFill *artistImageFill = nullptr;
    DialogService *dialogs = nullptr;
    ToastBloc *toasts = nullptr;
    ContentRowMarks *marks = nullptr;
    GridColumns *gridColumns = nullptr;
    ViewModeBloc *viewMode = nullptr;
    // What the taps and play-all use; its play-all skips what the streamer cannot play.
    ContentAllTapController::Services taps = {};
    // The sign-ins whose changes reload the lists that show their services' items.
    QList<ServiceSessionSource> sessions = {};
    // The choices of the filter bars; null: no genres, every service's type shown, Kugou not
    // reachable.
    ContentListFilterChoices *filterChoices = nullptr;
    GenreFilterCache *genreFilterCache = nullptr;
    // The member's library-folder pages: the edit page of a folder ("modify") and its page of
    // content to add. Null: the list offers neither.
    LibraryFolderScreenOpener *folders = nullptr;
    // The item action sheet of the rows' and cards' more buttons; null: they open nothing.
    ContentMoreSheet *moreSheet = nullptr;
    // What the cards show while the pointer is over them; null: no overlay.
    CardHoverActions *cardHoverActions = nullptr;
};

// One content list screen, made for its page from the route: the list's state holder (which
// starts loading at once), the screen's side of it, its taps, its search field, its genre
// filter, the artists in view and the sections of a list of several kinds. Everything here is
// a child of the host, which is a child of the page, so it all goes with the page. A
// streaming-service sign-in that changes reloads the list when it shows that service's items.
class ContentAllScreenHost : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made for a list page by ContentListScreens")

    Q_PROPERTY(orvia::ContentAllBloc *bloc READ bloc CONSTANT)
    Q_PROPERTY(orvia::ContentAllViewController *view READ view CONSTANT)
    Q_PROPERTY(orvia::ContentAllTapController *taps READ taps CONSTANT)
    Q_PROPERTY(orvia::ContentSearchDebounce *search READ search CONSTANT)
    Q_PROPERTY(orvia::ContentAllArtistViewport *artistViewport READ artistViewport CONSTANT)
    Q_PROPERTY(orvia::ContentAllSectionsModel *sections READ sections CONSTANT)
    // Null without a filter bar.
    Q_PROPERTY(orvia::GenreFilterBloc *genreFilter READ genreFilter CONSTANT)
    Q_PROPERTY(FilterSetup filterSetup READ filterSetup CONSTANT)
    // The home my-playlist bar's sorts: maps of "value" (the suffix) and "label".
    Q_PROPERTY(QVariantList homeSortOptions READ homeSortOptions CONSTANT)
    Q_PROPERTY(QString homeSortLabel READ homeSortLabel NOTIFY changed)
    Q_PROPERTY(QString homeSortSuffix READ homeSortSuffix NOTIFY changed)
    // The app bar's title, translated when it is a key.
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool folderEditOffered READ isFolderEditOffered CONSTANT)
    Q_PROPERTY(bool folderAddOffered READ isFolderAddOffered CONSTANT)
    Q_PROPERTY(orvia::ViewModeBloc *viewMode READ viewMode CONSTANT)
    Q_PROPERTY(orvia::ContentRowMarks *marks READ marks CONSTANT)
    Q_PROPERTY(orvia::GridColumns *gridColumns READ gridColumns CONSTANT)
    Q_PROPERTY(orvia::CardHoverActions *cardHoverActions READ cardHoverActions CONSTANT)
    // Delete mode: whether a favourite goes at once (else a selection is deleted), and the
    // layout of its body by the first item shown (at once: of the visible items; a selection:
    // of all items).
    Q_PROPERTY(bool instantDelete READ isInstantDelete CONSTANT)
    Q_PROPERTY(DeleteLayout deleteLayout READ deleteLayout NOTIFY changed)

public:
    enum class FilterSetup { NoFilter, QobuzTag, HomeMyPlaylist, AppTypes };
    Q_ENUM(FilterSetup)
    enum class DeleteLayout { Cards, Tracks, Videos };
    Q_ENUM(DeleteLayout)
    // How a body's items act: open or play; carry a delete button; select on a tap.
    enum class BodyMode { Normal, InstantDelete, Select };
    Q_ENUM(BodyMode)

    // `provider`'s interceptor and what `services` points to must outlive the host (the host
    // keeps its own copy of `services`); `context` is the page's place for navigation.
    ContentAllScreenHost(ContentAllList route, ContentProvider provider,
        const ContentAllScreenServices &services, std::function<NavigationContext()> context,
        QObject *parent = nullptr);
    ~ContentAllScreenHost() override;

    [[nodiscard]] ContentAllBloc *bloc() const { return m_bloc; }
    [[nodiscard]] ContentAllViewController *view() const { return m_view; }
    [[nodiscard]] ContentAllTapController *taps() const { return m_taps; }
    [[nodiscard]] ContentSearchDebounce *search() const { return m_search; }
    [[nodiscard]] ContentAllArtistViewport *artistViewport() const { return m_artistViewport; }
    [[nodiscard]] ContentAllSectionsModel *sections() const { return m_sections; }
    [[nodiscard]] GenreFilterBloc *genreFilter() const { return m_genreFilter; }
    [[nodiscard]] FilterSetup filterSetup() const { return m_filterSetup; }
    [[nodiscard]] QVariantList homeSortOptions() const;
    [[nodiscard]] QString homeSortLabel() const;
    [[nodiscard]] QString homeSortSuffix() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool isFolderEditOffered() const;
    [[nodiscard]] bool isFolderAddOffered() const;
    [[nodiscard]] ViewModeBloc *viewMode() const { return m_services.viewMode; }
    [[nodiscard]] ContentRowMarks *marks() const { return m_services.marks; }
    [[nodiscard]] GridColumns *gridColumns() const { return m_services.gridColumns; }
    [[nodiscard]] CardHoverActions *cardHoverActions() const { return m_services.cardHoverActions; }
    [[nodiscard]] const ContentProvider &provider() const { return m_provider; }
    [[nodiscard]] bool isInstantDelete() const;
    [[nodiscard]] DeleteLayout deleteLayout() const;

    // A tap on an item of a body in `mode`: opens or plays it, or toggles its selection
    // (nothing in a body with delete buttons).
    Q_INVOKABLE void blocToTapItem(
        orvia::ContentAllScreenHost::BodyMode mode, const QVariant &item);
    // The home my-playlist bar's choice of sort.
    Q_INVOKABLE void blocToChangeHomeSort(const QString &suffix);
    // A row's or card's more button (`item` a face or an item), pressed at `globalPosition`:
    // the item's action sheet, with this list's source as the screen's.
    Q_INVOKABLE void blocToShowMore(const QVariant &item, QPointF globalPosition);
    QCoro::Task<> showMore(ContentItem item, QPointF globalPosition);
    // A favourite's delete button: "success_remove_favorite" shows for 3 s once it is removed
    // (and the screen is still there); nothing while another delete runs, nothing on failure.
    Q_INVOKABLE QCoro::QmlTask blocToDeleteFavorite(const QVariant &item);
    // The count row's "modify" and the app bar's add button; the list reloads once their page
    // closes (when the screen is still there).
    Q_INVOKABLE QCoro::QmlTask blocToModifyFolder();
    Q_INVOKABLE QCoro::QmlTask blocToAddToFolder();
    // The app bar's back button: leaves delete mode while it is on (not while deleting), else
    // the page.
    Q_INVOKABLE void blocToBack();

    // The C++ forms.
    QCoro::Task<> deleteFavorite(ContentItem item);
    QCoro::Task<> modifyFolder();
    QCoro::Task<> addToFolder();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(ContentAllScreenHost)

    void setUpGenreFilter();
    void followGenreFilter();
    void reloadForSession();
    void updateSections();
    [[nodiscard]] bool watchesService(const QString &code) const;

    ContentAllList m_route;
    ContentProvider m_provider;
    const ContentAllScreenServices m_services;
    std::function<NavigationContext()> m_context;
    FilterSetup m_filterSetup = FilterSetup::NoFilter;
    ContentAllBloc *m_bloc = nullptr;
    ContentAllViewController *m_view = nullptr;
    ContentAllTapController *m_taps = nullptr;
    ContentSearchDebounce *m_search = nullptr;
    ContentAllArtistViewport *m_artistViewport = nullptr;
    ContentAllSectionsModel *m_sections = nullptr;
    GenreFilterBloc *m_genreFilter = nullptr;
    ContentListSessionWatch *m_sessions = nullptr;
    QStringList m_lastGenreIds;
    bool m_genresKnown = false;
};

} // namespace orvia
