/*
 * Builds the text of a log entry in layers: the time label goes into the one-line summary, and the
 * summary heads the block that adds the captured texts.
 */
#include "services/network_log/network_log_entry.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// An absent text adds nothing, title included, while a captured but empty one still gets its
// title, so the two cases stay distinguishable in the log.
void appendLogSection(QString &block, const QString &title, const std::optional<QString> &text)
{
    if (!text)
        return;
    block += title + u'\n';
    block += (text->isEmpty() ? u"(empty)"_s : *text) + u'\n';
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString NetworkLogEntry::timeLabel() const
{
    return time.time().toString(u"HH:mm:ss"_s);
}

QString NetworkLogEntry::line() const
{
    const QString outcome = errorType ? *errorType
        : statusCode                  ? QString::number(*statusCode)
                                      : u"-"_s;
    // An unknown duration is stored as 0 and prints as "0ms".
    QString text = timeLabel() + u' ' + method + u' ' + outcome + u' ' + QString::number(durationMs)
        + u"ms "_s + host + path;
    if (repeatCount >= 2)
        text += u" \u00D7"_s + QString::number(repeatCount);
    return text;
}

QString NetworkLogEntry::block() const
{
    QString text = u"--- "_s + line() + u'\n';
    appendLogSection(text, u"[request]"_s, requestText);
    appendLogSection(text, u"[response]"_s, responseText);
    return text;
}

} // namespace orvia
