#pragma once

#include "core/json.h"

#include <QString>
#include <QStringList>

namespace orvia {

// The streamer's video player settings. Every reader never fails: a value that is not an
// object gives the record's default. Each record is compared over all its fields, in order.

// "/get_video_setting_value".
struct VideoSettingData
{
    bool isVLC = false;
    bool isInstallVlc = false;
    int curDisplaySize = 0;
    // Never empty when read: the default sizes stand in for a missing or empty list.
    QStringList displaySizeArr = defaultDisplaySizes();

    // "Best Fit", "16:9", "4:3", "Center".
    [[nodiscard]] static QStringList defaultDisplaySizes();
    [[nodiscard]] static VideoSettingData fromJson(const Json &value);

    // The size at curDisplaySize, clamped into the list; "Best Fit" for an empty list.
    [[nodiscard]] QString currentDisplaySizeLabel() const;

    friend bool operator==(const VideoSettingData &, const VideoSettingData &) = default;
};

// "/get_vlc_sub_option"; read from the reply's "data" object when it has one.
struct VlcSubOptionData
{
    int position = 0;
    QStringList arr = {};

    [[nodiscard]] static VlcSubOptionData fromJson(const Json &value);

    friend bool operator==(const VlcSubOptionData &, const VlcSubOptionData &) = default;
};

// "/get_delay_track" and "/set_delay_track": the audio or subtitle delay. Never read from
// "data".
struct VideoDelayData
{
    int delay = 0;

    [[nodiscard]] static VideoDelayData fromJson(const Json &value);

    friend bool operator==(const VideoDelayData &, const VideoDelayData &) = default;
};

// "/get_audio_trak_list" and "/get_subtext_track_list".
struct VideoTrackListData
{
    QStringList data = {};
    int curPosition = 0;

    [[nodiscard]] static VideoTrackListData fromJson(const Json &value);

    friend bool operator==(const VideoTrackListData &, const VideoTrackListData &) = default;
};

} // namespace orvia
