/*
 * Pure helpers that rewrite page addresses, decode what a page posts and build the script texts
 * for it. The query editors take one path: parse the address, list its decoded items, change that
 * list and write the whole query back, while input they have no reason to change is returned
 * exactly as it came. Posted data is first decoded from text to JSON, then narrowed to an object,
 * and the channel and view type readers build on those two steps. The track and coordinate readers
 * skip that decoding, so they need JSON that is already parsed.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_contract.h"

#include "core/lenient_json.h"
#include "core/resource_text.h"
#include "orvia_one/shared/content/content_nav.h"

#include <QUrl>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The query rebuilt from its items: the others keep their order, all are encoded anew.
QString withQuery(QUrl url, const QList<std::pair<QString, QString>> &items)
{
    QUrlQuery query;
    query.setQueryItems(items);
    url.setQuery(query.isEmpty() ? QString() : query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

QList<std::pair<QString, QString>> itemsOf(const QUrl &url)
{
    return QUrlQuery(url).queryItems(QUrl::FullyDecoded);
}

QList<Json> objectsOf(const Json &list)
{
    // Callers check for an array first, because iterating an object would walk its member values.
    // Dropped entries close the gap: [obj, 5, obj] gives two items, so an index into the page's
    // list may not fit the result.
    QList<Json> found;
    for (const Json &entry : list) {
        if (entry.is_object())
            found.append(entry);
    }
    return found;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ZiruzIruzWebLanguage ziruzIruzWebLanguageOf(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::C:
    case QLocale::Korean:
        return {u"ko_KR"_s, u"kr"_s};
    case QLocale::Japanese:
        return {u"ja_JP"_s, u"jp"_s};
    case QLocale::Chinese:
        return locale.territory() == QLocale::Taiwan ? ZiruzIruzWebLanguage{u"zh_TW"_s, u"tw"_s}
                                                     : ZiruzIruzWebLanguage{u"zh_CN"_s, u"cn"_s};
    case QLocale::German:
        return {u"de_DE"_s, u"de"_s};
    case QLocale::French:
        return {u"fr_FR"_s, u"fr"_s};
    case QLocale::Spanish:
        return {u"es_ES"_s, u"es"_s};
    case QLocale::Italian:
        return {u"it_IT"_s, u"it"_s};
    case QLocale::Dutch:
        return {u"nl_NL"_s, u"nl"_s};
    case QLocale::Russian:
        return {u"ru_RU"_s, u"ru"_s};
    default:
        break;
    }
    return {u"en_US"_s, u"us"_s};
}

QString ziruzIruzUrlWithLangCd(const QString &url, const QString &langCd)
{
    const QUrl address(url);
    // An empty "langCd=" also counts as present and is kept.
    if (!address.isValid() || QUrlQuery(address).hasQueryItem(u"langCd"_s))
        return url;
    QList<std::pair<QString, QString>> items = itemsOf(address);
    items.append({u"langCd"_s, langCd});
    return withQuery(address, items);
}

QString ziruzIruzUrlWithViewType(const QString &url, bool listMode)
{
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid() || address.scheme().isEmpty())
        return url;
    QList<std::pair<QString, QString>> items = itemsOf(address);
    const QString value = listMode ? u"LIST"_s : u"GRID"_s;
    bool replaced = false;
    // The first "viewType" is overwritten in place and later duplicates are erased, so exactly one
    // remains: for list mode, "viewType=GRID&a=1&viewType=GRID" becomes "viewType=LIST&a=1". The
    // iterator advances only when nothing is erased, since erase already returns the next item.
    for (auto it = items.begin(); it != items.end();) {
        if (it->first != u"viewType") {
            ++it;
        } else if (!replaced) {
            it->second = value;
            replaced = true;
            ++it;
        } else {
            it = items.erase(it);
        }
    }
    if (!replaced)
        items.append({u"viewType"_s, value});
    return withQuery(address, items);
}

QString ziruzIruzStripLangCd(const QString &url)
{
    const QUrl address(url);
    if (!address.isValid() || !QUrlQuery(address).hasQueryItem(u"langCd"_s))
        return url;
    QList<std::pair<QString, QString>> items = itemsOf(address);
    items.removeIf([](const auto &item) { return item.first == u"langCd"; });
    return withQuery(address, items);
}

QString ziruzIruzUserInfoUrlKey(const QString &url)
{
    const QUrl address(url);
    if (!address.isValid())
        return url;
    // The query stays part of the key: "/a?x=1#top" and "/a?x=1#end" are the same page, "/a?x=2"
    // is another.
    return address.adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
}

QString ziruzIruzUserPageUrl(const QString &base, qint64 id, const QString &langCd)
{
    return ziruzIruzResolveUrl(
        base, ziruzIruzWebV2Url(base, u"user/"_s + QString::number(id) + u"?langCd="_s + langCd));
}

QString ziruzIruzWebOrigin(const QString &base)
{
    const QUrl address(base);
    if (!address.isValid() || address.host().isEmpty())
        return {};
    return address
        .adjusted(
            QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toString(QUrl::FullyEncoded);
}

bool isZiruzIruzWebOrigin(const QString &base, const QString &url)
{
    const QUrl own(base);
    const QUrl address(url);
    return own.scheme() == u"https" && address.scheme() == u"https" && !own.host().isEmpty()
        && address.host().compare(own.host(), Qt::CaseInsensitive) == 0
        && address.port(443) == own.port(443);
}

Json ziruzIruzParseBridgeData(const Json &value)
{
    if (!value.is_string())
        return value;
    const QString text = fromStd(value.get<std::string>()).trimmed();
    if (text.isEmpty())
        return nullptr;
    // Text that happens to be JSON changes type here: "12" becomes a number and "null" becomes
    // null, while "abc" stays text.
    if (std::optional<Json> parsed = parseJson(text))
        return *parsed;
    return Json(text);
}

Json ziruzIruzBridgePayload(const Json &value)
{
    Json parsed = ziruzIruzParseBridgeData(value);
    return parsed.is_object() ? parsed : Json::object();
}

QList<Json> ziruzIruzTrackList(const Json &value)
{
    if (value.is_array())
        return objectsOf(value);
    if (!value.is_object())
        return {};
    // "pArr" wins by being there, whatever it holds: {"pArr": 5, "tracks": [...]} never reaches
    // "tracks" and yields the object itself as the single track.
    const Json *entry
        = hasMember(value, "pArr") ? presentMember(value, "pArr") : presentMember(value, "tracks");
    if (entry && entry->is_array())
        return objectsOf(*entry);
    return {value};
}

std::optional<QString> ziruzIruzReadChannelId(const Json &data, const Json &message)
{
    const Json parsed = ziruzIruzParseBridgeData(data);
    // The payload step decodes once more, so an object that was encoded to text twice still gives
    // its "channelId".
    const QString fromPayload = memberText(ziruzIruzBridgePayload(parsed), "channelId");
    if (!fromPayload.isEmpty())
        return fromPayload;
    if (parsed.is_string() && !parsed.get<std::string>().empty())
        return fromStd(parsed.get<std::string>());
    if (const Json *own = presentMember(message, "channelId"); own && own->is_string())
        return fromStd(own->get<std::string>());
    return std::nullopt;
}

std::optional<double> ziruzIruzWebClickCoord(const Json &map, std::string_view key)
{
    const Json *value = presentMember(map, key);
    if (!value)
        return std::nullopt;
    if (value->is_number())
        return value->get<double>();
    if (value->is_string()) {
        bool ok = false;
        const double read = fromStd(value->get<std::string>()).trimmed().toDouble(&ok);
        if (ok && std::isfinite(read))
            return read;
    }
    return std::nullopt;
}

std::optional<bool> ziruzIruzReadPlaylistViewType(const Json &data, const Json &message)
{
    const Json payload = ziruzIruzBridgePayload(data);
    const Json *viewType = presentMember(payload, "viewType");
    // The message is consulted only when the payload has no "viewType"; an unknown value there,
    // such as "TILE", gives no result even if the message says "LIST".
    if (!viewType)
        viewType = presentMember(message, "viewType");
    const QString mode = valueText(viewType).trimmed().toUpper();
    if (mode == u"LIST")
        return true;
    if (mode == u"GRID")
        return false;
    return std::nullopt;
}

QString ziruzIruzDispatchScript(const Json &object)
{
    // The JSON text is placed as a JavaScript expression, not as a quoted string, so the page's
    // listener finds a ready object in event.data.
    return u"window.dispatchEvent(new MessageEvent('message', {data: "_s + toJsonText(object)
        + u"}));"_s;
}

QString ziruzIruzLogoutScript()
{
    return u"logout()"_s;
}

QString ziruzIruzInjectedScript()
{
    // The resource is read on the first call only; later calls return the same text.
    static const QString script = resourceText(u":/orvia/tube/page_bridge.js"_s);
    return script;
}

QString ziruzIruzOutsideTapScript()
{
    static const QString script = resourceText(u":/orvia/tube/outside_tap.js"_s);
    return script;
}

QString ziruzIruzOutsideTapRemovalScript()
{
    static const QString script = resourceText(u":/orvia/tube/outside_tap_removal.js"_s);
    return script;
}

} // namespace orvia
