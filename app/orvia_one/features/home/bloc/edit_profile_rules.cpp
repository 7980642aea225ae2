/*
 * Holds the text limits of the profile form and the choice of toast after a nickname check.
 * Clipping and counting both work on grapheme clusters, so the counter agrees with the point where
 * a text is cut.
 */
#include "orvia_one/features/home/bloc/edit_profile_rules.h"

#include "services/cloud/orvia_auth_dio_service.h"

#include <QTextBoundaryFinder>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The position after the first `count` grapheme clusters of `text` (its length when it has
// fewer).
qsizetype endOfGraphemes(const QString &text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype position = 0;
    // toNextBoundary() gives -1 past the end: for "abc" and a count of 5 it gives 1, 2, 3, then
    // -1, and the length 3 is returned. A count of 0 returns 0.
    for (int seen = 0; seen < count; ++seen) {
        position = finder.toNextBoundary();
        if (position < 0)
            return text.size();
    }
    return position;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString clipToLimits(const QString &text, int maxCharacters, int maxLines)
{
    QString clipped = text;
    if (maxLines > 0) {
        qsizetype breakAt = -1;
        // With maxLines 2, "a\nb\nc" has its breaks at 1 and 3 and is cut at 3, leaving "a\nb".
        // With fewer breaks than that the search ends at -1 and nothing is cut.
        for (int line = 0; line < maxLines; ++line) {
            breakAt = clipped.indexOf(u'\n', breakAt + 1);
            if (breakAt < 0)
                break;
        }
        if (breakAt >= 0)
            clipped.truncate(breakAt);
    }
    // Counted on what the line limit left. A negative limit is taken as 0 and empties the text.
    const qsizetype end = endOfGraphemes(clipped, std::max(maxCharacters, 0));
    if (end < clipped.size())
        clipped.truncate(end);
    return clipped;
}

QString characterCounter(const QString &text, int maxCharacters)
{
    return QString::number(graphemeCount(text)) + u'/' + QString::number(maxCharacters);
}

NicknameCheckToast nicknameCheckToast(const CloudCodeMessage &answer)
{
    if (answer.code == u"200"_s)
        return {.key = u"signup_nickname_available"_s, .message = {}};
    if (answer.code == u"200.1"_s)
        return {.key = u"signup_nickname_taken"_s, .message = {}};
    if (answer.code == u"400.1"_s)
        return {.key = u"signup_nickname_invalid"_s, .message = {}};
    return {.key = {}, .message = answer.message};
}

} // namespace orvia
