// What reading one polled state answer costs the client once its record is read: the answer
// of a playing streamer (its position and buffer move every poll) and of one that stands
// still (the same answer again), each with a streaming service's current-item record of over
// 1 KB, read the way the app reads them (PlayerStateReader) next to a full mapping of every
// answer with the record decoded and copied each time. A plain program (it prints its
// figures); it sends nothing.

#include "usecases/player_state_mapping.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace orvia;

namespace {
namespace ORVIA_UNIT {

constexpr int Answers = 20'000;

// A current-item record of over 1 KB, as a streaming service's track has.
QString currentItemRecord()
{
    Json record{{"id", "123456789"}, {"title", "A Song With A Fairly Long Title"},
        {"duration", 245}, {"explicit", false}, {"audioQuality", "HI_RES_LOSSLESS"}};
    record["album"] = Json{{"id", "987654"}, {"title", "The Album Title"},
        {"cover", "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9"}, {"releaseDate", "2024-05-17"}};
    Json artists = Json::array();
    for (int i = 0; i < 4; ++i)
        artists.push_back(
            Json{{"id", std::to_string(1000 + i)}, {"name", "Artist Number " + std::to_string(i)},
                {"type", "MAIN"}, {"picture", "f0e1d2c3-b4a5-9687-7869-5a4b3c2d1e0f"}});
    record["artists"] = artists;
    Json tags = Json::array();
    for (int i = 0; i < 24; ++i)
        tags.push_back("tag-" + std::to_string(i) + "-of-the-track");
    record["mediaMetadata"] = Json{{"tags", tags}};
    record["url"] = "http://www.example.test/track/123456789";
    return QString::fromStdString(record.dump());
}

PlayerStateResponse answerAt(const QString &record, qint64 positionMs)
{
    return PlayerStateResponse{.titleName = u"A Song With A Fairly Long Title"_s,
        .artistName = u"Artist Number 0"_s,
        .albumName = u"The Album Title"_s,
        .thumbnail = QList<std::optional<QString>>{u"http://art.test/cover.jpg"_s,
            u"isHires:true"_s, u"isMetaTag:1"_s},
        .isPlaying = true,
        .curPosition = QString::number(positionMs),
        .duration = u"245000"_s,
        .buf = u"12"_s,
        .volume = u"30"_s,
        .shuffleMode = u"0"_s,
        .repeatMode = u"0"_s,
        .playType = u"TIDAL"_s,
        .trackInfo = u"FLAC 24bit 96kHz"_s,
        .uiState = 1,
        .subAppCurrentData = record,
        .isFavorite = false,
        .favCnt = u"0"_s,
        .isHdmiOn = false};
}

// Microseconds per answer of `read` over `Answers` answers, the position moving when `moving`.
double perAnswerUs(const QString &record, bool moving,
    const std::function<PlaybackState(const PlayerStateResponse &)> &read)
{
    qint64 checksum = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Answers; ++i) {
        const PlaybackState state = read(answerAt(record, moving ? 500 * i : 61'000));
        checksum += state.positionMs + state.artists.size();
    }
    const double us = double(timer.nsecsElapsed()) / 1e3 / Answers;
    if (checksum < 0)
        std::printf("?");
    return us;
}

} // namespace ORVIA_UNIT
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    using namespace ORVIA_UNIT;
    const QString record = currentItemRecord();
    const PlayerStateMappingContext context{.deviceIp = u"127.0.0.1"_s,
        .previousSourceType = u"TIDAL"_s,
        .lastArtUrl = u"http://art.test/cover.jpg"_s};
    std::printf("player_poll: %d answers with a %lld-byte current-item record\n", Answers,
        qlonglong(record.toUtf8().size()));
    for (const bool moving : {true, false}) {
        player_extraction::SubAppDecoder decoder;
        const double whole = perAnswerUs(record, moving, [&](const PlayerStateResponse &reply) {
            return mapPlayerState(reply, decoder.decode(reply.subAppCurrentData), context);
        });
        PlayerStateReader reader;
        const double read = perAnswerUs(record, moving,
            [&](const PlayerStateResponse &reply) { return reader.read(reply, context); });
        std::printf("  %s: %.2f us an answer mapped whole, %.2f us read (%d of %d mapped whole)\n",
            moving ? "playing (the position moves)" : "standing still (the same answer)", whole,
            read, reader.mappedCount(), Answers);
    }
    return 0;
}
