/*
 * Reads XML with Qt's streaming reader into XmlElement trees that keep local names only, and
 * offers the lookups that walk them. readXmlElements holds the one parsing loop, and
 * parseXmlDocument is that loop told to build the root. Lookups return pointers into the tree, so
 * the tree must outlive them, while texts and attribute values are returned as copies. The walks
 * recurse without a check of their own and rely on the depth limit applied during parsing.
 */
#include "data/discovery/dlna_xml.h"

#include <QXmlStreamReader>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Far deeper than any description or listing; keeps recursive walks off the stack's end.
constexpr int MaxDepth = 200;

template<class Visit>
void forEachChildElement(const XmlElement &element, Visit visit)
{
    for (const auto &item : element.content) {
        if (const auto *child = std::get_if<std::unique_ptr<XmlElement>>(&item))
            visit(**child);
    }
}

// A match is added before its own children are searched, which gives document order, and matches
// nested inside a match are found too.
void collectDescendants(
    const XmlElement &element, const QString &name, QList<const XmlElement *> &found)
{
    forEachChildElement(element, [&](const XmlElement &child) {
        if (child.localName == name)
            found.append(&child);
        collectDescendants(child, name, found);
    });
}

// Text is joined where it stands: "a<b>c</b>d" gives "acd".
void appendText(const XmlElement &element, QString &out)
{
    for (const auto &item : element.content) {
        if (const auto *text = std::get_if<QString>(&item))
            out += *text;
        else
            appendText(*std::get<std::unique_ptr<XmlElement>>(item), out);
    }
}

} // namespace ORVIA_UNIT
} // namespace

// `depth` counts every open element, while `open` lists only those being built. As long as `open`
// is empty nothing is under construction and text is ignored. Its raw pointers stay valid because
// each element lives in its own allocation, however the content vectors grow.
void readXmlElements(const QString &text, const std::function<bool(const QString &, int)> &builds,
    const std::function<void(std::unique_ptr<XmlElement>)> &built)
{
    QXmlStreamReader reader(text);
    // Namespace declarations are not checked: servers write undeclared prefixes ("dc:title"
    // with no xmlns:dc), and only local names count here.
    reader.setNamespaceProcessing(false);
    std::unique_ptr<XmlElement> building;
    std::vector<XmlElement *> open;
    int depth = 0;
    bool anyElement = false;
    // "dc:title" becomes "title"; a name without a colon is kept whole.
    const auto localOf = [](QStringView qualified) {
        const qsizetype colon = qualified.lastIndexOf(u':');
        return (colon < 0 ? qualified : qualified.mid(colon + 1)).toString();
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // Skipped elements count as well. 200 levels pass and the next one throws.
            if (depth >= ORVIA_UNIT::MaxDepth)
                throw XmlParseError("XML nested too deeply");
            QString name = localOf(reader.qualifiedName());
            // `builds` is asked only outside an accepted element. The children of a refused one
            // are still offered, which is how entries below a skipped root are found.
            const bool skipped = open.empty() && !builds(name, depth);
            ++depth;
            anyElement = true;
            if (skipped)
                break;
            auto element = std::make_unique<XmlElement>();
            element->localName = std::move(name);
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute &attribute : attributes)
                element->attributes.append(
                    {localOf(attribute.qualifiedName()), attribute.value().toString()});
            // Taken before the move below, which leaves `element` null.
            XmlElement *raw = element.get();
            if (open.empty())
                building = std::move(element);
            else
                open.back()->content.emplace_back(std::move(element));
            open.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            // The end of an element that was skipped: there is nothing to close.
            if (open.empty())
                break;
            open.pop_back();
            // The outermost element is complete, so ownership passes to the callback and
            // `building` is empty for the next one.
            if (open.empty())
                built(std::exchange(building, nullptr));
            break;
        case QXmlStreamReader::Characters:
            // One run of text may arrive in several pieces, for instance around a CDATA section;
            // each is stored separately and textContent joins them.
            if (!open.empty())
                open.back()->content.emplace_back(reader.text().toString());
            break;
        default:
            break;
        }
    }
    // A fault also ends the loop, because atEnd turns true on an error, so it has to be told apart
    // from a normal end here.
    if (reader.hasError())
        throw XmlParseError(("XML parse error: " + reader.errorString()).toStdString());
    if (!anyElement)
        throw XmlParseError("XML parse error: no root element");
}

std::unique_ptr<XmlElement> parseXmlDocument(const QString &text)
{
    std::unique_ptr<XmlElement> root;
    readXmlElements(
        text, [](const QString &, int depth) { return depth == 0; },
        [&root](std::unique_ptr<XmlElement> element) { root = std::move(element); });
    if (!root)
        throw XmlParseError("XML parse error: no root element");
    return root;
}

const XmlElement *childByLocalName(const XmlElement &element, const QString &name)
{
    for (const auto &item : element.content) {
        const auto *child = std::get_if<std::unique_ptr<XmlElement>>(&item);
        if (child && (*child)->localName == name)
            return child->get();
    }
    return nullptr;
}

// An element that is present but empty gives an empty string, not none, so callers can tell
// "<album/>" from no album.
std::optional<QString> childText(const XmlElement &element, const QString &name)
{
    const XmlElement *child = childByLocalName(element, name);
    if (!child)
        return std::nullopt;
    return textContent(*child).trimmed();
}

// Prefixes are already gone, so "a:id" and "id" on one element share a name and the first written
// wins.
std::optional<QString> attributeByLocalName(const XmlElement &element, const QString &name)
{
    for (const auto &[key, value] : element.attributes) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

QList<const XmlElement *> descendantsByLocalName(const XmlElement &element, const QString &name)
{
    QList<const XmlElement *> found;
    ORVIA_UNIT::collectDescendants(element, name, found);
    return found;
}

QString textContent(const XmlElement &element)
{
    QString out;
    ORVIA_UNIT::appendText(element, out);
    return out;
}

} // namespace orvia
