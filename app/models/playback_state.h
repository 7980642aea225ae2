#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

// One artist of the current track, as the sub-app data lists it.
struct PlaybackArtist
{
    QString id = {};
    QString name = {};

    friend bool operator==(const PlaybackArtist &, const PlaybackArtist &) = default;
};

// What the connected streamer is playing, built from each state poll and patched from the
// volume, mute, favourite and metadata answers. Compared over all fields, in order, so a state
// holder can tell a changed state from an unchanged one. The default value is the empty state:
// nothing is known about the streamer.
//
// The play type is the streamer's upper-case name of the current source ("NONE", "INOUT",
// "SPOTIFY", "TIDAL", …). The rules below read it in three ways that are not interchangeable:
// upper-cased only, trimmed and upper-cased, or exactly.
struct PlaybackState
{
    QString title = {};
    QString artist = {}; // else the first non-empty name of artists
    std::optional<QString> artistId = {}; // the first non-empty id of artists
    QList<PlaybackArtist> artists = {};
    QString album = {};
    std::optional<QString> albumId = {};
    std::optional<QString> artUrl = {};
    QString path = {}; // the current file
    QString trackId = {}; // the source's id of the current track
    bool isPlaying = false;
    int positionMs = 0;
    int positionSec = 0; // positionMs / 1000, rounded down
    int durationSec = 0; // 0 when unknown
    int bufferSec = 0;
    int volume = 0; // left 0 by the state poll; set by the volume answers
    int shuffleMode = 0;
    int repeatMode = 0;
    QString playType = QStringLiteral("NONE");
    bool isHires = false;
    bool isDlnaFile = false;
    bool muted = false; // left false by the state poll; set by the mute answers
    bool isFavorite = false;
    int favoriteStar = 0; // 0 to 3
    QString qualityText = {}; // shown as the streamer writes it
    int uiState = 0;
    int metaTag = 0;
    QString subAppJson = {}; // the source's own record of the current item, as JSON text
    bool isHdmiOn = false;
    QStringList tempArr = {}; // "key:value" entries

    struct Patch
    {
        std::optional<QString> artist = {};
        std::optional<QString> artistId = {};
        std::optional<QList<PlaybackArtist>> artists = {};
        std::optional<QString> artUrl = {};
        std::optional<int> positionMs = {};
        std::optional<int> positionSec = {};
        std::optional<int> durationSec = {};
        std::optional<int> bufferSec = {};
        std::optional<int> volume = {};
        std::optional<bool> muted = {};
        std::optional<bool> isFavorite = {};
        std::optional<QString> qualityText = {};
        std::optional<int> uiState = {};
    };

    [[nodiscard]] PlaybackState copyWith(const Patch &p) const;

    // A track is loaded: a play type other than "NONE" (exactly) and a title.
    [[nodiscard]] bool hasTrack() const;
    // The current source does not play from the app's queue (inputs, radio, casting targets,
    // CD, …). `type` is trimmed and upper-cased first.
    [[nodiscard]] static bool isOutsideQueueType(const QString &type);
    [[nodiscard]] bool isOutsideQueue() const;

    [[nodiscard]] bool isCd() const; // upper-cased, not trimmed
    [[nodiscard]] bool isInout() const; // trimmed and upper-cased
    [[nodiscard]] bool isRadio() const; // upper-cased, not trimmed
    [[nodiscard]] bool isSpotify() const; // upper-cased, not trimmed
    [[nodiscard]] bool isLibre() const; // trimmed and upper-cased
    [[nodiscard]] bool isHqPlayer() const; // trimmed, upper-cased, "-" read as "_"

    [[nodiscard]] bool supportsPlaybackToggle() const;
    [[nodiscard]] bool supportsTrackSkip() const;
    [[nodiscard]] bool supportsSeek() const;
    // The position the seek bar shows: positionSec while it lies within a known duration,
    // else 0 (also with no track).
    [[nodiscard]] int seekDisplaySec() const;

    // tempArr as a map: the text before the first ":" is the key, the rest the value; later
    // entries win; entries without ":" are skipped.
    [[nodiscard]] QHash<QString, QString> tempMap() const;
    // "stream_title" of tempMap, or empty.
    [[nodiscard]] QString streamTitle() const;
    // subAppJson (trimmed) decodes to a JSON object.
    [[nodiscard]] bool hasSubAppJson() const;
    // The sub-app object holds "isLiveStream" as the boolean true (not a text or number).
    [[nodiscard]] bool isLiveStream() const;

    friend bool operator==(const PlaybackState &, const PlaybackState &) = default;
};

} // namespace orvia

// Carried by value in QVariant and in test tables.
Q_DECLARE_METATYPE(orvia::PlaybackState)
