#pragma once

#include "sources/content_repository.h"
#include "sources/kugou/kugou_content_session.h"

#include <QCoroTask>

#include <optional>

namespace orvia {

// The entries under a Kugou album, playlist, artist or category, and an album's full record;
// the contracts are KugouSource's.
class KugouContentDetails
{
public:
    explicit KugouContentDetails(KugouContentSession &session);
    ~KugouContentDetails();
    KugouContentDetails(const KugouContentDetails &) = delete;
    KugouContentDetails &operator=(const KugouContentDetails &) = delete;

    [[nodiscard]] QCoro::Task<ContentPage> detailItemsPage(
        ContentItem item, std::optional<int> limit, int offset);
    [[nodiscard]] QCoro::Task<ContentItem> albumDetail(ContentItem album);

private:
    [[nodiscard]] QCoro::Task<ContentPage> feedExternalTrack(ContentItem item);
    [[nodiscard]] QCoro::Task<ContentPage> kindDetailPage(ContentItem item, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> freeSongsPage(ContentItem item, int offset);

    KugouContentSession &m_session;
    const KugouContentInputs &m_in;
};

} // namespace orvia
