/*
 * Keeps one album filter state that changes through three events, each queued by a blocTo method
 * and turned into a new state by its handler. Sort and filter changes are emitted and then written
 * to the store as a fingerprint string, the same form the constructor reads back. A folder choice
 * is emitted without a write.
 */
#include "orvia_one/features/music/bloc/music_filter_bloc.h"

#include "core/detach.h"
#include "orvia_one/features/music/bloc/music_album_filter_popover.h"
#include "ui_kit/filter_popover_placement.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

MusicFilterBloc::MusicFilterBloc(ListViewStore store, QObject *parent)
    : Bloc(MusicAlbumFilterState::fromFingerprint(store.musicAlbumFilter().value_or(QString())),
        parent)
    , m_store(store)
{
    on(&MusicFilterBloc::onChanged);
    on(&MusicFilterBloc::onSortToggled);
    on(&MusicFilterBloc::onFolderSelected);
}

MusicFilterBloc::~MusicFilterBloc() = default;

QStringList MusicFilterBloc::chipLabels(
    const MusicAlbumFilterState &filter, bool includeSort, const QString &allLabel)
{
    QStringList labels;
    for (const QString &key : filter.activeLabelKeys(includeSort)) {
        // The bytes from toUtf8() belong to a temporary that lives to the end of this full
        // expression, long enough for qtTrId to read them.
        labels.append(key == u"music_file_all_type" ? allLabel : qtTrId(key.toUtf8().constData()));
    }
    return labels;
}

PcMusicAlbumFilterPopover *MusicFilterBloc::createPopover(
    QObject *owner, QPointF anchor, QSizeF overlay, bool showSort) const
{
    // A bar shows one popover at a time: the one it had before goes, instead of piling up for
    // as long as the bar lives.
    if (owner) {
        // deleteLater() leaves an old popover alive until control returns to the event loop, so
        // one whose own signal led here is not destroyed in the middle of its call.
        for (PcMusicAlbumFilterPopover *old :
            owner->findChildren<PcMusicAlbumFilterPopover *>(Qt::FindDirectChildrenOnly))
            old->deleteLater();
    }
    return new PcMusicAlbumFilterPopover(
        filterPopoverPosition(anchor, overlay), state(), showSort, owner);
}

void MusicFilterBloc::blocToToggleSort()
{
    add(MusicFilterSortToggled{});
}

void MusicFilterBloc::blocToChangeFilter(const MusicAlbumFilterState &filter)
{
    add(MusicFilterChanged{filter});
}

void MusicFilterBloc::blocToSelectFolder(const QString &folderPath)
{
    add(MusicFilterFolderSelected{folderPath});
}

void MusicFilterBloc::onChanged(MusicFilterChanged event, Emitter emitter)
{
    emitter(event.filter);
    persist(event.filter);
}

void MusicFilterBloc::onSortToggled(MusicFilterSortToggled, Emitter emitter)
{
    // Computed once from the current state, so the emitted state and the saved fingerprint come
    // from the same value.
    const MusicAlbumFilterState next = state().withAscending(!state().ascending());
    emitter(next);
    persist(next);
}

void MusicFilterBloc::onFolderSelected(MusicFilterFolderSelected event, Emitter emitter)
{
    emitter(state().copyWith({.folderPath = event.folderPath}));
}

void MusicFilterBloc::persist(const MusicAlbumFilterState &filter) const
{
    detach(m_store.setMusicAlbumFilter(filter.fingerprint()), u"musicFilter.save"_s);
}

} // namespace orvia

#include "moc_music_filter_bloc.cpp"
