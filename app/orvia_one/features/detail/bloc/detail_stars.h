#pragma once

#include "orvia_one/features/detail/bloc/detail_bloc_part.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace orvia {

// The header's star on a detail page: whether one is offered, its first read, the taps that
// step it one after the other, and the stars set elsewhere in the app. A part of DetailBloc.
class DetailStars : public DetailBlocPart
{
public:
    explicit DetailStars(DetailBloc &bloc);

    [[nodiscard]] bool favoriteSupportedFor(const ContentItem &item) const;
    // The read of the star the cloud holds; none without ratings. Answers none on failure.
    [[nodiscard]] std::optional<QCoro::Task<std::optional<int>>> startStarRead(
        const ContentItem &item) const;

    QCoro::Task<> onFavoriteToggled(DetailFavoriteToggled event, Emitter emitter);
    void onFavoriteExternalSync(DetailFavoriteExternalSync event, Emitter emitter);

private:
    // The steps of the header's star, one at a time.
    struct StarSteps
    {
        int pending = 0;
        // The star the cloud holds, as far as the page knows.
        int confirmed = 0;
        std::optional<Completer<>> last = {};
    };

    std::shared_ptr<StarSteps> m_steps;
};

} // namespace orvia
