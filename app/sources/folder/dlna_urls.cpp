#include "sources/folder/dlna_urls.h"

#include "core/lenient_json.h"
#include "data/discovery/discovery_address_rules.h"
#include "data/discovery/network_interface_source.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QString normalizeDlnaThumbnailUrl(const std::optional<QString> &url)
{
    const QString text = url.value_or(QString()).trimmed();
    const qsizetype query = text.indexOf(u'?');
    if (query < 0)
        return text;
    return text.left(query + 1) + text.mid(query + 1).replace(u',', u'&');
}

QString normalizeDlnaMediaUrl(const std::optional<QString> &url)
{
    QString text = url.value_or(QString()).trimmed();
    if (text.isEmpty())
        return text;
    static const QRegularExpression formatId(u"([?&])formatID=\\d+"_s);
    text.replace(formatId, u"\\1"_s);
    if (text.endsWith(u'?') || text.endsWith(u'&'))
        text.chop(1);
    return text.replace(u"?&"_s, u"?"_s);
}

bool dlnaHostIsLoopback(const QString &host)
{
    const QString lowered = host.trimmed().toLower();
    return lowered == u"127.0.0.1"_s || lowered == u"localhost"_s || lowered == u"::1"_s
        || lowered == u"0.0.0.0"_s;
}

QString rewriteDlnaLoopbackUrl(const QString &url, const std::optional<QString> &host)
{
    const QString text = url.trimmed();
    const QString replacement = host.value_or(QString()).trimmed();
    if (text.isEmpty() || replacement.isEmpty())
        return text;
    const QUrl parsed(text);
    if (!parsed.isValid() || parsed.scheme().isEmpty() || !dlnaHostIsLoopback(parsed.host()))
        return text;
    // The host is replaced in the text itself, so the rest stays exactly as the server wrote it.
    const qsizetype start = text.indexOf(u"://"_s);
    if (start < 0)
        return text;
    const qsizetype authority = start + 3;
    qsizetype end = authority;
    while (
        end < text.size() && text.at(end) != u'/' && text.at(end) != u'?' && text.at(end) != u'#')
        ++end;
    const qsizetype at = text.lastIndexOf(u'@', end - 1);
    const qsizetype hostStart = at >= authority ? at + 1 : authority;
    qsizetype hostEnd = hostStart;
    if (hostStart < end && text.at(hostStart) == u'[') {
        hostEnd = text.indexOf(u']', hostStart);
        hostEnd = hostEnd < 0 || hostEnd >= end ? end : hostEnd + 1;
    } else {
        while (hostEnd < end && text.at(hostEnd) != u':')
            ++hostEnd;
    }
    const QString written = replacement.contains(u':') && !replacement.startsWith(u'[')
        ? u'[' + replacement + u']'
        : replacement;
    return text.left(hostStart) + written + text.mid(hostEnd);
}

int privateIpv4Score(const QString &address)
{
    if (address.startsWith(u"192.168."_s))
        return 30;
    if (address.startsWith(u"10."_s))
        return 20;
    if (address.startsWith(u"172."_s)) {
        bool ok = false;
        const int second = address.section(u'.', 1, 1).toInt(&ok);
        if (ok && second >= 16 && second <= 31)
            return 10;
    }
    return 0;
}

bool sameIpv4Slash24(const QString &a, const QString &b)
{
    const QStringList first = a.split(u'.');
    const QStringList second = b.split(u'.');
    return first.size() == 4 && second.size() == 4 && first.mid(0, 3) == second.mid(0, 3);
}

std::optional<QString> localIpv4Near(
    const NetworkInterfaceSource &network, const std::optional<QString> &target)
{
    QList<NetworkInterfaceAddress> addresses;
    try {
        addresses = network.ipv4Addresses();
    } catch (const std::exception &) {
        return std::nullopt;
    }
    const QString near = target.value_or(QString()).trimmed();
    QList<std::pair<QString, int>> scored;
    for (const NetworkInterfaceAddress &address : std::as_const(addresses)) {
        const QString ip = address.ip.trimmed();
        if (isVirtualInterface(address) || !discovery::isDottedIpv4(ip) || ip.startsWith(u"127."_s)
            || ip.startsWith(u"169.254."_s))
            continue;
        int score = privateIpv4Score(ip);
        if (score == 0)
            continue;
        if (sameIpv4Slash24(ip, near))
            score += 100;
        scored.append({ip, score});
    }
    if (scored.isEmpty())
        return std::nullopt;
    std::stable_sort(scored.begin(), scored.end(),
        [](const auto &a, const auto &b) { return a.second > b.second; });
    return scored.first().first;
}

ContentItem dlnaFileContentItem(const DlnaEntry &entry, bool isVideo)
{
    const QString url = entry.url.value_or(QString()).trimmed();
    ContentItem item;
    item.kind = isVideo ? ContentItemKind::video : ContentItemKind::track;
    item.id = url.isEmpty() ? entry.dlnaId : url;
    item.title = entry.title;
    item.subtitle = entry.artist.value_or(QString());
    item.imageUrl = entry.thumbnailUrl;
    Json raw = Json::object();
    raw["source"] = isVideo ? "VIDEO" : "MUSIC";
    raw["contentType"] = "networkMusic";
    raw["type"] = "networkMusic";
    raw["path"] = url;
    raw["uiPath"] = url;
    raw["name"] = entry.title;
    raw["title"] = entry.title;
    raw["artist"] = entry.artist.value_or(QString());
    raw["album"] = entry.album.value_or(QString());
    raw["dlnaId"] = entry.dlnaId;
    raw["isDlna"] = true;
    raw["isFile"] = true;
    raw["isDir"] = false;
    item.raw = std::move(raw);
    return item;
}

DlnaEntry dlnaEntryFromContentItem(const ContentItem &item)
{
    DlnaEntry entry;
    const QString url = presentMember(item.raw, "path") ? memberText(item.raw, "path") : item.id;
    if (!url.isEmpty())
        entry.url = url;
    entry.dlnaId = presentMember(item.raw, "dlnaId") ? memberText(item.raw, "dlnaId") : item.id;
    entry.title = item.title;
    entry.isContainer = false;
    if (const QString album = memberText(item.raw, "album"); !album.trimmed().isEmpty())
        entry.album = album;
    if (!item.subtitle.trimmed().isEmpty())
        entry.artist = item.subtitle;
    else if (presentMember(item.raw, "artist"))
        entry.artist = memberText(item.raw, "artist");
    entry.thumbnailUrl = item.imageUrl.value_or(QString());
    return entry;
}

} // namespace orvia
