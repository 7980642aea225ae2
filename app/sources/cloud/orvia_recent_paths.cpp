/*
 * Builds, reads and rewrites the "|"-joined paths of the recent lists and produces the entries of
 * the listening history. It works on its arguments alone, and even the current date is passed in.
 * The field order is a contract: historyViewAll writes nine fields by position, and
 * OrviaRecentLists reads them back by index, so a change of order must be made on both sides. Text
 * that does not fit the grammar gives an empty, false or unchanged result, not an error.
 */
#include "sources/cloud/orvia_recent_paths.h"

#include "core/lenient_json.h"
#include "sources/cloud/orvia_recent_path_fields.h"

#include <QHash>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace recent_paths_detail {

using namespace recent_path_fields;

const char *const MonthNames[] = {"January", "February", "March", "April", "May", "June", "July",
    "August", "September", "October", "November", "December"};

} // namespace recent_paths_detail

// Order, case and duplicates are kept; only blanks go, so "," gives an empty string.
QString OrviaRecentPaths::normalizeMediaTypes(const QString &mediaTypes)
{
    QStringList kept;
    for (const QString &type : mediaTypes.split(u',')) {
        const QString trimmed = type.trimmed();
        if (!trimmed.isEmpty())
            kept.append(trimmed);
    }
    return kept.join(u',');
}

// A single type goes into mediaType, while a list or the word "UNITED" in any case goes into
// mediaTypes. " TIDAL " gives mediaType "TIDAL"; "TIDAL,BUGS" and "united" fill mediaTypes. Blank
// input leaves both empty.
RecentMediaQuery OrviaRecentPaths::resolveRecentMediaQuery(const QString &mediaTypes)
{
    const QString normalized = normalizeMediaTypes(mediaTypes);
    if (normalized.isEmpty())
        return {};
    if (!normalized.contains(u',') && normalized.toUpper() != u"UNITED"_s)
        return {.mediaType = normalized};
    return {.mediaTypes = normalized};
}

// The kind must match exactly, case included; an unknown kind is refused before any deletion is
// sent.
bool OrviaRecentPaths::isDeletableRecentPath(const QString &path)
{
    const QStringList fields = path.split(u'|');
    if (!recent_paths_detail::isRecentPath(fields))
        return false;
    static const QStringList kinds{
        u"album"_s, u"playlist"_s, u"track"_s, recent_paths_detail::VideoKind, u"artist"_s};
    return kinds.contains(fields.at(2));
}

int OrviaRecentPaths::recentViewAllPageSize(const QString &path)
{
    const QStringList fields = path.split(u'|');
    // The && binds before the ?:, so a path must be recent and of kind "track" to get 100;
    // "youtube_track" gets 50.
    return recent_paths_detail::isRecentPath(fields) && fields.at(2) == u"track"_s ? 100 : 50;
}

ContentViewAll OrviaRecentPaths::recentViewAllWithMediaTypes(
    const ContentViewAll &viewAll, const QString &mediaTypes)
{
    QStringList fields = viewAll.path.split(u'|');
    if (!recent_paths_detail::isRecentPath(fields)
        || fields.at(2) == recent_paths_detail::VideoKind)
        return viewAll;
    const QString normalized = normalizeMediaTypes(mediaTypes);
    // A path with fewer than nine fields is rebuilt from its kind, the new types and field 4, so
    // "orvia|recent|album" with "TIDAL" becomes "orvia|recent|album|TIDAL|". Fields after the
    // fourth index are not carried over.
    if (fields.size() < 9)
        return {.path
            = recentViewAllPath(fields.at(2), normalized, recent_paths_detail::fieldAt(fields, 4)),
            .type = viewAll.type};
    // A full history path changes in this one field, so its dates, order type and date type
    // survive.
    fields[3] = normalized;
    return {.path = fields.join(u'|'), .type = viewAll.type};
}

// The lookup ignores case, and two provider ids share YOUTUBE.
QString OrviaRecentPaths::recentMediaTypesForProvider(const QString &providerId)
{
    static const QHash<QString, QString> types{{u"tidal"_s, u"TIDAL"_s}, {u"bugs"_s, u"BUGS"_s},
        {u"qobuz"_s, u"QOBUZ"_s}, {u"apple_music"_s, u"APPLE_MUSIC"_s}, {u"kugou"_s, u"KUGOU"_s},
        {u"music"_s, u"MUSIC"_s}, {u"amazon_music"_s, u"AMAZON_MUSIC"_s},
        {u"ziruziruz"_s, recent_paths_detail::Youtube},
        {u"youtube"_s, recent_paths_detail::Youtube}};
    return types.value(providerId.toLower());
}

// Reads back the member that historyEntries stores in an entry when it was given media types.
QString OrviaRecentPaths::historyMediaTypesOf(const ContentItem &entry)
{
    return memberText(entry.raw, "historyMediaTypes").trimmed();
}

// The digits are copied as written, so the month needs two digits, as historyEntries writes it,
// for the bounds to be yyyyMMdd. "2023-04" gives 20230401 to 20230430.
HistoryDateQuery OrviaRecentPaths::historyDateQuery(const QString &month)
{
    const QStringList fields = month.split(u'-');
    if (fields.size() != 2)
        return {};
    bool yearOk = false;
    bool monthOk = false;
    const int year = fields.at(0).toInt(&yearOk);
    const int number = fields.at(1).toInt(&monthOk);
    // A failed conversion leaves 0, which makes an invalid date here, as does a month such as 13;
    // both end as no bounds.
    const QDate first(year, number, 1);
    if (!yearOk || !monthOk || !first.isValid())
        return {};
    return {.fromDate = fields.at(0) + fields.at(1) + u"01"_s,
        .recentDateType = u"FROM_TO"_s,
        .toDate = fields.at(0) + fields.at(1) + QString::number(first.daysInMonth())};
}

ContentViewAll OrviaRecentPaths::historyViewAll(
    const QString &mediaTypes, const QString &kind, const QString &month)
{
    const HistoryDateQuery dates = historyDateQuery(month);
    const QString exclude = kind == u"track"_s ? QString() : recent_paths_detail::Youtube;
    // Empty dates still take their places, so the path has nine fields even for all time. "TIDAL",
    // "album" and "2024-02" give
    // "orvia|recent|album|TIDAL|YOUTUBE|20240201|20240229|RECENT_PLAY_COUNT|FROM_TO".
    const QStringList fields{recent_paths_detail::Root, recent_paths_detail::Recent, kind,
        mediaTypes, exclude, dates.fromDate, dates.toDate, u"RECENT_PLAY_COUNT"_s,
        dates.recentDateType};
    return {.path = fields.join(u'|'), .type = kind.toUpper()};
}

// The request must name what the list shows: a video list names YOUTUBE, and a list with its own
// types names those.
QString OrviaRecentPaths::mediaTypesForDeleteAll(const QString &path)
{
    const QStringList fields = path.split(u'|');
    if (recent_paths_detail::fieldAt(fields, 2) == recent_paths_detail::VideoKind)
        return recent_paths_detail::Youtube;
    const QString media = recent_paths_detail::fieldAt(fields, 3).trimmed();
    const bool excludesVideos = recent_paths_detail::fieldAt(fields, 4).trimmed().toUpper()
        == recent_paths_detail::Youtube;
    if (!media.isEmpty() && !excludesVideos)
        return media;
    if (!media.isEmpty()) {
        // Types the list leaves out must not be cleared with it: "TIDAL,youtube,BUGS" with YOUTUBE
        // excluded names "TIDAL,BUGS".
        QStringList kept;
        for (const QString &type : media.split(u',')) {
            const QString trimmed = type.trimmed();
            if (!trimmed.isEmpty() && trimmed.toUpper() != recent_paths_detail::Youtube)
                kept.append(trimmed);
        }
        return kept.join(u',');
    }
    // No media types: every source's list of this kind, and the video service's too unless
    // the list leaves it out. Clearing with none named would leave the rows of the sources
    // the cloud defaults away from while reporting success.
    const QString every = u"MUSIC,TIDAL,BUGS,QOBUZ,APPLE_MUSIC,KUGOU"_s;
    return excludesVideos ? every : every + u',' + recent_paths_detail::Youtube;
}

// The last separator stays when nothing is excluded, so the path has five fields:
// "orvia|recent|track|TIDAL|".
QString OrviaRecentPaths::recentViewAllPath(
    const QString &kind, const QString &mediaTypes, const QString &excludeMediaType)
{
    return u"orvia|recent|"_s + kind + u'|' + mediaTypes + u'|' + excludeMediaType;
}

QList<ContentItem> OrviaRecentPaths::historyEntries(const QDate &today, const QString &mediaTypes)
{
    const QString media = mediaTypes.trimmed();
    const auto entry = [&media](const QString &id, const QString &title, const QString &image) {
        ContentItem item{.kind = ContentItemKind::category,
            .id = u"history:"_s + id,
            .title = title,
            .subtitle = u"By ORVIA"_s};
        item.raw = Json::object();
        item.raw["historyImage"] = toStd(image);
        if (!media.isEmpty())
            item.raw["historyMediaTypes"] = toStd(media);
        return item;
    };
    QList<ContentItem> entries{entry(u"most"_s, u"My Most Listened"_s, u"history_most.webp"_s)};
    const QDate first(today.year(), today.month(), 1);
    // Counts back from the current month, giving twelve months after the all-time entry. For a day
    // in February 2024 the first is "history:2024-02", titled "February 2024" with
    // "history_02.webp", and the last is "history:2023-03".
    for (int back = 0; back < 12; ++back) {
        const QDate month = first.addMonths(-back);
        const QString number = u"%1"_s.arg(month.month(), 2, 10, QChar(u'0'));
        entries.append(entry(QString::number(month.year()) + u'-' + number,
            QString::fromLatin1(recent_paths_detail::MonthNames[month.month() - 1]) + u' '
                + QString::number(month.year()),
            u"history_"_s + number + u".webp"_s));
    }
    return entries;
}

QList<ContentItem> OrviaRecentPaths::tagRecentRows(QList<ContentItem> items, int offset)
{
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i].raw["_recentRow"] = qint64(offset + i);
    return items;
}

// A reply without "last", or one that is not an object, counts as not the last page.
bool OrviaRecentPaths::recentIsLastPage(const Json &reply)
{
    const Json *last = reply.is_object() ? presentMember(reply, "last") : nullptr;
    if (!last)
        return false;
    if (last->is_boolean())
        return last->get<bool>();
    return wordFlag(last);
}

} // namespace orvia
