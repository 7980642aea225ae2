#pragma once

#include "core/event_controller.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/detail/bloc/detail_bloc_part.h"

#include <QCoroTask>
#include <QPointer>

#include <optional>
#include <vector>

namespace orvia {

struct PlaylistEditedEvent;

// What a DetailBloc page takes over from the rest of the app (likes, playlist edits, tag
// edits, album art renamed by the streamer, the playlist sync's corrections, a switch of
// streamer) and how its header keeps the cover the user saw.
class DetailOutsideChanges : public DetailBlocPart
{
public:
    explicit DetailOutsideChanges(DetailBloc &bloc);

    // Follows the event bus, when there is one, until unsubscribe().
    void subscribe();
    void unsubscribe();

    // The header: `record` over `fallback`, with the member's own cover while it stands.
    [[nodiscard]] ContentItem withFallbackHeader(
        const ContentItem &record, const ContentItem &fallback) const;
    void syncTidalMyPlaylistCover(const ContentItem &header);
    void emitCoverFromFirstTrack(const LoadRef &load, const Emitter &emitter);
    void revealCover(const LoadRef &load, const Emitter &emitter);
    // The header with the first row's cover, its version raised only when the cover changed.
    [[nodiscard]] DetailState::Patch coverPatch(const QList<ContentItem> &rows) const;

    void onPlaylistLikeExternalSync(DetailPlaylistLikeExternalSync event, Emitter emitter);
    void onHeaderPatched(DetailHeaderPatched event, Emitter emitter);
    void onAlbumArtReplaced(DetailAlbumArtReplaced event, Emitter emitter);
    void onMetaPatched(DetailMetaPatched event, Emitter emitter);
    void onPlaylistMetaApplied(DetailPlaylistMetaApplied event, Emitter emitter);

private:
    [[nodiscard]] bool useLiveMyPlaylistCover() const;
    void onPlaylistEdited(const PlaylistEditedEvent &event);
    static QCoro::Task<> refetch(QPointer<DetailBloc> self);

    std::optional<QString> m_liveCoverUrl;
    std::optional<QString> m_lastSyncedCoverUrl;
    std::vector<EventSubscription> m_subscriptions;
    DeviceRefreshSubscription m_deviceChanged;
};

} // namespace orvia
