#pragma once

#include "core/lifetime.h"
#include "sources/cloud/orvia_home_context.h"

namespace orvia {

// The playlist search of the cloud home: only playlists are searched. The cloud's rate limit
// (HTTP 429 with the code "429.1") reaches the caller; every other failure gives an empty page.
class OrviaHomeSearch
{
public:
    explicit OrviaHomeSearch(OrviaHomeContext &context) : m_ctx(context) { }

    [[nodiscard]] QCoro::Task<ContentPage> search(
        QString query, ContentItemKind kind, std::optional<int> limit, int offset);

private:
    OrviaHomeContext &m_ctx;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
