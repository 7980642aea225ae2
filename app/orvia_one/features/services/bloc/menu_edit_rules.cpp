/*
 * Pure functions over a list of menu items: they take the present list and return a new one, or no
 * value when an edit is refused, and hold no state of their own. The three key tests at the top
 * decide what an edit may touch, and the list functions build on them, reading an item's shown
 * state as a status of exactly 1. Label and icon lookups go from a fixed table to a general
 * fallback.
 */
#include "orvia_one/features/services/bloc/menu_edit_rules.h"

#include "orvia_one/shared/shell/bottom_tab_order.h"
#include "orvia_one/shared/shell/music_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::menu_edit {

namespace {
namespace ORVIA_UNIT {

const QString Home = u"ORVIA_HOME"_s;
const QString Music = u"MUSIC"_s;
const QString Library = u"LIBRARY"_s;
const QString Setting = u"SETTING"_s;

// Works on a copy, so the caller's item stays as it was, and replaces only "status" in its JSON;
// the item's other JSON members go along unchanged.
DeviceMenuItem withStatus(const DeviceMenuItem &item, bool shown)
{
    DeviceMenuItem changed = item;
    changed.json["status"] = shown ? 1 : 0;
    return changed;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool isLocked(const QString &key)
{
    return key == Home || key == Music || key == Library || key == Setting;
}

// Music is the one locked key missing here: it can't be hidden, yet it counts as a middle menu and
// so can be reordered.
bool isAlwaysPresent(const QString &key)
{
    return key == Home || key == Library || key == Setting;
}

bool isServiceKey(const QString &key)
{
    return tryParseMusicService(key).has_value();
}

QStringList enabledMiddleMenus(const QList<DeviceMenuItem> &items)
{
    QStringList keys;
    for (const DeviceMenuItem &item : items) {
        if (item.status() == 1 && !isAlwaysPresent(item.menu()))
            keys.append(item.menu());
    }
    return keys;
}

std::optional<QList<DeviceMenuItem>> toggled(
    const QList<DeviceMenuItem> &items, const QString &key, bool shown)
{
    if (isLocked(key))
        return std::nullopt;
    // Only hiding a service needs the count. With two services shown one may go; with one shown
    // the edit is refused, so the menu keeps a service.
    if (!shown && isServiceKey(key)) {
        int shownServices = 0;
        for (const DeviceMenuItem &item : items) {
            if (item.status() == 1 && isServiceKey(item.menu()))
                ++shownServices;
        }
        if (shownServices <= 1)
            return std::nullopt;
    }
    // A key that no item has still gives a value, the unchanged list; a key listed twice is
    // changed in both places.
    QList<DeviceMenuItem> next;
    for (const DeviceMenuItem &item : items)
        next.append(item.menu() == key ? withStatus(item, shown) : item);
    return next;
}

std::optional<Reordered> reordered(
    const QList<DeviceMenuItem> &items, const QStringList &tabOrder, int from, int to)
{
    // Checked first because takeAt needs a valid index; an empty order is refused here too.
    if (from < 0 || from >= tabOrder.size())
        return std::nullopt;
    QStringList order = tabOrder;
    const QString moved = order.takeAt(from);
    // The upper bound is the size after the removal. For [A, B, C] with from 0 and to 2, taking A
    // leaves [B, C], and inserting at 2 gives [B, C, A].
    order.insert(std::clamp(to, 0, int(order.size())), moved);

    const auto isMiddle = [](const DeviceMenuItem &item) {
        return item.status() == 1 && !isAlwaysPresent(item.menu());
    };
    QList<DeviceMenuItem> middle;
    // Marks items by position rather than key, so a key listed twice gives up one item for each
    // time the order names it.
    QList<bool> taken(items.size(), false);
    for (const QString &key : order) {
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (!taken[i] && isMiddle(items[i]) && items[i].menu() == key) {
                middle.append(items[i]);
                taken[i] = true;
                break;
            }
        }
    }
    // Shown middle items the order doesn't name follow at the end. With them, middle holds exactly
    // one entry for each middle slot, which keeps the indexing below in range.
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!taken[i] && isMiddle(items[i]))
            middle.append(items[i]);
    }
    QList<DeviceMenuItem> laid;
    qsizetype next = 0;
    // With A, hidden X, B, C and the order [B, C, A], the result is B, X, C, A: X keeps slot 1.
    for (const DeviceMenuItem &item : items)
        laid.append(isMiddle(item) ? middle[next++] : item);
    return Reordered{.items = laid, .tabOrder = order};
}

QList<DeviceMenuItem> inOrderOf(const QList<DeviceMenuItem> &items, const QStringList &keys)
{
    QList<DeviceMenuItem> sorted;
    QList<bool> taken(items.size(), false);
    for (const QString &key : keys) {
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (!taken[i] && items[i].menu() == key) {
                sorted.append(items[i]);
                taken[i] = true;
                break;
            }
        }
    }
    // Nothing is dropped: items [A, B, C] with keys [C, A] give [C, A, B].
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!taken[i])
            sorted.append(items[i]);
    }
    return sorted;
}

QStringList keysOf(const QList<DeviceMenuItem> &items)
{
    QStringList keys;
    for (const DeviceMenuItem &item : items)
        keys.append(item.menu());
    return keys;
}

QString menuLabel(const QString &key)
{
    static const QHash<QString, QString> labels{{Home, u"tab_home"_s}, {Setting, u"tab_setting"_s},
        {Music, u"tab_music"_s}, {u"VIDEO"_s, u"tab_video"_s}, {u"RADIO"_s, u"orvia_store_radio"_s},
        {u"CD_PLAY"_s, u"tab_cd"_s}, {Library, u"tab_library"_s}};
    if (const auto label = labels.constFind(key); label != labels.constEnd())
        return *label;
    return BottomTabOrder::displayOf(key).second;
}

QString menuIcon(const QString &key)
{
    static const QHash<QString, QString> icons{{Home, u"set_app_ico_ORVIA_HOME.png"_s},
        {Setting, u"set_app_ico_SETTING.png"_s}, {Library, u"main_icon_library.png"_s},
        {Music, u"set_app_ico_MUSIC.png"_s}, {u"VIDEO"_s, u"set_app_ico_VIDEO.png"_s},
        {u"CD_PLAY"_s, u"set_app_ico_CD_PLAY.png"_s}, {u"CD"_s, u"set_app_ico_CD_PLAY.png"_s}};
    // Table entries are bare file names and get the folder put in front; the two fallbacks below
    // are returned as they come.
    if (const auto icon = icons.constFind(key); icon != icons.constEnd())
        return u"assets/images/png/"_s + *icon;
    if (const std::optional<MusicService> service = tryParseMusicService(key))
        return musicServiceBadge(*service);
    return BottomTabOrder::displayOf(key).first;
}

} // namespace orvia::menu_edit
