#pragma once

// What the Kugou recommendations tab asks of the app around it. The composition root
// implements it.

#include "models/content_item.h"

#include <QCoroTask>

#include <functional>

namespace orvia {

// Whether Kugou is signed in, where a recommended album opens, and how a reload after a change
// of streamer runs.
class KugouRecommendSupport
{
public:
    virtual ~KugouRecommendSupport() = default;

    [[nodiscard]] virtual bool isSignedIn() const = 0;
    // Opens an album's detail page ("/kugou/detail").
    virtual void openAlbum(ContentItem album) = 0;
    // Runs `reload` under the busy indicator, also over a device error, without waiting.
    virtual void runDeviceRefresh(std::function<QCoro::Task<>()> reload) = 0;

protected:
    KugouRecommendSupport() = default;
};

} // namespace orvia
