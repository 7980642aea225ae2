#pragma once

#include "models/content_module.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

class NewpipeDioService;

// The video service's section for a library page: the first 20 videos the video-search proxy
// finds for `query` ("ziruziruz_content_title", a video carousel). None when nothing is found
// or the search fails.
[[nodiscard]] QCoro::Task<std::optional<ContentModule>> relatedVideosModule(
    NewpipeDioService &newpipe, QString query);

} // namespace orvia
