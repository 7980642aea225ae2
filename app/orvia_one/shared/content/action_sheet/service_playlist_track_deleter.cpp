/*
 * Deletes one track from the member's own playlist on Tidal, Qobuz or Bugs, or from the service
 * copy linked to a cloud playlist. Both entry points upper-case the service name, turn the
 * playlist into the ids that service uses and meet in deleteOnService(), which picks the matching
 * deletion. deleteGuarded() puts the sign-in guard first and lets errors reach its caller, while
 * deleteLinkedTrack() first asks for the sync mode and logs a failed deletion. After an await, a
 * lifetime check comes before members are used again, because the deleter can be destroyed
 * meanwhile.
 */
#include "orvia_one/shared/content/action_sheet/service_playlist_track_deleter.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "models/tidal_user.h"
#include "orvia_one/shared/content/action_sheet/more_sheet_support.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "sources/content_repository.h"
#include "usecases/playlist/playlist_service_ids.h"
#include "usecases/playlist/service_playlist_track_removal.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Also the end test of the lookup: a page with fewer entries is taken as the last one.
constexpr int TidalLookupPage = 100;
// Whether an entry of a service's own list is the track known there as `wanted`.
bool listedAs(const ContentItem &listed, const QString &wanted)
{
    return listed.id == wanted || memberText(listed.raw, "id") == wanted;
}

using ServiceTrackPlaylist = ContentMoreHandlers::ServiceTrackPlaylist;

// The member's own service playlist, by the ids its service knows it by.
ServiceTrackPlaylist serviceTrackPlaylist(const QString &service, const ContentItem &playlist)
{
    // Tidal and Qobuz are addressed by the text `id`, Bugs by `number`. The playlist's item id is
    // the last resort for each of the three.
    ServiceTrackPlaylist ids;
    if (service == "TIDAL"_L1) {
        ids.id = firstPresentMemberText(playlist.raw, {"uuid", "clientKey"});
        if (ids.id.isEmpty())
            ids.id = playlist.id;
    } else if (service == "QOBUZ"_L1) {
        ids.id = memberText(playlist.raw, "clientKey");
        if (ids.id.isEmpty())
            ids.id = playlist.id;
    } else if (service == "BUGS"_L1) {
        QString text = firstPresentMemberText(playlist.raw, {"playlist_id", "clientKey"});
        ids.number = parseIntegerText(text.isEmpty() ? playlist.id : text);
    }
    return ids;
}

// The service copy a cloud playlist is linked to.
ServiceTrackPlaylist linkedTrackPlaylist(const QString &service, const ContentItem &cloud)
{
    // There is no fallback to the cloud playlist's own id here, since it names the cloud list and
    // not the copy. Bugs also needs the text as a number.
    ServiceTrackPlaylist ids;
    if (service == "TIDAL"_L1)
        ids.id = tidalSyncedPlaylistId(cloud);
    else
        ids.id = syncedClientKey(cloud);
    if (service == "BUGS"_L1)
        ids.number = parseIntegerText(ids.id);
    return ids;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ServicePlaylistTrackDeleter::ServicePlaylistTrackDeleter(Inputs inputs) : m_in(std::move(inputs))
{ }

ServicePlaylistTrackDeleter::~ServicePlaylistTrackDeleter() = default;

bool ServicePlaylistTrackDeleter::deletesTracksOn(const QString &service)
{
    return service == "TIDAL"_L1 || service == "QOBUZ"_L1 || service == "BUGS"_L1;
}

QCoro::Task<std::optional<bool>> ServicePlaylistTrackDeleter::deleteGuarded(
    NavigationContext context, ContentItem playlist, ContentItem track)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString source = memberText(playlist.raw, "source").toUpper();
    if (!deletesTracksOn(source))
        co_return false;
    // The QPointer turns null if the router is destroyed while the sign-in is awaited. Without a
    // guard the deletion goes straight on.
    if (m_in.loginGuard) {
        const bool may = co_await m_in.loginGuard->ensureServiceLoggedIn(
            QPointer<QObject>(context.router.data()), source);
        alive.check();
        // A page that closed during sign-in counts like a refusal: the answer is none, and nothing
        // is sent.
        if (!may || !context.isMounted())
            co_return std::nullopt;
    }
    const ServiceTrackPlaylist ids = serviceTrackPlaylist(source, playlist);
    co_return co_await deleteOnService(source, ids, std::move(track));
}

QCoro::Task<bool> ServicePlaylistTrackDeleter::readSyncMode()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (!m_in.sessions)
        co_return false;
    try {
        co_return co_await m_in.sessions->syncMode();
    } catch (const std::exception &error) {
        alive.check();
        Logging::d(u"[playlist] sync mode not read: "_s + Logging::describe(error));
    }
    co_return false;
}

QCoro::Task<> ServicePlaylistTrackDeleter::deleteLinkedTrack(
    NavigationContext context, ContentItem updated, ContentItem track)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // The linked service is named in raw "type", whereas deleteGuarded() reads "source". The name
    // is tested before the sync mode is read, so cloud playlists without a supported service skip
    // that read.
    const QString service = memberText(updated.raw, "type").toUpper();
    if (!deletesTracksOn(service))
        co_return;
    const bool syncing = co_await readSyncMode();
    alive.check();
    if (!syncing || !context.isMounted())
        co_return;
    try {
        const ServiceTrackPlaylist ids = linkedTrackPlaylist(service, updated);
        const bool sent = co_await deleteOnService(service, ids, track);
        alive.check();
        if (!sent)
            Logging::d(u"[playlist] linked "_s + service + u" copy: nothing to delete"_s);
    } catch (const std::exception &error) {
        alive.check();
        // The cloud playlist has lost the track; its copy catches up at the next sync.
        Logging::d(u"[playlist] linked "_s + service + u" track delete failed: "_s
            + Logging::describe(error));
    }
}

QCoro::Task<bool> ServicePlaylistTrackDeleter::deleteOnService(
    QString service, ContentMoreHandlers::ServiceTrackPlaylist playlist, ContentItem track)
{
    if (service == "TIDAL"_L1)
        co_return co_await deleteTidalPlaylistTrack(playlist.id, std::move(track));
    if (service == "QOBUZ"_L1)
        co_return co_await deleteQobuzPlaylistTrack(playlist.id, std::move(track));
    if (service == "BUGS"_L1)
        co_return co_await deleteBugsPlaylistTrack(playlist.number, std::move(track));
    co_return false;
}

QCoro::Task<bool> ServicePlaylistTrackDeleter::deleteTidalPlaylistTrack(
    QString playlistId, ContentItem track)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<TidalUser> user = m_in.sessions ? m_in.sessions->tidalUser() : std::nullopt;
    if (!m_in.removal.removesOnTidal() || !m_in.tidalSource || !user || !user->isAuthenticated()
        || playlistId.isEmpty())
        co_return false;
    // An empty key must stop here: listedAs() would match it to an entry whose id is empty, and
    // the wrong track would be removed.
    const QString wanted = ServicePlaylistTrackRemoval::serviceTrackKey(track, {});
    if (wanted.isEmpty())
        co_return false;
    // The Tidal playlist's own order, whatever order the list showed it in.
    const ContentItem lookup{.kind = ContentItemKind::playlist,
        .id = playlistId,
        .title = {},
        .subtitle = {},
        .imageUrl = {},
        .raw = Json{{"uuid", toStd(playlistId)}, {"source", "TIDAL"}}};
    // Zero-based place in the whole playlist. For a track at index 130 the first page finds
    // nothing and moves offset to 100; the second finds it at i = 30 and gives 100 + 30. It has to
    // be computed before offset advances. Of duplicates, the first one listed is taken.
    std::optional<int> position;
    for (int offset = 0; !position;) {
        const ContentPage page
            = co_await m_in.tidalSource->detailItemsPage(lookup, TidalLookupPage, offset);
        alive.check();
        for (qsizetype i = 0; i < page.items.size(); ++i) {
            if (listedAs(page.items.at(i), wanted)) {
                position = offset + int(i);
                break;
            }
        }
        // Advances by what actually arrived. A playlist of 200 with a known total stops after the
        // second full page; with no total a third, empty page ends the loop, since 0 is below 100.
        // The loop goes on only after a page of at least 100, so offset grows each time round.
        offset += int(page.items.size());
        if (page.items.size() < TidalLookupPage || (page.total && offset >= *page.total))
            break;
    }
    if (!position)
        co_return false;
    QCoro::Task<bool> deleting = m_in.removal.removeTidalAt(playlistId, *position, user->authToken);
    const bool sent = co_await std::move(deleting);
    alive.check();
    co_return sent;
}

QCoro::Task<bool> ServicePlaylistTrackDeleter::deleteQobuzPlaylistTrack(
    QString playlistId, ContentItem track)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // A missing session or token becomes empty text and is still handed to removeQobuz(), whose
    // answer decides the result.
    const QString token = (m_in.sessions ? m_in.sessions->qobuzToken() : std::nullopt)
                              .value_or(QString())
                              .trimmed();
    QCoro::Task<bool> deleting = m_in.removal.removeQobuz(token, playlistId, std::move(track));
    const bool sent = co_await std::move(deleting);
    alive.check();
    co_return sent;
}

QCoro::Task<bool> ServicePlaylistTrackDeleter::deleteBugsPlaylistTrack(
    std::optional<qint64> playlistId, ContentItem track)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString token
        = (m_in.sessions ? m_in.sessions->bugsToken() : std::nullopt).value_or(QString()).trimmed();
    const QString deviceId = m_in.sessions ? m_in.sessions->bugsDeviceId().trimmed() : QString();
    // Both texts were trimmed first, so a token or device id of blanks alone counts as missing. A
    // playlist id that gave no number stops here as well.
    if (token.isEmpty() || deviceId.isEmpty() || !playlistId)
        co_return false;
    const BugsCaller caller{.deviceId = deviceId, .token = token};
    QCoro::Task<bool> deleting = m_in.removal.removeBugs(caller, *playlistId, std::move(track));
    const bool sent = co_await std::move(deleting);
    alive.check();
    co_return sent;
}

} // namespace orvia
