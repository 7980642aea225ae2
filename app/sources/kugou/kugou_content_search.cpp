/*
 * Runs Kugou searches and reports them. search answers the calls that need no request and decides
 * what a failure means, while searchPage maps the item kind to the service's type and row names
 * and reads one page. reportSearch sends the ids of the results as one report and then a page
 * report, in that order.
 */
#include "sources/kugou/kugou_content_search.h"

#include "core/lenient_json.h"
#include "data/dtos/kugou_dto.h"
#include "services/kugou/kugou_content_dio_service.h"
#include "sources/kugou/kugou_login.h"
#include "sources/kugou/kugou_utils.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using kugou_content::dataOrEmpty;
using kugou_content::list;

namespace {
namespace ORVIA_UNIT {

constexpr int SearchPage = 20;

// An empty list gives "-", and ids 12 and 34 give "12|34". The item's own id stands in only when
// the raw map has no text for the key; an id that is present but empty is dropped.
QString idsOf(const QList<ContentItem> &items, std::string_view key)
{
    if (items.isEmpty())
        return u"-"_s;
    QStringList ids;
    for (const ContentItem &item : items) {
        const std::optional<QString> raw = presentMemberText(item.raw, key);
        const QString id = raw.value_or(item.id);
        if (!id.isEmpty())
            ids.append(id);
    }
    return ids.join(u'|');
}

} // namespace ORVIA_UNIT
} // namespace

KugouContentSearch::KugouContentSearch(KugouContentSession &session)
    : m_session(session), m_in(session.in())
{ }

KugouContentSearch::~KugouContentSearch() = default;

QCoro::Task<ContentPage> KugouContentSearch::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int offset)
{
    if (m_session.token().isEmpty() || query.trimmed().isEmpty())
        co_return ContentPage{};
    const int size = limit.value_or(ORVIA_UNIT::SearchPage);
    // Sizes below 1 are answered here, with a total of 0, so searchPage works out its page number
    // from a positive limit.
    if (size < 1)
        co_return ContentPage{.items = {}, .total = 0};
    try {
        co_return co_await searchPage(std::move(query), kind, size, offset);
    } catch (const std::exception &) {
        // The offset decides whether a failure is passed on to the caller or ends as an empty
        // page.
        if (failureFailsTheList(offset))
            throw;
    }
    co_return ContentPage{};
}

QCoro::Task<ContentPage> KugouContentSearch::searchPage(
    QString query, ContentItemKind kind, int limit, int offset)
{
    // A kind without a case below still searches for songs, but rowsKey stays null, so no rows are
    // read and the page has no items.
    const char *type = "song";
    const char *rowsKey = nullptr;
    switch (kind) {
    case ContentItemKind::track:
        rowsKey = "songs";
        break;
    case ContentItemKind::artist:
        type = "singer", rowsKey = "singers";
        break;
    case ContentItemKind::album:
        type = "album", rowsKey = "albums";
        break;
    case ContentItemKind::playlist:
        type = "playlist", rowsKey = "playlists";
        break;
    default:
        break;
    }
    Json extra = Json::object();
    extra["keyword"] = query;
    extra["page"] = kugou_content::pageOf(offset, limit);
    extra["size"] = limit;
    const Json reply
        = co_await m_in.services.content.search(QString::fromLatin1(type), m_session.body(extra));
    const Json &data = dataOrEmpty(reply);
    const QList<Json> rows = rowsKey ? list(presentMember(data, rowsKey)) : QList<Json>();
    // The reply's own totalCount is preferred; the total inside "data" is read only when that is
    // missing.
    const Json *total = presentMember(reply, "totalCount");
    if (!total)
        total = presentMember(data, "total");
    co_return ContentPage{.items = KugouDto::items(rows, kind),
        .total = kugou_content::positiveTotal(KugouUtils::toInt(total))};
}

Json KugouContentSearch::searchReportFields(
    const QString &query, const QMap<ContentItemKind, QList<ContentItem>> &results)
{
    // value() gives an empty list for a kind that was not searched, so its id field below becomes
    // "-".
    const QList<ContentItem> tracks = results.value(ContentItemKind::track);
    const QList<ContentItem> albums = results.value(ContentItemKind::album);
    const QList<ContentItem> playlists = results.value(ContentItemKind::playlist);
    const QList<ContentItem> artists = results.value(ContentItemKind::artist);
    Json fields = Json::object();
    fields["action"] = 1;
    fields["query"] = query;
    fields["slots"] = KugouUtils::searchSlots(query);
    fields["keyword"] = query;
    fields["url"] = "/search/composite,/search/singer";
    fields["songlist"] = ORVIA_UNIT::idsOf(tracks, "song_id");
    fields["albums"] = ORVIA_UNIT::idsOf(albums, "album_id");
    fields["playlists"] = ORVIA_UNIT::idsOf(playlists, "playlist_id");
    fields["singers"] = ORVIA_UNIT::idsOf(artists, "singer_id");
    // Counts the items and not the ids, so it can be higher than the number of ids listed when
    // some items have none.
    fields["num"] = tracks.size() + albums.size() + playlists.size() + artists.size();
    fields["requestid"] = "-";
    return fields;
}

QCoro::Task<> KugouContentSearch::reportSearch(
    QString query, QMap<ContentItemKind, QList<ContentItem>> results)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    co_await m_in.session.reportBi(u"search"_s, searchReportFields(query, results));
    // The second report uses m_in again, so the call has to stop here if the object went away
    // during the first.
    alive.check();
    Json page = Json::object();
    page["page_name"] = "SearchResult";
    co_await m_in.session.reportBi(u"page_click"_s, std::move(page));
}

} // namespace orvia
