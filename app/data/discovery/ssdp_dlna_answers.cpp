/*
 * Writes SSDP search datagrams and interprets what comes back, without touching the network or
 * keeping state. The headers of an answer yield a location, isFetchableLocation decides whether it
 * may be fetched, and parseDlnaDescription turns the fetched XML into a device with an absolute
 * control URL. The caller has to keep that order, since the parser takes the location as given and
 * measures the control URL against it.
 */
#include "data/discovery/ssdp_dlna_answers.h"

#include "data/discovery/dlna_xml.h"

#include <QStringList>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString DefaultServiceType = u"urn:schemas-upnp-org:service:ContentDirectory:1"_s;

} // namespace ORVIA_UNIT
} // namespace

// SSDP uses HTTP's header form, so lines end in CR LF and the empty line at the end closes the
// request.
QByteArray ssdpSearchRequest(const QString &searchTarget, int mx)
{
    return (u"M-SEARCH * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nMAN: \"ssdp:discover\"\r\nMX: "_s
        + QString::number(mx) + u"\r\nST: "_s + searchTarget + u"\r\n\r\n"_s)
        .toUtf8();
}

QHash<QString, QString> parseSsdpHeaders(const QByteArray &datagram)
{
    const QString text = QString::fromUtf8(datagram);
    QHash<QString, QString> headers;
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            continue;
        headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    return headers;
}

bool isFetchableLocation(const QString &location, const QHostAddress &sender)
{
    const QUrl url(location, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http"_s && scheme != u"https"_s))
        return false;
    // Parsed as a literal address without any look-up, so a URL with a host name gives a null
    // address and is refused.
    const QHostAddress host(url.host());
    return !host.isNull() && !sender.isNull()
        && host.isEqual(sender, QHostAddress::ConvertV4MappedToIPv4);
}

std::optional<DlnaDevice> parseDlnaDescription(const QString &text, const QString &location)
{
    const auto document = parseXmlDocument(text);
    QList<const XmlElement *> devices = descendantsByLocalName(*document, u"device"_s);
    // Puts a document element that is itself a device ahead of those nested in it, so it serves as
    // the root.
    if (document->localName == u"device"_s)
        devices.prepend(document.get());
    const XmlElement *root = firstOrNull(devices);
    if (!root)
        return std::nullopt;
    const XmlElement *chosen = nullptr;
    QString serviceType;
    // The first content directory wins, whatever its version. It may belong to a device nested in
    // the root, while name and UDN below are read from the root.
    for (const XmlElement *service : descendantsByLocalName(*root, u"service"_s)) {
        serviceType = childText(*service, u"serviceType"_s).value_or(QString());
        if (serviceType.toLower().contains(u"contentdirectory"_s)) {
            chosen = service;
            break;
        }
    }
    if (!chosen)
        return std::nullopt;
    const QString control = childText(*chosen, u"controlURL"_s).value_or(QString());
    if (control.isEmpty())
        return std::nullopt;
    // Browse requests go to the control URL: it must be a web address on the described host.
    const QUrl base(location);
    const QUrl controlUrl = base.resolved(QUrl(control));
    const QString scheme = controlUrl.scheme().toLower();
    if (!controlUrl.isValid() || (scheme != u"http"_s && scheme != u"https"_s)
        || controlUrl.host().isEmpty()
        || controlUrl.host().compare(base.host(), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    DlnaDevice device;
    // A missing name or UDN falls back to the location, so neither element is required.
    device.name = childText(*root, u"friendlyName"_s).value_or(location);
    device.location = location;
    device.controlUrl = controlUrl.toString();
    device.udn = childText(*root, u"UDN"_s).value_or(location);
    device.serviceType = serviceType.isEmpty() ? ORVIA_UNIT::DefaultServiceType : serviceType;
    return device;
}

} // namespace orvia
