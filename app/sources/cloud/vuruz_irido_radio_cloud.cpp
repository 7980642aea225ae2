/*
 * Translates between the screens' channels and the two objects behind them: the content source,
 * which works with content items, and the radio service, which takes the member's token. Reads
 * from the service report failure in a flag, which becomes an AppError here, while saving,
 * deleting and uploading hand back the service's own answer.
 */
#include "sources/cloud/vuruz_irido_radio_cloud.h"

#include "core/app_error.h"
#include "services/cloud/vuruz_irido_dio_service.h"
#include "sources/cloud/orvia_radio_source.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString GenreKind = u"genre"_s;
const QString OwnList = u"channel"_s;
const QString LoadFailed = u"load_failed"_s;

// The channels behind the source's items, in their order.
QList<RadioChannel> channelsOf(const QList<ContentItem> &items)
{
    QList<RadioChannel> channels;
    channels.reserve(items.size());
    for (const ContentItem &item : items)
        channels.append(RadioChannel::fromJson(item.raw));
    return channels;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

VuruzIridoRadioCloud::VuruzIridoRadioCloud(
    OrviaRadioSource &content, VuruzIridoDioService &radio, TokenGetter memberToken)
    : m_content(content), m_radio(radio), m_memberToken(std::move(memberToken))
{ }

QString VuruzIridoRadioCloud::token() const
{
    // Without a getter or a signed-in member this is an empty string. The test is needed because
    // calling an empty std::function throws.
    return m_memberToken ? m_memberToken().value_or(QString()) : QString();
}

QCoro::Task<QList<RadioChannel>> VuruzIridoRadioCloud::sectionPage(QString key, int page, int size)
{
    // The source pages by offset, so the page number is multiplied out: page 2 of size 20 starts
    // at 40. A size of 0 becomes 1 and a negative page becomes 0. An exception from the source
    // passes through to the caller.
    const int limit = std::max(size, 1);
    QCoro::Task<ContentPage> loading = m_content.viewAllPage(
        ContentViewAll{.path = std::move(key)}, limit, std::max(page, 0) * limit);
    const ContentPage found = co_await std::move(loading);
    co_return channelsOf(found.items);
}

QCoro::Task<VuruzIridoChannelPage> VuruzIridoRadioCloud::ownChannelPage(int page, int size)
{
    const RadioChannelPage found = co_await m_radio.myChannelsPage(OwnList, page, token(), size);
    if (found.failed)
        throw AppError(LoadFailed);
    co_return VuruzIridoChannelPage{.channels = found.channels, .last = found.last};
}

QCoro::Task<QList<RadioCategory>> VuruzIridoRadioCloud::genres(int size)
{
    // Page 0 below an empty parent is the start of the top level. The task is returned as it is,
    // so a failed read still reaches the caller as categoryPage's AppError.
    return categoryPage(GenreKind, QString(), 0, size);
}

QCoro::Task<QList<RadioChannel>> VuruzIridoRadioCloud::searchPage(
    VuruzIridoSearch search, int page, int size)
{
    QCoro::Task<RadioSearchResult> searching = m_radio.searchWithTotal(std::max(page, 0), token(),
        size, QString(), search.sortType, search.genreId, search.regionId, search.languageId);
    RadioSearchResult found = co_await std::move(searching);
    if (found.failed)
        throw AppError(LoadFailed);
    // The explicit move is needed because returning a member of a local would copy it.
    co_return std::move(found.channels);
}

QCoro::Task<QList<RadioCategory>> VuruzIridoRadioCloud::categoryPage(
    QString kind, QString parentId, int page, int size)
{
    QCoro::Task<RadioCategoryPage> reading
        = m_radio.categories(kind, token(), size, std::max(page, 0), parentId);
    RadioCategoryPage found = co_await std::move(reading);
    if (found.failed)
        throw AppError(LoadFailed);
    co_return std::move(found.categories);
}

QCoro::Task<bool> VuruzIridoRadioCloud::setFavorite(RadioChannel channel, bool favorite)
{
    if (channel.channelId <= 0)
        co_return false;
    // The await has to be inside the try, since that is where the task's exception surfaces. An
    // AppError counts as a refusal; other exceptions go on to the caller.
    try {
        QCoro::Task<> changing
            = m_content.setFavorite(OrviaRadioSource::channelItem(channel), favorite);
        co_await std::move(changing);
    } catch (const AppError &) {
        co_return false;
    }
    co_return true;
}

QCoro::Task<> VuruzIridoRadioCloud::play(QList<RadioChannel> channels, int position)
{
    // One item is made for each channel in the same order, so `position` points at the same entry
    // in both lists.
    QList<ContentItem> items;
    items.reserve(channels.size());
    for (const RadioChannel &channel : channels)
        items.append(OrviaRadioSource::channelItem(channel));
    return m_content.playFrom(std::move(items), position, QueueFromMode::end, std::nullopt);
}

QCoro::Task<std::optional<qint64>> VuruzIridoRadioCloud::uploadImage(QByteArray image)
{
    return m_radio.uploadChannelImage(std::move(image), token());
}

QCoro::Task<bool> VuruzIridoRadioCloud::saveChannel(VuruzIridoChannelDraft draft)
{
    // This is not a coroutine: the token is read when the method is called, not when the task is
    // awaited, and the service's task is the result.
    return m_radio.saveChannel(draft.title, draft.url, draft.channelId, draft.genreId,
        draft.regionId, draft.languageId, draft.fileId, draft.removeImage, token());
}

QCoro::Task<bool> VuruzIridoRadioCloud::deleteChannels(QList<qint64> channelIds)
{
    return m_radio.deleteChannels(std::move(channelIds), token());
}

} // namespace orvia
