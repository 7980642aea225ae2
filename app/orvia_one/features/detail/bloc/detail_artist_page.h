#pragma once

#include "orvia_one/features/detail/bloc/detail_bloc_part.h"

#include <QCoroTask>

#include <optional>

namespace orvia {

// The artist and Kugou category pages of DetailBloc: the artist's picture (held from earlier
// pages, looked up and kept), its sections, the Kugou artist sorts and a category's sections.
class DetailArtistPage : public DetailBlocPart
{
public:
    explicit DetailArtistPage(DetailBloc &bloc);

    // The picture an artist page shows before its load: its own, else the one held for it.
    [[nodiscard]] std::optional<QString> heldArtistImage(const ContentItem &item) const;

    QCoro::Task<> loadArtist(ContentItem item, LoadRef load, Emitter emitter);
    QCoro::Task<> loadKugouCategory(ContentItem item, LoadRef load, Emitter emitter);
    QCoro::Task<> onKugouArtistSortChanged(DetailKugouArtistSortChanged event, Emitter emitter);

private:
    [[nodiscard]] QString artistSourceOf(const ContentItem &item) const;
    [[nodiscard]] ContentItem withKugouArtistSort(const ContentItem &item) const;
};

} // namespace orvia
