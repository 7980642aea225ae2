#pragma once

#include "core/json.h"
#include "models/playback_state.h"
#include "services/records/player_state_response.h"
#include "usecases/player_track_extraction.h"

#include <QString>

#include <optional>

namespace orvia {

// What one state answer is read against: the device's address (trimmed; streamer paths are
// served from it) and what the previous mapped answer showed.
struct PlayerStateMappingContext
{
    QString deviceIp = {};
    // The play type of the previous mapped answer ("NONE" before the first).
    QString previousSourceType = QStringLiteral("NONE");
    // The art of the previous mapped answer.
    std::optional<QString> lastArtUrl = {};

    friend bool operator==(const PlayerStateMappingContext &, const PlayerStateMappingContext &)
        = default;
};

// The streamer's normalised state answer as a PlaybackState. `subApp` is the answer's decoded
// sub-app record, if any. Volume and mute stay at 0 and false: the caller lays its own known
// values over them.
//
// Units: "duration" above 999 is milliseconds (never for "ROON"); "curPosition" is seconds for
// "ROON", and otherwise seconds only while it fits a duration given in seconds; "buf" is
// milliseconds for the streamed videos ("TIDAL_VIDEO", "BUGS_MV", "YOUTUBE") and otherwise the
// seconds buffered ahead of the position. Malformed numbers read as 0; nothing here fails.
//
// Art: the first http entry of "thumbnail", else a streamer path on port 8080, else (not for
// radio or CD) the sub-app record's art. When a radio or CD source starts, an address equal to
// the previous source's art is dropped: the streamer keeps reporting the old cover for a poll.
[[nodiscard]] PlaybackState mapPlayerState(const PlayerStateResponse &reply,
    const std::optional<Json> &subApp, const PlayerStateMappingContext &context);

// Reads the polled answers one after another as mapPlayerState does, at the cost of what
// changed: the sub-app record is decoded only when its text changes, and an answer that
// differs from the one before only in its position and buffer (what a playing streamer sends
// every half second), read against the same context, takes the state read before with only
// its times read again.
class PlayerStateReader
{
public:
    [[nodiscard]] PlaybackState read(
        const PlayerStateResponse &reply, const PlayerStateMappingContext &context);

    [[nodiscard]] const player_extraction::SubAppDecoder &decoder() const { return m_decoder; }
    // How many answers were read whole rather than from the one before.
    [[nodiscard]] int mappedCount() const { return m_mappedCount; }

private:
    struct Read
    {
        PlayerStateResponse reply;
        PlayerStateMappingContext context;
        PlaybackState state;
    };

    player_extraction::SubAppDecoder m_decoder;
    std::optional<Read> m_last;
    int m_mappedCount = 0;
};

// A numeric field of the answer: the text trimmed and read as a decimal integer, 0 when absent
// or not one.
[[nodiscard]] qint64 playerStateInteger(const std::optional<QString> &field);

} // namespace orvia
