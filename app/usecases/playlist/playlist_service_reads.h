#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace orvia {

class BugsContentDioService;
struct BugsCaller;

// Reads of a member's playlist on a streaming service that the mirrors and the playlist sync
// both make. Failures propagate.

// Every track entry of the Bugs playlist `playlistId`, as Bugs sent them, page after page from
// page 1: the next page is the one the answer names when it lies ahead, else the one after;
// the read ends after an empty page or one marked last.
QCoro::Task<QList<Json>> bugsPlaylistEntries(
    BugsContentDioService &bugs, BugsCaller caller, QString playlistId);

// The member's entry ids of those entries ("list_attr" "playlist_track_id", read as an
// integer), in order; entries without one are skipped.
QCoro::Task<QList<qint64>> bugsPlaylistEntryIds(
    BugsContentDioService &bugs, BugsCaller caller, QString playlistId);

} // namespace orvia
