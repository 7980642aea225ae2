#pragma once

#include "core/lifetime.h"
#include "sources/cloud/orvia_home_context.h"

namespace orvia {

// The playlist detail pages of the cloud home, and the picture of an artist from its own
// service.
class OrviaHomeDetails
{
public:
    explicit OrviaHomeDetails(OrviaHomeContext &context) : m_ctx(context) { }

    [[nodiscard]] QCoro::Task<ContentPage> detailItemsPage(
        ContentItem item, std::optional<int> limit, int offset);
    // Failures give an empty page.
    [[nodiscard]] QCoro::Task<OrviaDetailPage> detailItemsPageSorted(
        ContentItem item, int limit, int offset, bool ascending = false);
    // The page a detail page shows; cloud failures go through.
    [[nodiscard]] QCoro::Task<SortedDetailPage> sortedDetailPage(
        ContentItem item, int limit, int offset, bool ascending);
    // detailItemsPageSorted, letting cloud failures through.
    [[nodiscard]] QCoro::Task<OrviaDetailPage> fetchDetailPage(
        ContentItem item, int limit, int offset, bool ascending);
    [[nodiscard]] QCoro::Task<std::optional<QString>> artistImage(ContentItem artist);

private:
    OrviaHomeContext &m_ctx;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
