#pragma once

#include "core/json.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvia {

// Entries whose full key set the app does not own: each wraps the object exactly as received
// (an empty object when the entry was not one) and reads the few values the app needs, so
// every other key survives a read-modify-write untouched. Writers copy `json`, set the keys
// they change and wrap the result again with fromJson.

// One entry of the streamer's home menu ("/menu_edit_get", the menu-change notification, and
// back through "/menu_edit_set").
struct DeviceMenuItem
{
    Json json = Json::object();

    [[nodiscard]] static DeviceMenuItem fromJson(const Json &value);
    // The entries of a menu reply: its "menuArr" list, else its "data" list, else the reply
    // itself when it is a list; the reply may come as JSON text. Anything else is no entry.
    [[nodiscard]] static QList<DeviceMenuItem> listFromJson(const Json &value);

    // The entry's identifier; empty when absent or null.
    [[nodiscard]] QString menu() const;
    // 1 means enabled (shown). An integer, numeric text or a rounded real; 0 otherwise.
    [[nodiscard]] int status() const;

    friend bool operator==(const DeviceMenuItem &, const DeviceMenuItem &) = default;
};

// One event of the maker's cloud: a promotion with pictures, a link and maybe a coupon.
struct OrviaEventItem
{
    Json json = Json::object();

    [[nodiscard]] static OrviaEventItem fromJson(const Json &value);
    // The reply's "events" list, or the reply when it is a list; JSON text is no list.
    [[nodiscard]] static QList<OrviaEventItem> listFromJson(const Json &value);

    [[nodiscard]] QString eventKey() const; // the key for coupon registration
    [[nodiscard]] QString contentAlias() const;
    [[nodiscard]] QString eventUrl() const;
    [[nodiscard]] QString listFile() const; // the picture in the event list
    // The pictures of the detail page: the text of every entry, a null one as "null".
    [[nodiscard]] QStringList detailFile() const;

    friend bool operator==(const OrviaEventItem &, const OrviaEventItem &) = default;
};

} // namespace orvia
