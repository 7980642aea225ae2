#include "data/dtos/tidal_dto.h"

#include "core/lenient_json.h"
#include "data/dtos/queue_artwork.h"
#include "data/dtos/tidal_dto_fields.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

// The addresses of Tidal's pictures: image references on its image host, the open API's
// cover-art files, and the picture of an artist record of any shape.
namespace orvia {

std::optional<QString> TidalDto::tidalImage(const Json *reference, int width, int height)
{
    if (reference && reference->is_object())
        reference = firstPresentMember(*reference, {"href", "url", "id", "uuid", "imageId"});
    if (!reference || !reference->is_string())
        return std::nullopt;
    const QString text = fromStd(reference->get<std::string>()).trimmed();
    if (text.isEmpty() || text == u"null"_s)
        return std::nullopt;
    if (text.startsWith(u"http"_s))
        return text;
    static const QRegularExpression slashes(u"/+"_s);
    QString path = QString(text).replace(u'-', u'/').replace(slashes, u"/"_s);
    if (path.startsWith(u'/'))
        path.remove(0, 1);
    if (path.isEmpty())
        return std::nullopt;
    return QString::fromLatin1(queue_artwork::TidalImageBase) + u"/images/"_s + path + u"/"_s
        + QString::number(width) + u"x"_s + QString::number(height) + u".jpg"_s;
}

std::optional<QString> TidalDto::v2CoverArt(const Json &resource)
{
    using namespace tidal_fields;
    const Json *attributes = mapMember(resource, "attributes");
    const Json *coverArt = attributes ? mapMember(*attributes, "coverArt") : nullptr;
    const Json *artAttributes = coverArt ? mapMember(*coverArt, "attributes") : nullptr;
    const Json *files = artAttributes ? listMember(*artAttributes, "files") : nullptr;
    if (!files || files->empty())
        return std::nullopt;
    const auto hrefOf = [](const Json &file) -> std::optional<QString> {
        const Json *href = file.is_object() ? presentMember(file, "href") : nullptr;
        if (href && href->is_string())
            return fromStd(href->get<std::string>());
        return std::nullopt;
    };
    if (auto first = hrefOf(files->front()))
        return first;
    if (files->size() > 1) {
        if (auto second = hrefOf((*files)[1]))
            return second;
    }
    return hrefOf(files->back());
}

std::optional<QString> TidalDto::artistImageRef(const Json &map)
{
    using namespace tidal_fields;
    QList<const Json *> places{&map};
    for (const auto key : {"attributes", "item", "artist", "data"})
        places.append(mapMember(map, key));
    for (const Json *place : places) {
        if (!place || !place->is_object())
            continue;
        for (const auto key :
            {"picture", "image", "selectedAlbumCoverFallback", "imageId", "cover"}) {
            const Json *value = presentMember(*place, key);
            if (!value)
                continue;
            if (value->is_string()) {
                const QString text = fromStd(value->get<std::string>()).trimmed();
                if (!text.isEmpty() && text != u"null"_s)
                    return text;
            } else if (value->is_object()) {
                const Json *ref = firstPresentMember(*value, {"href", "url", "id"});
                const QString text = stringOf(ref).trimmed();
                if (!text.isEmpty())
                    return text;
            }
        }
    }
    return std::nullopt;
}

std::optional<QString> TidalDto::artistImageUrl(const Json &artist)
{
    if (const std::optional<QString> ref = artistImageRef(artist)) {
        const Json reference = toStd(*ref);
        if (auto image = tidalImage(&reference))
            return image;
    }
    return v2CoverArt(artist);
}

} // namespace orvia
