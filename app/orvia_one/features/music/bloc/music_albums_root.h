#pragma once

#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/music/bloc/music_album_filter_state.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "orvia_one/shared/folder/favorite_folder_bar.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

Q_MOC_INCLUDE("orvia_one/shared/content/action_sheet/card_hover_actions.h")

namespace orvia {

class BusyController;
class CardHoverActions;
class ContentAllBloc;
class ContentSectionServices;
class MusicFilterBloc;
class UrlRouter;
class ViewModeBloc;
struct ContentAllState;

// The album count of a list and its label: the count, " " and `label` (the translation of
// "apple_music_sec_albums"); with a total of 1 or more, the count, "/", the total first.
[[nodiscard]] int musicAlbumCount(const ContentAllState &state);
[[nodiscard]] QString musicAlbumCountLabel(const ContentAllState &state, const QString &label);

// What the pages of the albums tab are made with, from the composition root.
struct MusicAlbumsInputs
{
    ContentProvider provider;
    // A content list over `provider` for `source`, wired as the root wires every list.
    std::function<std::unique_ptr<ContentAllBloc>(ContentAllSource)> makeList;
    // The busy indicator of the letter seeks; null: none shown.
    BusyController *busy = nullptr;
    // Runs a page's first load under the busy indicator from the tab's next frame; none: the
    // load runs plainly.
    std::optional<DeviceRefreshRunner> refresh = {};
    // The tab's presence for that first load.
    ScreenPresence presence = {};
    // Where a tapped album opens; null: nowhere.
    UrlRouter *router = nullptr;
    // Whose hover actions the album cards show; null: none.
    ContentSectionServices *sections = nullptr;
    // The app-wide choice of grid or rows for the artist and composer lists; null: grids.
    ViewModeBloc *viewMode = nullptr;
};

// One page of the albums tab: the albums of one favourite folder (empty: every folder) under one
// filter, with the page's own content list, which starts loading from the top when the page is
// made. The page is the list: a new albums path is a new page.
class AlbumFolderPage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by MusicAlbumsRoot")

    Q_PROPERTY(orvia::ContentAllBloc *bloc READ bloc CONSTANT)
    Q_PROPERTY(orvia::MusicAlbumFilterState filter READ filter CONSTANT)
    Q_PROPERTY(QString albumsPath READ albumsPath CONSTANT)
    Q_PROPERTY(QObject *busy READ busy CONSTANT)
    // The letter index shows for the lists sorted by title or artist, unfiltered, of every
    // folder; its letters run in the list's order.
    Q_PROPERTY(bool showIndex READ showIndex CONSTANT)
    Q_PROPERTY(bool ascending READ isAscending CONSTANT)
    // The fast-scroll thumb's right inset: clear of the index bar when it shows.
    Q_PROPERTY(qreal thumbInset READ thumbInset CONSTANT)
    // What the album cards show while the pointer is over them; null: no overlay.
    Q_PROPERTY(orvia::CardHoverActions *cardHoverActions READ cardHoverActions NOTIFY
            cardHoverActionsChanged)

public:
    AlbumFolderPage(
        const MusicAlbumsInputs &inputs, MusicAlbumFilterState filter, QObject *parent = nullptr);
    ~AlbumFolderPage() override;

    [[nodiscard]] ContentAllBloc *bloc() const { return m_bloc.get(); }
    [[nodiscard]] MusicAlbumFilterState filter() const { return m_filter; }
    [[nodiscard]] QString albumsPath() const { return m_filter.albumsPath(); }
    [[nodiscard]] QObject *busy() const;
    [[nodiscard]] bool showIndex() const;
    [[nodiscard]] bool isAscending() const { return m_filter.ascending(); }
    [[nodiscard]] qreal thumbInset() const;
    [[nodiscard]] CardHoverActions *cardHoverActions() const;

    // The count row's label (see musicAlbumCountLabel), for a binding that passes the list's
    // count and total (-1: unknown) so it follows the list.
    Q_INVOKABLE static QString countLabel(int count, int total, const QString &label);
    // A tapped album (a row of the list's model): its detail page with the item as the
    // route's extra. Nothing for a placeholder row.
    Q_INVOKABLE void openAlbum(int row);

Q_SIGNALS:
    void cardHoverActionsChanged();

private:
    Q_DISABLE_COPY_MOVE(AlbumFolderPage)

    MusicAlbumFilterState m_filter;
    ContentProvider m_provider;
    QPointer<BusyController> m_busy;
    QPointer<UrlRouter> m_router;
    QPointer<ContentSectionServices> m_sections;
    std::unique_ptr<ContentAllBloc> m_bloc;
};

// The albums tab's pages over the tab screen's album filter, one per favourite folder. A change
// of sort, order or filter (the filter's fingerprint) throws every page away and the shown one
// loads from the start; a change of folder only turns to that folder's page, made the first time
// it is shown. The folder tab's favourite pages are the same pages (pageOf()).
//
// Above the grid the favourite bar (first chip "ALL"): a chip selects its folder in the filter,
// and the filter's folder is the bar's selected chip.
//
// The tab screen hands its media-tab refreshes to onMediaTabRefresh().
class MusicAlbumsRoot : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the tab screen that hosts the library lists")

    Q_PROPERTY(orvia::MusicFilterBloc *filterBloc READ filterBloc CONSTANT)
    Q_PROPERTY(orvia::AlbumFolderPage *currentPage READ currentPage NOTIFY currentPageChanged)
    // The favourite bar over the grid; null: none.
    Q_PROPERTY(orvia::FavoriteFolderBar *favorites READ favorites CONSTANT)

public:
    // `favorites`: the bar over the grid (its all chip "ALL"); null: none.
    MusicAlbumsRoot(MusicFilterBloc &filter, MusicAlbumsInputs inputs,
        std::unique_ptr<FavoriteFolderBar> favorites = {}, QObject *parent = nullptr);
    ~MusicAlbumsRoot() override;

    [[nodiscard]] MusicFilterBloc *filterBloc() const;
    [[nodiscard]] AlbumFolderPage *currentPage() const { return m_current; }
    [[nodiscard]] FavoriteFolderBar *favorites() const { return m_favorites.get(); }
    // The page of `folderPath` under the filter now, made the first time it is asked for.
    [[nodiscard]] AlbumFolderPage *pageOf(const QString &folderPath);

    // Only the page of the folder on display reacts: it reloads its window in place when
    // `forceAll` is set or its list is not loaded.
    void onMediaTabRefresh(bool forceAll);

Q_SIGNALS:
    void currentPageChanged();
    // A new fingerprint: the pages given so far are gone (deleted after this signal).
    void pagesRenewed();

private:
    Q_DISABLE_COPY_MOVE(MusicAlbumsRoot)

    void filterChanged();
    void renewOnNewFingerprint();

    QPointer<MusicFilterBloc> m_filter;
    MusicAlbumsInputs m_inputs;
    QString m_fingerprint;
    // By folder path; children of the root.
    QHash<QString, AlbumFolderPage *> m_pages;
    QPointer<AlbumFolderPage> m_current;
    std::unique_ptr<FavoriteFolderBar> m_favorites;
};

} // namespace orvia
