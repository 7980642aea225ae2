/*
 * Sends prepared tracks to the streamer, describes the playlist a queue comes from, and filters
 * the thumbnail addresses of videos. The thumbnail rules share one parsing step that lets only
 * http and https through, and withSafeVideoQueueArt applies the local rule to a queue entry. The
 * playlist description takes its id from orviaMemberEntityId when the playlist belongs to the
 * video service. No state is kept between calls.
 */
#include "usecases/playable_queue_helpers.h"

#include "core/busy_controller.h"
#include "core/clamped_number.h"
#include "core/lenient_json.h"

#include <QUrl>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool isIntegerText(const QString &text)
{
    return !text.isEmpty() && parseIntegerText(text).has_value();
}

// An http(s) address as parsed; none for anything else.
std::optional<QUrl> webAddress(const std::optional<QString> &address)
{
    const QString trimmed = address.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Tolerant parsing repairs small encoding slips, so the re-printed address can differ from the
    // text that came in.
    const QUrl url(trimmed, QUrl::TolerantMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http"_s && scheme != u"https"_s)
        return std::nullopt;
    return url;
}

QString reprinted(const QUrl &url)
{
    return url.toString(QUrl::FullyEncoded);
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<QList<Json>> resolvePlayableQueue(
    BusyController *busy, PlayableQueueSend send, QList<Json> tracks)
{
    if (tracks.isEmpty())
        co_return QList<Json>();
    // The lambda holds its own copy of the list, because `tracks` is still returned after the
    // wait.
    QCoro::Task<> sending
        = busy->runSend([send = std::move(send), tracks] { return send(tracks); });
    co_await std::move(sending);
    co_return tracks;
}

std::optional<Json> devicePlaylistEnvelope(const std::optional<ContentItem> &item)
{
    if (!item)
        return std::nullopt;
    const Json &raw = item->raw;
    const QString tag = firstPresentMemberText(raw, {"type", "source"}).trimmed();
    const bool qualifies = item->kind == ContentItemKind::playlist
        || tag.compare(u"library-albums"_s, Qt::CaseInsensitive) == 0;
    if (!qualifies)
        return std::nullopt;

    // Once either raw key is present the item's own id is not consulted, even if the raw text
    // turns out blank.
    QString id = presentMember(raw, "uuid") || presentMember(raw, "clientKey")
        ? firstPresentMemberText(raw, {"uuid", "clientKey"}).trimmed()
        : item->id.trimmed();
    const QString upperTag = tag.toUpper();
    const bool videoService = upperTag == u"YOUTUBE"_s || upperTag == u"ZIRUZIRUZ"_s;
    // Only an integer id replaces the one found above: with uuid "a1" and raw id 57 the result is
    // "57", while a non-numeric id leaves "a1" in place.
    if (videoService) {
        const QString memberId = orviaMemberEntityId(*item);
        if (ORVIA_UNIT::isIntegerText(memberId))
            id = memberId;
    }
    // Tested after the replacement, so a numeric id can still fill in for a blank one.
    if (id.isEmpty())
        return std::nullopt;

    QString thumbnail;
    if (item->imageUrl)
        thumbnail = *item->imageUrl;
    else if (const Json *rawThumbnail = presentMember(raw, "thumbnail"))
        thumbnail = lenientTextForm(*rawThumbnail);

    Json description = Json::object();
    description["clientKey"] = id;
    description["favorite"] = false;
    description["favoriteTrack"] = false;
    description["isOrvia"] = true;
    description["ownerId"] = 0;
    description["star"] = 0;
    description["thumbnail"] = thumbnail;
    description["thumbup"] = false;
    description["thumbupCount"] = 0;
    description["title"] = item->title;
    description["trackCount"] = 0;
    if (videoService)
        description["type"] = "YOUTUBE";

    Json envelope = Json::object();
    // The description goes in as JSON text, not as a nested object.
    envelope["playlist"] = toJsonText(description);
    envelope["type"] = videoService ? "orvia_playlist" : "playlist";
    return envelope;
}

QString orviaMemberEntityId(const ContentItem &item)
{
    const Json *rawId = presentMember(item.raw, "id");
    if (rawId && rawId->is_number_integer())
        return QString::number(clampedInteger(*rawId));
    // Integers were handled above, so this is a floating-point id: 12.0 gives "12". When
    // fittingInteger has no result, the text steps below decide.
    if (rawId && rawId->is_number()) {
        if (const std::optional<qint64> whole = fittingInteger(rawId->get<double>()))
            return QString::number(*whole);
    }
    const QString rawText = memberText(item.raw, "id").trimmed();
    if (ORVIA_UNIT::isIntegerText(rawText))
        return rawText;
    // An integer item id beats a raw text that is not one: raw "abc" with item id "42" gives "42",
    // but with item id "xyz" it gives "abc".
    const QString itemId = item.id.trimmed();
    if (ORVIA_UNIT::isIntegerText(itemId))
        return itemId;
    return rawText.isEmpty() ? itemId : rawText;
}

std::optional<QString> resolveLocalVideoThumbnailUrl(const std::optional<QString> &address)
{
    const std::optional<QUrl> url = ORVIA_UNIT::webAddress(address);
    if (!url)
        return std::nullopt;
    const QString path = url->path(QUrl::FullyEncoded);
    // -1 stands for an address without an explicit port, which then matches neither port rule.
    const int port = url->port(-1);
    // On port 8000 the path "/v1/albumarts/12/0" passes and "/v1/albumarts/12/1" does not.
    const bool libraryArt
        = port == 8000 && path.startsWith(u"/v1/albumarts/"_s) && path.endsWith(u"/0"_s);
    const bool secondWebServer = port == 8080 && !path.isEmpty();
    if (libraryArt || secondWebServer)
        return ORVIA_UNIT::reprinted(*url);
    return std::nullopt;
}

std::optional<QString> resolveDlnaVideoThumbnailUrl(const std::optional<QString> &address)
{
    const std::optional<QUrl> url = ORVIA_UNIT::webAddress(address);
    if (!url)
        return std::nullopt;
    return ORVIA_UNIT::reprinted(*url);
}

std::optional<QString> resolvePlaybackVideoThumbnailUrl(
    const QString &playType, const std::optional<QString> &address)
{
    if (playType.trimmed().toUpper() == u"VIDEO"_s)
        return resolveLocalVideoThumbnailUrl(address);
    return address;
}

QueueItem withSafeVideoQueueArt(const QueueItem &item)
{
    if (item.playTag().trimmed().toUpper() != u"VIDEO"_s)
        return item;
    const QString image = item.imageUrl();
    // An empty image becomes "no address", so that it equals the rule's empty result below and the
    // entry is returned untouched.
    const std::optional<QString> current = image.isEmpty() ? std::nullopt : std::optional(image);
    const std::optional<QString> safe = resolveLocalVideoThumbnailUrl(current);
    if (safe == current)
        return item;
    QueueItem copy = item;
    // Reached when the rule refused the address, which clears the image, or when re-printing
    // changed its text, which stores the new form.
    copy.setImageUrl(safe.value_or(QString()));
    return copy;
}

} // namespace orvia
