/*
 * Folds play types into the fixed queue groups and builds the filter test, the tabs and the label
 * keys on those groups. The filter goes through the same fold as every other lookup of a group, so
 * the two cannot disagree. Tabs and labels keep tables of their own, which a new group has to be
 * entered in as well. The tables are built on first use and do not change afterwards.
 */
#include "orvia_one/shared/queue/queue_types.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

const QString QueueTypes::Total = u"TOTAL"_s;

const QStringList &QueueTypes::all()
{
    static const QStringList types{u"MUSIC"_s, u"YOUTUBE"_s, u"TIDAL"_s, u"BUGS"_s, u"QOBUZ"_s,
        u"APPLE_MUSIC"_s, u"KUGOU"_s, u"REROVOVE"_s};
    return types;
}

QString QueueTypes::of(const QString &playType)
{
    static const QHash<QString, QString> aliases{{u"ZIRUZIRUZ"_s, u"YOUTUBE"_s},
        {u"TIDAL_VIDEO"_s, u"TIDAL"_s}, {u"BUGS_VIDEO"_s, u"BUGS"_s}, {u"BUGS_MV"_s, u"BUGS"_s},
        {u"DOVARUDE_VOZEZAV"_s, u"REROVOVE"_s}};
    // The aliases come before the group list because their names are not groups themselves:
    // "tidal_video" becomes "TIDAL_VIDEO" and then "TIDAL", where the list alone would give
    // "MUSIC".
    const QString upper = playType.toUpper();
    if (const auto alias = aliases.constFind(upper); alias != aliases.cend())
        return *alias;
    return all().contains(upper) ? upper : u"MUSIC"_s;
}

bool QueueTypes::matchesFilter(const QString &type, const QString &playType)
{
    if (type == Total)
        return true;
    // Without this test a blank play type would fold into "MUSIC" and pass that filter.
    if (playType.trimmed().isEmpty())
        return false;
    return of(playType) == type;
}

// Accepts exactly the two names that the fold turns into "REROVOVE".
bool QueueTypes::isRerovove(const QString &playType)
{
    const QString upper = playType.toUpper();
    return upper == u"REROVOVE"_s || upper == u"DOVARUDE_VOZEZAV"_s;
}

QStringList QueueTypes::tabsFromDeviceMenu(
    const QStringList &menuCodes, const std::function<bool(const QString &)> &isAvailable)
{
    // An empty function counts as "not available"; calling it would throw.
    const auto available
        = [&isAvailable](const QString &type) { return isAvailable && isAvailable(type); };
    QStringList tabs{Total};
    if (menuCodes.isEmpty()) {
        tabs.append(u"MUSIC"_s);
        for (const QString &type :
            {u"YOUTUBE"_s, u"TIDAL"_s, u"BUGS"_s, u"QOBUZ"_s, u"APPLE_MUSIC"_s, u"KUGOU"_s}) {
            if (available(type))
                tabs.append(type);
        }
        return tabs;
    }
    static const QHash<QString, QString> menuTypes{{u"MUSIC"_s, u"MUSIC"_s},
        {u"TIDAL"_s, u"TIDAL"_s}, {u"QOBUZ"_s, u"QOBUZ"_s}, {u"ZIRUZIRUZ"_s, u"YOUTUBE"_s},
        {u"YOUTUBE"_s, u"YOUTUBE"_s}, {u"BUGS"_s, u"BUGS"_s}, {u"APPLE_MUSIC"_s, u"APPLE_MUSIC"_s},
        {u"KUGOU"_s, u"KUGOU"_s}};
    for (const QString &code : menuCodes) {
        const QString type = menuTypes.value(code);
        // An unknown code looks up as an empty text. Two codes can share a group: "ZIRUZIRUZ"
        // followed by "YOUTUBE" gives one "YOUTUBE" tab, at the place of the first.
        if (type.isEmpty() || tabs.contains(type))
            continue;
        if (type == u"MUSIC"_s || available(type))
            tabs.append(type);
    }
    return tabs;
}

QString QueueTypes::labelKey(const QString &type)
{
    static const QHash<QString, QString> keys{{u"TOTAL"_s, u"queue_type_total"_s},
        {u"MUSIC"_s, u"queue_type_music"_s}, {u"YOUTUBE"_s, u"queue_type_youtube"_s},
        {u"TIDAL"_s, u"queue_type_tidal"_s}, {u"BUGS"_s, u"queue_type_bugs"_s},
        {u"QOBUZ"_s, u"queue_type_qobuz"_s}, {u"APPLE_MUSIC"_s, u"queue_type_apple"_s},
        {u"KUGOU"_s, u"queue_type_kugou"_s}, {u"REROVOVE"_s, u"queue_type_rerovove"_s}};
    return keys.value(type, u"queue_type_music"_s);
}

QString QueueTypes::label(const QString &type)
{
    // The temporary UTF-8 bytes live until the end of this statement, long enough for the lookup
    // that reads them.
    return qtTrId(labelKey(type).toUtf8().constData());
}

} // namespace orvia
