#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

namespace orvia {

// A malformed XML text; other failures of the DLNA readers are of other kinds.
class XmlParseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One element of a parsed XML document, with names reduced to their local part (the part
// after any namespace prefix): media servers prefix DIDL-Lite and UPnP names as they please.
struct XmlElement
{
    QString localName;
    QList<std::pair<QString, QString>> attributes; // local name, value; in document order
    // Text (CDATA included) and child elements, in document order.
    std::vector<std::variant<QString, std::unique_ptr<XmlElement>>> content;
};

// Parses a whole document and returns its root element. Throws XmlParseError on malformed
// input, and on nesting deeper than a sane document has (a hostile text would otherwise
// exhaust the stack of the readers that walk the tree).
[[nodiscard]] std::unique_ptr<XmlElement> parseXmlDocument(const QString &text);

// Reads a whole document and builds only the outermost elements that `builds` accepts by their
// local name and depth (0: the document's root), each with everything inside it, handing each
// to `built` as its end is read: a listing of many entries is read one entry at a time, not as
// one tree. Throws as parseXmlDocument does (after handing over what came before the fault).
void readXmlElements(const QString &text, const std::function<bool(const QString &, int)> &builds,
    const std::function<void(std::unique_ptr<XmlElement>)> &built);

// The first direct child element with that local name, or nullptr.
[[nodiscard]] const XmlElement *childByLocalName(const XmlElement &element, const QString &name);
// That child's text content trimmed; none when there is no such child.
[[nodiscard]] std::optional<QString> childText(const XmlElement &element, const QString &name);
// The value of the first attribute with that local name; none when absent.
[[nodiscard]] std::optional<QString> attributeByLocalName(
    const XmlElement &element, const QString &name);
// All descendant elements with that local name in document order, the element itself left out.
[[nodiscard]] QList<const XmlElement *> descendantsByLocalName(
    const XmlElement &element, const QString &name);
[[nodiscard]] inline const XmlElement *firstOrNull(const QList<const XmlElement *> &elements)
{
    return elements.isEmpty() ? nullptr : elements.first();
}
// All text and CDATA inside the element, concatenated.
[[nodiscard]] QString textContent(const XmlElement &element);

} // namespace orvia
