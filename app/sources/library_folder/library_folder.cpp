#include "sources/library_folder/library_folder.h"

#include "core/app_error.h"
#include "core/clamped_number.h"
#include "core/lenient_json.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A present member that must be a number, cut to its integer part; absent or null: `fallback`.
qint64 numberOr(const Json &record, std::string_view key, qint64 fallback)
{
    const Json *value = presentMember(record, key);
    if (!value)
        return fallback;
    if (value->is_number_integer())
        return clampedInteger(*value);
    if (value->is_number_float() && std::isfinite(value->get<double>()))
        return clampedInteger(value->get<double>());
    throw AppError(u"load_failed"_s);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

LibraryFolder LibraryFolder::fromJson(const Json &record)
{
    LibraryFolder folder;
    folder.id = numberOr(record, "id", 0);
    folder.name = memberText(record, "name");
    folder.thumbnailIndex = clampedInt(numberOr(record, "thumbnailIndex", 1));
    folder.type = presentMemberText(record, "type").value_or(u"TRACK"_s);
    return folder;
}

std::optional<qint64> libraryFolderItemId(const ContentItem &item)
{
    return integerPartOrDecimalText(presentMember(item.raw, "id"));
}

ContentItemKind libraryFolderItemKind(const QString &type)
{
    const QString upper = type.trimmed().toUpper();
    if (upper == u"ALBUM"_s)
        return ContentItemKind::album;
    if (upper == u"ARTIST"_s)
        return ContentItemKind::artist;
    if (upper == u"PLAYLIST"_s)
        return ContentItemKind::playlist;
    return ContentItemKind::track;
}

} // namespace orvia
