#pragma once

#include "core/bloc.h"
#include "models/tidal_my_collection_sort.h"
#include "orvia_one/shared/content_list/content_all_events.h"
#include "orvia_one/shared/content_list/content_all_state.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace orvia {

class ContentAllBloc;

// The sorts a content list offers by its source (favourite, album, Qobuz release or Tidal My
// Collection order): which apply, the choice saved, and the list reloaded or re-sorted in the
// new order. A part of ContentAllBloc, which owns it and hands it the sort events.
class ContentAllSorting
{
public:
    using Emitter = Bloc<ContentAllState>::Emitter;

    explicit ContentAllSorting(ContentAllBloc &list) : m_list(list) { }

    // See ContentAllBloc for each.
    [[nodiscard]] bool isFavoriteSortable() const;
    [[nodiscard]] bool isMusicAlbumSortable() const;
    [[nodiscard]] bool isQobuzReleaseSortable() const;
    [[nodiscard]] bool isTidalMyCollectionSortable() const;
    void changeFavoriteSort(const QString &suffix);
    void changeMusicAlbumSort(int index);
    void cycleQobuzReleaseSort();
    void changeQobuzReleaseSort(int index);
    void changeTidalMyCollectionSort(TidalMyCollectionFilter filter);

    // The items of a fixed list, in the album order held when it sorts by album; empty for
    // other lists.
    [[nodiscard]] QList<ContentItem> staticItems() const;

    QCoro::Task<> onFavoriteSortChanged(ContentAllFavoriteSortChanged event, Emitter emitter);
    void onMusicAlbumSortChanged(ContentAllMusicAlbumSortChanged event, Emitter emitter);
    QCoro::Task<> onQobuzReleaseSortChanged(
        ContentAllQobuzReleaseSortChanged event, Emitter emitter);
    QCoro::Task<> onTidalMySortChanged(ContentAllTidalMySortChanged event, Emitter emitter);

private:
    Q_DISABLE_COPY_MOVE(ContentAllSorting)

    // The first page in a new order, replacing the items; `fill`: the artist fill follows.
    QCoro::Task<> reloadFirstPageForSort(Emitter emitter, bool fill);

    ContentAllBloc &m_list;
};

} // namespace orvia
