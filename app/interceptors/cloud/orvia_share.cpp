/*
 * Turns a content item into a share parameter, a picture and a share link, and reads a shared
 * playlist back as an item. connectLink checks the parameter before it sends anything;
 * fetchPlaylistItem passes the reply's playlist through the ordinary list parser and then picks
 * its picture with the same thumbnail lookup that serves callers directly. Nothing is kept between
 * calls. The two requests differ on failure: connectLink lets the exception reach its caller,
 * while fetchPlaylistItem logs it and answers nothing.
 */
#include "interceptors/cloud/orvia_share.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/orvia_dto.h"
#include "interceptors/playable_queue_helpers.h"
#include "services/cloud/orvia_playlist_dio_service.h"
#include "services/cloud/orvia_share_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::orvia_share {

namespace {
namespace ORVIA_UNIT {

bool isWebAddress(const QString &text)
{
    return text.startsWith(u"http://"_s, Qt::CaseInsensitive)
        || text.startsWith(u"https://"_s, Qt::CaseInsensitive);
}

QString thumbnailField(const Json &record)
{
    return firstNonBlankMemberText(record, {"thumbnail", "thumbnailUrl", "imageUrl", "image"});
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString thumbnail(const ContentItem &item)
{
    const QString own = item.imageUrl.value_or(QString()).trimmed();
    if (isWebAddress(own))
        return own;
    const QString field = thumbnailField(item.raw);
    if (!field.isEmpty())
        return field;
    const Json *playlist = presentMember(item.raw, "playlist");
    return playlist && playlist->is_object() ? thumbnailField(*playlist) : QString();
}

QString parameter(const ContentItem &item, const QString &kind)
{
    return kind + u"/"_s + contentItemKindName(item.kind).toUpper() + u"/"_s
        + orviaMemberEntityId(item);
}

QCoro::Task<std::optional<QString>> connectLink(
    ContentItem item, QString kind, OrviaShareDioService *share, std::optional<QString> param)
{
    const QString sent = param.value_or(parameter(item, kind));
    // The cloud id is the third part: "a/TRACK/42" gives "42" at index 2 and goes out, while an
    // item without a cloud id gives "a/TRACK/", whose third part is empty, so no request is made.
    const QStringList parts = sent.split(u'/');
    if (!share || parts.size() < 3 || parts.at(2).isEmpty())
        co_return std::nullopt;
    const Json reply = co_await share->connectLink(
        item.subtitle, sent, item.imageUrl.value_or(QString()), item.title);
    co_return OrviaShareDioService::linkOf(reply);
}

QCoro::Task<std::optional<ContentItem>> fetchPlaylistItem(
    OrviaPlaylistDioService *playlists, PlaylistShareRequest request)
{
    if (!playlists || !request.memberToken || request.memberToken->isEmpty()
        || request.playlistId.trimmed().isEmpty())
        co_return std::nullopt;
    try {
        const Json reply = co_await playlists->playlistTracks(request.playlistId.trimmed(), 0, 1,
            *request.memberToken, request.isOrvia, request.mediaTypes);
        const Json *playlist = presentMember(reply, "playlist");
        if (!playlist || !playlist->is_object())
            co_return std::nullopt;
        Json wrapped = Json::object();
        // The parser reads a list under "playlists", so the single map is wrapped as a list of
        // one.
        wrapped["playlists"] = Json::array({*playlist});
        const QList<ContentItem> items = OrviaDto::playlists(
            wrapped, request.source, {.forceSource = true, .ownerSubtitle = true});
        if (items.isEmpty())
            co_return std::nullopt;
        ContentItem item = items.first();
        item.raw["source"] = request.source.toStdString();
        const QString picture = thumbnail(item);
        // When the lookup finds nothing, the picture the parser set stays.
        if (!picture.isEmpty())
            item.imageUrl = picture;
        co_return item;
    } catch (const std::exception &error) {
        Logging::caught(u"[orvia share] shared playlist failed id="_s + request.playlistId, error);
    }
    co_return std::nullopt;
}

} // namespace orvia::orvia_share
