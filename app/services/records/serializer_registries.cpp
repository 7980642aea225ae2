/*
 * Builds the registries that lead from types and wire names to record readers, and from list types
 * to builders. Two private functions fill the base response and model registries; the accessors
 * keep each result in a function-local static and derive the plugin versions and the merged one
 * from them. An accessor calls the ones it depends on, so they may be called in any order.
 */
#include "services/records/serializer_registries.h"

#include "services/records/albums_response.h"
#include "services/records/artists_response.h"
#include "services/records/composers_response.h"
#include "services/records/device_health_response.h"
#include "services/records/genres_response.h"
#include "services/records/json_plugin.h"
#include "services/records/lenient_string_plugin.h"
#include "services/records/library_count_dto.h"
#include "services/records/login_response.h"
#include "services/records/music_album_dto.h"
#include "services/records/music_artist_dto.h"
#include "services/records/music_composer_dto.h"
#include "services/records/music_genre_dto.h"
#include "services/records/music_track_dto.h"
#include "services/records/mute_response.h"
#include "services/records/orvia_user_info_response.h"
#include "services/records/player_state_response.h"
#include "services/records/queue_checksum_response.h"
#include "services/records/queue_position_response.h"
#include "services/records/scanner_response.h"
#include "services/records/tidal_session_response.h"
#include "services/records/tidal_token_response.h"
#include "services/records/tidal_token_user_dto.h"
#include "services/records/tracks_by_ids_response.h"
#include "services/records/tracks_response.h"
#include "services/records/video_album_dto.h"
#include "services/records/video_albums_response.h"
#include "services/records/videos_response.h"
#include "services/records/volume_response.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {

Serializers buildBaseResponseSerializers()
{
    Serializers registry;
    registry.addRecord<PlayerStateResponse>();
    registry.addRecord<MuteResponse>();
    registry.addRecord<VolumeResponse>();
    registry.addRecord<QueueChecksumResponse>();
    registry.addRecord<QueuePositionResponse>();
    registry.addRecord<DeviceHealthResponse>();
    // The music database's answers; composers are read here rather than with the other items.
    registry.addRecord<AlbumsResponse>();
    registry.addRecord<ArtistsResponse>();
    registry.addRecord<ComposersResponse>();
    registry.addRecord<MusicComposerDTO>();
    registry.addRecord<TracksResponse>();
    registry.addRecord<TracksByIdsResponse>();
    registry.addRecord<GenresResponse>();
    registry.addRecord<VideosResponse>();
    registry.addRecord<VideoAlbumsResponse>();
    registry.addRecord<ScannerResponse>();
    // Signing in: the cloud login, the streamer's member and Tidal's token and session.
    registry.addRecord<LoginResponse>();
    registry.addRecord<OrviaUserInfoResponse>();
    registry.addRecord<TidalSessionResponse>();
    registry.addRecord<TidalTokenResponse>();
    registry.addRecord<TidalTokenUserDTO>();
    // newListBuilder() throws for a list type without a factory, so a record that gains a new kind
    // of list field needs its line here.
    registry.addListOf<QString>();
    registry.addListOf<std::optional<QString>>();
    registry.addListOf<MusicAlbumDTO>();
    registry.addListOf<MusicArtistDTO>();
    registry.addListOf<MusicComposerDTO>();
    registry.addListOf<MusicTrackDTO>();
    registry.addListOf<MusicGenreDTO>();
    registry.addListOf<VideoAlbumDTO>();
    registry.addListOf<LibraryCountDTO>();
    return registry;
}

Serializers buildBaseModelSerializers()
{
    Serializers registry;
    registry.addRecord<LibraryCountDTO>();
    registry.addRecord<MusicAlbumDTO>();
    registry.addRecord<MusicArtistDTO>();
    registry.addRecord<MusicGenreDTO>();
    registry.addRecord<MusicTrackDTO>();
    registry.addRecord<VideoAlbumDTO>();
    // Also registered with the responses; on merging, the reader from this registry replaces that
    // one.
    registry.addRecord<TidalTokenUserDTO>();
    registry.addListOf<QString>();
    return registry;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// C++ initialises the static once, even when several threads make the first call together; the
// reference stays valid until static destruction at exit.
const Serializers &baseResponseSerializers()
{
    static const Serializers registry = buildBaseResponseSerializers();
    return registry;
}

// withPlugins() works on a copy, so the base registry stays without the JSON plugin.
const Serializers &responseSerializers()
{
    static const Serializers registry
        = baseResponseSerializers().withPlugins({JsonPlugin::instance()});
    return registry;
}

const Serializers &baseModelSerializers()
{
    static const Serializers registry = buildBaseModelSerializers();
    return registry;
}

const Serializers &modelSerializers()
{
    static const Serializers registry
        = baseModelSerializers().withPlugins({JsonPlugin::instance()});
    return registry;
}

// Built from the plugin versions, yet carries no plugin, because merge() takes over readers and
// factories only. The order matters for TidalTokenUserDTO, which both registries hold: the model
// registry comes second, so its reader wins.
const Serializers &responseMergedSerializers()
{
    static const Serializers registry
        = Serializers::merge({&responseSerializers(), &modelSerializers()});
    return registry;
}

// Pass a registry without plugins: withPlugins() appends without looking for duplicates, so a JSON
// plugin already present would run twice. The list order is the order in which the plugins see
// each value.
Serializers converterReadingSerializers(const Serializers &registry)
{
    return registry.withPlugins({JsonPlugin::instance(), LenientStringPlugin::instance()});
}

} // namespace orvia
