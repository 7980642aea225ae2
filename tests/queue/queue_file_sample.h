#pragma once

// A queue file mixing every entry form the streamer writes: library records with compact keys,
// library song records, Tidal, Qobuz and Apple Music records, USB files and videos, with their
// track records as JSON text or as objects. Shared by the queue-file tests and benchmarks.

#include "core/json.h"

#include <QByteArray>

#include <string>

namespace orvia::test {

// The track record of entry `i`: its form is i % 7.
inline Json sampleTrack(int i)
{
    const std::string n = std::to_string(i);
    switch (i % 7) {
    case 0:
        return {{"#tit", "Song " + n}, {"#art", "Artist " + n}, {"#abi", "AavN"},
            {"#len", 245000 + i}, {"#idx", i}, {"#pat", "/storage/music/" + n + ".flac"}};
    case 1:
        return {{"mMusicSongInfo",
            {{"title", "Song " + n}, {"artist", "Artist"}, {"album_art", "3f/" + n + ".jpg"},
                {"duration", 337}, {"idx", n}, {"data", "/storage/usb/" + n + ".flac"}}}};
    case 2:
        return {{"id", i}, {"title", "Hey Jude " + n}, {"version", "Remastered"},
            {"artists", {{{"name", "The Beatles"}}, {{"name", "Paul"}}}},
            {"album", {{"cover", "ab-cd-ef-" + n}}}, {"duration", 431}, {"audioQuality", "HI_RES"},
            {"explicit", false}};
    case 3:
        return {{"id", n}, {"title", "Kind of Blue " + n}, {"performer", {{"name", "Miles Davis"}}},
            {"maximum_sampling_rate", 96}, {"duration", "PT3M20.5S"},
            {"album", {{"image", {{"large", "https://static.qobuz.com/" + n + ".jpg"}}}}}};
    case 4:
        return {{"mDirectFileInfo",
            {{"path", "/storage/USB1/Music/Track " + n + ".flac"},
                {"thumbnail", "/thumb/" + n + ".jpg"}, {"duration", 205000}}}};
    case 5:
        return {{"isFile", true}, {"name", "Holiday " + n + ".mp4"},
            {"path", "/storage/emulated/0/Movies/" + n + ".mp4"},
            {"thumbnail", "/thumbs/" + n + ".jpg"}, {"duration", 125000}};
    default:
        return {{"id", n},
            {"attributes",
                {{"name", "Song " + n}, {"artistName", "Artist"},
                    {"artwork", {{"url", "https://is1.mzstatic.com/{w}x{h}bb.jpg"}}},
                    {"durationInMillis", 215000}}}};
    }
}

inline const char *sampleTag(int i)
{
    static const char *const tags[]
        = {"MUSIC", "MUSIC", "TIDAL", "QOBUZ", "MUSIC", "VIDEO", "APPLE_MUSIC"};
    return tags[i % 7];
}

// A queue file of `count` entries cycling through the seven forms; most tracks as JSON text.
inline QByteArray queueFileSample(int count)
{
    Json entries = Json::array();
    for (int i = 0; i < count; ++i) {
        const Json track = sampleTrack(i);
        // Most streamers write the record as text; some sources as an object.
        const bool asText = i % 7 != 1 && i % 7 != 4;
        entries.push_back({{"PLAY_TAG", sampleTag(i)}, {"addTime", 1'700'000'000 + i},
            {"track", asText ? Json(track.dump()) : track}});
    }
    return toJsonBytes(entries);
}

} // namespace orvia::test
