#pragma once

#include <QString>

#include <optional>

namespace orvia {

// The audio-information line of the playing track, as the quality badges show it.
struct PlaybackTrackInfo
{
    QString qualityLine = {};
    // A second part the streamer appends after an at sign (shown beside the line); absent when
    // there is none to show.
    std::optional<QString> extra = {};

    friend bool operator==(const PlaybackTrackInfo &, const PlaybackTrackInfo &) = default;
};

// Splits the streamer's quality text at its at signs. The second part shows only for an MQA
// state (`uiState` not 0); with a title it comes as the extra text after "<line>, ", without
// one it is dropped. The bit rate is stripped from the line.
[[nodiscard]] PlaybackTrackInfo parsePlaybackTrackInfo(
    bool hasTitle, const QString &qualityText, int uiState);

// `text` without its bit rates ("≈ 1411 kbps", any letter case, with the spaces before them),
// runs of white space made one space, trimmed.
[[nodiscard]] QString stripPlaybackBitrate(const QString &text);

} // namespace orvia
