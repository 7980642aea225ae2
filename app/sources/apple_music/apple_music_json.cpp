#include "sources/apple_music/apple_music_json.h"

#include "core/lenient_json.h"
#include "data/dtos/apple_music_dto.h"

namespace orvia::apple_music_json {

const Json *objectAt(const Json &owner, std::string_view key)
{
    const Json *value = owner.is_object() ? member(owner, key) : nullptr;
    return value && value->is_object() ? value : nullptr;
}

const Json *listAt(const Json &owner, std::string_view key)
{
    const Json *value = owner.is_object() ? member(owner, key) : nullptr;
    return value && value->is_array() ? value : nullptr;
}

QList<ContentItem> itemsOfData(const Json &owner)
{
    const Json *data = listAt(owner, "data");
    return data ? AppleMusicDto::items(*data) : QList<ContentItem>();
}

std::optional<Json> firstResource(const Json &answer)
{
    const Json *data = listAt(answer, "data");
    if (!data || data->empty() || !data->front().is_object())
        return std::nullopt;
    return data->front();
}

Json firstResourceOrEmpty(const Json &answer)
{
    return firstResource(answer).value_or(Json::object());
}

std::optional<ContentItem> firstItemOf(const Json &answer)
{
    const std::optional<Json> first = firstResource(answer);
    return first ? AppleMusicDto::item(*first) : std::nullopt;
}

bool hasNext(const Json &answer)
{
    const Json *next = answer.is_object() ? member(answer, "next") : nullptr;
    return next && next->is_string() && !next->get_ref<const std::string &>().empty();
}

void markLibraryPlaylists(const QString &kind, QList<ContentItem> &items)
{
    if (kind != u"playlists")
        return;
    for (ContentItem &item : items)
        item.raw["_appleMyPlaylist"] = true;
}

} // namespace orvia::apple_music_json
