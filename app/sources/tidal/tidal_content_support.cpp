/*
 * Helpers for reading and merging JSON records, mapping them to items, and loading the rows of a
 * tab. listSections starts a request for each list and passes the tasks to awaitRows, which
 * collects them in order and decides whether failures are left out or thrown. The helpers keep no
 * state between calls.
 */
#include "sources/tidal/tidal_content_support.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/tidal_dto.h"
#include "services/tidal/tidal_content_dio_service.h"
#include "sources/tidal/tidal_content_feeds.h"
#include "sources/tidal/tidal_login.h"

namespace orvia::tidal_content {

bool isNullish(const Json *value)
{
    return !value || value->is_null();
}

// The pointer points into `object` and is valid only as long as that is neither destroyed nor
// changed.
const Json *objectMember(const Json &object, std::string_view key)
{
    const Json *value = presentMember(object, key);
    return value && value->is_object() ? value : nullptr;
}

// Takes `base` by value, so the caller's record is untouched. The merge is shallow: {"a": {"x":
// 1}} overlaid with {"a": {"y": 2}} gives {"a": {"y": 2}}, and a null in `over` also replaces a
// value.
Json overlaid(Json base, const Json &over)
{
    if (!base.is_object())
        base = Json::object();
    if (over.is_object())
        base.update(over); // each key of `over` replaces or joins base's, in place
    return base;
}

bool rawFlag(const ContentItem &item, std::string_view key)
{
    // The type is tested before the read, so a 1 or a "true" text counts as false and does not
    // throw.
    const Json *value = presentMember(item.raw, key);
    return value && value->is_boolean() && value->get<bool>();
}

QString countryOf(const TidalUser &user)
{
    return TidalLogin::countryOrDefault(user.countryCode);
}

QList<ContentItem> mapItems(const QList<Json> &entries, const QString &kind)
{
    QList<ContentItem> items;
    for (const Json &entry : entries) {
        const Json *inner = presentMember(entry, "item");
        Json record = inner && inner->is_object() ? *inner : entry;
        // Setting "type" by key on a string, number or array would throw, so such entries are
        // skipped first.
        if (!record.is_object())
            continue;
        record["type"] = toStd(kind);
        std::optional<ContentItem> item = TidalDto::itemFromAny(record);
        if (item && !item->id.isEmpty())
            items.append(std::move(*item));
    }
    return items;
}

ContentItem markedItem(const ContentItem &item, const char *mark)
{
    // A record that is not an object is replaced by an empty one, since the mark needs an object
    // to be set on.
    Json raw = item.raw.is_object() ? item.raw : Json::object();
    raw[mark] = true;
    return item.copyWith({.raw = std::move(raw)});
}

ContentModule keyedModule(QString titleKey, QList<ContentItem> items,
    std::optional<ContentViewAll> viewAll, std::optional<ContentModuleLayout> layout)
{
    ContentModule module;
    module.title = std::move(titleKey);
    module.items = std::move(items);
    module.viewAll = std::move(viewAll);
    module.layout = layout;
    module.chipRows = 1;
    module.rawTitle = false;
    return module;
}

QCoro::Task<QList<ContentModule>> awaitRows(
    std::vector<QCoro::Task<std::optional<ContentModule>>> rows, WhenAllFail whenAllFail)
{
    QList<ContentModule> modules;
    std::exception_ptr lastFailure;
    std::size_t failed = 0;
    // QCoro tasks start when they are created, so awaiting them one by one keeps their order
    // without making the requests wait for each other.
    for (QCoro::Task<std::optional<ContentModule>> &row : rows) {
        std::optional<ContentModule> module;
        try {
            module = co_await std::move(row);
        } catch (const std::exception &error) {
            Logging::d(QStringLiteral("[tidal] row left out: ") + Logging::describe(error));
            module.reset();
            // The stored pointer keeps the exception alive after the handler ends, so it can be
            // thrown again below.
            lastFailure = std::current_exception();
            ++failed;
        }
        if (module)
            modules.append(std::move(*module));
    }
    // The `failed > 0` test covers an empty list of rows, where 0 == 0 would rethrow a null
    // pointer. With three rows, two failed and one merely empty, nothing is thrown and the result
    // is empty.
    if (whenAllFail == WhenAllFail::fail && failed > 0 && failed == rows.size())
        std::rethrow_exception(lastFailure);
    co_return modules;
}

QCoro::Task<QList<ContentModule>> listSections(
    TidalContentDioService &content, TidalUser user, QList<ListRow> lists, WhenAllFail whenAllFail)
{
    const QString cc = countryOf(user);
    std::vector<QCoro::Task<std::optional<ContentModule>>> rows;
    for (const ListRow &list : std::as_const(lists)) {
        const QString type = QString::fromLatin1(list.type);
        // Each task is created before any is awaited, which lets them run side by side. Failures
        // must throw in the fail mode because awaitRows counts only rows that throw.
        rows.push_back(TidalContentFeeds::section(content.listPath(list.path, cc, user.authToken),
            QString::fromLatin1(list.titleKey), type, {.path = list.path, .type = type},
            {.maxItems = list.maxItems, .failureThrows = whenAllFail == WhenAllFail::fail}));
    }
    co_return co_await awaitRows(std::move(rows), whenAllFail);
}

} // namespace orvia::tidal_content
