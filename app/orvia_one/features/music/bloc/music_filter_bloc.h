#pragma once

#include "core/bloc.h"
#include "models/list_view_store.h"
#include "orvia_one/features/music/bloc/music_album_filter_state.h"

#include <QObject>
#include <QPointF>
#include <QQmlEngine>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace orvia {

class PcMusicAlbumFilterPopover;

struct MusicFilterChanged
{
    MusicAlbumFilterState filter;
};

struct MusicFilterSortToggled
{
};

// `folderPath` empty: every folder.
struct MusicFilterFolderSelected
{
    QString folderPath;
};

// The album filter of one tab screen that hosts the streamer library's lists (the music tabs,
// the video tabs), shared by all its tabs. It starts from the choice saved in
// "musicAlbumFilter" with every folder shown, and saves each change of sort, order or filter
// without waiting for the write (a failed write is not reported); the folder is never saved,
// so a new screen shows every folder again.
class MusicFilterBloc : public ORVIA_BLOC(MusicAlbumFilterState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the tab screen that hosts the library lists")

    Q_PROPERTY(orvia::MusicAlbumFilterState filter READ filter NOTIFY stateChanged)
    Q_PROPERTY(bool ascending READ isAscending NOTIFY stateChanged)
    Q_PROPERTY(bool showAlphabeticalIndex READ showAlphabeticalIndex NOTIFY stateChanged)
    Q_PROPERTY(QString fingerprint READ fingerprint NOTIFY stateChanged)
    Q_PROPERTY(QString folderPath READ folderPath NOTIFY stateChanged)
    Q_PROPERTY(QString albumsPath READ albumsPath NOTIFY stateChanged)

public:
    explicit MusicFilterBloc(ListViewStore store, QObject *parent = nullptr);
    ~MusicFilterBloc() override;

    [[nodiscard]] MusicAlbumFilterState filter() const { return state(); }
    [[nodiscard]] bool isAscending() const { return state().ascending(); }
    [[nodiscard]] bool showAlphabeticalIndex() const { return state().showAlphabeticalIndex(); }
    [[nodiscard]] QString fingerprint() const { return state().fingerprint(); }
    [[nodiscard]] QString folderPath() const { return state().folderPath; }
    [[nodiscard]] QString albumsPath() const { return state().albumsPath(); }

    // The chips of a filter bar: the translations of `filter`'s activeLabelKeys(includeSort),
    // with `allLabel` (already translated) for "music_file_all_type". A QML binding that passes
    // qsTrId("music_file_all_type") is re-run on a change of language.
    Q_INVOKABLE static QStringList chipLabels(
        const orvia::MusicAlbumFilterState &filter, bool includeSort, const QString &allLabel);

    // The filter popover for a tap at `anchor` in an overlay of `overlay` size (both in the
    // overlay's coordinates), starting from the current filter; with `showSort` false it shows
    // the quality groups only. It is a child of `owner`, whose earlier popover is deleted.
    Q_INVOKABLE orvia::PcMusicAlbumFilterPopover *createPopover(
        QObject *owner, QPointF anchor, QSizeF overlay, bool showSort = true) const;

    Q_INVOKABLE void blocToToggleSort();
    Q_INVOKABLE void blocToChangeFilter(const orvia::MusicAlbumFilterState &filter);
    void blocToSelectFolder(const QString &folderPath);

private:
    Q_DISABLE_COPY_MOVE(MusicFilterBloc)

    void onChanged(MusicFilterChanged event, Emitter emitter);
    void onSortToggled(MusicFilterSortToggled event, Emitter emitter);
    void onFolderSelected(MusicFilterFolderSelected event, Emitter emitter);
    void persist(const MusicAlbumFilterState &filter) const;

    ListViewStore m_store;
};

} // namespace orvia
