// Bugs search of one kind, and the album finder's title search.

#include "sources/bugs/bugs_search.h"

#include "core/lenient_json.h"
#include "data/dtos/bugs_dto.h"
#include "services/bugs/bugs_content_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int DefaultSearchLimit = 20;

std::optional<QString> searchType(ContentItemKind kind)
{
    switch (kind) {
    case ContentItemKind::track:
        return u"track"_s;
    case ContentItemKind::album:
        return u"album"_s;
    case ContentItemKind::artist:
        return u"artist"_s;
    case ContentItemKind::playlist:
        return u"musicpd/album"_s;
    case ContentItemKind::video:
        return u"mv"_s;
    default:
        return std::nullopt;
    }
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<ContentPage> BugsSearch::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int offset)
{
    const std::optional<QString> type = ORVIA_UNIT::searchType(kind);
    const int size = limit.value_or(ORVIA_UNIT::DefaultSearchLimit);
    BugsCaller who = m_ctx.caller();
    if (who.token.isEmpty() || !type || size < 1)
        co_return ContentPage{};
    const int page = qMax(0, offset) / size + 1;
    try {
        const BugsPage answer
            = co_await m_ctx.content().searchWithTotal(std::move(who), *type, query, page, size);
        const std::optional<int> total = narrowToInt(answer.total);
        co_return ContentPage{.items = BugsDto::items(answer.items, kind), .total = total};
    } catch (const std::exception &) {
        if (failureFailsTheList(offset))
            throw;
        co_return ContentPage{};
    }
}

QCoro::Task<QList<ContentItem>> BugsSearch::searchAlbumsByTitle(QString query, QString title)
{
    BugsCaller who = m_ctx.caller();
    if (who.token.isEmpty())
        co_return QList<ContentItem>{};
    try {
        const QList<Json> found = co_await m_ctx.content().search(std::move(who), query);
        co_return filteredByTitle(BugsDto::items(found, ContentItemKind::album), title);
    } catch (const std::exception &) {
        co_return QList<ContentItem>{};
    }
}

QList<ContentItem> BugsSearch::filteredByTitle(
    const QList<ContentItem> &items, const QString &title)
{
    const QString needle = title.trimmed().toLower();
    if (needle.isEmpty())
        return items;
    QList<ContentItem> kept;
    for (const ContentItem &item : items) {
        if (item.title.toLower().contains(needle))
            kept.append(item);
    }
    return kept;
}

} // namespace orvia
