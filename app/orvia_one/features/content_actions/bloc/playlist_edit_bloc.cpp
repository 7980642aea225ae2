/*
 * Turns the edit screen's events into new states, one handler per event: a handler reads the
 * current state and emits a patched copy, and onStateChanged then refreshes the row list and
 * signals just the groups of values that differ. Init and submit wait on the interceptor and test
 * emit.isDone() before they emit again; the other handlers finish in one go. Repeated tracks are
 * recognised by playlist identity, whereas selection and deletion go by an entry's key. Rows made
 * from the inputs carry isNew, which decides what a save lists as added and what a deletion
 * records as removed.
 */
#include "orvia_one/features/content_actions/bloc/playlist_edit_bloc.h"

#include "orvia_one/features/content_actions/bloc/playlist_edit_prefill.h"
#include "usecases/playlist/playlist_add_use_cases.h"
#include "usecases/playlist/playlist_service_ids.h"
#include "usecases/playlist/playlist_track_records.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The first entry of each playlist identity; entries without one all stay.
QList<PlaylistTrackEntry> uniqueEntries(const QList<PlaylistTrackEntry> &entries)
{
    return playlist_records::uniqueByIdentity(
        entries, [](const PlaylistTrackEntry &entry) -> const ContentItem & { return entry.item; });
}

int newEntryCount(const QList<PlaylistTrackEntry> &entries)
{
    return int(std::count_if(entries.cbegin(), entries.cend(),
        [](const PlaylistTrackEntry &entry) { return entry.isNew; }));
}

QList<ContentItem> itemsOf(const QList<PlaylistTrackEntry> &entries, bool onlyNew)
{
    QList<ContentItem> items;
    for (const PlaylistTrackEntry &entry : entries) {
        if (!onlyNew || entry.isNew)
            items.append(entry.item);
    }
    return items;
}

const QString Private = u"PRIVATE"_s;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The count is read from m_in because inputs has been moved from by then; this relies on m_in
// being declared before m_addCount.
PlaylistEditBloc::PlaylistEditBloc(Inputs inputs, QObject *parent)
    : Bloc(PlaylistEditState{}, parent)
    , m_in(std::move(inputs))
    , m_addCount(int(m_in.tracksToAdd.size()))
{
    on<PlaylistEditInitEvent>(&PlaylistEditBloc::onInit);
    on<PlaylistEditSubmitEvent>(&PlaylistEditBloc::onSubmit);
    on<PlaylistEditReorderTrackEvent>(&PlaylistEditBloc::onReorder);
    on<PlaylistEditConfirmDeleteSelectedEvent>(&PlaylistEditBloc::onConfirmDelete);
    on<PlaylistEditSelectAllToggledEvent>(&PlaylistEditBloc::onSelectAll);
    on<PlaylistEditToggleTrackSelectionEvent>(&PlaylistEditBloc::onToggleSelection);
    on<PlaylistEditExitDeleteModeEvent>(&PlaylistEditBloc::onExitDeleteMode);
    on<PlaylistEditToggleDeleteModeEvent>(&PlaylistEditBloc::onToggleDeleteMode);
    on<PlaylistEditSetPostToFeedEvent>(&PlaylistEditBloc::onSetPostToFeed);
    on<PlaylistEditSetShareEvent>(&PlaylistEditBloc::onSetShare);
}

PlaylistEditBloc::~PlaylistEditBloc() = default;

bool PlaylistEditBloc::nativeTidalEdit(const std::optional<ContentItem> &playlist)
{
    return playlist && isOwnTidalPlaylist(*playlist);
}

bool PlaylistEditBloc::nativeQobuzEdit(const std::optional<ContentItem> &playlist)
{
    return playlist && isOwnQobuzPlaylist(*playlist);
}

bool PlaylistEditBloc::feedAllowed() const
{
    return state().share != Private;
}

void PlaylistEditBloc::onStateChanged(const PlaylistEditState &previous)
{
    const PlaylistEditState &now = state();
    // A row holds its own selected flag, so a changed selection rebuilds the rows even when the
    // tracks are the same.
    if (now.tracks != previous.tracks || now.selectedForDeletion != previous.selectedForDeletion) {
        QList<PlaylistEditTrackRow> rows;
        rows.reserve(now.tracks.size());
        for (const PlaylistTrackEntry &entry : now.tracks)
            rows.append(
                PlaylistEditTrackRow::of(entry, now.selectedForDeletion.contains(entry.key())));
        m_tracks.setTracks(rows);
    }
    if (now.share != previous.share || now.postToFeed != previous.postToFeed)
        Q_EMIT formChanged();
    if (now.tracks != previous.tracks || now.deleteMode != previous.deleteMode
        || now.selectedForDeletion != previous.selectedForDeletion
        || now.loadingExisting != previous.loadingExisting)
        Q_EMIT trackSectionChanged();
}

QCoro::Task<> PlaylistEditBloc::onInit(PlaylistEditInitEvent, Emitter emit)
{
    QList<PlaylistTrackEntry> fresh;
    for (const ContentItem &item : m_in.tracksToAdd)
        fresh.append(PlaylistTrackEntry{.item = item, .isNew = true, .imageUrl = std::nullopt});
    fresh = uniqueEntries(fresh);
    const PlaylistEditPrefill prefill
        = playlistEditPrefill(m_in.playlist, m_in.tracksToAdd, m_in.sourceItem);
    // Emitted before any wait, so the form and the added rows are there while saved tracks load.
    // With five tracks to add, one of them a repeat, fresh holds 4 and the excluded count is 1.
    emit(state().copyWith({.tracks = fresh,
        .share = playlistShareOf(m_in.playlist),
        .excludedDuplicateCount = m_addCount - int(fresh.size()),
        .initialTitle = prefill.title,
        .initialIntro = prefill.intro,
        .initialTags = prefill.tags,
        .prefillReady = true}));
    if (!m_in.playlist)
        co_return;

    emit(state().copyWith({.loadingExisting = true, .existingLoadFailed = false}));
    QList<ContentItem> saved;
    bool failed = false;
    try {
        QCoro::Task<QList<ContentItem>> loading
            = m_in.interceptor.fetchPlaylistTracks(*m_in.playlist);
        saved = co_await std::move(loading);
    } catch (...) {
        failed = true;
    }
    if (emit.isDone())
        co_return;
    if (failed) {
        emit(state().copyWith({.loadingExisting = false, .existingLoadFailed = true}));
        co_return;
    }

    // Images are matched to saved tracks by position, and a shorter list leaves the rest without
    // one. The saved item itself is kept as loaded, since it is what a later save sends.
    const QList<ContentItem> resolved = m_in.interceptor.resolveTrackImageUrls(saved);
    QList<PlaylistTrackEntry> kept;
    for (qsizetype i = 0; i < saved.size(); ++i) {
        kept.append(PlaylistTrackEntry{.item = saved.at(i),
            .isNew = false,
            .imageUrl = i < resolved.size() ? resolved.at(i).imageUrl : std::nullopt});
    }
    kept = uniqueEntries(kept);
    QSet<QString> savedIdentities;
    for (const PlaylistTrackEntry &entry : kept)
        savedIdentities.insert(playlist_records::trackIdentity(entry.item));
    // The rows as they are now: the user may have changed them while the load ran.
    QList<PlaylistTrackEntry> merged;
    for (const PlaylistTrackEntry &entry : state().tracks) {
        const QString identity = playlist_records::trackIdentity(entry.item);
        // Saved tracks without an identity put an empty text into the set, so the emptiness test
        // is what keeps an added track without one from being taken for a duplicate.
        if (identity.isEmpty() || !savedIdentities.contains(identity))
            merged.append(entry);
    }
    // Counted before the saved rows are appended. Of five tracks to add, with one repeat and one
    // already saved, three are still new, so the excluded count becomes 2.
    const int stillNew = newEntryCount(merged);
    merged.append(kept);
    emit(state().copyWith({.tracks = merged,
        .loadingExisting = false,
        .existingLoadFailed = !m_in.interceptor.lastTrackLoadComplete(),
        .excludedDuplicateCount = m_addCount - stillNew}));
}

QCoro::Task<> PlaylistEditBloc::onSubmit(PlaylistEditSubmitEvent event, Emitter emit)
{
    const QString title = event.title.trimmed();
    if (title.isEmpty() || state().busy) {
        // A refused save still answers the completer, so a caller waiting on it is released.
        event.completer.safeComplete(std::nullopt);
        co_return;
    }
    // Set before the wait, so a second submit arriving meanwhile is turned away.
    emit(state().copyWith({.busy = true}));
    // The items are copied from the state here, so what is sent does not change with edits made
    // during the save.
    PlaylistAddUseCases::Submission submission{.existing = m_in.playlist,
        .intro = event.intro.trimmed(),
        .added = itemsOf(state().tracks, true),
        .tracks = itemsOf(state().tracks, false),
        .share = state().share,
        .type = m_in.type,
        .tags = event.tags,
        .title = title};
    std::optional<ContentItem> saved;
    try {
        QCoro::Task<ContentItem> saving = m_in.interceptor.submitPlaylist(std::move(submission));
        saved = co_await std::move(saving);
    } catch (...) {
        // The screen says what failed; the edits stay for another try.
        saved.reset();
    }
    // A closed holder emits nothing, but the caller still gets its answer below.
    if (!emit.isDone())
        emit(state().copyWith({.busy = false}));
    event.completer.safeComplete(std::move(saved));
}

void PlaylistEditBloc::onReorder(PlaylistEditReorderTrackEvent event, Emitter emit)
{
    const PlaylistEditState &now = state();
    const int count = int(now.tracks.size());
    // QList::move needs both positions inside the list. The target is the row's final place, so
    // moving 0 to 2 turns A, B, C, D into B, C, A, D.
    if (now.loadingExisting || event.from == event.to || event.from < 0 || event.to < 0
        || event.from >= count || event.to >= count)
        return;
    QList<PlaylistTrackEntry> tracks = now.tracks;
    tracks.move(event.from, event.to);
    emit(now.copyWith({.tracks = tracks}));
}

void PlaylistEditBloc::onConfirmDelete(PlaylistEditConfirmDeleteSelectedEvent, Emitter emit)
{
    const PlaylistEditState &now = state();
    if (now.selectedForDeletion.isEmpty()) {
        emit(now.copyWith({.deleteMode = false}));
        return;
    }
    // Deleted saved tracks join those removed earlier, while a new one simply vanishes, as it was
    // not among the saved ones. With new A and saved B and C, deleting A and B leaves C and
    // records B.
    QList<PlaylistTrackEntry> remaining;
    QList<ContentItem> removed = now.removedTracks;
    for (const PlaylistTrackEntry &entry : now.tracks) {
        if (!now.selectedForDeletion.contains(entry.key()))
            remaining.append(entry);
        else if (!entry.isNew)
            removed.append(entry.item);
    }
    // A playlist keeps at least one track: the screen says so instead.
    if (remaining.isEmpty())
        return;
    emit(now.copyWith({.tracks = remaining,
        .removedTracks = removed,
        .deleteMode = false,
        .selectedForDeletion = QSet<QString>()}));
}

void PlaylistEditBloc::onSelectAll(PlaylistEditSelectAllToggledEvent, Emitter emit)
{
    const PlaylistEditState &now = state();
    if (!now.deleteMode || now.tracks.isEmpty())
        return;
    QSet<QString> selected;
    // A partial selection becomes a full one, and a full one is cleared: two of three rows
    // selected gives all three, and the next toggle gives none.
    if (!now.allSelected()) {
        for (const PlaylistTrackEntry &entry : now.tracks)
            selected.insert(entry.key());
    }
    emit(now.copyWith({.selectedForDeletion = selected}));
}

void PlaylistEditBloc::onToggleSelection(PlaylistEditToggleTrackSelectionEvent event, Emitter emit)
{
    QSet<QString> selected = state().selectedForDeletion;
    if (!selected.remove(event.key))
        selected.insert(event.key);
    emit(state().copyWith({.selectedForDeletion = selected}));
}

void PlaylistEditBloc::onExitDeleteMode(PlaylistEditExitDeleteModeEvent, Emitter emit)
{
    if (state().deleteMode)
        emit(state().copyWith({.deleteMode = false, .selectedForDeletion = QSet<QString>()}));
}

// The selection is emptied in both directions, so delete mode starts with nothing selected.
void PlaylistEditBloc::onToggleDeleteMode(PlaylistEditToggleDeleteModeEvent, Emitter emit)
{
    emit(state().copyWith(
        {.deleteMode = !state().deleteMode, .selectedForDeletion = QSet<QString>()}));
}

void PlaylistEditBloc::onSetPostToFeed(PlaylistEditSetPostToFeedEvent event, Emitter emit)
{
    if (state().share != Private)
        emit(state().copyWith({.postToFeed = event.value}));
}

void PlaylistEditBloc::onSetShare(PlaylistEditSetShareEvent event, Emitter emit)
{
    const bool locked = event.share == Private;
    // Both values go in one patch, so this change never emits PRIVATE with the feed post still on.
    // For other scopes postToFeed is left out and keeps its value: going from PRIVATE to ALL
    // leaves it false until it is set again.
    PlaylistEditState::Patch patch{.share = event.share};
    if (locked)
        patch.postToFeed = false;
    emit(state().copyWith(patch));
}

} // namespace orvia

#include "moc_playlist_edit_bloc.cpp"
