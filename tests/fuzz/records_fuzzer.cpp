// The record mapping of the streamer's answers: the first byte picks the record (a state
// answer, a library track, album, artist, composer or genre, or a notification body), the rest
// is its JSON. A body the reader refuses is fine; one it reads maps to the app's model.
#include "core/json.h"
#include "data/noti/device_noti_message.h"
#include "fuzz_check.h"
#include "services/records/music_album_dto.h"
#include "services/records/music_artist_dto.h"
#include "services/records/music_composer_dto.h"
#include "services/records/music_genre_dto.h"
#include "services/records/music_track_dto.h"
#include "services/records/player_state_response.h"
#include "services/records/serializer_registries.h"
#include "services/records/serializers.h"
#include "sources/music/music_records.h"

#include <cstdint>

namespace {
namespace ORVIA_UNIT {

const orvia::Serializers &reading()
{
    // Built on the first call and shared by all later inputs, so the registries are not merged
    // again for each run.
    static const orvia::Serializers serializers
        = orvia::converterReadingSerializers(orvia::responseMergedSerializers());
    return serializers;
}

// Reads the body as Dto and hands the result to map. A std::exception from the read counts as a
// refusal and ends the input quietly.
template<typename Dto, typename Map>
void readAndMap(const orvia::Json &body, Map map)
{
    std::optional<Dto> dto;
    try {
        dto = reading().read<Dto>(body);
    } catch (const std::exception &) {
        return;
    }
    // The mapping runs outside the try on purpose: an exception thrown by map leaves the target
    // and is reported as a crash, where inside the try it would pass for a refused body.
    if (dto)
        map(*dto);
}

} // namespace ORVIA_UNIT
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The array points into the fuzzer's buffer without copying it, which holds for the length of
    // this call. An input of one byte gives an empty body.
    const std::optional<orvia::Json> body = orvia::parseJson(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
    if (!body)
        return 0;
    static const std::optional<QString> base = QStringLiteral("http://192.168.0.20:9999");
    namespace m = orvia::music_records;
    // Remainders 0 to 5 pick a record type and 6 falls to the default, so a first byte of 13
    // selects the notification.
    switch (data[0] % 7) {
    case 0:
        // The state answer is read and not mapped, so its map does nothing.
        ORVIA_UNIT::readAndMap<orvia::PlayerStateResponse>(*body, [](const auto &) {});
        break;
    case 1:
        ORVIA_UNIT::readAndMap<orvia::MusicTrackDTO>(*body, [](const auto &dto) {
            (void)m::trackFromDto(dto, base);
            (void)m::discNumber(dto.discNumber, dto.album, dto.discIndex, true);
        });
        break;
    case 2:
        ORVIA_UNIT::readAndMap<orvia::MusicAlbumDTO>(
            *body, [](const auto &dto) { (void)m::albumFromDto(dto, base); });
        break;
    case 3:
        ORVIA_UNIT::readAndMap<orvia::MusicArtistDTO>(
            *body, [](const auto &dto) { (void)m::artistFromDto(dto, base); });
        break;
    case 4:
        ORVIA_UNIT::readAndMap<orvia::MusicComposerDTO>(
            *body, [](const auto &dto) { (void)m::composerFromDto(dto, base); });
        break;
    case 5:
        ORVIA_UNIT::readAndMap<orvia::MusicGenreDTO>(
            *body, [](const auto &dto) { (void)m::genreFromDto(dto); });
        break;
    // The notification bypasses readAndMap: the message is filled by hand and its accessors are
    // called directly.
    default: {
        orvia::DeviceNotiMessage message;
        message.path = QStringLiteral("/noti");
        // A body that is an array or a plain value leaves the payload as constructed, and the
        // accessors still run on it.
        if (body->is_object())
            message.payload = *body;
        (void)message.dataObj();
        (void)message.playerType();
        (void)message.position();
        (void)message.volume();
        break;
    }
    }
    return 0;
}
