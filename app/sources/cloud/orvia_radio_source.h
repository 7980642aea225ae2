#pragma once

#include "core/device_connection.h"
#include "sources/content_repository.h"

#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class BusyController;
struct RadioChannel;
class VuruzIridoDioService;

// The maker's internet-radio cloud as a content source ("ORVIA_RADIO"): its tabs as view-all
// lists, a title search of its channels, the member's favourite channels and playing channels
// on the streamer.
//
// The view-all paths: "recommend" and "popular" (and any other name) are the cloud's discover
// pages, "recent" and "favorite" the member's own lists, "region" every channel by name. Pages
// are numbered offset ÷ limit. The radio cloud answers its failures with an empty last page,
// so the lists end quietly; the member's lists are empty without a token.
//
// The object and everything handed to it must outlive its calls (the root keeps them all for
// the whole run).
class OrviaRadioSource final : public ContentRepository, public PagedViewAll
{
public:
    using DeviceGetter = std::function<DeviceConnection()>;
    using TokenGetter = std::function<std::optional<QString>()>;

    OrviaRadioSource(BusyController &busy, DeviceGetter device, TokenGetter memberToken,
        VuruzIridoDioService &radio);

    [[nodiscard]] QString providerId() const override;

    // A page of the tab and the list's total. While pages come back full and the cloud names
    // no total, the total is one more than seen so far, so the list asks for the next page.
    // A limit below 1 is 30.
    [[nodiscard]] QCoro::Task<ContentPage> viewAllPage(
        ContentViewAll link, int limit, int offset) override;
    // The items of viewAllPage; default limit 30.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit = std::nullopt, int offset = 0) override;
    // Channels by title, as items of kind track, with the cloud's total as given; any other
    // kind gives the empty page without a request. Default limit 20.
    [[nodiscard]] QCoro::Task<ContentPage> search(QString query, ContentItemKind kind,
        std::optional<int> limit = std::nullopt, int offset = 0) override;

    // Channels are the member's favourites on the radio cloud.
    [[nodiscard]] bool favoriteSupportedFor(const ContentItem &item) const override;
    // Nothing is sent for an item whose id is not a positive number. A change the cloud
    // refuses throws AppError("radio_favorite_failed"), so the heart goes back.
    [[nodiscard]] QCoro::Task<> setFavorite(ContentItem item, bool favorite) override;

    // The channels are handed to the streamer in one busy send, from the given position; the
    // queue mode, shuffle and playlist do not apply to radio. Throws
    // AppError("no_connected_device") without a streamer; the send's failure is thrown.
    [[nodiscard]] QCoro::Task<> play(
        ContentItem item, QueuePlayMode mode, bool shuffle = false) override;
    [[nodiscard]] QCoro::Task<> playAll(QList<ContentItem> items, bool shuffle,
        std::optional<ContentItem> playlist = std::nullopt) override;
    [[nodiscard]] QCoro::Task<> playFrom(QList<ContentItem> items, int start, QueueFromMode mode,
        std::optional<ContentItem> playlist) override;

    // The item of a channel: kind unknown, the channel id as its id, the first region and
    // genre as its subtitle, its record with "source" "ORVIA_RADIO".
    [[nodiscard]] static ContentItem channelItem(const RadioChannel &channel);

private:
    struct TabPage;
    [[nodiscard]] QCoro::Task<TabPage> loadPage(QString path, int page, int limit);
    [[nodiscard]] QCoro::Task<> playChannels(QList<ContentItem> items, int position);
    [[nodiscard]] QString token() const;

    BusyController &m_busy;
    DeviceGetter m_device;
    TokenGetter m_memberToken;
    VuruzIridoDioService &m_radio;
};

} // namespace orvia
