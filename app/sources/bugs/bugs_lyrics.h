#pragma once

#include "sources/bugs/bugs_source_context.h"

namespace orvia {

// One line of Bugs lyrics: its text (trimmed, never empty) and its start in seconds, 0 for
// lyrics without times.
struct BugsLyricLine
{
    QString text = {};
    double timeSec = 0;

    friend bool operator==(const BugsLyricLine &, const BugsLyricLine &) = default;
};

// The lyrics of a Bugs track: Bugs' timed text, else its plain text.
class BugsLyrics
{
public:
    explicit BugsLyrics(BugsSourceContext &context) : m_ctx(context) { }

    [[nodiscard]] QCoro::Task<QList<BugsLyricLine>> lyrics(ContentItem item);
    [[nodiscard]] static QList<BugsLyricLine> lyricLinesOf(const Json &answer);
    [[nodiscard]] static QList<BugsLyricLine> normalizedLyricTimes(QList<BugsLyricLine> lines);

private:
    BugsSourceContext &m_ctx;
};

} // namespace orvia
