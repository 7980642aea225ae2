#pragma once

#include "models/content_item.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace orvia {

// One line of lyrics and the time it starts at, in seconds (0 when the source has none).
struct LyricLine
{
    QString text = {};
    double timeSec = 0;

    friend bool operator==(const LyricLine &, const LyricLine &) = default;
};

// Where the lyrics of the playing track come from. Both give the lines in the source's
// order, none when there are none, and never throw.
class LyricsSource
{
public:
    virtual ~LyricsSource() = default;

    // A Kugou song's lyrics for one quality label (they differ per quality).
    virtual QCoro::Task<QList<LyricLine>> kugouLyrics(QString songId, QString quality) = 0;
    // A Bugs track's lyrics.
    virtual QCoro::Task<QList<LyricLine>> bugsLyrics(ContentItem track) = 0;
};

} // namespace orvia
