#pragma once

#include "services/records/device_menu_records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia::menu_edit {

// Home, music, library and settings are never shown or hidden by the user.
[[nodiscard]] bool isLocked(const QString &key);
// Home, library and settings have rows of their own, outside the order list.
[[nodiscard]] bool isAlwaysPresent(const QString &key);
// A hub service, by its name or menu code.
[[nodiscard]] bool isServiceKey(const QString &key);

// The keys of the shown items that are not always present, in the items' order.
[[nodiscard]] QStringList enabledMiddleMenus(const QList<DeviceMenuItem> &items);

// The items with `key` shown or hidden; none when refused: a locked key, or hiding the last
// shown service. Every other key of an item is kept.
[[nodiscard]] std::optional<QList<DeviceMenuItem>> toggled(
    const QList<DeviceMenuItem> &items, const QString &key, bool shown);

struct Reordered
{
    QList<DeviceMenuItem> items;
    QStringList tabOrder;
};

// The order list's key at `from` moved to `to` (counted without it, clamped), and the shown
// middle items laid into the slots they held in that order; hidden items and the fixed tabs
// keep their slots. None for a `from` outside the list.
[[nodiscard]] std::optional<Reordered> reordered(
    const QList<DeviceMenuItem> &items, const QStringList &tabOrder, int from, int to);

// `items` in the order of `keys` (as last read from the streamer); items whose key it lacks
// follow in their present order.
[[nodiscard]] QList<DeviceMenuItem> inOrderOf(
    const QList<DeviceMenuItem> &items, const QStringList &keys);

[[nodiscard]] QStringList keysOf(const QList<DeviceMenuItem> &items);

// The translation key of a menu's name and its icon's picture path.
[[nodiscard]] QString menuLabel(const QString &key);
[[nodiscard]] QString menuIcon(const QString &key);

} // namespace orvia::menu_edit
