/*
 * Turns one queue entry and a clock into the finished texts, picture paths and flags that a queue
 * row draws. A single pass fills the face, and later fields build on earlier ones: the play type
 * icon depends on the source badge, the quality chip on the Hi-Res flag, and the marks flag on all
 * of these, so the order of the steps matters.
 */
#include "orvia_one/shared/queue/queue_tile_face.h"

#include "orvia_one/app_state/util/time_text.h"
#include "resource/app_images.h"
#include "usecases/playable_queue_helpers.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Skips an empty part together with its separator: "a" and "" give "a", and two empty parts give
// an empty text.
QString joinMeta(const QString &first, const QString &second)
{
    QStringList parts;
    for (const QString &part : {first, second}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(u" · "_s);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QueueTileFace QueueTileFace::of(const QueueItem &item, const Clock &clock)
{
    QueueTileFace face;
    face.title = item.title().isEmpty() ? qtTrId("unknown") : item.title();
    const QString artist = item.artist().trimmed();
    // Compared after trimming, so " Unknown " also leaves the artist empty.
    if (artist.toLower() != u"unknown"_s)
        face.artist = artist;
    const std::optional<QString> art = item.imageUrl().isEmpty()
        ? std::nullopt
        : resolvePlaybackVideoThumbnailUrl(item.playTag(), item.imageUrl());
    face.artUrl = art.value_or(QString());
    face.placeholder = AppImages::serviceDefault(item.playTag());
    face.sourceBadge = AppImages::musicSourceBadge(
        item.playTag(), item.path().value_or(QString()), item.trackJson())
                           .value_or(QString());
    // The badge wins: the play type icon is only looked up when there is none, so a row never
    // carries both.
    if (face.sourceBadge.isEmpty())
        face.playTypeIcon = AppImages::playType(item.playTag()).value_or(QString());
    // A duration below 1, such as 0, gives no text, and both meta lines then start with their
    // second part.
    const QString duration = item.durationSec() < 1 ? QString() : formatTime(item.durationSec());
    face.metaText = joinMeta(duration, relativeTime(item.addTime(), clock));
    face.recommendMetaText = joinMeta(duration, qtTrId("recommend_track"));
    face.hiRes = item.quality() == u"Hi-Res"_s;
    if (!face.hiRes)
        face.qualityChip = item.quality();
    face.isExplicit = item.isExplicit();
    face.isVideo = item.playTag().toUpper() == u"VIDEO"_s;
    face.hasMetaMarks = !face.playTypeIcon.isEmpty() || !face.sourceBadge.isEmpty() || face.hiRes
        || !face.artist.isEmpty() || !face.qualityChip.isEmpty();
    return face;
}

} // namespace orvia

#include "moc_queue_tile_face.cpp"
