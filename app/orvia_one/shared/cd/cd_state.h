#pragma once

#include "core/json.h"

#include <QList>
#include <QString>

#include <chrono>
#include <optional>

namespace orvia {

// One track of the disc in the streamer's CD drive.
struct CdTrack
{
    std::optional<QString> title = {};
    std::optional<QString> artist = {};
    // The streamer's own track number, as text.
    std::optional<QString> trackNumber = {};
    // The running time exactly as the streamer sent it (number or text), kept for the label.
    std::optional<Json> runningTime = {};
    qint64 runningTimeMs = 0;
    bool isPlaying = false;

    // A track object of the disc answer ("mTitle", "mArtist", "mTrack", "mRunningTime",
    // "mIsPlaying"). Any value is taken as its text form; null counts as absent. Only the JSON
    // value true marks the playing track.
    [[nodiscard]] static CdTrack fromJson(const Json &object);

    // The number the streamer plays the track by: `trackNumber` as a decimal integer, else
    // `index + 1`.
    [[nodiscard]] int playNumber(int index) const;
    // `trackNumber` when present and not empty, else `index + 1`, left-padded with "0" to two
    // characters.
    [[nodiscard]] QString trackNumberLabel(int index) const;
    [[nodiscard]] QString runningTimeLabel() const;

    // Milliseconds of a running time: a number is seconds; a text is seconds, "m:ss" or
    // "h:mm:ss", each with an optional decimal fraction of a second (".5" is 500 ms). Absent,
    // not positive, not finite or unreadable: 0.
    [[nodiscard]] static qint64 parseCdRunningTimeToMs(const Json *value);
    // The duration shown for a track: "m:ss" or "h:mm:ss". A text in either form keeps its
    // digits as written, without the fraction; a text that is no time at all is shown as it is
    // (trimmed); nothing usable gives "0:00".
    [[nodiscard]] static QString formatCdRunningTimeLabel(const Json *value);

    friend bool operator==(const CdTrack &, const CdTrack &) = default;
};

// The disc in the drive as the app last read it.
struct CdState
{
    enum class Status {
        Loading, // nothing read yet
        Loaded,
        Error,
        Disconnected, // no streamer was connected when the disc was to be read
    };

    Status status = Status::Loading;
    std::optional<QString> title = {};
    std::optional<QString> artist = {};
    std::optional<QString> imageUrl = {};
    // The recording format, e.g. "44.1kHz 16bit".
    std::optional<QString> recordingLabel = {};
    QList<CdTrack> tracks = {};
    // The playing row of `tracks` as the streamer or the last play request gave it.
    std::optional<int> playPosition = {};
    // A refresh the user asked for, or an eject, is in flight.
    bool refreshing = false;

    struct Patch
    {
        std::optional<Status> status = {};
        std::optional<int> playPosition = {};
        std::optional<bool> refreshing = {};
    };
    // Sets what is given; the play position can be replaced, never cleared.
    [[nodiscard]] CdState copyWith(const Patch &patch) const;

    [[nodiscard]] bool isEmpty() const { return tracks.isEmpty(); }
    [[nodiscard]] bool isInitialLoading() const
    {
        return status == Status::Loading && tracks.isEmpty();
    }
    [[nodiscard]] std::chrono::milliseconds totalDuration() const;

    // The state a disc answer gives over `current`: the answer as an object or as JSON text.
    // An answer that is no JSON object leaves the content of `current` and reports an error.
    [[nodiscard]] static CdState fromResponse(const Json &answer, const CdState &current);
    // The format label of the disc's recording text ("rate:44100 … bits:16"); nothing when
    // either part is missing.
    [[nodiscard]] static std::optional<QString> recordingLabelOf(const QString &recording);

    friend bool operator==(const CdState &, const CdState &) = default;
};

// The streamer's loose integers (positions): an integer as it is, another number truncated
// toward zero, else the integer its text spells ("3"; not "3.0"). Nothing when none reads.
[[nodiscard]] std::optional<int> cdLooseInt(const Json *value);

} // namespace orvia
