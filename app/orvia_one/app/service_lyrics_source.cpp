/*
 * Fetches a song's lyrics from Bugs or Kugou and copies each line's text and time into the one
 * LyricLine type that the lyrics tab reads.
 */
#include "orvia_one/app/service_lyrics_source.h"

#include "sources/bugs/bugs_source.h"
#include "sources/kugou/kugou_source.h"

namespace orvia {

ServiceLyricsSource::ServiceLyricsSource(BugsSource &bugs, KugouSource *kugou)
    : m_bugs(bugs), m_kugou(kugou)
{ }

QCoro::Task<QList<LyricLine>> ServiceLyricsSource::kugouLyrics(QString songId, QString quality)
{
    QList<LyricLine> lines;
    // A missing Kugou source gives an empty list, the same answer as a song for which the source
    // returns no lines.
    if (!m_kugou)
        co_return lines;
    const QList<KugouLyricLine> read
        = co_await m_kugou->lyrics(std::move(songId), std::move(quality));
    for (const KugouLyricLine &line : read)
        lines.append(LyricLine{.text = line.text, .timeSec = line.timeSec});
    co_return lines;
}

QCoro::Task<QList<LyricLine>> ServiceLyricsSource::bugsLyrics(ContentItem track)
{
    const QList<BugsLyricLine> read = co_await m_bugs.lyrics(std::move(track));
    QList<LyricLine> lines;
    for (const BugsLyricLine &line : read)
        lines.append(LyricLine{.text = line.text, .timeSec = line.timeSec});
    co_return lines;
}

} // namespace orvia
