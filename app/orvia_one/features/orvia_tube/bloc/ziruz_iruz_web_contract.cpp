#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_contract.h"

#include "core/lenient_json.h"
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
    const Json *entry
        = hasMember(value, "pArr") ? presentMember(value, "pArr") : presentMember(value, "tracks");
    if (entry && entry->is_array())
        return objectsOf(*entry);
    return {value};
}

std::optional<QString> ziruzIruzReadChannelId(const Json &data, const Json &message)
{
    const Json parsed = ziruzIruzParseBridgeData(data);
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
    return u"window.dispatchEvent(new MessageEvent('message', {data: "_s + toJsonText(object)
        + u"}));"_s;
}

QString ziruzIruzLogoutScript()
{
    return u"logout()"_s;
}

QString ziruzIruzInjectedScript()
{
    // 1: the page globals. 2: the page set-up once the document is parsed. 3: the pull gesture.
    return QStringLiteral(
        "(function () {\n"
        "  function _post(d) {\n"
        "    var text = typeof d === 'string' ? d : JSON.stringify(d);\n"
        "    if (window.HostBridge) window.HostBridge.postMessage(text);\n"
        "  }\n"
        "  if (!window.ReactNativeWebView) window.ReactNativeWebView = { postMessage: _post };\n"
        "  var api = window.HifiOrvia || {};\n"
        "  ['GetOrviaUserInfo', 'ZiruzIruzTotalHomeGotoMyPlaylist', 'UpdatePage', 'Close']\n"
        "    .forEach(function (name) { api[name] = function () { _post({ type: name }); }; });\n"
        "  ['NewPageUrl', 'GoChannel', 'ZiruzIruzTotalHomeTrackClick',\n"
        "   'ZiruzIruzTotalHomeTracksClick', 'ZiruzIruzTotalHomePlaylistClick',\n"
        "   'ZiruzIruzTotalHomeMoreClick', 'ZiruzIruzTotalHomePlaylistTrackMoreClick',\n"
        "   'ZiruzIruzTotalHomePlaylistMoreClick', 'ZiruzIruzTotalHomeUserDetailPage']\n"
        "    .forEach(function (name) {\n"
        "      api[name] = function (data) { _post({ type: name, data: data }); };\n"
        "    });\n"
        "  window.HifiOrvia = api;\n"
        "  function setUp() {\n"
        "    var head = document.head || document.documentElement;\n"
        "    var meta = document.querySelector('meta[name=viewport]');\n"
        "    if (!meta) { meta = document.createElement('meta'); meta.name = 'viewport';\n"
        "      head.appendChild(meta); }\n"
        "    meta.content = 'width=device-width, initial-scale=1.0, maximum-scale=1.0, '\n"
        "      + 'user-scalable=no, viewport-fit=cover';\n"
        "    if (!document.getElementById('orvia-page-style')) {\n"
        "      var style = document.createElement('style');\n"
        "      style.id = 'orvia-page-style';\n"
        "      style.textContent = "
        "'html,body{-webkit-text-size-adjust:100%;text-size-adjust:100%;'\n"
        "        + 'touch-action:pan-y;scrollbar-width:none;}'\n"
        "        + 'html::-webkit-scrollbar,body::-webkit-scrollbar{display:none;}';\n"
        "      head.appendChild(style);\n"
        "    }\n"
        "    document.documentElement.style.background = '#000000';\n"
        "    if (document.body) document.body.style.background = '#000000';\n"
        "    if (document.body && !document.getElementById('loading-container')) {\n"
        "      var holder = document.createElement('div');\n"
        "      holder.id = 'loading-container';\n"
        "      holder.className = 'loading-container hidden';\n"
        "      document.body.appendChild(holder);\n"
        "    }\n"
        "  }\n"
        "  if (document.readyState === 'loading')\n"
        "    document.addEventListener('DOMContentLoaded', setUp);\n"
        "  else setUp();\n"
        "  if (window.__ziruzIruzPullBound) return;\n"
        "  window.__ziruzIruzPullBound = true;\n"
        "  var startX = 0, startY = 0, distance = 0, horizontal = false;\n"
        "  function atTop() {\n"
        "    var root = document.documentElement;\n"
        "    return (window.scrollY || (root ? root.scrollTop : 0) || 0) <= 0;\n"
        "  }\n"
        "  var wasAtTop = atTop();\n"
        "  window.addEventListener('scroll', function () {\n"
        "    var now = atTop();\n"
        "    if (now !== wasAtTop) { wasAtTop = now; _post({ type: 'scrollInfo', data: { isAtTop: "
        "now } }); }\n"
        "  }, { passive: true });\n"
        "  window.addEventListener('touchstart', function (e) {\n"
        "    if (e.touches.length !== 1 || !atTop()) return;\n"
        "    startX = e.touches[0].clientX; startY = e.touches[0].clientY;\n"
        "    distance = 0; horizontal = false;\n"
        "  }, { passive: true });\n"
        "  window.addEventListener('touchmove', function (e) {\n"
        "    if (e.touches.length !== 1 || !atTop()) return;\n"
        "    var dx = e.touches[0].clientX - startX, dy = e.touches[0].clientY - startY;\n"
        "    if (!horizontal && Math.abs(dx) > Math.abs(dy)) horizontal = true;\n"
        "    if (horizontal) {\n"
        "      if (distance > 0) { distance = 0; _post({ type: 'PullProgress', data: 0 }); }\n"
        "      return;\n"
        "    }\n"
        "    distance = Math.max(0, dy);\n"
        "    if (distance > 0) _post({ type: 'PullProgress', data: distance });\n"
        "  }, { passive: true });\n"
        "  window.addEventListener('touchend', function () {\n"
        "    if (atTop() && !horizontal && distance > 80) _post({ type: 'PullRefresh' });\n"
        "    distance = 0; horizontal = false;\n"
        "    _post({ type: 'PullProgress', data: 0 });\n"
        "  }, { passive: true });\n"
        "})();\n");
}

QString ziruzIruzOutsideTapScript()
{
    return QStringLiteral(
        "(function () {\n"
        "  if (window.__orviaMoreOutsideDismiss) return;\n"
        "  window.__orviaMoreOutsideDismiss = function () {\n"
        "    if (window.HostBridge) window.HostBridge.postMessage(JSON.stringify({ type: "
        "'MorePopupDismiss' }));\n"
        "  };\n"
        "  document.addEventListener('pointerdown', window.__orviaMoreOutsideDismiss, true);\n"
        "})();\n");
}

QString ziruzIruzOutsideTapRemovalScript()
{
    return QStringLiteral(
        "(function () {\n"
        "  if (!window.__orviaMoreOutsideDismiss) return;\n"
        "  document.removeEventListener('pointerdown', window.__orviaMoreOutsideDismiss, true);\n"
        "  window.__orviaMoreOutsideDismiss = undefined;\n"
        "})();\n");
}

} // namespace orvia
