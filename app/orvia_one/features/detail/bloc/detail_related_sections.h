#pragma once

#include "orvia_one/features/detail/bloc/detail_bloc_part.h"

#include <QCoroTask>
#include <QList>

#include <memory>
#include <optional>

namespace orvia {

class DetailRelatedSession;

// The sections of a DetailBloc page: the related-sections session of each load (an artist's
// or a Kugou category's, or those under an album or playlist), an album's other versions on
// the streaming services, and the artist pictures filled into the sections shown.
class DetailRelatedSections : public DetailBlocPart
{
public:
    // The sections a session handed over for their missing artist pictures.
    struct FillArtistModules
    {
        QList<ContentModule> modules = {};
        LoadRef load = {};
    };
    struct FillExtraModules
    {
        QList<ContentModule> modules = {};
        LoadRef load = {};
    };

    explicit DetailRelatedSections(DetailBloc &bloc);

    // The session of `load`, publishing into the artist page's sections or those under the
    // rows.
    [[nodiscard]] std::shared_ptr<DetailRelatedSession> relatedSession(
        bool artistPage, LoadRef load, Emitter emitter);
    // The search for an album's other versions; none for other pages or without a finder.
    [[nodiscard]] std::optional<QCoro::Task<QList<ContentItem>>> otherVersionsFor(
        const ContentItem &header, const ContentItem &start) const;

    QCoro::Task<> onFillArtistModules(FillArtistModules event, Emitter emitter);
    QCoro::Task<> onFillExtraModules(FillExtraModules event, Emitter emitter);

private:
    QCoro::Task<> fillModules(
        QList<ContentModule> modules, LoadRef load, bool artistPage, Emitter emitter);
};

} // namespace orvia
