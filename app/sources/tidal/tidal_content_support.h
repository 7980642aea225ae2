#pragma once

#include "core/json.h"
#include "models/content_item.h"
#include "models/content_module.h"
#include "models/tidal_user.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>
#include <string_view>
#include <vector>

// What the Tidal content source's files share: the country a user's calls send, the
// mapping of module entries, marks on items, and waiting for rows loaded side by side.
namespace orvia {
class TidalContentDioService;
}

namespace orvia::tidal_content {

// Absent, or JSON null.
[[nodiscard]] bool isNullish(const Json *value);

// The member `key` of `object` when it is an object, else null.
[[nodiscard]] const Json *objectMember(const Json &object, std::string_view key);

// `base` (an object, else an empty one) with every member of `over` set on it.
[[nodiscard]] Json overlaid(Json base, const Json &over);

// Whether the item's record has `key` as the boolean true.
[[nodiscard]] bool rawFlag(const ContentItem &item, std::string_view key);

// The user's country, "US" when it has none.
[[nodiscard]] QString countryOf(const TidalUser &user);

// Module entries as items of `kind`: each entry's "item" record (else the entry itself) with
// "type" set to `kind`; entries that map to nothing or to an empty id are dropped.
[[nodiscard]] QList<ContentItem> mapItems(const QList<Json> &entries, const QString &kind);

// The item with `mark` = true added to a copy of its record.
[[nodiscard]] ContentItem markedItem(const ContentItem &item, const char *mark);

// A row titled with a translation key: one chip row, no header.
[[nodiscard]] ContentModule keyedModule(QString titleKey, QList<ContentItem> items,
    std::optional<ContentViewAll> viewAll = std::nullopt,
    std::optional<ContentModuleLayout> layout = std::nullopt);

// What the rows give when every one of them failed: no rows, as a tab shows what it can, or
// the failure, for a page that is nothing but these rows.
enum class WhenAllFail { leaveOut, fail };

// The rows the tasks give, in the tasks' order (they run side by side); a task that gives
// none or fails is left out, unless every task failed and `whenAllFail` says fail: then the
// last failure is thrown.
[[nodiscard]] QCoro::Task<QList<ContentModule>> awaitRows(
    std::vector<QCoro::Task<std::optional<ContentModule>>> rows,
    WhenAllFail whenAllFail = WhenAllFail::leaveOut);

// One list row of a tab: the first entries of a Tidal list path, at most `maxItems`.
struct ListRow
{
    const char *titleKey;
    QString path;
    const char *type;
    std::optional<int> maxItems = std::nullopt;
};

// The rows of `lists`, requested side by side, in the lists' order; a list that fails or has
// no entries gives no row (and all of them failing, as `whenAllFail` says).
[[nodiscard]] QCoro::Task<QList<ContentModule>> listSections(TidalContentDioService &content,
    TidalUser user, QList<ListRow> lists, WhenAllFail whenAllFail = WhenAllFail::leaveOut);

} // namespace orvia::tidal_content
