#pragma once

#include "core/json.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace orvia {

// What the pages of the maker's video web app and the app agree on: page addresses, the
// language values a page receives, the scripts the app puts into every page and the readers of
// the loosely typed data the pages post. Nothing here keeps state.

// The language of the app's locale as the pages name it: "ko_KR"/"kr", "en_US"/"us",
// "ja_JP"/"jp", "zh_TW"/"tw" (Taiwan), "zh_CN"/"cn" (any other Chinese), "de_DE", "fr_FR",
// "es_ES", "it_IT", "nl_NL", "ru_RU" with their two letters; every other language is
// "en_US"/"us". A missing locale (C) counts as Korean.
struct ZiruzIruzWebLanguage
{
    QString langCd = {};
    QString languageValue = {};

    friend bool operator==(const ZiruzIruzWebLanguage &, const ZiruzIruzWebLanguage &) = default;
};
[[nodiscard]] ZiruzIruzWebLanguage ziruzIruzWebLanguageOf(const QLocale &locale);

// Adds "langCd" when the address has none; a page's own value wins.
[[nodiscard]] QString ziruzIruzUrlWithLangCd(const QString &url, const QString &langCd);
// Sets "viewType" to "LIST" or "GRID", replacing any value; a text that is no address stays.
[[nodiscard]] QString ziruzIruzUrlWithViewType(const QString &url, bool listMode);
// Removes "langCd".
[[nodiscard]] QString ziruzIruzStripLangCd(const QString &url);
// The address without its fragment: which page received the member's user info.
[[nodiscard]] QString ziruzIruzUserInfoUrlKey(const QString &url);
// The user page of a member of the web app.
[[nodiscard]] QString ziruzIruzUserPageUrl(const QString &base, qint64 id, const QString &langCd);

// Whether `url` lies on the web base's own origin (https, same host and port): only such a
// page gets the member's user info, the bridge and the logout.
[[nodiscard]] bool isZiruzIruzWebOrigin(const QString &base, const QString &url);
// The origin of the web base ("https://host[:port]"), as the web engine names a frame's.
[[nodiscard]] QString ziruzIruzWebOrigin(const QString &base);

// Readers of the pages' message data; every one takes any value and never fails.
// Absent (null) stays null; a non-text value is returned as it is; a text is trimmed, an
// empty one is null, JSON text is decoded and any other text stays that text.
[[nodiscard]] Json ziruzIruzParseBridgeData(const Json &value);
// The parsed value when it is an object, else an empty object.
[[nodiscard]] Json ziruzIruzBridgePayload(const Json &value);
// The tracks of a click: a list's objects; an object's "pArr" list (or "tracks" without
// "pArr"), or the object itself when that entry is no list; nothing else.
[[nodiscard]] QList<Json> ziruzIruzTrackList(const Json &value);
// The channel a page asks to open: the payload's "channelId", else the data as non-empty
// text, else the message's own "channelId" text.
[[nodiscard]] std::optional<QString> ziruzIruzReadChannelId(const Json &data, const Json &message);
// A click coordinate: a number, or a text that reads as one.
[[nodiscard]] std::optional<double> ziruzIruzWebClickCoord(const Json &map, std::string_view key);
// The playlist view a page switched to: "viewType" of the payload, else of the message,
// "LIST" true and "GRID" false (trimmed, any case); anything else none.
[[nodiscard]] std::optional<bool> ziruzIruzReadPlaylistViewType(
    const Json &data, const Json &message);

// The script that dispatches `object` into the page as a window message.
[[nodiscard]] QString ziruzIruzDispatchScript(const Json &object);
// The page's own log-out.
[[nodiscard]] QString ziruzIruzLogoutScript();
// The three parts run at the creation of every document of the web base: the page globals
// (HifiOrvia, ReactNativeWebView), the page set-up and the pull gesture.
[[nodiscard]] QString ziruzIruzInjectedScript();
// The outside-tap listener while an item sheet is open, and its removal.
[[nodiscard]] QString ziruzIruzOutsideTapScript();
[[nodiscard]] QString ziruzIruzOutsideTapRemovalScript();

} // namespace orvia
