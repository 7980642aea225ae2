// Playing from the streamer's storage: the queue track template, the USB queue, the network
// queue, CD images, a folder's "play all", and the video's seek to its start.
#include "sources/folder/folder_parts.h"

#include "core/app_error.h"
#include "core/busy_controller.h"
#include "core/clock.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "repositories/player_repository.h"
#include "services/streamer/orvia_music_dio_service.h"
#include "usecases/playable_queue_helpers.h"

#include <QRandomGenerator>

#include <algorithm>
#include <exception>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int SeekCommand = 22;
// This type starts playback but is not one of the lists from the tapped item, so
// selectTracksForPlay takes the files from the first entry on.
constexpr int PlayAllType = 15;
constexpr auto SeekDelay = 350ms;

// The play types that start the new queue at once: replace, add and play, and the lists from
// the tapped item that play or clean.
bool startsPlaying(int playType)
{
    // Decides whether a video queue is followed by the seek to its start. 19 is missing on purpose
    // of the two sets: it cuts the list at the tapped item but does not start playback.
    return playType == 12 || playType == 15 || playType == 17 || playType == 18;
}

bool isFromTappedItem(int playType)
{
    return playType == 17 || playType == 18 || playType == 19;
}

bool isCdImage(const FolderEntry &entry)
{
    // The extension is optional, so it is tested before it is read. "ISO" and "iso" both count.
    return !entry.isDir && entry.ext && entry.ext->toLower() == u"iso"_s;
}

// A track map may reach the streamer only when its paths step up no folder.
bool isSafeEntry(const FolderEntry &entry)
{
    // Both paths are tested because toQueueTrack writes both into the track. A refusal is only
    // logged and answered with false, and the callers leave the entry out.
    if (!FolderRules::hasParentStep(entry.path) && !FolderRules::hasParentStep(entry.uiPath))
        return true;
    Logging::w(u"folder play: refused an entry that steps up a folder: "_s + entry.path.left(200));
    return false;
}

} // namespace ORVIA_UNIT
} // namespace

const Json &FolderRules::queueTrackTemplate()
{
    // Built once, on the first call, and shared by reference; toQueueTrack and overTemplate each
    // work on a copy. A key added here appears in every track they make.
    static const Json track = [] {
        Json t = Json::object();
        for (const char *key : {"name", "path", "uiPath", "ext", "ip", "id", "pw", "smbParamPath",
                 "rcloneServe", "thumbnail", "albumKey"})
            t[key] = "";
        for (const char *key : {"isUp", "isDir"})
            t[key] = false;
        t["isFile"] = true;
        for (const char *key : {"isDlna", "isServer", "isCloud", "isShare", "isNetworkAdd",
                 "isThumbNailGetting", "isLast"})
            t[key] = false;
        t["page"] = -1;
        for (const char *key : {"title", "artist", "duration", "album", "albumId"})
            t[key] = "";
        return t;
    }();
    return track;
}

// Given values win over the defaults, keys unknown to the template are kept, and a null given for
// a key replaces its default as well. Anything that is no object yields the bare template.
Json FolderRules::overTemplate(const Json &track)
{
    Json laid = queueTrackTemplate();
    if (track.is_object()) {
        for (const auto &[key, value] : track.items())
            laid[key] = value;
    }
    return laid;
}

// The context and the listings are held by reference, so both must outlive this part.
FolderPlay::FolderPlay(FolderSourceContext &context, const FolderListings &listings)
    : m_ctx(context)
    , m_listings(listings)
    , m_queue(&context.busy, {.library = &context.services.music})
{ }

Json FolderPlay::toQueueTrack(const FolderEntry &entry) const
{
    const Json &raw = entry.raw;
    QString title = firstNonBlankMemberText(raw, {"titleName", "title", "name"});
    // The listing's own titles come first, then the entry's name, and the last path segment when
    // that is blank, so a file without tags still shows a name.
    if (title.isEmpty())
        title = entry.name.trimmed().isEmpty() ? lastSegment(entry.path) : entry.name;
    QString thumbnail = entry.thumbnailUrl.value_or(QString()).trimmed();
    if (thumbnail.isEmpty()) {
        // Only a picture of the streamer itself: a listing's other addresses are not passed on.
        const QString given = firstPresentMemberText(raw, {"thumbnail", "thumbnailUrl"});
        thumbnail = m_listings.encodedAbsoluteImageUrl(given).value_or(QString());
    }
    const QString albumKey = firstPresentMemberText(raw, {"albumKey", "albumId"});

    // Starting from the template keeps the keys that are not set below, such as "page" and
    // "isLast", at their defaults.
    Json track = queueTrackTemplate();
    track["name"] = title;
    track["title"] = title;
    track["path"] = entry.path;
    track["uiPath"] = entry.uiPath.isEmpty() ? entry.path : entry.uiPath;
    track["ext"] = entry.ext.value_or(QString());
    track["thumbnail"] = thumbnail;
    track["artist"] = firstNonBlankMemberText(raw, {"artistName", "artist"});
    track["album"] = firstPresentMemberText(raw, {"album", "albumName"});
    track["duration"] = memberText(raw, "duration");
    track["albumKey"] = albumKey;
    // Either album member fills both keys: a listing with only albumId "7" gives albumKey "7" and
    // albumId "7", and one with only albumKey "k" gives "k" twice.
    track["albumId"] = presentMember(raw, "albumId") ? memberText(raw, "albumId") : albumKey;
    // Access data and source flags are carried over from the listing's raw entry; the entry's own
    // fields do not hold them.
    for (const char *key : {"ip", "id", "pw", "smbParamPath", "rcloneServe"})
        track[key] = memberText(raw, key);
    for (const char *key : {"isServer", "isDlna", "isCloud", "isShare"})
        track[key] = boolValue(presentMember(raw, key));
    track["isDir"] = false;
    track["isFile"] = true;
    return track;
}

QList<Json> FolderPlay::selectTracksForPlay(
    const QList<FolderEntry> &entries, int index, int playType, bool single) const
{
    QList<Json> tracks;
    // A bad index gives an empty list, which playFrom treats as nothing to play.
    if (index < 0 || index >= entries.size())
        return tracks;
    if (single) {
        if (ORVIA_UNIT::isSafeEntry(entries.at(index)))
            tracks.append(toQueueTrack(entries.at(index)));
        return tracks;
    }
    // For a folder followed by a, b and c with index 2 (b), type 17 gives b and c, while type 12
    // starts at 0, skips the folder and gives a, b and c.
    const qsizetype from = ORVIA_UNIT::isFromTappedItem(playType) ? index : 0;
    for (qsizetype i = from; i < entries.size(); ++i) {
        if (!entries.at(i).isDir && ORVIA_UNIT::isSafeEntry(entries.at(i)))
            tracks.append(toQueueTrack(entries.at(i)));
    }
    return tracks;
}

QList<Json> FolderPlay::withSafeVideoThumbnails(QList<Json> tracks, bool allowExternal) const
{
    // Each track is rewritten in the list's own copy. A thumbnail that the resolver turns down
    // becomes an empty text, so the key is still there.
    for (Json &track : tracks) {
        const std::optional<QString> given = memberText(track, "thumbnail");
        const std::optional<QString> safe = allowExternal ? resolveDlnaVideoThumbnailUrl(given)
                                                          : resolveLocalVideoThumbnailUrl(given);
        track["thumbnail"] = safe.value_or(QString());
    }
    return tracks;
}

// Sends a tapped entry, or the list around it, and for a video then seeks to the start. The base
// and the token are read once, before anything is awaited, so the queue and its seek go to the
// same streamer even if the connection changes in between.
QCoro::Task<> FolderPlay::playFrom(
    QList<FolderEntry> entries, int index, bool isVideo, int playType, bool single)
{
    const QString base = m_ctx.requireControlBase();
    const std::optional<QString> token = m_ctx.device().orviaToken;
    if (index < 0 || index >= entries.size())
        co_return;
    OrviaMusicDioService *music = &m_ctx.services.music;
    // A CD image bypasses the queue: whatever the play type or the single flag, only the tapped
    // image is sent, through its own call.
    if (ORVIA_UNIT::isCdImage(entries.at(index))) {
        if (!ORVIA_UNIT::isSafeEntry(entries.at(index)))
            co_return;
        const Json track = toQueueTrack(entries.at(index));
        // The lambda owns copies of its values and a pointer to the service, and does not capture
        // this part.
        const auto send
            = [music, base, token, track] { return music->setCdIsoPlay(base, token, track); };
        QCoro::Task<> sending = m_ctx.busy.runSend(send);
        co_await std::move(sending);
        co_return;
    }
    QList<Json> tracks = selectTracksForPlay(entries, index, playType, single);
    // The list can be empty although the index is good, when its entries are folders or were
    // refused. Nothing is sent then, so the streamer's present queue is not touched.
    if (tracks.isEmpty())
        co_return;
    if (isVideo)
        tracks = withSafeVideoThumbnails(std::move(tracks), false);
    QueueSend queue{.route = isVideo ? QueueRoute::StorageVideos : QueueRoute::StorageFiles,
        .base = base,
        .tracks = std::move(tracks),
        .playType = playType,
        .deviceToken = token};
    // Taken before the wait, since this part may be destroyed during it. Afterwards the guard is
    // checked first: the seek is a member call and reads m_ctx. The base, the token and the
    // parameters live in the coroutine itself and stay valid.
    const Lifetime::Guard alive = m_lifetime.guard();
    QCoro::Task<QList<Json>> sending = m_queue.send(std::move(queue));
    co_await std::move(sending);
    if (!alive || !isVideo || !ORVIA_UNIT::startsPlaying(playType))
        co_return;
    QCoro::Task<> seek = seekVideoToStart(base, token);
    co_await std::move(seek);
}

QCoro::Task<> FolderPlay::seekVideoToStart(QString base, std::optional<QString> token)
{
    // The streamer keeps the position of what it played before; the new queue starts over.
    // Both steps are best effort: playing has started already.
    const Lifetime::Guard alive = m_lifetime.guard();
    // Exceptions end here as a debug line; otherwise a failed seek would look to the caller like a
    // failed start of playback.
    try {
        QCoro::Task<> wait = m_ctx.services.clock.delay(ORVIA_UNIT::SeekDelay);
        co_await std::move(wait);
        // The delay is one more point where this part can go away, and the next statement reads
        // m_ctx through it. The guard in playFrom does not cover that, so this coroutine keeps its
        // own.
        if (!alive)
            co_return;
        QCoro::Task<ResultValue<bool>> command
            = m_ctx.services.player.sendCommand(base, ORVIA_UNIT::SeekCommand, token, 0);
        co_await std::move(command);
    } catch (const std::exception &error) {
        Logging::d(
            u"folder play: the seek to the start failed: "_s + QString::fromUtf8(error.what()));
    }
}

// Sends ready-made track maps instead of folder entries. The empty test stands before the control
// base is asked for, so an empty list does nothing even when there is no streamer to control.
QCoro::Task<> FolderPlay::playRawTracks(bool isVideo, int musicPlayType, QList<Json> tracks,
    bool allowExternalVideoThumbnail, int shuffle)
{
    if (tracks.isEmpty())
        co_return;
    const QString base = m_ctx.requireControlBase();
    const std::optional<QString> token = m_ctx.device().orviaToken;
    QList<Json> laid;
    laid.reserve(tracks.size());
    // Raw tracks may lack members; laying them over the template gives each the full set of keys.
    // This comes before the thumbnail step, which then finds a "thumbnail" in every track.
    for (const Json &track : std::as_const(tracks))
        laid.append(overTemplate(track));
    if (isVideo)
        laid = withSafeVideoThumbnails(std::move(laid), allowExternalVideoThumbnail);
    // Shuffling is left to the queue here, and any number but 0 turns it on. playAllFiles instead
    // mixes the list itself before sending.
    QueueSend queue{.route = isVideo ? QueueRoute::NetworkVideos : QueueRoute::NetworkFiles,
        .base = base,
        .tracks = std::move(laid),
        .playType = musicPlayType,
        .shuffle = shuffle != 0};
    const Lifetime::Guard alive = m_lifetime.guard();
    QCoro::Task<QList<Json>> sending = m_queue.send(std::move(queue));
    co_await std::move(sending);
    // Same rule as in playFrom: the guard first, then only videos whose play type starts the
    // queue.
    if (!alive || !isVideo || !ORVIA_UNIT::startsPlaying(musicPlayType))
        co_return;
    QCoro::Task<> seek = seekVideoToStart(base, token);
    co_await std::move(seek);
}

QCoro::Task<> FolderPlay::playCdIsoRawTrack(Json track)
{
    const QString base = m_ctx.requireControlBase();
    const std::optional<QString> token = m_ctx.device().orviaToken;
    OrviaMusicDioService *music = &m_ctx.services.music;
    // The map is completed from the template as in playRawTracks, but goes straight to the CD
    // image call and not through the queue.
    const Json laid = overTemplate(track);
    const auto send = [music, base, token, laid] { return music->setCdIsoPlay(base, token, laid); };
    QCoro::Task<> sending = m_ctx.busy.runSend(send);
    co_await std::move(sending);
}

// Only the folder's path is sent and no tracks are listed here, so the per-entry test of
// selectTracksForPlay does not run. The path itself is tested for parent steps instead.
QCoro::Task<> FolderPlay::playFolderAll(QString path, bool shuffle)
{
    const QString base = m_ctx.requireControlBase();
    const std::optional<QString> token = m_ctx.device().orviaToken;
    if (hasParentStep(path)) {
        // The refusal is logged, with the path cut to 200 characters, and the task ends normally:
        // the caller gets no error.
        Logging::w(u"folder play: refused a folder that steps up: "_s + path.left(200));
        co_return;
    }
    OrviaMusicDioService *music = &m_ctx.services.music;
    const auto send = [music, base, path, token, shuffle] {
        return music->playFolderAll(base, path, token, shuffle ? 1 : 0);
    };
    QCoro::Task<> sending = m_ctx.busy.runSend(send);
    co_await std::move(sending);
}

QCoro::Task<> FolderPlay::playAllFiles(QList<FolderEntry> entries, bool isVideo, bool shuffle)
{
    // Folders are taken out first, so index 0 in the call below is a file, and a listing of
    // folders alone ends without a send.
    QList<FolderEntry> files;
    for (const FolderEntry &entry : std::as_const(entries)) {
        if (!entry.isDir)
            files.append(entry);
    }
    if (files.isEmpty())
        co_return;
    // The order is mixed before the send, so the first track is random too and the streamer
    // receives a list already in playing order.
    if (shuffle)
        std::shuffle(files.begin(), files.end(), *QRandomGenerator::global());
    // Index 0 with the play-all type takes the whole list. As that type starts playback, a video
    // list also gets the seek to its start.
    QCoro::Task<> playing = playFrom(std::move(files), 0, isVideo, ORVIA_UNIT::PlayAllType, false);
    co_await std::move(playing);
}

} // namespace orvia
