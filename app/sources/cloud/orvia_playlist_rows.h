#pragma once

#include "sources/cloud/orvia_linked_context.h"

namespace orvia {

struct ContentPage;

// The playlist rows of the maker's cloud: the member's own playlists, the cloud playlists of
// the owner's media types (and their view-all pages), the popular, newest and recommended
// public playlists, and the banner.
class OrviaPlaylistRows
{
public:
    explicit OrviaPlaylistRows(OrviaLinkedContext &context) : m_ctx(context) { }

    // Each section below notes its cloud read's answer or failure in `reads`, when given; a
    // failed read gives no section.
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> myPlaylistSection(
        QString mediaTypes, bool allowEmpty, SharedReadTally reads = {});
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> onOrviaPlaylistSection();
    [[nodiscard]] QCoro::Task<QList<ContentItem>> onOrviaPlaylistPage();
    [[nodiscard]] QCoro::Task<ContentPage> onOrviaPlaylistPageWithTotal(
        int pageSize, int offset, std::optional<QString> mediaTypesOverride = std::nullopt);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> popularPlaylistSection(
        QString mediaTypes, SharedReadTally reads = {});
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> recentNewPlaylistSection(
        QString mediaTypes, SharedReadTally reads = {});
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> recommendPlaylistSection(
        QString mediaTypes, SharedReadTally reads = {});
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> bannerSection(
        QString resolutionType, SharedReadTally reads = {});

private:
    [[nodiscard]] std::optional<ContentModule> publicPlaylistSection(const QString &title,
        ContentModuleLayout layout, std::optional<ContentViewAll> viewAll, const Json &reply) const;

    OrviaLinkedContext &m_ctx;
};

} // namespace orvia
