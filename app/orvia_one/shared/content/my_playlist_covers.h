#pragma once

#include "models/content_item.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

// The member's own Tidal and Qobuz playlists get a new cover from their service some time after
// an edit, under a new address. A watch asks the service again until the playlist names another
// cover, checks that the new picture downloads, and hands the playlist over once; the detail
// page, the Tidal feed and the playlist editor compare covers by their key.
namespace orvia {

class Clock;

// The pause between two playlist loads, and between two download checks, of a watch.
inline constexpr std::chrono::milliseconds CoverRetryGap{500};

// What identifies a cover whatever its host and size: the address's path segments
// (percent-decoded) joined with "/", without a last segment of the form "640x640.jpg" (digits,
// "x", digits, ".jpg"). Empty for an absent or blank address and for one whose only segment
// is such a size; an address that does not parse, or has no path, is its trimmed self.
[[nodiscard]] QString coverKey(const std::optional<QString> &url);

// One plain GET of `url` on a client of its own (proxies as the app's own requests take them),
// waiting at most 20 s for the answer, whose body is read and dropped: true exactly for status
// 200. Never fails.
[[nodiscard]] QCoro::Task<bool> coverHttpOk(QString url);

// Starts the watches of the member's own playlists. The object may go before its watches end:
// each holds what it needs, and the clock must outlive them (the root's lives for the run).
class MyPlaylistCoverWatcher
{
public:
    // The playlist as the service serves it now; none, or a failure, costs one attempt.
    using Loader = std::function<QCoro::Task<std::optional<ContentItem>>()>;
    using Update = std::function<void(ContentItem)>;
    using DownloadCheck = std::function<QCoro::Task<bool>(QString url)>;

    // `check`: one download check of a resolved cover address; empty, coverHttpOk.
    explicit MyPlaylistCoverWatcher(Clock &clock, DownloadCheck check = {});

    // Whether the picture at `url` downloads: nothing to fetch (the image pipeline resolves the
    // address to none) is false; otherwise up to 5 checks, CoverRetryGap apart, true at the
    // first that passes. Never fails.
    [[nodiscard]] QCoro::Task<bool> playlistCoverReady(QString url) const;

    // Returns at once. Unless `previousCover` has an empty key (then nothing is loaded at all):
    // up to 5 loads, CoverRetryGap apart, until one names a cover of another key; then, when
    // playlistCoverReady says the new cover downloads, `update` hears the playlist marked with
    // raw "_tidalMyPlaylist" (a copy, when the loaded one lacks the mark). The watch ends after
    // the first changed cover, ready or not; `update` is called at most once. Never fails.
    void watchTidalMyPlaylistCover(
        Loader loader, Update update, std::optional<QString> previousCover) const;
    // The same, marking raw "_qobuzMyPlaylist".
    void watchQobuzMyPlaylistCover(
        Loader loader, Update update, std::optional<QString> previousCover) const;

private:
    void watch(Loader loader, Update update, std::optional<QString> previousCover,
        const char *marker) const;

    Clock *m_clock;
    DownloadCheck m_check;
};

} // namespace orvia
