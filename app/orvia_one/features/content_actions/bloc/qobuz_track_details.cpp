/*
 * Turns Qobuz track records into credit entries and shows them on a page of the shell.
 * showTrackDetails awaits creditEntries, which picks the source of the records: the item itself,
 * the given siblings, or one of the fetchers. The functions of qobuz_credits then read each record
 * into texts. The entries go into a QobuzCreditListModel that the showing coroutine owns until the
 * page has closed, and the performers text is split only when the model is read.
 */
#include "orvia_one/features/content_actions/bloc/qobuz_track_details.h"

#include "core/lenient_json.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/route_page.h"

#include <QQmlEngine>
#include <QVariantMap>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QUrl DetailsPage(u"qrc:/Orvia/Features/ContentActions/QobuzTrackDetailsScreen.qml"_s);

// Pads to two digits but never cuts: 5 gives "05", 125 gives "125".
QString twoDigits(qint64 value)
{
    return QString::number(value).rightJustified(2, u'0');
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

namespace qobuz_credits {

// Pieces end at "-", and within a piece only the first comma separates name from roles: "A,
// Vocals, Piano - B, Drums" gives A with "Vocals, Piano" and B with "Drums". A piece without a
// comma is all name.
QList<QobuzPerformer> parsePerformers(const QString &text)
{
    QList<QobuzPerformer> performers;
    if (text.trimmed().isEmpty())
        return performers;
    for (const QString &raw : text.split(u'-')) {
        const QString piece = raw.trimmed();
        if (piece.isEmpty())
            continue;
        const qsizetype comma = piece.indexOf(u',');
        if (comma < 0) {
            performers.append({piece, {}});
            continue;
        }
        const QString name = piece.left(comma).trimmed();
        // A piece such as ", Producer" has roles but no name and is left out.
        if (!name.isEmpty())
            performers.append({name, piece.mid(comma + 1).trimmed()});
    }
    return performers;
}

// Minutes are not carried into hours: 245 gives "04:05" and 3725 gives "62:05". An unreadable
// value counts as 0 and so takes the same way out as a missing duration.
QString durationText(const Json *seconds)
{
    const qint64 total = integerPartOrIntegerText(seconds).value_or(0);
    if (total < 1)
        return {};
    return twoDigits(total / 60) + u':' + twoDigits(total % 60);
}

QobuzCreditEntry entryOf(const Json &track, bool numbered)
{
    QString title = memberText(track, "title");
    const QString number = memberText(track, "track_number");
    // Without a "track_number" the title stays bare, so no stray point leads it.
    if (numbered && !number.isEmpty())
        title = number + u". "_s + title;
    return {.title = title,
        .duration = durationText(presentMember(track, "duration")),
        .performers = memberText(track, "performers"),
        .copyright = memberText(track, "copyright")};
}

Json unwrapTrackDetail(const Json &detail)
{
    if (const Json *track = presentObjectMember(detail, "track"))
        return *track;
    return detail;
}

} // namespace qobuz_credits

QobuzCreditListModel::QobuzCreditListModel(QList<QobuzCreditEntry> entries, QObject *parent)
    : QAbstractListModel(parent), m_entries(std::move(entries))
{ }

QobuzCreditListModel::~QobuzCreditListModel() = default;

int QobuzCreditListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant QobuzCreditListModel::data(const QModelIndex &index, int role) const
{
    // Rejects rows outside the list, so the at() below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QobuzCreditEntry &entry = m_entries.at(index.row());
    switch (role) {
    case TitleRole:
        return entry.title;
    case DurationRole:
        return entry.duration;
    case CopyrightRole:
        return entry.copyright;
    case PerformersRole: {
        QVariantList performers;
        // Split anew on each read; the entry keeps the raw text.
        for (const QobuzPerformer &performer : qobuz_credits::parsePerformers(entry.performers))
            performers.append(
                QVariantMap{{u"name"_s, performer.name}, {u"roles"_s, performer.roles}});
        return performers;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> QobuzCreditListModel::roleNames() const
{
    return {{TitleRole, "title"}, {DurationRole, "duration"}, {PerformersRole, "performers"},
        {CopyrightRole, "copyright"}};
}

QobuzTrackDetailsScreens::QobuzTrackDetailsScreens(Fetchers fetchers)
    : m_fetchers(std::move(fetchers))
{ }

QCoro::Task<QList<QobuzCreditEntry>> QobuzTrackDetailsScreens::creditEntries(
    ContentItem item, std::optional<QList<ContentItem>> siblings)
{
    QList<QobuzCreditEntry> entries;
    if (item.kind == ContentItemKind::album) {
        QList<ContentItem> tracks;
        // One sibling of another kind, or an empty list, rules the siblings out and leaves the
        // tracks to the fetcher.
        const bool siblingTracks = siblings && !siblings->isEmpty()
            && std::all_of(siblings->cbegin(), siblings->cend(),
                [](const ContentItem &sibling) { return sibling.kind == ContentItemKind::track; });
        if (siblingTracks)
            tracks = *siblings;
        else if (m_fetchers.albumTracks)
            tracks = co_await m_fetchers.albumTracks(item);
        for (const ContentItem &track : std::as_const(tracks))
            entries.append(qobuz_credits::entryOf(track.raw, true));
        co_return entries;
    }
    // Either text is enough to use the record as it is; the detail is fetched only when both are
    // blank.
    if (memberText(item.raw, "performers").trimmed().isEmpty()
        && memberText(item.raw, "copyright").trimmed().isEmpty()) {
        // Stays empty without a fetcher, which ends in no entries and so in no page.
        Json detail = Json::object();
        if (m_fetchers.trackDetail)
            detail = co_await m_fetchers.trackDetail(item);
        if (detail.is_object() && !detail.empty())
            entries.append(qobuz_credits::entryOf(qobuz_credits::unwrapTrackDetail(detail), false));
        co_return entries;
    }
    entries.append(qobuz_credits::entryOf(item.raw, false));
    co_return entries;
}

QCoro::Task<> QobuzTrackDetailsScreens::showTrackDetails(
    NavigationContext context, ContentItem item, std::optional<QList<ContentItem>> siblings)
{
    QList<QobuzCreditEntry> entries = co_await creditEntries(std::move(item), std::move(siblings));
    // Checked after the wait, since the context may have been unmounted while the entries were
    // fetched.
    if (entries.isEmpty() || !context.isMounted())
        co_return;
    // The page's list lives as long as the page is shown.
    auto credits = std::make_unique<QobuzCreditListModel>(std::move(entries));
    // The model has no parent, so without this the QML engine could take ownership and collect an
    // object that the unique_ptr also deletes.
    QQmlEngine::setObjectOwnership(credits.get(), QQmlEngine::CppOwnership);
    RoutePage page = RoutePage::plain(u"qobuz_track_details"_s, DetailsPage,
        {{u"credits"_s, QVariant::fromValue<QObject *>(credits.get())}});
    page.key = nextRoutePageKey();
    // Waiting here keeps the coroutine frame, and with it the model, alive until the page closes.
    const QVariant closed = co_await pushShellPage(std::move(context), std::move(page));
    Q_UNUSED(closed);
}

} // namespace orvia

#include "moc_qobuz_track_details.cpp"
