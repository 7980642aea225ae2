/*
 * Writes counts with thousands commas and counts a text's characters as a reader sees them.
 */
#include "orvia_one/shared/util/count_text.h"

#include <QTextBoundaryFinder>

namespace orvia {

QString formatCount(qint64 count)
{
    // Through the unsigned magnitude, so the lowest qint64 has no sign overflow.
    const quint64 magnitude = count < 0 ? quint64(0) - quint64(count) : quint64(count);
    const QString digits = QString::number(magnitude);
    const qsizetype n = digits.size();
    QString text;
    text.reserve(n + n / 3 + 1);
    if (count < 0)
        text += u'-';
    for (qsizetype i = 0; i < n; ++i) {
        // A comma goes where the digits left are a multiple of three: 1234567 gets one before i =
        // 1 and i = 4, giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            text += u',';
        text += digits.at(i);
    }
    return text;
}

int graphemeCount(const QString &text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // Each step ends one grapheme, so a letter with a combining accent counts once.
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

} // namespace orvia
