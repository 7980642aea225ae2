/*
 * Finds the ids by which Tidal, Qobuz and Bugs know a track or playlist, and tells which service
 * an item belongs to. Records carry an id under several names and depths, so most lookups list
 * their candidates in order of preference and firstUsable() takes the first that gives a text. An
 * empty text, or 0 for the Tidal user, means nothing was found. The functions keep no state and
 * send no request.
 */
#include "usecases/playlist/playlist_service_ids.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "data/dtos/orvia_dto.h"
#include "usecases/auth_use_cases.h"

#include <QSet>

#include <cmath>
#include <initializer_list>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The member `key` of `object`'s map member `parent`; nullptr when either is missing.
const Json *nestedMember(const Json &object, std::string_view parent, std::string_view key)
{
    const Json *holder = presentMember(object, parent);
    return holder && holder->is_object() ? presentMember(*holder, key) : nullptr;
}

// The order of the candidates is their priority. Null entries are allowed, which lets callers pass
// lookups that found nothing.
QString firstUsable(std::initializer_list<const Json *> candidates)
{
    for (const Json *candidate : candidates) {
        const QString text = OrviaDto::idString(candidate);
        if (!text.isEmpty())
            return text;
    }
    return {};
}

// raw "type", else "source", else "PLAY_TAG", upper-cased.
QString serviceTag(const ContentItem &item)
{
    return firstPresentMemberText(item.raw, {"type", "source", "PLAY_TAG"}).trimmed().toUpper();
}

// Plain integers are parsed directly, which avoids the precision a double loses on large values.
// Other number forms go through a double, so "1e3" gives 1000; infinities and NaN are rejected.
std::optional<qint64> wholeNumber(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    if (const std::optional<qint64> whole = parseIntegerText(text))
        return whole;
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return clampedInteger(number);
}

bool readsAsInteger(const QString &text)
{
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Keeps order and duplicates. Tracks without an id are left out, so a position in the result need
// not match the position in `tracks`.
QStringList tidalItemIds(const QList<ContentItem> &tracks)
{
    QStringList ids;
    for (const ContentItem &track : tracks) {
        const QString id = firstUsable(
            {nestedMember(track.raw, "data", "id"), nestedMember(track.raw, "item", "id"),
                presentMember(track.raw, "id"), presentMember(track.raw, "clientKey")});
        if (!id.isEmpty())
            ids.append(id);
    }
    return ids;
}

// Prefers the client key and takes "id" last, the reverse of the order used for Tidal.
QString qobuzTrackKey(const ContentItem &track)
{
    return firstUsable({presentMember(track.raw, "clientKey"),
        nestedMember(track.raw, "item", "clientKey"), presentMember(track.raw, "id")});
}

// A tag decides alone: a track tagged "TIDAL" is refused even if it has a client key. An untagged
// track passes when it has some key.
bool isQobuzSyncable(const ContentItem &track)
{
    const QString tag = serviceTag(track);
    if (!tag.isEmpty())
        return tag == u"QOBUZ"_s;
    return !qobuzTrackKey(track).isEmpty();
}

QStringList qobuzIds(const QList<ContentItem> &tracks)
{
    QStringList ids;
    QSet<QString> seen;
    for (const ContentItem &track : tracks) {
        if (!isQobuzSyncable(track))
            continue;
        // A track tagged "QOBUZ" may still have no key, hence the test for empty. Repeats keep
        // their first place: keys 7, 9, 7 give 7, 9.
        const QString key = qobuzTrackKey(track);
        if (key.isEmpty() || seen.contains(key))
            continue;
        seen.insert(key);
        ids.append(key);
    }
    return ids;
}

bool isBugsVideo(const ContentItem &item)
{
    const QString tag = serviceTag(item);
    if (tag == u"BUGS_VIDEO"_s || tag == u"BUGS_MV"_s || item.kind == ContentItemKind::video)
        return true;
    const auto nonEmpty = [&item](std::string_view key) {
        return !valueText(presentMember(item.raw, key)).trimmed().isEmpty()
            || !valueText(nestedMember(item.raw, "data", key)).trimmed().isEmpty();
    };
    // With neither a video tag nor the video kind, an item is a video when it has an "mv_id" and
    // no "track_id", at the top level or under "data". One that has both is a track.
    return nonEmpty("mv_id") && !nonEmpty("track_id");
}

QList<qint64> bugsTrackIds(const QList<ContentItem> &tracks)
{
    QList<qint64> ids;
    for (const ContentItem &track : tracks) {
        if (isBugsVideo(track))
            continue;
        // The first non-empty candidate is final: if it does not parse as an integer the track is
        // left out, and the later candidates are not tried.
        const QString text = firstUsable({nestedMember(track.raw, "data", "track_id"),
            presentMember(track.raw, "track_id"), presentMember(track.raw, "clientKey")});
        if (const std::optional<qint64> id = parseIntegerText(text))
            ids.append(*id);
    }
    return ids;
}

// The top-level "id" is deliberately not among the candidates; only the nested playlist's id
// serves as a last resort.
QString syncedClientKey(const ContentItem &playlist)
{
    return firstUsable({presentMember(playlist.raw, "clientKey"),
        nestedMember(playlist.raw, "playlist", "clientKey"),
        nestedMember(playlist.raw, "playlist", "id")});
}

// Texts that read as integers are passed over, so a numeric id is never returned as the Tidal one.
// With no "uuid", a client key "4812" and a nested client key "ab-12", the result is "ab-12".
QString tidalSyncedPlaylistId(const ContentItem &playlist)
{
    for (const Json *candidate :
        {presentMember(playlist.raw, "uuid"), presentMember(playlist.raw, "clientKey"),
            nestedMember(playlist.raw, "playlist", "uuid"),
            nestedMember(playlist.raw, "playlist", "clientKey"),
            nestedMember(playlist.raw, "playlist", "id")}) {
        const QString text = OrviaDto::idString(candidate);
        if (!text.isEmpty() && !readsAsInteger(text))
            return text;
    }
    return {};
}

// All three conditions are needed: not flagged as a cloud playlist, marked as the member's own,
// and with Tidal as its source.
bool isOwnTidalPlaylist(const ContentItem &playlist)
{
    return !playlistIsOrviaFlag(presentMember(playlist.raw, "isOrvia"))
        && isTidalMyPlaylist(playlist)
        && memberText(playlist.raw, "source").trimmed().toUpper() == u"TIDAL"_s;
}

// Goes by the flag and the source alone; the "_qobuzMyPlaylist" marker is not consulted here.
bool isOwnQobuzPlaylist(const ContentItem &playlist)
{
    return !playlistIsOrviaFlag(presentMember(playlist.raw, "isOrvia"))
        && memberText(playlist.raw, "source").trimmed().toUpper() == u"QOBUZ"_s;
}

bool isTidalMyPlaylist(const ContentItem &playlist)
{
    return isTrue(presentMember(playlist.raw, "_tidalMyPlaylist"));
}

bool isQobuzMyPlaylist(const ContentItem &playlist)
{
    return isTrue(presentMember(playlist.raw, "_qobuzMyPlaylist"));
}

// Falls back to the item's own id, so unlike tidalSyncedPlaylistId() it can return a numeric text.
QString ownTidalPlaylistId(const ContentItem &playlist)
{
    const QString raw = firstNonBlankMemberText(playlist.raw, {"uuid", "clientKey"});
    return raw.isEmpty() ? playlist.id.trimmed() : raw;
}

// Reads the "uid" claim, then "userId" when that is blank. A claim that is missing or is no number
// gives 0, which callers have to treat as no user id.
qint64 tidalUserIdFromToken(const QString &token)
{
    QString claim = jwtField(token, u"uid"_s).trimmed();
    if (claim.isEmpty())
        claim = jwtField(token, u"userId"_s).trimmed();
    return wholeNumber(claim).value_or(0);
}

// Members inside "result" win over those at the top level. A reply with "result" holding an "id"
// of 5 and a top-level "playlist_id" of 9 gives 5.
QString bugsCreatedPlaylistId(const Json &reply)
{
    const Json *result = presentMember(reply, "result");
    const bool hasResult = result && result->is_object();
    return ORVIA_UNIT::firstUsable({hasResult ? presentMember(*result, "playlist_id") : nullptr,
        hasResult ? presentMember(*result, "id") : nullptr, presentMember(reply, "playlist_id"),
        presentMember(reply, "id")});
}

} // namespace orvia
