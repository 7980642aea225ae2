#pragma once

#include "core/bloc.h"
#include "orvia_one/shared/content_list/content_all_events.h"
#include "orvia_one/shared/content_list/content_all_state.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

namespace orvia {

class ContentAllBloc;
class RecentDeletable;

// The deletes of a content list: delete mode and its selection, one favourite removed at once,
// and a selection of favourites, library playlists or recent entries deleted. A part of
// ContentAllBloc, which owns it and hands it the selection and delete events.
class ContentAllEdits
{
public:
    using Emitter = Bloc<ContentAllState>::Emitter;

    explicit ContentAllEdits(ContentAllBloc &list) : m_list(list) { }

    // See ContentAllBloc for each.
    [[nodiscard]] bool isFavoriteDeletable() const;
    [[nodiscard]] bool isMyPlaylistBulkDeletable() const;
    [[nodiscard]] bool isRecentDeletable() const;

    void onDeleteModeToggled(ContentAllDeleteModeToggled event, Emitter emitter);
    void onSelectionToggled(ContentAllSelectionToggled event, Emitter emitter);
    void onSelectAllToggled(ContentAllSelectAllToggled event, Emitter emitter);
    QCoro::Task<> onFavoriteItemDelete(ContentAllFavoriteItemDeleteEvent event, Emitter emitter);
    QCoro::Task<> onDeleteSelected(ContentAllDeleteSelectedEvent event, Emitter emitter);

private:
    Q_DISABLE_COPY_MOVE(ContentAllEdits)

    // The deletes of a selection, each answering whether it deleted.
    QCoro::Task<bool> deleteSelectedFavorites(QList<ContentItem> selected, Emitter emitter);
    QCoro::Task<bool> deleteSelectedPlaylists(QList<ContentItem> selected, Emitter emitter);
    QCoro::Task<bool> deleteSelectedRecents(
        RecentDeletable *recents, QList<ContentItem> selected, Emitter emitter);
    // One emit without the items of `keys`, leaving delete mode.
    void removeItemsAndEmit(const QSet<QString> &keys, const Emitter &emitter);

    ContentAllBloc &m_list;
};

} // namespace orvia
