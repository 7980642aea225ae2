/*
 * Flattens the rows of Qobuz release lists into uniform JSON records and orders content items by
 * the release date found in their raw records. Normalising lifts a nested record's fields and its
 * dates to the top level, where the date score looks before it descends into an "album" record.
 * The score then drives a stable sort, newest first. A separate pair of functions reads and
 * removes the two "|"-separated sort parts at the end of a path. The functions work on their
 * arguments alone and keep no state between calls.
 */
#include "sources/qobuz/qobuz_release_rows.h"

#include "core/lenient_json.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString SortToken = u"release_date"_s;

bool isOrderToken(const QString &part)
{
    return part == u"asc"_s || part == u"desc"_s;
}

// Whether the path's last two parts are a sort and an order token.
bool hasSortSuffix(const QStringList &parts)
{
    return parts.size() >= 2 && parts.at(parts.size() - 2) == SortToken
        && isOrderToken(parts.last());
}

QList<Json> mapEntries(const Json &list)
{
    QList<Json> rows;
    for (const Json &entry : list) {
        if (entry.is_object())
            rows.append(entry);
    }
    return rows;
}

std::optional<qint64> dateSeconds(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODate);
    if (!moment.isValid()) {
        // A bare day counts from its first moment in local time, so its seconds depend on the
        // machine's time zone.
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (day.isValid())
            moment = day.startOfDay();
    }
    if (!moment.isValid())
        return std::nullopt;
    return moment.toSecsSinceEpoch();
}

} // namespace ORVIA_UNIT
} // namespace

QList<Json> qobuzReleaseRows(const Json &response)
{
    for (const char *key : {"items", "albums", "releases"}) {
        const Json *value = member(response, key);
        // In {"albums": {"items": [...]}} the list lies one level down. A map without such a list
        // sets value to null, so the loop goes on to the next key.
        if (value && value->is_object()) {
            const Json *items = member(*value, "items");
            value = items && items->is_array() ? items : nullptr;
        }
        if (!value || !value->is_array())
            continue;
        QList<Json> rows;
        for (const Json &row : ORVIA_UNIT::mapEntries(*value))
            rows.append(qobuzNormalizeReleaseRow(row));
        // An empty list ends the search too: later keys are tried only while no list has been
        // found.
        return rows;
    }
    return {};
}

Json qobuzNormalizeReleaseRow(const Json &row)
{
    Json copy = row.is_object() ? row : Json::object();
    // The nested fields win: {"id": 1, "album": {"id": 2}} comes out with id 2 and still has its
    // "album". They are read from row, not from copy, because copy changes during the loop.
    const Json *nested = firstPresentMember(row, {"album", "release", "item"});
    if (nested && nested->is_object()) {
        for (const auto &[key, value] : nested->items())
            copy[key] = value;
    }
    const Json *dates = member(copy, "dates");
    if (!dates)
        dates = member(row, "dates");
    if (dates && dates->is_object()) {
        // dates can point into copy, which gains keys in the loop below, so the values are read
        // from a separate copy.
        const Json datesMap = *dates;
        for (const auto &[from, to] : {std::pair{"original", "release_date_original"},
                 std::pair{"stream", "release_date_stream"}}) {
            const QString text = memberText(datesMap, from);
            if (!text.isEmpty() && !hasMember(copy, to))
                copy[to] = toStd(text);
        }
    }
    const Json *artist = member(copy, "artist");
    if (artist && artist->is_object()) {
        const Json *name = member(*artist, "name");
        const QString display
            = name && name->is_object() ? memberText(*name, "display") : QString();
        if (!display.isEmpty()) {
            // Built aside because artist points at the very value being replaced. The artist's
            // other fields are kept.
            Json named = *artist;
            named["name"] = toStd(display);
            copy["artist"] = std::move(named);
        }
    }
    return copy;
}

qint64 qobuzReleaseDateScore(const Json &record)
{
    // A numeric "released_at" is final: the date texts are not tried after it, even when it scores
    // 0.
    const Json *released = member(record, "released_at");
    if (released && released->is_number())
        return integerPartOrDecimalText(released).value_or(0);
    for (const char *key :
        {"release_date_original", "release_date_stream", "release_date_download"}) {
        // Blank or unreadable text is passed over, so a malformed original date still lets the
        // stream date count.
        if (const std::optional<qint64> seconds
            = ORVIA_UNIT::dateSeconds(memberText(record, key).trimmed()))
            return *seconds;
    }
    const Json *album = member(record, "album");
    if (album && album->is_object())
        return qobuzReleaseDateScore(*album);
    return 0;
}

QList<ContentItem> qobuzSortByReleaseDateDesc(QList<ContentItem> items)
{
    // Items with equal scores keep their order. Undated items score 0, which puts them after
    // releases since 1970 but before older ones, whose seconds are negative.
    std::stable_sort(items.begin(), items.end(), [](const ContentItem &a, const ContentItem &b) {
        return qobuzReleaseDateScore(a.raw) > qobuzReleaseDateScore(b.raw);
    });
    return items;
}

std::pair<QString, QString> qobuzSortFromPath(const QString &path)
{
    const QStringList parts = path.split(u'|');
    if (ORVIA_UNIT::hasSortSuffix(parts))
        return {parts.at(parts.size() - 2), parts.last()};
    return {ORVIA_UNIT::SortToken, u"desc"_s};
}

QString stripQobuzSortSuffix(const QString &path)
{
    const QStringList parts = path.split(u'|');
    // At least one part must remain: "x|release_date|asc" becomes "x", while "release_date|asc" is
    // returned unchanged, although qobuzSortFromPath reads a sort from it.
    if (parts.size() < 3 || !ORVIA_UNIT::hasSortSuffix(parts))
        return path;
    return parts.mid(0, parts.size() - 2).join(u'|');
}

} // namespace orvia
