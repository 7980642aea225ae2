/*
 * Runs one proxy search for a library page, gathers the results in one JSON array, maps them to
 * items and hands the first 20 to the section builder.
 */
#include "sources/video/related_videos.h"

#include "data/dtos/ziruz_iruz_dto.h"
#include "models/content_module_slots.h"
#include "services/newpipe/newpipe_dio_service.h"

namespace orvia {

QCoro::Task<std::optional<ContentModule>> relatedVideosModule(
    NewpipeDioService &newpipe, QString query)
{
    constexpr int RelatedVideos = 20;
    QList<ContentItem> videos;
    try {
        const QList<Json> results = co_await newpipe.search(query);
        Json records = Json::array();
        for (const Json &result : results)
            records.push_back(result);
        videos = ZiruzIruzDto::items(records).mid(0, RelatedVideos);
    } catch (const std::exception &) {
        // An error thrown while mapping ends here too, so the page loses only this section.
        videos.clear();
    }
    co_return ziruzIruzContentModule(videos);
}

} // namespace orvia
