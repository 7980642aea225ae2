#pragma once

#include "orvia_one/features/now_playing/bloc/lyric_line.h"

namespace orvia {

class BugsContentInterceptor;
class KugouContentInterceptor;

// The lyrics tab's sources: Bugs' and Kugou's content sources, which outlive it. Without a
// Kugou source, Kugou songs have no lyrics.
class ServiceLyricsSource final : public LyricsSource
{
public:
    ServiceLyricsSource(BugsContentInterceptor &bugs, KugouContentInterceptor *kugou);

    QCoro::Task<QList<LyricLine>> kugouLyrics(QString songId, QString quality) override;
    QCoro::Task<QList<LyricLine>> bugsLyrics(ContentItem track) override;

private:
    BugsContentInterceptor &m_bugs;
    KugouContentInterceptor *m_kugou;
};

} // namespace orvia
