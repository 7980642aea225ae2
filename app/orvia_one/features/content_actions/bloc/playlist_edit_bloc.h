#pragma once

#include "core/bloc.h"
#include "orvia_one/features/content_actions/bloc/playlist_edit_state.h"
#include "orvia_one/features/content_actions/bloc/playlist_edit_track_list_model.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace orvia {

class PlaylistAddUseCases;

// The state holder of the playlist edit screen, in its three cases: a new playlist of the
// tracks being added (from the picker's create tile), tracks added to an existing playlist
// (from a playlist card of the picker), and an existing playlist edited (from the item action
// sheet, without tracks to add). Made per screen and closed with it; it talks to nothing but
// the playlist use case.
//
// Init (added by the screen right after making it) makes the prefill and the rows of the
// tracks being added, without repeats of one identity (counted as excluded duplicates), then,
// for an existing playlist, loads its saved tracks: the added ones not already in it come
// first, then the saved ones. A failed load leaves the added rows and marks the load failed;
// so does a load that stopped before the end, so that a save cannot drop what was not read.
// Reordering waits for the load; deleting selected rows never deletes them all; "PRIVATE"
// clears and locks the feed post. A save sends the trimmed title and introduction, the new
// items, every item in order, the share scope, the type and the tags, and answers the playlist
// as saved, or nothing when the title is blank, a save runs already, or it failed; the state
// keeps the edits for another try. Handlers that wait change nothing once the holder closed.
class PlaylistEditBloc : public ORVIA_BLOC(PlaylistEditState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the playlist edit screen")

    Q_PROPERTY(orvia::PlaylistEditTrackListModel *tracks READ tracksModel CONSTANT)
    // The form's values: they change only with the share scope and the feed flag.
    Q_PROPERTY(QString share READ share NOTIFY formChanged)
    Q_PROPERTY(bool postToFeed READ postToFeed NOTIFY formChanged)
    Q_PROPERTY(bool feedAllowed READ feedAllowed NOTIFY formChanged)
    // The track section's values.
    Q_PROPERTY(int trackCount READ trackCount NOTIFY trackSectionChanged)
    Q_PROPERTY(bool deleteMode READ deleteMode NOTIFY trackSectionChanged)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY trackSectionChanged)
    Q_PROPERTY(bool loadingExisting READ loadingExisting NOTIFY trackSectionChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)

public:
    struct Inputs
    {
        // Must outlive the holder.
        PlaylistAddUseCases &interceptor;
        // The type the save is handed: the source tag of the tracks being added, or the
        // edited playlist's raw "type".
        QString type = {};
        // The playlist edited or added to; none for a new one.
        std::optional<ContentItem> playlist = {};
        QList<ContentItem> tracksToAdd = {};
        // What the tracks came from; used for a new playlist only.
        std::optional<ContentItem> sourceItem = {};
    };

    explicit PlaylistEditBloc(Inputs inputs, QObject *parent = nullptr);
    ~PlaylistEditBloc() override;

    // The member's own Tidal playlist (not a cloud one), saved on Tidal itself.
    [[nodiscard]] static bool nativeTidalEdit(const std::optional<ContentItem> &playlist);
    // A Qobuz playlist (not a cloud one), saved on Qobuz itself.
    [[nodiscard]] static bool nativeQobuzEdit(const std::optional<ContentItem> &playlist);

    [[nodiscard]] const Inputs &inputs() const { return m_in; }
    [[nodiscard]] PlaylistEditTrackListModel *tracksModel() { return &m_tracks; }
    [[nodiscard]] QString share() const { return state().share; }
    [[nodiscard]] bool postToFeed() const { return state().postToFeed; }
    [[nodiscard]] bool feedAllowed() const;
    [[nodiscard]] int trackCount() const { return int(state().tracks.size()); }
    [[nodiscard]] bool deleteMode() const { return state().deleteMode; }
    [[nodiscard]] bool allSelected() const { return state().allSelected(); }
    [[nodiscard]] bool loadingExisting() const { return state().loadingExisting; }
    [[nodiscard]] bool busy() const { return state().busy; }

Q_SIGNALS:
    void formChanged();
    void trackSectionChanged();

protected:
    void onStateChanged(const PlaylistEditState &previous) override;

private:
    Q_DISABLE_COPY_MOVE(PlaylistEditBloc)

    QCoro::Task<> onInit(PlaylistEditInitEvent event, Emitter emit);
    QCoro::Task<> onSubmit(PlaylistEditSubmitEvent event, Emitter emit);
    void onReorder(PlaylistEditReorderTrackEvent event, Emitter emit);
    void onConfirmDelete(PlaylistEditConfirmDeleteSelectedEvent event, Emitter emit);
    void onSelectAll(PlaylistEditSelectAllToggledEvent event, Emitter emit);
    void onToggleSelection(PlaylistEditToggleTrackSelectionEvent event, Emitter emit);
    void onExitDeleteMode(PlaylistEditExitDeleteModeEvent event, Emitter emit);
    void onToggleDeleteMode(PlaylistEditToggleDeleteModeEvent event, Emitter emit);
    void onSetPostToFeed(PlaylistEditSetPostToFeedEvent event, Emitter emit);
    void onSetShare(PlaylistEditSetShareEvent event, Emitter emit);

    Inputs m_in;
    // How many tracks were to be added, for the duplicate count.
    int m_addCount = 0;
    PlaylistEditTrackListModel m_tracks;
};

} // namespace orvia
