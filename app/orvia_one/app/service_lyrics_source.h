#pragma once

#include "orvia_one/features/now_playing/bloc/lyric_line.h"

namespace orvia {

class BugsSource;
class KugouSource;

// The lyrics tab's sources: Bugs' and Kugou's content sources, which outlive it. Without a
// Kugou source, Kugou songs have no lyrics.
class ServiceLyricsSource final : public LyricsSource
{
public:
    ServiceLyricsSource(BugsSource &bugs, KugouSource *kugou);

    QCoro::Task<QList<LyricLine>> kugouLyrics(QString songId, QString quality) override;
    QCoro::Task<QList<LyricLine>> bugsLyrics(ContentItem track) override;

private:
    BugsSource &m_bugs;
    KugouSource *m_kugou;
};

} // namespace orvia
