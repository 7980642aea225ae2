#pragma once

#include "orvia_one/features/detail/bloc/detail_bloc_part.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace orvia {

class DetailRelatedSession;

// The load of a DetailBloc page: the star read beside it, the choice of an artist, Kugou
// category or container load, and the container's header, rows and related sections, whole
// or page by page, with a Bugs playlist's length.
class DetailPageLoad : public DetailBlocPart
{
public:
    explicit DetailPageLoad(DetailBloc &bloc);

    QCoro::Task<> onFetch(DetailFetchEvent event, Emitter emitter);

private:
    // Each answers the failure that left the page without header and first rows.
    QCoro::Task<std::optional<ErrorValue>> loadContainer(
        ContentItem start, LoadRef load, Emitter emitter);
    QCoro::Task<std::optional<ErrorValue>> loadWholeRows(ContentItem start, ContentItem working,
        std::shared_ptr<DetailRelatedSession> related, LoadRef load, Emitter emitter);
    QCoro::Task<> fillBugsTotalDuration(LoadRef load, Emitter emitter);
};

} // namespace orvia
