#pragma once

#include "core/json.h"

#include <QList>
#include <QString>

namespace orvia::test {

// The fake streamer's CD drive and song recognition, in the shapes the streamer answers:
// "/cd.list.get" gives {"playPosition", "data": {"mTitle", "mArtist", "mImageUrl",
// "mRecording", "mArr"}} (no "data" while the drive is empty); "/cd.play" takes the track
// number and makes the play type "CD"; "/cd.play.stop" ends that; "/cd.out" empties the drive.
struct FakeCdDrive
{
    QString title = QStringLiteral("Blue Train");
    QString artist = QStringLiteral("The Quartet");
    QString imageUrl = QStringLiteral("http://127.0.0.1/cover.jpg");
    QString recording = QStringLiteral("format:cdda rate:44100 bits:16");
    // Track objects {"mTitle", "mArtist", "mTrack", "mRunningTime"}.
    QList<Json> tracks = defaultTracks();
    // The playing row; -1 while nothing plays.
    int playPosition = -1;
    bool ejected = false;
    // Requests to start and to cancel a song search.
    int shazamSearches = 0;
    int shazamCancels = 0;

    [[nodiscard]] static QList<Json> defaultTracks();
};

} // namespace orvia::test
