/*
 * Turns an item into the parameter, text and picture of a share link, asks the cloud for that
 * link, and in the other direction reads a shared cloud playlist back as an item. The small
 * helpers search raw JSON records and keep no state between calls. connectLink gathers the results
 * of parameter, description and thumbnail, sends them, and lets linkFromResponse pick the link
 * from the reply. fetchPlaylistItem reads the playlist and tags it through
 * withPlaylistShareSource, which relies on the same displaySource rule as parameter.
 * sourceShareHooks binds both coroutines to one source.
 */
#include "sources/cloud/orvia_share.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/orvia_dto.h"
#include "services/cloud/orvia_playlist_dio_service.h"
#include "services/cloud/orvia_share_dio_service.h"
#include "sources/cloud/orvia_sync_detail.h"
#include "usecases/playable_queue_helpers.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace orvia::orvia_share {

namespace {
namespace ORVIA_UNIT {

constexpr int DescriptionLimit = 1000;
// "data" maps nest; a record deeper than this has no picture worth finding.
constexpr int ThumbnailDepth = 8;

bool isWebAddress(const QString &text)
{
    return text.startsWith(u"http://"_s, Qt::CaseInsensitive)
        || text.startsWith(u"https://"_s, Qt::CaseInsensitive);
}

// Anything that is not a web address comes back empty, so callers need only test isEmpty() to move
// on to their next candidate.
QString webTextOf(const Json &value)
{
    const QString text = value.is_null() ? QString() : lenientTextForm(value).trimmed();
    return isWebAddress(text) ? text : QString();
}

QString thumbFromRawAt(const Json &raw, int depth)
{
    // The caller starts at depth 0, so the record and up to eight nested "data" maps are read; the
    // ninth ends the search.
    if (!raw.is_object() || depth > ThumbnailDepth)
        return {};
    static constexpr std::string_view pictureKeys[]{"image_rectangle", "images300", "images150",
        "images", "image_rectangle_mini", "thumbnailUrl", "thumbnail", "imgUrl", "imageUrl",
        "cover", "picture"};
    // The order is the preference. A key that is there but holds no web address does not end the
    // search: with "images300" set to "none", "images150" is tried next.
    for (const std::string_view key : pictureKeys) {
        const Json *value = presentMember(raw, key);
        if (!value)
            continue;
        QString found;
        if (value->is_array()) {
            for (const Json &element : *value) {
                found = webTextOf(element);
                if (!found.isEmpty())
                    break;
            }
        } else {
            found = httpUrl(value);
        }
        if (!found.isEmpty())
            return found;
    }
    // Reached only when no key above gave an address. A map without a usable size falls through to
    // "data" as well.
    if (const Json *image = presentMember(raw, "image")) {
        if (image->is_object()) {
            for (const std::string_view size :
                {"large", "extralarge", "mega", "medium", "small", "thumbnail", "url"}) {
                const Json *value = presentMember(*image, size);
                const QString found = value ? webTextOf(*value) : QString();
                if (!found.isEmpty())
                    return found;
            }
        } else if (const QString found = httpUrl(image); !found.isEmpty()) {
            return found;
        }
    }
    const Json *data = presentMember(raw, "data");
    return data && data->is_object() ? thumbFromRawAt(*data, depth + 1) : QString();
}

QString tagOf(const QString &text)
{
    return text.trimmed().toUpper();
}

bool isWholeNumber(const QString &text)
{
    // ASCII digits only: "42" passes, while "-5", "4a" and an empty text do not. The expression is
    // static, so it is built once.
    static const QRegularExpression digits(u"^[0-9]+$"_s);
    return digits.match(text).hasMatch();
}

// Gives the shape of an answer for the log, as in "[link]"; anything but an object gives "[]".
QString keysOf(const Json &answer)
{
    QStringList keys;
    if (answer.is_object()) {
        for (const auto &[key, value] : answer.items())
            keys.append(fromStd(key));
    }
    return u'[' + keys.join(u", "_s) + u']';
}

// Nullopt means that none of the keys is there, an empty text that the chosen one is blank.
// linkFromResponse needs the difference, since only nullopt sends it on to "data".
std::optional<QString> presentLink(const Json &map)
{
    const Json *value = firstPresentMember(map, {"link", "url", "shortUrl"});
    if (!value)
        return std::nullopt;
    return lenientTextForm(*value).trimmed();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Takes a null pointer so that the result of a member look-up can be passed straight in.
QString httpUrl(const Json *value)
{
    return value ? webTextOf(*value) : QString();
}

QString thumbFromRaw(const Json &raw)
{
    return thumbFromRawAt(raw, 0);
}

QString thumbnail(const ContentItem &item)
{
    const QString own = item.imageUrl.value_or(QString()).trimmed();
    if (isWebAddress(own))
        return own;
    const QString field = thumbFromRaw(item.raw);
    if (!field.isEmpty())
        return field;
    const Json *playlist = presentMember(item.raw, "playlist");
    return playlist && playlist->is_object() ? thumbFromRaw(*playlist) : QString();
}

std::optional<QString> completedPicture(const ContentItem &completed, const ContentItem &original)
{
    for (const ContentItem *item : {&completed, &original}) {
        QString picture = thumbnail(*item);
        if (!picture.isEmpty())
            return picture;
    }
    // This last resort is handed back unchecked, so the result may be a text that is not a web
    // address.
    return original.imageUrl;
}

QString description(const ContentItem &item)
{
    const Json *own = firstPresentMember(item.raw, {"comment", "description"});
    // A "comment" that is there but blank still wins, which leaves the description empty instead
    // of falling back to the subtitle.
    const QString text = (own ? lenientTextForm(*own) : item.subtitle).trimmed();
    return text.left(DescriptionLimit);
}

bool isUnitedSource(const QString &tag)
{
    // The empty tag is listed so that a missing or blank source counts as the member's cloud.
    static const QStringList united{
        QString(), u"UNITED"_s, u"ORVIA"_s, u"ORVIA_HOME"_s, u"ORVIA_TOTAL"_s};
    return united.contains(tagOf(tag));
}

QString displaySource(const ContentItem &item, const QString &source)
{
    QString tag = tagOf(source);
    if (isUnitedSource(tag))
        tag = u"UNITED"_s;
    else if (tag == u"TIDAL_VIDEO"_s)
        tag = u"TIDAL"_s;
    if (tag != u"UNITED"_s)
        return tag;
    for (const std::string_view key : {"type", "source", "mediaType"}) {
        const QString value = tagOf(memberText(item.raw, key));
        // These values say what the record is, not which service it belongs to, so the next key is
        // asked.
        if (value.isEmpty() || value == u"PLAYLIST"_s || value == u"PLAYLISTS"_s)
            continue;
        // The first telling value decides, even a united one: "type" PLAYLIST, "source" ORVIA and
        // "mediaType" BUGS give "UNITED", and "mediaType" is never read.
        if (isUnitedSource(value))
            return u"UNITED"_s;
        return value == u"TIDAL_VIDEO"_s ? u"TIDAL"_s : value;
    }
    return u"UNITED"_s;
}

QString parameter(const ContentItem &item, const QString &source)
{
    const QString memberId = orviaMemberEntityId(item);
    // A member playlist without a cloud id takes the general form below.
    if (orvia_sync_detail::isOrviaMemberPlaylist(item) && !memberId.isEmpty()) {
        const QString shown = displaySource(item, source);
        // displaySource writes the cloud as "UNITED", but the parameter needs "ORVIA_TOTAL". Cloud
        // id 42 gives "ORVIA_TOTAL/PLAYLIST/42", or "BUGS/PLAYLIST/42" when shown under BUGS.
        return (isUnitedSource(shown) ? u"ORVIA_TOTAL"_s : shown) + u"/PLAYLIST/"_s + memberId;
    }
    // Here the record's own source goes before the one passed in, which only fills a gap.
    QString tag = memberText(item.raw, "source").trimmed();
    if (tag.isEmpty())
        tag = source;
    tag = tag.toUpper();
    const bool video = item.kind == ContentItemKind::video || tag == u"TIDAL_VIDEO"_s;
    const QString kind = video ? u"VIDEO"_s : contentItemKindName(item.kind).toUpper();
    const QString id = item.kind == ContentItemKind::playlist
        ? orvia_sync_detail::nativePlaylistRequestId(item)
        : item.id;
    // Must come after the kind is chosen: the test above still needs the "TIDAL_VIDEO" tag. Id 7
    // under that tag gives "TIDAL/VIDEO/7" whatever the item's kind.
    if (tag == u"TIDAL_VIDEO"_s)
        tag = u"TIDAL"_s;
    return tag + u'/' + kind + u'/' + id;
}

std::optional<QString> linkFromResponse(const Json &answer)
{
    if (!answer.is_object())
        return std::nullopt;
    std::optional<QString> link = presentLink(answer);
    if (!link) {
        const Json *data = presentMember(answer, "data");
        if (data && data->is_object())
            link = presentLink(*data);
    }
    if (!link || link->isEmpty())
        return std::nullopt;
    return link;
}

QCoro::Task<std::optional<QString>> connectLink(
    ContentItem item, QString source, OrviaShareDioService *share, std::optional<QString> param)
{
    const QString sent = param ? *param : parameter(item, source);
    const QStringList parts = sent.split(u'/');
    // "BUGS/TRACK/" splits into three parts with an empty last one, so the count alone would let
    // it through.
    if (!share || parts.size() <= 2 || parts.at(2).trimmed().isEmpty()) {
        Logging::d(LogArea::Share, u"[share] connectLink abort param="_s + sent);
        co_return std::nullopt;
    }
    const QString text = description(item);
    const QString picture = thumbnail(item);
    const Json reply = co_await share->connectLink(text, sent, picture, item.title);
    const std::optional<QString> link = linkFromResponse(reply);
    Logging::d(LogArea::Share,
        u"[share] connectLink keys="_s + keysOf(reply) + u" out="_s + link.value_or(u"<null>"_s));
    co_return link;
}

ContentItem withPlaylistShareSource(ContentItem item, const QString &source)
{
    const Json *flag = presentMember(item.raw, "isOrvia");
    const bool isOrvia
        = !hasMember(item.raw, "isOrvia") || (flag && flag->is_boolean() && flag->get<bool>());
    // Read before the record is changed, because displaySource may look at the very "source" that
    // is overwritten below.
    const QString shown = displaySource(item, source);
    // Only an object takes named keys, so any other record is replaced by an empty map.
    if (!item.raw.is_object())
        item.raw = Json::object();
    item.raw["isOrvia"] = isOrvia;
    item.raw["source"] = toStd(shown);
    return item;
}

QCoro::Task<std::optional<ContentItem>> fetchPlaylistItem(
    OrviaPlaylistDioService *playlists, PlaylistShareRequest request)
{
    const QString id = request.playlistId.trimmed();
    if (!playlists || !request.memberToken || request.memberToken->isEmpty() || id.isEmpty())
        co_return std::nullopt;
    if (!isWholeNumber(id)) {
        Logging::d(LogArea::Share, u"[share] orvia playlist id not numeric id="_s + id);
        co_return std::nullopt;
    }
    try {
        const QString token = *request.memberToken;
        const QString mediaTypes = request.mediaTypes;
        const Json reply
            = co_await playlists->playlistTracks(id, 0, 1, token, request.isOrvia, mediaTypes);
        const Json *playlist = presentMember(reply, "playlist");
        if (!playlist || !playlist->is_object()) {
            Logging::d(LogArea::Share,
                u"[share] orvia playlist miss id="_s + id + u" keys="_s + keysOf(reply));
            co_return std::nullopt;
        }
        // OrviaDto::playlists is given a record with a "playlists" list, so the single map is
        // wrapped as a list of one.
        Json wrapped = Json::object();
        wrapped["playlists"] = Json::array({*playlist});
        const QList<ContentItem> items = OrviaDto::playlists(
            wrapped, request.source, {.forceSource = true, .ownerSubtitle = true});
        if (items.isEmpty())
            co_return std::nullopt;
        ContentItem item = withPlaylistShareSource(items.first(), request.source);
        // The image is replaced only when a web address was found; otherwise the item keeps the
        // one it had.
        const QString picture = thumbnail(item);
        if (!picture.isEmpty())
            item.imageUrl = picture;
        co_return item;
    } catch (const std::exception &error) {
        Logging::d(LogArea::Share,
            u"[share] orvia playlist fetch failed id="_s + id + u": "_s + Logging::describe(error));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<ContentItem>> playlistWithCloudFallback(
    PlaylistLookup service, PlaylistLookup cloud, bool preferCloud)
{
    if (preferCloud && cloud) {
        std::optional<ContentItem> found = co_await cloud();
        if (found)
            co_return found;
    }
    std::optional<ContentItem> own;
    if (service) {
        try {
            own = co_await service();
        } catch (const std::exception &) {
            // A service that cannot find the playlist leaves it to the cloud.
            own.reset();
        }
    }
    if (own)
        co_return own;
    // With preferCloud set the cloud has already been asked above and found nothing.
    if (preferCloud || !cloud)
        co_return std::nullopt;
    co_return co_await cloud();
}

SourceShareHooks sourceShareHooks(OrviaPlaylistDioService *playlists, OrviaShareDioService *share,
    std::function<std::optional<QString>()> memberToken, QString source)
{
    // Both hooks are plain lambdas that call a coroutine taking its arguments by value. The
    // captured source is thus copied into the coroutine, which does not depend on the lambda once
    // it has been called. The token getter runs at each call, so a later login is picked up.
    return SourceShareHooks{.sharedPlaylist
        =
            [playlists, memberToken, source](QString playlistId) {
                const std::optional<QString> token = memberToken ? memberToken() : std::nullopt;
                return fetchPlaylistItem(playlists,
                    {.source = source, .playlistId = std::move(playlistId), .memberToken = token});
            },
        .shareLink =
            [share, source](ContentItem item, QString param) {
                // The parameter is always set here, so connectLink never works out its own; an
                // empty one ends there without a request.
                return connectLink(std::move(item), source, share, std::move(param));
            }};
}

} // namespace orvia::orvia_share
