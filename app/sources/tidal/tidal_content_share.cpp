/*
 * Resolves a shared kind and id to a content item, completes the record of a playlist, and asks
 * the share service for a link to an item. shareItem picks a lookup by kind and turns a failed
 * lookup into an empty result. shareLink works the other way round: it builds a service/kind/id
 * param from an item and hands it to connectShareLink. hydratedPlaylist joins the two, since
 * shareLink uses it to look a playlist up through shareItem before the link is made. The member
 * coroutines each take a guard from m_lifetime and check it when an await comes back, before they
 * use members again.
 */
#include "sources/tidal/tidal_content_share.h"

#include "core/lenient_json.h"
#include "data/dtos/tidal_dto.h"
#include "services/cloud/orvia_share_dio_service.h"
#include "services/tidal/tidal_content_dio_service.h"
#include "sources/cloud/orvia_linked_sections.h"
#include "sources/tidal/tidal_content_session.h"
#include "sources/tidal/tidal_content_support.h"
#include "sources/tidal/tidal_identity.h"
#include "usecases/playable_queue_helpers.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using tidal_content::countryOf;

namespace {
namespace ORVIA_UNIT {

// Reads a text given either as a plain string or as an object holding it under "text", so "Mix"
// and {"text": "Mix"} both give "Mix". A blank text counts as none, but a text that is returned
// keeps its outer spaces.
std::optional<QString> shareText(const Json *value)
{
    if (!value)
        return std::nullopt;
    if (value->is_string()) {
        const QString text = fromStd(value->get<std::string>());
        return text.trimmed().isEmpty() ? std::nullopt : std::optional(text);
    }
    if (value->is_object())
        return shareText(presentMember(*value, "text"));
    return std::nullopt;
}

// A mix page's record of the mix: its last module of mix type (or with a "mix" record), the
// texts and images of that module, the page's title.
std::optional<ContentItem> mixItemFromPage(const Json &page, const QString &mixId)
{
    // Both pointers point into `page`. They can come from different modules: a later module of mix
    // type without a "mix" record replaces `module` but leaves `mix` at the record found earlier.
    const Json *module = nullptr;
    const Json *mix = nullptr;
    const Json *rows = presentMember(page, "rows");
    if (rows && rows->is_array()) {
        for (const Json &row : *rows) {
            const Json *modules = row.is_object() ? presentMember(row, "modules") : nullptr;
            if (!modules || !modules->is_array())
                continue;
            for (const Json &candidate : *modules) {
                if (!candidate.is_object())
                    continue;
                const Json *ownMix = tidal_content::objectMember(candidate, "mix");
                if (memberText(candidate, "type").toUpper().contains(u"MIX"_s) || ownMix) {
                    module = &candidate;
                    if (ownMix)
                        mix = ownMix;
                }
            }
        }
    }
    // The id and type come first so that a page without a mix record still gives an entity; a null
    // overlay leaves just these two.
    Json entity
        = tidal_content::overlaid(Json{{"id", toStd(mixId)}, {"type", "MIX"}}, mix ? *mix : Json());
    if (module) {
        for (const auto key : {"description", "preTitle", "titleTextInfo", "subtitleTextInfo",
                 "mixImages", "images", "detailMixImages"}) {
            const Json *value = presentMember(*module, key);
            // The module only fills gaps: a key the mix's own record has with a non-null value is
            // kept.
            if (value && tidal_content::isNullish(presentMember(entity, key)))
                entity[key] = *value;
        }
    }
    // The title is sought in the mix record, the page, the module's "preTitle" and then its
    // "title". With a blank page title and a "preTitle" of "For you", the entity gets "For you".
    // With nothing present it becomes an empty string, which shareMix tests for.
    if (!shareText(presentMember(entity, "title"))) {
        const Json *title = presentMember(page, "title");
        if (!shareText(title) && module)
            title = shareText(presentMember(*module, "preTitle"))
                ? presentMember(*module, "preTitle")
                : presentMember(*module, "title");
        entity["title"] = title ? *title : Json("");
    }
    // The module's description goes before the entity's own, and null is set when neither is
    // there.
    if (!shareText(presentMember(entity, "subTitle"))) {
        const Json *description = module ? presentMember(*module, "description") : nullptr;
        if (!description)
            description = presentMember(entity, "description");
        entity["subTitle"] = description ? *description : Json();
    }
    // Set again because the overlaid mix record may carry another id or type; the item must bear
    // the id that was asked for.
    entity["id"] = toStd(mixId);
    entity["type"] = "MIX";
    return TidalDto::itemFromEntity(entity, u"MIX"_s);
}

// Unwraps the shapes a playlist answer may have: an object under "data", else the first object in
// an "items" array, else the answer itself.
Json playlistEntityFromV1(const Json &answer)
{
    if (const Json *data = tidal_content::objectMember(answer, "data"))
        return *data;
    const Json *items = presentMember(answer, "items");
    if (items && items->is_array()) {
        for (const Json &item : *items) {
            if (item.is_object())
                return item;
        }
    }
    return answer;
}

// Gives the first object in the "data" array, skipping other entries, or null when "data" is not
// an array. The pointer points into `answer`, which must outlive its use.
const Json *firstDataObject(const Json &answer)
{
    const Json *data = presentMember(answer, "data");
    if (!data || !data->is_array())
        return nullptr;
    for (const Json &entry : *data) {
        if (entry.is_object())
            return &entry;
    }
    return nullptr;
}

// The item's image is used only when it is a full http or https address; anything else falls back
// to the record's thumbnail, then to that of its nested "playlist" record. The result is empty
// when none of them has one.
QString shareThumbnail(const ContentItem &item)
{
    const QString image = item.imageUrl.value_or(QString()).trimmed();
    if (image.startsWith(u"http://"_s) || image.startsWith(u"https://"_s))
        return image;
    QString own = firstNonBlankMemberText(item.raw, {"thumbnail", "thumbnailUrl"});
    if (own.isEmpty()) {
        if (const Json *playlist = tidal_content::objectMember(item.raw, "playlist"))
            own = firstNonBlankMemberText(*playlist, {"thumbnail", "thumbnailUrl"});
    }
    return own;
}

// Looks at the top level of the answer before its "data" object, and in each takes the first
// non-blank of the three keys. For example {"data": {"url": "x"}} gives "x".
std::optional<QString> linkOf(const Json &answer)
{
    for (const Json *place : {&answer, tidal_content::objectMember(answer, "data")}) {
        if (!place || !place->is_object())
            continue;
        const QString link = firstNonBlankMemberText(*place, {"link", "url", "shortUrl"});
        if (!link.isEmpty())
            return link;
    }
    return std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

// The session and its inputs are held by reference, so both must outlive this object.
TidalContentShare::TidalContentShare(TidalContentSession &session)
    : m_session(session), m_in(session.in())
{ }

TidalContentShare::~TidalContentShare() = default;

// The user is required outside the try block, so a throw from there reaches the caller, while a
// std::exception from a lookup gives an empty result.
QCoro::Task<std::optional<ContentItem>> TidalContentShare::shareItem(
    ContentItemKind kind, QString id)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const TidalUser user = m_session.requireUser();
    const QString cc = countryOf(user);
    const QString token = user.authToken;
    TidalContentDioService &content = m_in.services.content;
    std::optional<ContentItem> found;
    try {
        switch (kind) {
        case ContentItemKind::album: {
            const Json album = co_await content.album(id, cc, token);
            alive.check();
            found = TidalDto::itemFromEntity(album, u"ALBUM"_s);
            break;
        }
        case ContentItemKind::playlist:
            // An id that does not look like a Tidal playlist uuid is offered to the cloud hook
            // first, when one is set. If the hook gives nothing, Tidal is still asked; if it
            // throws, the handler below ends the lookup and Tidal is not tried.
            if (!tidal_identity::looksLikeTidalPlaylistUuid(id) && m_in.cloud.shareItem)
                found = co_await m_in.cloud.shareItem(id);
            alive.check();
            if (!found)
                found = co_await sharePlaylist(id, user);
            alive.check();
            break;
        case ContentItemKind::mix:
            found = co_await shareMix(id, user);
            alive.check();
            break;
        case ContentItemKind::artist: {
            const Json artist = co_await content.artistInfo(id, cc, token);
            alive.check();
            found = TidalDto::itemFromEntity(artist, u"ARTIST"_s);
            break;
        }
        case ContentItemKind::track:
        case ContentItemKind::video:
            found = co_await shareTrackOrVideo(kind == ContentItemKind::video, id, user);
            alive.check();
            break;
        // Any other kind has no lookup here and gives no item.
        default:
            break;
        }
    } catch (const std::exception &) {
        // The check comes before the reset and lies outside the try block, so a throw from it
        // leaves this coroutine and is not swallowed by this handler.
        alive.check();
        found.reset();
    }
    co_return found;
}

// A mix: the record its page gives, else the mix's own record. Fails when neither answers.
QCoro::Task<std::optional<ContentItem>> TidalContentShare::shareMix(QString id, TidalUser user)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString cc = countryOf(user);
    const QString token = user.authToken;
    TidalContentDioService &content = m_in.services.content;
    std::optional<ContentItem> found;
    std::optional<Json> page;
    try {
        const Json query{{"mixId", toStd(id)}};
        page = co_await content.page(u"mix"_s, cc, token, query);
        alive.check();
    } catch (const std::exception &) {
        // A failed page request is not final: `page` stays empty and the mix's own record is asked
        // for below.
        alive.check();
        page.reset();
    }
    if (page) {
        found = ORVIA_UNIT::mixItemFromPage(*page, id);
        // mixItemFromPage sets an id and type even for a page that says nothing of the mix, so an
        // item with neither title nor image is dropped to let the second lookup run. Either one
        // alone is enough to keep it.
        if (found && found->title.isEmpty() && !found->imageUrl)
            found.reset();
    }
    if (!found) {
        // Not guarded here: a failure leaves shareMix, and shareItem turns it into an empty
        // result.
        Json mix = co_await content.mix(id, cc, token);
        alive.check();
        if (mix.is_object() && !mix.empty()) {
            mix["id"] = toStd(id);
            mix["type"] = "MIX";
            found = TidalDto::itemFromEntity(mix, u"MIX"_s);
        }
    }
    co_return found;
}

// A shared id may name the other of the two: the kind asked for is tried first.
QCoro::Task<std::optional<ContentItem>> TidalContentShare::shareTrackOrVideo(
    bool videoFirst, QString id, TidalUser user)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString cc = countryOf(user);
    const QString token = user.authToken;
    TidalContentDioService &content = m_in.services.content;
    std::optional<ContentItem> found;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // With videoFirst true the attempts are video, then track; with false they are track, then
        // video.
        const bool video = (attempt == 0) == videoFirst;
        try {
            Json answer;
            if (video)
                answer = co_await content.video(id, cc, token);
            else
                answer = co_await content.track(id, cc, token);
            alive.check();
            found = TidalDto::itemFromEntity(answer, video ? u"VIDEO"_s : u"TRACK"_s);
        } catch (const std::exception &) {
            // A failed request only ends this attempt. An answer that maps to no item leads to the
            // next attempt as well.
            alive.check();
            found.reset();
        }
        if (found)
            break;
    }
    co_return found;
}

// Asks for the playlist's detail first, and for the list by ids only if that fails, is empty or
// does not map to an item. Cover art is fetched separately on the second way alone. Failures of
// both give an empty result.
QCoro::Task<std::optional<ContentItem>> TidalContentShare::sharePlaylist(
    QString uuid, TidalUser user)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    const QString cc = countryOf(user);
    TidalContentDioService &content = m_in.services.content;
    try {
        const std::optional<Json> detail
            = co_await content.playlistDetail(uuid, cc, user.authToken);
        alive.check();
        if (detail && detail->is_object() && !detail->empty()) {
            if (std::optional<ContentItem> item
                = TidalDto::itemFromEntity(playlistEntityFromV1(*detail), u"PLAYLIST"_s))
                co_return item;
        }
    } catch (const std::exception &) {
        alive.check();
        // The open API may still know it.
    }
    try {
        const Json answer = co_await content.playlistsByIds(cc, uuid, user.authToken);
        alive.check();
        if (const Json *entity = firstDataObject(answer)) {
            // `entity` points into `answer`, which stays alive in this coroutine's frame during
            // the await; the callee works on its own copy.
            const Json completed = co_await hydratePlaylistCoverArt(*entity, user);
            alive.check();
            co_return TidalDto::itemFromEntity(completed, u"PLAYLIST"_s);
        }
    } catch (const std::exception &) {
        alive.check();
        // Nothing to share.
    }
    co_return std::nullopt;
}

// Takes two requests: the relationship names the artwork's id, then the artwork's record is
// fetched and stored under attributes.coverArt. So {"id": "7"} becomes {"id": "7", "attributes":
// {"coverArt": {...}}}. Wherever a step finds nothing or fails, the entity is returned as it came,
// so missing art does not lose the playlist.
QCoro::Task<Json> TidalContentShare::hydratePlaylistCoverArt(Json entity, TidalUser user)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    const QString id = firstPresentMemberText(entity, {"id", "uuid"});
    if (id.isEmpty())
        co_return entity;
    const QString cc = countryOf(user);
    try {
        const Json relation
            = co_await m_in.services.content.playlistCoverArtRelationship(cc, id, user.authToken);
        alive.check();
        const Json *link = firstDataObject(relation);
        const QString artworkId = link ? memberText(*link, "id") : QString();
        if (artworkId.isEmpty())
            co_return entity;
        const Json artworks
            = co_await m_in.services.content.artworksByIds(cc, artworkId, user.authToken);
        alive.check();
        const Json *artwork = nullptr;
        const Json *data = presentMember(artworks, "data");
        if (data && data->is_array()) {
            for (const Json &candidate : *data) {
                // The artwork with the requested id is preferred; without a match the first object
                // in the answer is taken.
                if (candidate.is_object() && memberText(candidate, "id") == artworkId) {
                    artwork = &candidate;
                    break;
                }
            }
        }
        if (!artwork)
            artwork = firstDataObject(artworks);
        if (!artwork)
            co_return entity;
        Json completed = entity;
        const Json *attributes = tidal_content::objectMember(entity, "attributes");
        // Starts from a copy of the existing attributes so that the others, such as a name, are
        // kept; absent or non-object attributes are replaced by a new object.
        Json ownAttributes = attributes ? *attributes : Json::object();
        ownAttributes["coverArt"] = *artwork;
        completed["attributes"] = std::move(ownAttributes);
        co_return completed;
    } catch (const std::exception &) {
        alive.check();
        // Shown without its cover art.
    }
    co_return entity;
}

// Gives the playlist with its looked-up record, or the item unchanged when it is a member playlist
// or the lookup finds nothing.
QCoro::Task<ContentItem> TidalContentShare::hydratedPlaylist(ContentItem item)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    if (tidal_identity::isOrviaMemberPlaylist(item))
        co_return item;
    QString id = tidal_identity::shareId(item);
    if (id.isEmpty())
        id = item.id;
    std::optional<ContentItem> found;
    try {
        found = co_await shareItem(ContentItemKind::playlist, id);
        alive.check();
    } catch (const std::exception &) {
        // shareItem can still throw when it requires the user, so that case also ends with the
        // item as it was passed in.
        alive.check();
        found.reset();
    }
    if (!found)
        co_return item;
    ContentItem completed = *found;
    // Looked-up values win; the caller's image, title and subtitle only fill what came back empty.
    if (!completed.imageUrl || completed.imageUrl->trimmed().isEmpty())
        completed.imageUrl = item.imageUrl;
    if (completed.title.isEmpty())
        completed.title = item.title;
    if (completed.subtitle.isEmpty())
        completed.subtitle = item.subtitle;
    // Keys found only in the caller's record survive: {"a": 1, "b": 2} overlaid with {"b": 3}
    // gives {"a": 1, "b": 3}.
    completed.raw = tidal_content::overlaid(item.raw, found->raw);
    // The looked-up record may hold these keys with another value, which the overlay would let
    // win, so marks that were true on the caller's item are set again.
    for (const auto mark : {"_tidalFavorite", "_tidalMyPlaylist"}) {
        if (tidal_content::rawFlag(item, mark))
            completed.raw[mark] = true;
    }
    co_return completed;
}

QCoro::Task<std::optional<QString>> TidalContentShare::shareLink(ContentItem item)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // A member playlist is linked by its entity id without a lookup. If that id is empty, the
    // param ends in a slash and connectShareLink gives no link.
    if (tidal_identity::isOrviaMemberPlaylist(item)) {
        const QString param = u"TIDAL/PLAYLIST/"_s + orviaMemberEntityId(item);
        co_return co_await connectShareLink(item, param);
    }
    // Completed first because connectShareLink sends the item's title, subtitle and image along
    // with the param.
    if (item.kind == ContentItemKind::playlist)
        item = co_await hydratedPlaylist(item);
    alive.check();
    const QString id = item.kind == ContentItemKind::playlist ? tidal_identity::shareId(item)
                                                              : item.id.trimmed();
    if (id.isEmpty())
        co_return std::nullopt;
    QString source = memberText(item.raw, "source").trimmed().toUpper();
    if (source.isEmpty())
        source = u"TIDAL"_s;
    // A source of TIDAL_VIDEO stands for both service and kind, so it is split here: with id 42 it
    // gives "TIDAL/VIDEO/42", whatever the item's kind. Without a source the service is TIDAL.
    const bool video = source == u"TIDAL_VIDEO"_s || item.kind == ContentItemKind::video;
    const QString kindText = video ? u"VIDEO"_s : contentItemKindName(item.kind).toUpper();
    const QString service = source == u"TIDAL_VIDEO"_s ? u"TIDAL"_s : source;
    const QString param = service + u"/"_s + kindText + u"/"_s + id;
    co_return co_await connectShareLink(item, param);
}

QCoro::Task<std::optional<QString>> TidalContentShare::connectShareLink(
    ContentItem item, QString param)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // Needs at least three parts with a non-empty third: "TIDAL/ALBUM/" splits into three but is
    // refused before any request is made.
    const QStringList parts = param.split(u'/');
    if (parts.size() < 3 || parts.at(2).isEmpty())
        co_return std::nullopt;
    const QString description = item.subtitle;
    const QString thumbnail = ORVIA_UNIT::shareThumbnail(item);
    const QString title = item.title;
    const Json answer
        = co_await m_in.services.share.connectLink(description, param, thumbnail, title);
    alive.check();
    co_return ORVIA_UNIT::linkOf(answer);
}

} // namespace orvia
