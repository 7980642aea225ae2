#pragma once

#include <QString>

namespace orvia {

// Which service a shared link names. `ZiruzIruz` is the maker's video service, where links of
// the outside video site land; `United` is the maker's cloud (its playlists and member content).
enum class ShareService { ZiruzIruz, AppleMusic, Tidal, Qobuz, Bugs, United };

// `ListPlaylist` is a video watched inside a playlist: the target's id is the playlist's.
enum class ShareKind { Track, Video, Album, Artist, Playlist, Mix, Channel, Shorts, ListPlaylist };

// What a shared, opened or dropped link names. A produced target's id is never empty and has
// the id shape of its service (see ShareLinkParser::isValidShareId).
struct ShareTarget
{
    ShareService service = ShareService::United;
    ShareKind kind = ShareKind::Track;
    QString id;

    // "ShareTarget(tidal, track, 42)": the form log lines use.
    [[nodiscard]] QString toString() const;

    friend bool operator==(const ShareTarget &, const ShareTarget &) = default;
};

[[nodiscard]] QString shareServiceName(ShareService service);
[[nodiscard]] QString shareKindName(ShareKind kind);

} // namespace orvia
