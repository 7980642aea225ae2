#include "sources/bugs/bugs_item_ids.h"

#include "core/lenient_json.h"
#include "data/dtos/orvia_dto.h"

#include <string_view>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia::bugs_item_ids {

namespace {
namespace ORVIA_UNIT {

const Json *nestedData(const Json &raw)
{
    const Json *data = member(raw, "data");
    return data && data->is_object() ? data : nullptr;
}

std::vector<std::string_view> idKeys(ContentItemKind kind)
{
    switch (kind) {
    case ContentItemKind::track:
        return {"track_id", "clientKey", "#fii"};
    case ContentItemKind::album:
        return {"album_id", "clientKey"};
    case ContentItemKind::artist:
        return {"artist_id", "clientKey"};
    case ContentItemKind::playlist:
        return {"es_album_id", "album_id", "clientKey"};
    default:
        return {"clientKey"};
    }
}

QString firstArtistIdIn(const Json &record)
{
    const Json *artists = member(record, "artists");
    if (artists && artists->is_array() && !artists->empty() && artists->front().is_object()) {
        const QString id = OrviaDto::idString(member(artists->front(), "artist_id"));
        if (!id.isEmpty())
            return id;
    }
    return OrviaDto::idString(member(record, "artist_id"));
}

} // namespace ORVIA_UNIT
} // namespace

std::optional<QString> likeType(const ContentItem &item)
{
    if (hasMember(item.raw, "musicpd"))
        return u"musicpd/album"_s;
    if (const Json *editor = presentMember(item.raw, "es_album_id");
        editor && !lenientTextForm(*editor).trimmed().isEmpty())
        return u"musicpd/album"_s;
    switch (item.kind) {
    case ContentItemKind::track:
        return u"track"_s;
    case ContentItemKind::album:
        return u"album"_s;
    case ContentItemKind::artist:
        return u"artist"_s;
    default:
        return std::nullopt;
    }
}

QString bugsId(const ContentItem &item)
{
    if (likeType(item) == u"musicpd/album"_s) {
        const QString editor = OrviaDto::idString(member(item.raw, "es_album_id"));
        if (!editor.isEmpty())
            return editor;
    }
    const Json *data = ORVIA_UNIT::nestedData(item.raw);
    for (const std::string_view key : ORVIA_UNIT::idKeys(item.kind)) {
        QString id = OrviaDto::idString(member(item.raw, key));
        if (id.isEmpty() && data)
            id = OrviaDto::idString(member(*data, key));
        if (!id.isEmpty())
            return id;
    }
    return OrviaDto::idString(Json(toStd(item.id)));
}

QString firstArtistId(const Json &raw)
{
    const QString id = ORVIA_UNIT::firstArtistIdIn(raw);
    if (!id.isEmpty())
        return id;
    const Json *data = ORVIA_UNIT::nestedData(raw);
    return data ? ORVIA_UNIT::firstArtistIdIn(*data) : QString();
}

} // namespace orvia::bugs_item_ids
