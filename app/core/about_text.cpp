/*
 * Turns HTML into plain text, with or without link markers, and splits, cuts and extends texts
 * that hold such markers. Common entities are decoded first, libxml2 parses the result into a
 * tree, and walkBelow() feeds its nodes to a PlainTextWriter, whose finished() gives the tidied
 * text. When anchors are to become markers, the writer asks parseAboutHref() for the target and
 * wimpMarker() for the spelling. splitAboutText() finds markers again through markerPattern(), and
 * linkifyAboutName() builds on it to leave existing markers alone.
 */
#include "core/about_text.h"

#include "core/capped_text.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString utf8Text(const xmlChar *text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}

bool isElement(const xmlNode *node, const char *name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, BAD_CAST name) == 0;
}

// Their content is never text for a reader.
bool isHidden(const xmlNode *node)
{
    return isElement(node, "script") || isElement(node, "style") || isElement(node, "template");
}

// Walks the nodes below `root` in document order without recursion, since a document may nest
// as deep as its author likes: `enter(node)` says whether to go into the node's children, and
// `leave(node)` follows the node and everything below it.
template<class Enter, class Leave>
void walkBelow(xmlNode *root, Enter enter, Leave leave)
{
    // `root` itself is passed to neither callback, and a root without children ends the walk at
    // once.
    xmlNode *node = root->children;
    while (node) {
        if (enter(node) && node->children) {
            node = node->children;
            continue;
        }
        // Reached when a node has no children or `enter` refused them, so `leave` also follows
        // refused nodes. With no sibling left the walk climbs, and the parent gets its `leave`.
        // For a p holding "x" and a b holding "y", the calls are enter p, enter x, leave x, enter
        // b, enter y, leave y, leave b, leave p.
        for (;;) {
            leave(node);
            if (node->next) {
                node = node->next;
                break;
            }
            node = node->parent;
            if (node == root) {
                node = nullptr;
                break;
            }
        }
    }
}

QString visibleText(xmlNode *root)
{
    QString text;
    walkBelow(
        root,
        [&](xmlNode *node) {
            if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE)
                text += utf8Text(node->content);
            return node->type == XML_ELEMENT_NODE && !isHidden(node);
        },
        [](xmlNode *) {});
    return text;
}

// The spelling has to stay within what markerPattern() matches and begin with the exact "[wimpLink
// " that cappedAboutText() searches for.
QString wimpMarker(const AboutLink &link, const QString &text)
{
    return u"[wimpLink "_s + link.attribute + u"=\""_s + link.id + u"\"]"_s + text
        + u"[/wimpLink]"_s;
}

// Writes the plain text of a parsed document.
class PlainTextWriter
{
public:
    explicit PlainTextWriter(bool anchorsAsMarkers) : m_anchorsAsMarkers(anchorsAsMarkers) { }

    bool enter(xmlNode *node)
    {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            append(utf8Text(node->content));
            return false;
        }
        if (node->type != XML_ELEMENT_NODE || isHidden(node))
            return false;
        if (isElement(node, "br")) {
            breakLine(u"\n"_s);
            return false;
        }
        if (m_anchorsAsMarkers && isElement(node, "a") && xmlHasProp(node, BAD_CAST "href")) {
            // writeAnchor() reads the whole subtree itself, so going on into the children would
            // write the text twice.
            writeAnchor(node);
            return false;
        }
        return true;
    }

    void leave(xmlNode *node)
    {
        // White space after the end of a block is part of the break.
        if (isElement(node, "p")) {
            // breakLine() clears m_afterBlock, so the flag has to be set after the call.
            breakLine(u"\n\n"_s);
            m_afterBlock = true;
        } else if (isElement(node, "div")) {
            breakLine(u"\n"_s);
            m_afterBlock = true;
        }
    }

    [[nodiscard]] QString finished() const
    {
        static const QRegularExpression manyBreaks(u"\n{3,}"_s);
        static const QRegularExpression spacesBeforeBreak(u"[ \t]+\n"_s);
        QString text = m_text;
        text.replace(manyBreaks, u"\n\n"_s);
        text.replace(spacesBeforeBreak, u"\n"_s);
        return text.trimmed();
    }

private:
    void append(QString text)
    {
        // A run of nothing but white space leaves the flag set, so the next run is stripped too.
        // Two paragraphs "A" and "B" with a line feed between them give "A", two breaks and "B";
        // the line feed does not become a third break.
        if (m_afterBlock) {
            qsizetype start = 0;
            while (start < text.size() && text.at(start).isSpace())
                ++start;
            text.remove(0, start);
            if (text.isEmpty())
                return;
            m_afterBlock = false;
        }
        m_text += text;
    }

    void breakLine(const QString &breaks)
    {
        m_text += breaks;
        m_afterBlock = false;
    }

    void writeAnchor(xmlNode *anchor)
    {
        // xmlGetProp() returns a copy that the caller owns and must release with xmlFree().
        const std::unique_ptr<xmlChar, void (*)(void *)> href(
            xmlGetProp(anchor, BAD_CAST "href"), xmlFree);
        const QString text = visibleText(anchor).trimmed();
        const std::optional<AboutLink> link = parseAboutHref(utf8Text(href.get()));
        append(link && !text.isEmpty() ? wimpMarker(*link, text) : text);
    }

    bool m_anchorsAsMarkers = false;
    bool m_afterBlock = false;
    QString m_text;
};

// Reads `bytes` with the parser and writes their plain text.
QString plainTextOfBytes(const QByteArray &bytes, bool anchorsAsMarkers)
{
    // Both callers hand over UTF-8, and naming it keeps libxml2 from guessing the encoding. Broken
    // markup is recovered from rather than refused, and the NONET option bars network access.
    const std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> document(
        htmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, "UTF-8",
            HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET),
        xmlFreeDoc);
    if (!document)
        return {};
    PlainTextWriter writer(anchorsAsMarkers);
    // The cast works because xmlDoc starts with the same common fields as xmlNode, `children`
    // among them, and walkBelow() reads nothing else of its root.
    walkBelow(
        reinterpret_cast<xmlNode *>(document.get()),
        [&](xmlNode *node) { return writer.enter(node); },
        [&](xmlNode *node) { writer.leave(node); });
    return writer.finished();
}

QString plainTextOfHtml(const QString &html, bool anchorsAsMarkers)
{
    if (html.trimmed().isEmpty())
        return {};
    // The services sometimes send their markup escaped once more; decoding the common entities
    // first lets the parser see those tags too. What the parser then decodes is text.
    return plainTextOfBytes(decodeHtmlEntities(html).toUtf8(), anchorsAsMarkers);
}

std::optional<AboutLink> aboutLinkFor(const QString &type, const QString &id)
{
    // Both parts are normalised before use: type "Video" with id " 42 " gives albumId and "42".
    const QString trimmedId = id.trimmed();
    // A quote would end the marker's id early.
    if (trimmedId.isEmpty() || trimmedId.contains(u'"'))
        return std::nullopt;
    const QString kind = type.toLower();
    QString attribute;
    if (kind == u"artist"_s || kind == u"interpreter"_s)
        attribute = u"artistId"_s;
    else if (kind == u"album"_s || kind == u"video"_s) // the about view opens videos as albums
        attribute = u"albumId"_s;
    else if (kind == u"playlist"_s)
        attribute = u"playlistId"_s;
    else if (kind == u"mix"_s)
        attribute = u"mixId"_s;
    else
        return std::nullopt;
    return AboutLink{attribute, trimmedId};
}

bool isDigits(const QString &text)
{
    return !text.isEmpty()
        && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The id after a type segment: the next segment when it is numeric or the last one, else the
// one after it when that is numeric (a title slug between), else the next one.
QString idAfter(const QStringList &segments, qsizetype typeAt)
{
    // The caller makes sure that a segment follows `typeAt`. In /album/blue-train/123 the number
    // after the slug wins, giving 123; in /playlist/ab-1/info neither segment is a number, so the
    // id is ab-1.
    const QString &next = segments.at(typeAt + 1);
    if (isDigits(next) || typeAt + 2 >= segments.size())
        return next;
    const QString &afterNext = segments.at(typeAt + 2);
    return isDigits(afterNext) ? afterNext : next;
}

const QRegularExpression &markerPattern()
{
    // The lazy middle stops at the first closing tag, so two markers in one text are two matches
    // instead of one long one. A link text may span lines.
    static const QRegularExpression pattern(
        uR"(\[wimpLink\s+[A-Za-z0-9_]+=(?:"[^"]*"|'[^']*')\].*?\[/wimpLink\])"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString decodeHtmlEntities(const QString &text)
{
    struct Entity
    {
        QString name;
        QString replacement;
        Qt::CaseSensitivity matching;
    };
    // Each replacement runs over the result of those before it. With &amp; moved to the front,
    // "&amp;lt;" would end as a bare "<" and could open a tag.
    static const Entity entities[] = {
        {u"&gt;"_s, u">"_s, Qt::CaseInsensitive},
        {u"&lt;"_s, u"<"_s, Qt::CaseInsensitive},
        {u"&amp;"_s, u"&"_s, Qt::CaseInsensitive},
        {u"&quot;"_s, u"\""_s, Qt::CaseInsensitive},
        {u"&#39;"_s, u"'"_s, Qt::CaseSensitive},
        {u"&#x27;"_s, u"'"_s, Qt::CaseInsensitive},
        {u"&nbsp;"_s, u" "_s, Qt::CaseInsensitive},
        {u"&copy;"_s, u"©"_s, Qt::CaseInsensitive},
        {u"&#169;"_s, u"©"_s, Qt::CaseSensitive},
    };
    QString decoded = text;
    for (const auto &entity : entities)
        decoded.replace(entity.name, entity.replacement, entity.matching);
    return decoded;
}

QString htmlToPlainText(const QString &html)
{
    return plainTextOfHtml(html, false);
}

QString aboutViewPlainText(const QString &html)
{
    if (html.trimmed().isEmpty())
        return {};
    // Each entity is decoded once: an ampersand left after that is text, so the parser must
    // not read it again.
    QString decoded = decodeHtmlEntities(html);
    // The parser turns each escaped ampersand back into a plain one: "&eacute;" goes in as
    // "&amp;eacute;" and comes out as the text "&eacute;".
    decoded.replace(u'&', u"&amp;"_s);
    return plainTextOfBytes(decoded.toUtf8(), false);
}

QString cappedAboutText(QString text)
{
    if (text.size() <= MaxDescriptionChars)
        return cappedText(std::move(text), MaxDescriptionChars);
    // A marker the cut would split goes whole, the cut before it: half a marker would show as
    // text.
    const qsizetype kept = MaxDescriptionChars - 1;
    // Markers never nest, so only the last one to start within the kept characters can be split.
    // Were the cap 100, `kept` would be 99: a marker from 90 to 120 goes and the ellipsis lands at
    // 90, while one ending exactly at 99 stays.
    const qsizetype open = text.lastIndexOf(u"[wimpLink "_s, kept - 1);
    if (open >= 0) {
        static const QString closing = u"[/wimpLink]"_s;
        const qsizetype close = text.indexOf(closing, open);
        if (close < 0 || close + closing.size() > kept) {
            text.truncate(open);
            return cappedText(text.append(QChar(0x2026)), MaxDescriptionChars);
        }
    }
    return cappedText(std::move(text), MaxDescriptionChars);
}

QString aboutTextFromHtml(const QString &html)
{
    // Cut after the markers are written, so their brackets and ids count towards the cap.
    return cappedAboutText(plainTextOfHtml(html, true));
}

std::optional<AboutLink> parseAboutHref(const QString &href)
{
    const QString trimmed = href.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QUrl url(trimmed);
    if (!url.isValid())
        return std::nullopt;
    const QStringList segments = url.path(QUrl::FullyDecoded).split(u'/', Qt::SkipEmptyParts);
    const QString scheme = url.scheme().toLower();
    if (scheme == u"tidal"_s || scheme == u"wimp"_s) {
        // When the host names the type, the first path segment is the id; without a host the path
        // holds both, as in /artist/5. An unknown type gives nothing here and skips the search
        // below.
        const QString host = url.host(QUrl::FullyDecoded).toLower();
        if (!host.isEmpty() && !segments.isEmpty())
            return aboutLinkFor(host, segments.first());
        if (segments.size() >= 2)
            return aboutLinkFor(segments.at(0), segments.at(1));
    }
    static const QString types[]
        = {u"artist"_s, u"interpreter"_s, u"album"_s, u"playlist"_s, u"mix"_s, u"video"_s};
    // The order of `types` decides, not the order in the path: /album/7/artist/5 gives artist 5. A
    // type that ends the path has no id, so the next type is tried.
    for (const QString &type : types) {
        const auto found = std::find_if(segments.cbegin(), segments.cend(),
            [&](const QString &s) { return s.compare(type, Qt::CaseInsensitive) == 0; });
        const qsizetype at = found - segments.cbegin();
        if (found == segments.cend() || at + 1 >= segments.size())
            continue;
        if (const QString id = idAfter(segments, at); !id.isEmpty())
            return aboutLinkFor(type, id);
    }
    return std::nullopt;
}

QList<AboutTextPart> splitAboutText(const QString &text)
{
    QList<AboutTextPart> parts;
    // The end of the last marker. Two markers side by side leave no empty part between them, and
    // the parts joined together give `text` back exactly.
    qsizetype plainFrom = 0;
    for (const QRegularExpressionMatch &match : markerPattern().globalMatch(text)) {
        if (match.capturedStart() > plainFrom)
            parts.append({text.mid(plainFrom, match.capturedStart() - plainFrom), false});
        parts.append({match.captured(), true});
        plainFrom = match.capturedEnd();
    }
    if (plainFrom < text.size())
        parts.append({text.mid(plainFrom), false});
    return parts;
}

QString linkifyAboutName(
    const QString &text, const QString &attribute, const QString &id, const QString &name)
{
    const QString trimmedName = name.trimmed();
    if (text.isEmpty() || id.isEmpty() || trimmedName.isEmpty())
        return text;
    // Escaping makes punctuation in the name match literally. The character before the name is
    // consumed, but the one after is only looked at, so a single space can end one match and begin
    // the next, as in "Miles Miles".
    const QRegularExpression pattern(u"(^|[^A-Za-z0-9\\]])("_s
            + QRegularExpression::escape(trimmedName) + u")(?=[^A-Za-z0-9\\[]|$)"_s,
        QRegularExpression::CaseInsensitiveOption);
    const AboutLink link{attribute, id};
    QString result;
    for (const AboutTextPart &part : splitAboutText(text)) {
        if (part.isLink) {
            result += part.text;
            continue;
        }
        qsizetype from = 0;
        for (const QRegularExpressionMatch &match : pattern.globalMatch(part.text)) {
            // Copying up to group 2 keeps the character matched before the name. For "Miles" in
            // "By Miles, 1959", "By " is copied, the marker replaces positions 3 to 8, and ",
            // 1959" follows after the loop.
            result += QStringView(part.text).mid(from, match.capturedStart(2) - from);
            result += wimpMarker(link, match.captured(2));
            from = match.capturedEnd(2);
        }
        result += QStringView(part.text).mid(from);
    }
    return result;
}

} // namespace orvia
