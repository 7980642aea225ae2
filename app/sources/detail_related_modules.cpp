#include "sources/detail_related_modules.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "sources/content_repository.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QCoro::Task<> playlistModulesOnce(
    ContentRepository &source, ContentItem playlist, ContentModulesListener listener)
{
    QList<ContentModule> modules;
    try {
        modules = co_await source.playlistModules(std::move(playlist));
    } catch (const std::exception &error) {
        Logging::caught(u"[content] playlist sections failed"_s, error);
    }
    listener(std::move(modules));
}

QCoro::Task<> none(ContentModulesListener listener)
{
    listener({});
    co_return;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QCoro::Task<> watchDetailRelatedModules(
    ContentRepository &source, ContentItem item, ContentModulesListener listener)
{
    if (!memberText(item.raw, "_radio").isEmpty())
        return none(std::move(listener));
    switch (item.kind) {
    case ContentItemKind::album:
        return source.watchAlbumModules(std::move(item), std::move(listener));
    case ContentItemKind::artist:
        return source.watchArtistModules(std::move(item), std::move(listener));
    case ContentItemKind::playlist:
        return playlistModulesOnce(source, std::move(item), std::move(listener));
    case ContentItemKind::mix:
    case ContentItemKind::composer:
    case ContentItemKind::track:
    case ContentItemKind::video:
    case ContentItemKind::category:
    case ContentItemKind::unknown:
        break;
    }
    return none(std::move(listener));
}

} // namespace orvia
