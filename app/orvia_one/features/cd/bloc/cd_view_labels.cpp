/*
 * Pure functions that turn disc state and tracks into titles, times, sizes and queue rows. They
 * keep no state, so the same input gives the same text or index. The two that look for the current
 * row read the same two sources, the play position and the tracks' playing marks, but only
 * cdRowIsCurrent() also needs the player to be on the CD.
 */
#include "orvia_one/features/cd/bloc/cd_view_labels.h"

#include "orvia_one/shared/cd/cd_display_labels.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QString cdTrackTitle(const CdTrack &track, int index)
{
    // A title of blanks only counts as missing and gets the number label.
    const QString title = track.title.value_or(QString()).trimmed();
    if (!title.isEmpty())
        return resolveCdUnknownLabel(title);
    return track.trackNumberLabel(index) + u" track"_s;
}

QString cdTrackSubtitle(const CdTrack &track, const QString &discArtist)
{
    const QString own = track.artist.value_or(QString());
    return resolveCdUnknownLabel(own.isEmpty() ? discArtist : own);
}

QString formatCdTotalDuration(std::chrono::milliseconds total)
{
    // Part seconds are dropped and a negative total becomes "0:00". 7,384,500 ms gives 7384
    // seconds, 123 minutes and 2 hours; the remainders are 4 seconds and 3 minutes, so the text is
    // "2:03:04".
    const qint64 seconds = std::max<qint64>(0, total.count() / 1000);
    const qint64 minutes = seconds / 60;
    const qint64 hours = minutes / 60;
    const QString ss = u"%1"_s.arg(seconds - minutes * 60, 2, 10, QChar(u'0'));
    if (hours < 1)
        return u"%1:%2"_s.arg(minutes).arg(ss);
    return u"%1:%2:%3"_s.arg(hours).arg(minutes - hours * 60, 2, 10, QChar(u'0')).arg(ss);
}

int cdCoverSide(int windowWidth)
{
    // The side drops sharply at the limit: 499 gives 499, 500 gives 142, as the fraction is cut
    // off.
    return windowWidth < 500 ? windowWidth : int(windowWidth / 3.5);
}

QueueItem cdQueueItem(const CdTrack &track, int index, const QString &imageUrl)
{
    const QString artist = track.artist.value_or(QString()).trimmed();
    // The length is rounded here, not cut: 245,600 ms becomes 246 seconds. A zero or negative
    // running time gives 0.
    return QueueItem({.playTag = u"CD"_s,
        .title = cdTrackTitle(track, index),
        .artist = artist.isEmpty() ? QString() : resolveCdUnknownLabel(artist),
        .imageUrl = imageUrl,
        .durationSec
        = track.runningTimeMs > 0 ? int(std::lround(track.runningTimeMs / 1000.0)) : 0});
}

int cdQueueCurrentIndex(const CdState &state)
{
    // A missing position becomes -1, which fails the range test just like a position past the last
    // track, and the playing marks decide.
    const int position = state.playPosition.value_or(-1);
    if (position >= 0 && position < state.tracks.size())
        return position;
    for (int i = 0; i < state.tracks.size(); ++i) {
        if (state.tracks.at(i).isPlaying)
            return i;
    }
    return -1;
}

bool cdRowIsCurrent(const CdState &state, int index, bool onCd)
{
    // An empty playPosition equals no index, so then only the playing mark counts.
    return onCd && index >= 0 && index < state.tracks.size()
        && (state.tracks.at(index).isPlaying || state.playPosition == index);
}

} // namespace orvia
