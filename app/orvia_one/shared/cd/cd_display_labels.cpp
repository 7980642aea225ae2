/*
 * Swaps the word "unknown" for its translation, using one shared test that ignores case but
 * expects its callers to have trimmed the text.
 */
#include "orvia_one/shared/cd/cd_display_labels.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool isUnknownWord(const QString &trimmed)
{
    return trimmed.compare(u"unknown"_s, Qt::CaseInsensitive) == 0;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString resolveCdUnknownLabel(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() || isUnknownWord(trimmed) ? qtTrId("unknown") : trimmed;
}

QString localizePlaybackUnknown(const QString &text)
{
    // An empty text stays empty here, unlike in resolveCdUnknownLabel().
    return isUnknownWord(text.trimmed()) ? qtTrId("unknown") : text;
}

} // namespace orvia
