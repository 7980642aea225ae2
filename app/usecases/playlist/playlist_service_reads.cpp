/*
 * Reads a Bugs playlist page by page into one list of entries, and takes from those entries the
 * ids the service gave them within the playlist.
 */
#include "usecases/playlist/playlist_service_reads.h"

#include "core/lenient_json.h"
#include "services/bugs/bugs_content_dio_service.h"

namespace orvia {

QCoro::Task<QList<Json>> bugsPlaylistEntries(
    BugsContentDioService &bugs, BugsCaller caller, QString playlistId)
{
    QList<Json> entries;
    qint64 page = 1;
    while (true) {
        const BugsMyAlbumTracksPage read
            = co_await bugs.myAlbumTracksPage(caller, playlistId, int(page));
        entries.append(read.items);
        if (read.items.isEmpty() || read.isLast)
            co_return entries;
        // The page number rises on every turn, so an answer cannot send the read in circles: on
        // page 2, a named page 4 is followed, while 2, 1 or none gives 3.
        page = read.nextPage && *read.nextPage > page ? *read.nextPage : page + 1;
    }
}

QCoro::Task<QList<qint64>> bugsPlaylistEntryIds(
    BugsContentDioService &bugs, BugsCaller caller, QString playlistId)
{
    const QList<Json> entries = co_await bugsPlaylistEntries(bugs, caller, playlistId);
    QList<qint64> ids;
    for (const Json &entry : entries) {
        const Json *attributes = presentMember(entry, "list_attr");
        const Json *entryId = attributes && attributes->is_object()
            ? presentMember(*attributes, "playlist_track_id")
            : nullptr;
        // Missing or unreadable ids are left out, so the result's indexes need not match those of
        // the entries.
        if (const std::optional<qint64> value = integerPartOrDecimalText(entryId))
            ids.append(*value);
    }
    co_return ids;
}

} // namespace orvia
