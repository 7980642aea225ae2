/*
 * Splits an about text into plain runs and link runs. aboutTextSpans() first reduces the HTML to
 * plain text, then walks the link markers in it, adding the text before each marker, then the
 * marker's own run, and last the text after the final one.
 */
#include "orvia_one/shared/content/sections/about_text_spans.h"

#include "core/about_text.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Compiled once and shared by later calls. The captures are the attribute, the id and the label;
// the label is matched lazily, so it stops at the first closing marker and two links in one text
// stay apart.
const QRegularExpression &wimpLink()
{
    static const QRegularExpression pattern(
        uR"(\[wimpLink\s+(\w+)\s*=\s*["']([^"']+)["']\](.*?)\[/wimpLink\])"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

// Compares with lower-case names only, so the caller lowers the attribute first.
std::optional<ContentItemKind> kindOfAttribute(const QString &attribute)
{
    if (attribute == u"artistid"_s || attribute == u"composerid"_s)
        return ContentItemKind::artist;
    if (attribute == u"albumid"_s || attribute == u"videoid"_s)
        return ContentItemKind::album;
    if (attribute == u"playlistid"_s)
        return ContentItemKind::playlist;
    if (attribute == u"mixid"_s)
        return ContentItemKind::mix;
    return std::nullopt;
}

void appendPlain(QList<AboutTextSpan> &spans, const QString &text)
{
    if (!text.isEmpty())
        spans.append({text, std::nullopt});
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QList<AboutTextSpan> aboutTextSpans(const QString &text, const QString &source)
{
    const QString tag = source.trimmed().toUpper();
    // The whole text is read at once, so a paragraph that a link interrupts is still one: the
    // markers are text to the parser and come out as they went in, without the markup inside.
    const QString plain = aboutViewPlainText(text);
    QList<AboutTextSpan> spans;
    qsizetype end = 0;
    for (const QRegularExpressionMatch &match : wimpLink().globalMatch(plain)) {
        appendPlain(spans, plain.mid(end, match.capturedStart() - end));
        // Moved on before the checks below, so a marker that yields no link is still consumed and
        // its raw text is not repeated. `By [wimpLink artistId="1"]Name[/wimpLink].` gives "By ",
        // a link "Name" to artist 1, and ".".
        end = match.capturedEnd();
        const std::optional<ContentItemKind> kind = kindOfAttribute(match.captured(1).toLower());
        const QString id = match.captured(2);
        const QString label = match.captured(3).trimmed();
        if (!kind || id.isEmpty() || label.isEmpty()) {
            appendPlain(spans, label);
            continue;
        }
        ContentItem item;
        item.kind = *kind;
        item.id = id;
        item.title = label;
        if (!tag.isEmpty())
            item.raw = Json{{"source", tag.toStdString()}};
        spans.append({label, item});
    }
    appendPlain(spans, plain.mid(end));
    return spans;
}

} // namespace orvia
