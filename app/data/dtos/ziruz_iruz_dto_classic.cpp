#include "data/dtos/ziruz_iruz_dto.h"

#include "core/lenient_json.h"
#include "data/dtos/classic_dto.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QStringList idKeys()
{
    return {u"tidal_id"_s, u"id"_s};
}

// The video service plays neither playlists nor stations of the catalogue.
bool isPlayable(const ContentItem &item)
{
    const QString type = memberText(item.raw, "type").toLower();
    return type != u"playlist"_s && type != u"station"_s && !item.id.isEmpty();
}

std::optional<QString> classicImage(const Json &entry)
{
    if (auto apple
        = ClassicDto::moduleMzstaticThumb(entry, {presentMember(entry, "applemusic_thumbnail")}))
        return apple;
    if (auto tidal = ClassicDto::tidalThumb(presentMember(entry, "tidal_thumbnail")))
        return tidal;
    return ClassicDto::moduleMzstaticThumb(entry, {presentMember(entry, "qobuz_thumbnail")});
}

} // namespace ORVIA_UNIT
} // namespace

QList<ContentModule> ZiruzIruzDto::classicModules(const Json &reply)
{
    const QList<ContentModule> rows = ClassicDto::modules(
        reply, ORVIA_UNIT::idKeys(),
        [](const Json &entry, const QString &) { return ORVIA_UNIT::classicImage(entry); },
        ZiruzIruzDto::Source);
    QList<ContentModule> kept;
    for (const ContentModule &row : rows) {
        QList<ContentItem> items;
        for (const ContentItem &item : row.items) {
            if (ORVIA_UNIT::isPlayable(item))
                items.append(item);
        }
        if (items.isEmpty())
            continue;
        kept.append(ContentModule{
            .title = row.title,
            .items = std::move(items),
            .chipRows = 1,
            .trackLimit = row.trackLimit,
            .carouselLimit = row.carouselLimit,
            .headerCircle = false,
            .rawTitle = false,
        });
    }
    return kept;
}

QList<ContentItem> ZiruzIruzDto::classicArtistItems(const Json &entries)
{
    return ClassicDto::artistItems(
        entries, ORVIA_UNIT::idKeys(),
        [](const Json &entry) -> std::optional<QString> {
            if (auto tidal = ClassicDto::tidalThumb(presentMember(entry, "tidal_thumb")))
                return tidal;
            return ClassicDto::firstThumb(
                {presentMember(entry, "apple_thumb"), presentMember(entry, "qobuz_thumb")});
        },
        ZiruzIruzDto::Source);
}

} // namespace orvia
