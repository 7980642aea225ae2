// The lyrics of a Bugs track: Bugs' timed text ("<time>|<line>" entries joined by a full-width
// number sign), else its plain text.

#include "sources/bugs/bugs_lyrics.h"

#include "core/lenient_json.h"
#include "services/bugs/bugs_content_dio_service.h"
#include "sources/bugs/bugs_item_ids.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Below this median gap between lines the times are seconds; from it on, milliseconds.
constexpr double MillisecondGap = 50;
constexpr double MillisecondsPerSecond = 1000;

QList<BugsLyricLine> timedLines(const QString &timed)
{
    QList<BugsLyricLine> lines;
    for (const QString &entry : timed.split(QChar(0xFF03))) {
        if (entry.trimmed().isEmpty())
            continue;
        QStringList parts = entry.split(u'|');
        if (parts.size() < 2)
            continue;
        bool isNumber = false;
        double time = parts.takeFirst().trimmed().toDouble(&isNumber);
        if (!isNumber || !std::isfinite(time))
            time = 0;
        const QString text = parts.join(u'|').trimmed();
        if (text.isEmpty())
            continue;
        lines.append(BugsLyricLine{.text = text, .timeSec = time});
    }
    return lines;
}

QList<BugsLyricLine> plainLines(const QString &plain)
{
    static const QRegularExpression lineBreak(u"\r\n|\n|\r"_s);
    QList<BugsLyricLine> lines;
    for (const QString &line : plain.split(lineBreak)) {
        const QString text = line.trimmed();
        if (!text.isEmpty())
            lines.append(BugsLyricLine{.text = text, .timeSec = 0});
    }
    return lines;
}

} // namespace ORVIA_UNIT
} // namespace

QList<BugsLyricLine> BugsLyrics::normalizedLyricTimes(QList<BugsLyricLine> lines)
{
    if (lines.size() < 2)
        return lines;
    QList<double> gaps;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const double gap = lines[i].timeSec - lines[i - 1].timeSec;
        if (gap > 0)
            gaps.append(gap);
    }
    if (gaps.isEmpty())
        return lines;
    std::sort(gaps.begin(), gaps.end());
    if (gaps[gaps.size() / 2] < ORVIA_UNIT::MillisecondGap)
        return lines;
    for (BugsLyricLine &line : lines)
        line.timeSec /= ORVIA_UNIT::MillisecondsPerSecond;
    return lines;
}

QList<BugsLyricLine> BugsLyrics::lyricLinesOf(const Json &answer)
{
    QList<BugsLyricLine> timed = ORVIA_UNIT::timedLines(memberText(answer, "time"));
    if (!timed.isEmpty())
        return normalizedLyricTimes(std::move(timed));
    return ORVIA_UNIT::plainLines(memberText(answer, "normal"));
}

QCoro::Task<QList<BugsLyricLine>> BugsLyrics::lyrics(ContentItem item)
{
    BugsCaller who = m_ctx.caller();
    const QString trackId = bugs_item_ids::bugsId(item);
    if (who.token.isEmpty() || trackId.isEmpty())
        co_return QList<BugsLyricLine>{};
    try {
        const Json answer = co_await m_ctx.content().lyrics(std::move(who), trackId);
        co_return lyricLinesOf(answer);
    } catch (const std::exception &) {
        co_return QList<BugsLyricLine>{};
    }
}

} // namespace orvia
