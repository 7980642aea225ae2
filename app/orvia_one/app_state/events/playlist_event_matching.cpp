/*
 * Decides whether a list item is the playlist an event speaks of, and builds the item that
 * replaces it after an edit. Matching collects the non-blank keys of both sides and looks for a
 * shared one, after first keeping maker-cloud and service playlists apart. Merging starts from the
 * existing raw record, lays the edited one over it and then rewrites the fields with rules of
 * their own, so those writes must stay after the overlay.
 */
#include "orvia_one/app_state/events/playlist_event_matching.h"

#include "core/lenient_json.h"
#include "orvia_one/app_state/events/app_events.h"

#include <QSet>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The item's id, raw "id" and raw "clientKey" as text, trimmed, blanks dropped.
QSet<QString> playlistKeys(const ContentItem &item)
{
    QSet<QString> keys;
    for (const QString &key :
        {item.id, memberText(item.raw, "id"), memberText(item.raw, "clientKey")}) {
        const QString trimmed = key.trimmed();
        // Without this, two items that both lack a "clientKey" would share the empty key and count
        // as the same playlist.
        if (!trimmed.isEmpty())
            keys.insert(trimmed);
    }
    return keys;
}

bool isMakerCloudPlaylist(const ContentItem &item)
{
    // Only a JSON boolean true counts; a missing flag, the text "true" or the number 1 all mean a
    // service playlist.
    const Json *flag = member(item.raw, "isOrvia");
    return flag && flag->is_boolean() && flag->get<bool>();
}

// The edited value of `key` when it has one (present and not null), else the existing one.
const Json *editedOrExisting(const Json &edited, const Json &existing, std::string_view key)
{
    const Json *value = presentMember(edited, key);
    return value ? value : presentMember(existing, key);
}

} // namespace ORVIA_UNIT
} // namespace

bool playlistLikeMatches(const ContentItem &item, const QString &playlistId)
{
    const QString id = playlistId.trimmed();
    if (id.isEmpty())
        return false;
    return item.id.trimmed() == id || memberText(item.raw, "id") == id
        || memberText(item.raw, "clientKey") == id;
}

bool playlistEditMatches(const ContentItem &item, const PlaylistEditedEvent &event)
{
    using namespace ORVIA_UNIT;
    // Comes before any key is compared, since the two kinds may use equal ids: a service item "5"
    // is not the edited maker-cloud playlist "5".
    if (event.item && isMakerCloudPlaylist(item) != isMakerCloudPlaylist(*event.item))
        return false;
    const QSet<QString> itemKeys = playlistKeys(item);
    const QString playlistId = event.playlistId.trimmed();
    if (!playlistId.isEmpty() && itemKeys.contains(playlistId))
        return true;
    if (!event.item)
        return false;
    QSet<QString> eventKeys = playlistKeys(*event.item);
    if (!playlistId.isEmpty())
        eventKeys.insert(playlistId);
    // Keys match crosswise too: an item whose id equals the edit's "clientKey" is a match.
    return itemKeys.intersects(eventKeys);
}

ContentItem mergeEditedPlaylist(const ContentItem &existing, const ContentItem &edited)
{
    using namespace ORVIA_UNIT;
    const QString title = edited.title.isEmpty() ? existing.title : edited.title;
    const bool editedHasImage = edited.imageUrl && !edited.imageUrl->trimmed().isEmpty();

    // A raw record that is not an object cannot take keys, so the merge then starts from an empty
    // one.
    Json raw = existing.raw.is_object() ? existing.raw : Json::object();
    if (edited.raw.is_object()) {
        for (const auto &[key, value] : edited.raw.items())
            raw[key] = value;
    }
    // The arguments are swapped here, so the existing value wins: with existing "id" 12 and edited
    // "id" 99 the overlay wrote 99 and this puts 12 back. An edited key survives only where the
    // existing one is missing or null.
    for (const std::string_view key : {std::string_view("id"), std::string_view("clientKey")}) {
        if (const Json *value = editedOrExisting(existing.raw, edited.raw, key))
            raw[std::string(key)] = *value;
    }
    raw["title"] = title;
    const Json *share = editedOrExisting(edited.raw, existing.raw, "share");
    raw["share"] = share ? lenientTextForm(*share) : QString();
    // The overlay also copies nulls, so an edited null "comment" has just erased the old text;
    // this brings the existing value back.
    for (const std::string_view key : {std::string_view("comment"), std::string_view("tags")}) {
        if (const Json *value = editedOrExisting(edited.raw, existing.raw, key))
            raw[std::string(key)] = *value;
    }

    return existing.copyWith({.title = title,
        .imageUrl = editedHasImage ? edited.imageUrl : existing.imageUrl,
        .raw = std::move(raw)});
}

} // namespace orvia
