#pragma once

// The app around the Kugou recommendations tab in the tests: the sign-in as the test sets it,
// the albums opened and the busy reloads recorded.

#include "core/detach.h"
#include "orvia_one/features/kugou/bloc/kugou_recommend_support.h"

#include <QList>

namespace orvia::test {

// Signed in while `signedIn`; each album opened kept in `openedAlbums`; a streamer change's
// reload started at once and counted in `busyReloads`.
class FakeKugouRecommendSupport final : public KugouRecommendSupport
{
public:
    explicit FakeKugouRecommendSupport(bool signedInFirst = false) : signedIn(signedInFirst) { }

    [[nodiscard]] bool isSignedIn() const override { return signedIn; }
    void openAlbum(ContentItem album) override { openedAlbums.append(std::move(album)); }
    void runDeviceRefresh(std::function<QCoro::Task<>()> reload) override
    {
        ++busyReloads;
        detach(reload(), QStringLiteral("test.deviceRefresh"));
    }

    bool signedIn = false;
    QList<ContentItem> openedAlbums;
    int busyReloads = 0;
};

} // namespace orvia::test
