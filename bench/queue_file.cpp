// The parse of a large queue file, next to a bare nlohmann::json parse of the same bytes.
// The file holds 10,000 entries mixing every entry form the streamer writes: library records
// with compact keys, library song records, Tidal, Qobuz and Apple Music records, USB files and
// videos, with their track records as JSON text or as objects.
//
//     ./build/release/bench/queue_file --benchmark_repetitions=5
//     --benchmark_report_aggregates_only=true

#include "core/json.h"
#include "data/dtos/queue_item_parser.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

namespace orvia::bench {

namespace {
namespace ORVIA_UNIT {

constexpr int Entries = 10'000;

Json trackOf(int i)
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

const char *tagOf(int i)
{
    static const char *const tags[]
        = {"MUSIC", "MUSIC", "TIDAL", "QOBUZ", "MUSIC", "VIDEO", "APPLE_MUSIC"};
    return tags[i % 7];
}

QByteArray queueFile()
{
    Json entries = Json::array();
    for (int i = 0; i < Entries; ++i) {
        const Json track = trackOf(i);
        // Most streamers write the record as text; some sources as an object.
        const bool asText = i % 7 != 1 && i % 7 != 4;
        entries.push_back({{"PLAY_TAG", tagOf(i)}, {"addTime", 1'700'000'000 + i},
            {"track", asText ? Json(track.dump()) : track}});
    }
    return toJsonBytes(entries);
}

const QByteArray &file()
{
    static const QByteArray bytes = queueFile();
    return bytes;
}

void BM_QueueFileParse(benchmark::State &state)
{
    const QString device = QStringLiteral("192.168.0.20");
    for (auto _ : state) {
        const QList<QueueItem> items = QueueItemParser::parseFile(file(), device);
        benchmark::DoNotOptimize(items.constData());
    }
    state.SetBytesProcessed(qint64(state.iterations()) * file().size());
}

void BM_BareJsonParse(benchmark::State &state)
{
    for (auto _ : state) {
        const nlohmann::json parsed = nlohmann::json::parse(file().cbegin(), file().cend());
        benchmark::DoNotOptimize(parsed.size());
    }
    state.SetBytesProcessed(qint64(state.iterations()) * file().size());
}

// The app's JSON value keeps member order; its bare parse, for comparison.
void BM_BareOrderedJsonParse(benchmark::State &state)
{
    for (auto _ : state) {
        const Json parsed = Json::parse(file().cbegin(), file().cend());
        benchmark::DoNotOptimize(parsed.size());
    }
    state.SetBytesProcessed(qint64(state.iterations()) * file().size());
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

BENCHMARK(BM_QueueFileParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareJsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareOrderedJsonParse)->Unit(benchmark::kMillisecond);

} // namespace orvia::bench

BENCHMARK_MAIN();
