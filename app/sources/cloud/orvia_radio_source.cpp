/*
 * Offers the cloud's radio channels as content items: tab lists, search, favorites and playback.
 * Channels from a list or a search become items through channelItem, which keeps the full record
 * in the item's raw data, and playChannels later rebuilds the channels from that record. The three
 * play methods all end in playChannels, which sends to the connected device through the busy
 * controller. The radio service reports a failed call in its result, and this class turns that
 * into an AppError.
 */
#include "sources/cloud/orvia_radio_source.h"

#include "core/app_error.h"
#include "core/busy_controller.h"
#include "data/dtos/orvia_dto.h"
#include "models/radio_records.h"
#include "services/cloud/vuruz_irido_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Used when no limit is given, and also in place of a limit below 1.
constexpr int DefaultTabLimit = 30;
constexpr int DefaultSearchLimit = 20;
const QString RadioSource = u"ORVIA_RADIO"_s;

// The region tab lists every channel by name.
const QString AllRegions = u"0"_s;
const QString ByName = u"NAME_ASC"_s;

// The limit must be at least 1, since it is the divisor; both callers make sure of that first.
// Pages are whole: with a limit of 30, offsets 60 and 75 both give page 2, and a negative offset
// gives page 0.
int pageOf(int offset, int limit)
{
    return std::max(offset, 0) / limit;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Common shape for the replies of the three service calls in loadPage. The total is absent when
// the cloud gives none.
struct OrviaRadioSource::TabPage
{
    QList<RadioChannel> channels;
    bool last = true;
    std::optional<int> total;
    bool failed = false;
};

OrviaRadioSource::OrviaRadioSource(
    BusyController &busy, DeviceGetter device, TokenGetter memberToken, VuruzIridoDioService &radio)
    : m_busy(busy)
    , m_device(std::move(device))
    , m_memberToken(std::move(memberToken))
    , m_radio(radio)
{ }

QString OrviaRadioSource::providerId() const
{
    return RadioSource;
}

// An empty string stands for no getter or no member token. Requests are still sent with it;
// nothing here stops them.
QString OrviaRadioSource::token() const
{
    return m_memberToken ? m_memberToken().value_or(QString()) : QString();
}

ContentItem OrviaRadioSource::channelItem(const RadioChannel &channel)
{
    // Playback depends on this copy of the record: without it playChannels could not rebuild the
    // channel. The id below is the decimal channel number, which setFavorite parses back.
    Json raw = channel.raw.is_object() ? channel.raw : Json::object();
    raw["source"] = RadioSource;
    return ContentItem{.kind = ContentItemKind::unknown,
        .id = QString::number(channel.channelId),
        .title = channel.title,
        .subtitle = channel.subtitle(),
        .imageUrl = channel.imageUrl.isEmpty() ? std::nullopt : std::optional(channel.imageUrl),
        .raw = std::move(raw)};
}

QCoro::Task<OrviaRadioSource::TabPage> OrviaRadioSource::loadPage(QString path, int page, int limit)
{
    const QString token = this->token();
    if (path == u"recent" || path == u"favorite") {
        const RadioChannelPage found = co_await m_radio.myChannelsPage(path, page, token, limit);
        co_return TabPage{found.channels, found.last, found.totalCount, found.failed};
    }
    // The region tab is a search without a text, over all regions and sorted by name.
    if (path == u"region") {
        const QString noFilter;
        const RadioSearchResult found = co_await m_radio.searchWithTotal(
            page, token, limit, noFilter, ByName, noFilter, AllRegions);
        const qsizetype count = found.channels.size();
        // The last page is worked out from the counts. Without a usable total, a page that is not
        // full is the last. With one, page 2 of 30 holding 15 channels gives 60 + 15 = 75, which
        // is the last for a total of 75. The product is taken in 64 bits so that it cannot
        // overflow int.
        const bool last = !found.totalCount || *found.totalCount < 1
            ? count < limit
            : qint64(page) * limit + count >= *found.totalCount;
        co_return TabPage{found.channels, last, found.totalCount, found.failed};
    }
    // Any other path is passed on to the discover call as it is.
    const RadioChannelPage found = co_await m_radio.discoverPage(path, page, token, limit);
    co_return TabPage{found.channels, found.last, found.totalCount, found.failed};
}

QCoro::Task<ContentPage> OrviaRadioSource::viewAllPage(ContentViewAll link, int limit, int offset)
{
    if (limit < 1)
        limit = DefaultTabLimit;
    offset = std::max(offset, 0);
    const TabPage page = co_await loadPage(link.path, pageOf(offset, limit), limit);
    // The radio cloud answers a failed read with an empty page: the list's load failed.
    if (page.failed)
        throw AppError(u"load_failed"_s);
    ContentPage out;
    for (const RadioChannel &channel : page.channels)
        out.items.append(channelItem(channel));
    // The total decides whether the list goes on. Offset 30 with 30 channels gives seen = 60: a
    // later page with a known total reports that total, one without reports 61, and the last page
    // reports 60, which ends the list. A page that is not full and has no total ends it too.
    const int seen = offset + int(out.items.size());
    if (!page.last && page.total && *page.total > 0)
        out.total = *page.total;
    else if (!page.last && !page.total && out.items.size() >= limit)
        // One more than seen keeps the list asking for the next page.
        out.total = seen + 1;
    else
        out.total = seen;
    co_return out;
}

QCoro::Task<QList<ContentItem>> OrviaRadioSource::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    const ContentPage page
        = co_await viewAllPage(std::move(link), limit.value_or(DefaultTabLimit), offset);
    co_return page.items;
}

QCoro::Task<ContentPage> OrviaRadioSource::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int offset)
{
    // Channels are found only under the track kind; other kinds get an empty page without a
    // request.
    if (kind != ContentItemKind::track)
        co_return ContentPage{};
    int size = limit.value_or(DefaultSearchLimit);
    if (size < 1)
        size = DefaultSearchLimit;
    const RadioSearchResult found
        = co_await m_radio.searchWithTotal(pageOf(offset, size), token(), size, query);
    if (found.failed)
        throw AppError(u"load_failed"_s);
    ContentPage out;
    for (const RadioChannel &channel : found.channels) {
        ContentItem item = channelItem(channel);
        // channelItem leaves the kind unknown, so it is set to the kind that was searched for.
        item.kind = ContentItemKind::track;
        out.items.append(std::move(item));
    }
    out.total = found.totalCount;
    co_return out;
}

bool OrviaRadioSource::favoriteSupportedFor(const ContentItem &) const
{
    return true;
}

QCoro::Task<> OrviaRadioSource::setFavorite(ContentItem item, bool favorite)
{
    bool ok = false;
    // An item whose id is not a positive number is ignored without an error, although
    // favoriteSupportedFor accepts every item.
    const qint64 channelId = OrviaDto::idString(Json(item.id)).toLongLong(&ok);
    if (!ok || channelId <= 0)
        co_return;
    const bool done = co_await m_radio.setFavorite(channelId, favorite, token());
    if (!done)
        throw AppError(u"radio_favorite_failed"_s);
}

QCoro::Task<> OrviaRadioSource::playChannels(QList<ContentItem> items, int position)
{
    QList<RadioChannel> channels;
    for (const ContentItem &item : items)
        channels.append(RadioChannel::fromJson(item.raw));
    // The device is asked for at the time of playing and checked before the list, so a missing
    // device is an error even when there is nothing to play.
    const std::optional<QString> base = m_device().controlApiBase();
    if (!base || base->isEmpty())
        throw AppError(u"no_connected_device"_s);
    if (channels.isEmpty())
        co_return;
    // The lambda captures the service pointer and copies of the address and the channels, so it
    // needs neither this object nor the locals of this coroutine. The position is passed on
    // unchecked.
    VuruzIridoDioService *radio = &m_radio;
    QCoro::Task<> sending = m_busy.runSend([radio, base = *base, channels, position] {
        return radio->play(base, channels, position);
    });
    co_await std::move(sending);
}

QCoro::Task<> OrviaRadioSource::play(ContentItem item, QueuePlayMode, bool)
{
    // A single item is a list of one, started at its first entry; the queue mode has no effect.
    return playChannels({std::move(item)}, 0);
}

QCoro::Task<> OrviaRadioSource::playAll(QList<ContentItem> items, bool, std::optional<ContentItem>)
{
    return playChannels(std::move(items), 0);
}

QCoro::Task<> OrviaRadioSource::playFrom(
    QList<ContentItem> items, int start, QueueFromMode, std::optional<ContentItem>)
{
    // The start index counts within items, and playChannels keeps their order and number, so it
    // still points at the same channel.
    return playChannels(std::move(items), start);
}

} // namespace orvia
