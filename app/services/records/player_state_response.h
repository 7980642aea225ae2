#pragma once

#include "core/json.h"
#include "services/records/wire_record.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// The streamer's answer to the state query ("/get_current_state"). Numeric fields arrive as
// decimal text; the two lists hold optional text entries (an entry may be null).
struct PlayerStateResponse
{
    std::optional<QString> titleName = {};
    std::optional<QString> artistName = {};
    std::optional<QString> albumName = {};
    // Cover art URLs, streamer paths and markers such as "isHires:true".
    std::optional<QList<std::optional<QString>>> thumbnail = {};
    std::optional<bool> isPlaying = {};
    // Milliseconds as a rule; seconds for ROON and when the duration is given in seconds.
    std::optional<QString> curPosition = {};
    // Milliseconds when above 999, else seconds; always seconds for ROON.
    std::optional<QString> duration = {};
    std::optional<QString> buf = {};
    std::optional<QString> volume = {};
    std::optional<QString> shuffleMode = {};
    std::optional<QString> repeatMode = {};
    std::optional<QString> playType = {};
    std::optional<QString> path = {};
    std::optional<QString> trackInfo = {};
    // 1, 2, 3 select the quality-indicator variants; 0 or absent shows none.
    std::optional<int> uiState = {};
    // The playing source's current item as JSON text (possibly JSON-encoded twice).
    std::optional<QString> subAppCurrentData = {};
    std::optional<bool> isFavorite = {};
    std::optional<QString> favCnt = {};
    std::optional<bool> isHdmiOn = {};
    // "key:value" entries, split at the first colon.
    std::optional<QList<std::optional<QString>>> tempArr = {};

    static constexpr std::string_view WireName = "PlayerStateResponse";
    static constexpr auto fields()
    {
        using R = PlayerStateResponse;
        return std::tuple{
            wireField("titleName", &R::titleName),
            wireField("artistName", &R::artistName),
            wireField("albumName", &R::albumName),
            wireField("thumbnail", &R::thumbnail),
            wireField("isPlaying", &R::isPlaying),
            wireField("curPosition", &R::curPosition),
            wireField("duration", &R::duration),
            wireField("buf", &R::buf),
            wireField("volume", &R::volume),
            wireField("shuffleMode", &R::shuffleMode),
            wireField("repeatMode", &R::repeatMode),
            wireField("playType", &R::playType),
            wireField("path", &R::path),
            wireField("trackInfo", &R::trackInfo),
            wireField("ui_state", "uiState", &R::uiState),
            wireField("subAppCurrentData", &R::subAppCurrentData),
            wireField("isFavorite", &R::isFavorite),
            wireField("favCnt", &R::favCnt),
            wireField("isHdmiOn", &R::isHdmiOn),
            wireField("tempArr", &R::tempArr),
        };
    }

    friend bool operator==(const PlayerStateResponse &, const PlayerStateResponse &) = default;

    // What the state query hands to the reader, so the streamer may send numbers or text for
    // the numeric fields and booleans, numbers or words for the flags: the reply's "data"
    // object when it has one (blank "buf", "curPosition" and "duration" taken from the top
    // level), numeric fields as text, flags as booleans (null when unreadable), a textual
    // "ui_state" as an integer (0 when it is not one). A reply that is not an object is
    // returned as it stands, which the reader then refuses.
    [[nodiscard]] static Json normaliseStateReply(const Json &reply);
};

} // namespace orvia
