// The tag editor, file information and favourite payload of the streamer's music library.
#include "sources/music/music_file_actions.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "services/streamer/orvia_music_dio_service.h"
#include "sources/music/music_album_order.h"
#include "sources/music/music_library.h"
#include "usecases/meta_artwork.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using namespace music_meta_info;
using namespace music_track_records;

namespace {
namespace ORVIA_UNIT {

// An absent base and an empty one both come back as nullopt, so callers need one test before they
// build a request.
std::optional<QString> nonEmptyBase(const DeviceConnection &connection)
{
    std::optional<QString> base = connection.controlApiBase();
    if (base && base->isEmpty())
        return std::nullopt;
    return base;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

MusicFileActions::MusicFileActions(MusicSourceContext &context) : m_ctx(context)
{ }

QString MusicFileActions::deviceMac() const
{
    return m_ctx.device().deviceId.value_or(QString());
}

// A thrown error, a reply that is not an object and one without fields all end as nullopt, which
// submitMetaInfoEdit turns into false. No member is read after the request has been started, so
// the caller's lifetime check is enough.
QCoro::Task<std::optional<Json>> MusicFileActions::metaInfoFields(
    QString base, ContentItem item, std::optional<QString> token)
{
    try {
        const Json reply
            = co_await m_ctx.services.music.postMetaInfoGet(base, metaInfoGetBody(item, token));
        Json fields = unwrapMetaInfo(reply);
        if (!fields.is_object() || fields.empty())
            co_return std::nullopt;
        // The picture that came with the read is dropped, so musicMetaWriteBody gets the fields
        // without it and any new artwork as an argument of its own. A reply holding nothing but
        // artwork has passed the test above and yields an empty object, not nullopt.
        fields.erase("artwork");
        co_return fields;
    } catch (const std::exception &error) {
        Logging::d(u"meta info read failed: "_s + QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

// A read, change and write sequence: the current fields are fetched first because the write body
// is built from them together with the edit. Each await is followed by alive.check() before m_ctx
// is used again.
QCoro::Task<bool> MusicFileActions::submitMetaInfoEdit(ContentItem item, MetaInfoEdit edit)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // The connection is copied once, so the read and the write go to the same streamer with the
    // same token even if the current device changes in between.
    const DeviceConnection connection = m_ctx.device();
    const std::optional<QString> base = nonEmptyBase(connection);
    if (!base)
        co_return false;
    // The streamer takes its own device token with the edit, never the cloud account's.
    const std::optional<QString> token = connection.orviaToken;
    const std::optional<Json> fields = co_await metaInfoFields(*base, item, token);
    alive.check();
    if (!fields)
        co_return false;
    std::optional<QByteArray> artwork;
    // Without new picture bytes, or for an item isMetaAlbumEdit turns down, artwork stays nullopt.
    // A picture that cannot be compressed gives up the whole edit while nothing has been written
    // yet.
    if (isMetaAlbumEdit(item) && edit.artworkBytes && !edit.artworkBytes->isEmpty()) {
        try {
            artwork = co_await meta_artwork::compressMetaArtwork(*edit.artworkBytes);
            alive.check();
        } catch (const std::exception &error) {
            alive.check();
            Logging::d(u"meta info artwork refused: "_s + QString::fromUtf8(error.what()));
            co_return false;
        }
    }
    try {
        co_await m_ctx.services.music.postMetaInfoSet(
            *base, musicMetaWriteBody(*fields, item, edit, artwork), token);
        alive.check();
    } catch (const std::exception &error) {
        // Checked in the handler too, since a failed write can also arrive after the owner has
        // gone; the coroutine then ends by throwing instead of reporting false.
        alive.check();
        Logging::d(u"meta info write failed: "_s + QString::fromUtf8(error.what()));
        co_return false;
    }
    co_return true;
}

QCoro::Task<Json> MusicFileActions::fetchFileInfo(ContentItem item)
{
    return fetchLibraryFileInfo(m_ctx.services.music, m_ctx.device(), std::move(item), u"MUSIC"_s);
}

// Anything but an album, or an album whose tracks cannot be found, gives an empty array, so
// callers get an array in each of these cases.
QCoro::Task<Json> MusicFileActions::favoriteTracksPayload(ContentItem item)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (item.kind != ContentItemKind::album)
        co_return Json::array();
    // The "#trl" entry is tried in two forms: as full track maps, which need no request, and if
    // those give no tracks, as a list of ids looked up through the library.
    const Json *trl = member(item.raw, "#trl");
    QList<MusicTrack> tracks = trl ? musicTracksFromTrlMaps(*trl) : QList<MusicTrack>{};
    if (tracks.isEmpty()) {
        const QStringList ids = memberStringIds(item.raw, "#trl");
        if (ids.isEmpty())
            co_return Json::array();
        try {
            tracks = co_await m_ctx.library.getTracksByIds(ids);
            alive.check();
        } catch (const std::exception &error) {
            alive.check();
            Logging::d(u"favourite tracks read failed: "_s + QString::fromUtf8(error.what()));
            co_return Json::array();
        }
    }
    if (tracks.isEmpty())
        co_return Json::array();
    const LibraryDevice device = m_ctx.libraryDevice();
    tracks = music_album_order::sortMusicTracks(
        tracks, [&device](const MusicTrack &track) { return trackItem(track, device); });
    co_return favoriteTracksEntries(item, tracks, deviceMac());
}

// Without a base the upload is skipped silently, but a failed upload throws to the caller, unlike
// the other requests here, which turn errors into a result.
QCoro::Task<> MusicFileActions::uploadFavoriteImage(Json record)
{
    const std::optional<QString> base = nonEmptyBase(m_ctx.device());
    if (!base)
        co_return;
    co_await m_ctx.services.music.postMusicImageUpload(*base, std::move(record));
}

QCoro::Task<Json> fetchLibraryFileInfo(
    OrviaMusicDioService &music, DeviceConnection connection, ContentItem item, QString type)
{
    const std::optional<FileInfoRequest> request = fileInfoRequest(item);
    const std::optional<QString> base = nonEmptyBase(connection);
    if (!request || !base)
        co_return Json::object();
    try {
        Json info = co_await music.fetchFileInfo(*base, request->filepath, request->info, type);
        // An answer of another JSON type is replaced by an empty object, so callers can look up
        // keys without testing the type first.
        co_return info.is_object() ? info : Json::object();
    } catch (const std::exception &error) {
        Logging::d(u"file info read failed: "_s + QString::fromUtf8(error.what()));
    }
    co_return Json::object();
}

} // namespace orvia
