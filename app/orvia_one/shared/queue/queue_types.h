#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace orvia {

// The source groups the play queue can be narrowed to, and the streamer's name for each. The
// streamer addresses queue entries by their position within one of these groups, so the app
// folds every play type into exactly one of them. No state; all static.
class QueueTypes
{
public:
    QueueTypes() = delete;

    // "TOTAL": no filter, every entry.
    static const QString Total;
    // The groups in their fixed order.
    [[nodiscard]] static const QStringList &all();

    // The group of a play type, compared upper-cased and untrimmed; every source without a
    // group of its own (library, video, radio, CD, DLNA, the empty text …) is "MUSIC".
    [[nodiscard]] static QString of(const QString &playType);
    // True for "TOTAL"; otherwise false for a blank play type, else whether its group is `type`.
    [[nodiscard]] static bool matchesFilter(const QString &type, const QString &playType);
    [[nodiscard]] static bool isRerovove(const QString &playType);
    // The filter tabs for the streamer's menu codes (matched exactly, unknown codes skipped),
    // in menu order after "TOTAL"; "MUSIC" needs no test, the others `isAvailable`. An empty
    // menu gives "TOTAL", "MUSIC" and every available service group; "REROVOVE" never has a tab.
    [[nodiscard]] static QStringList tabsFromDeviceMenu(
        const QStringList &menuCodes, const std::function<bool(const QString &)> &isAvailable);
    // The translation key of a type's label; an unknown type takes the "MUSIC" one.
    [[nodiscard]] static QString labelKey(const QString &type);
    // The translated label.
    [[nodiscard]] static QString label(const QString &type);
};

} // namespace orvia
