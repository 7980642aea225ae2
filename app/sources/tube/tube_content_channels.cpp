/*
 * Serves channel pages, related videos, genres, subscriptions and share links by calling the
 * NewPipe, member and share services. Member calls read the token from the session each time and,
 * without one, answer with an empty value and send nothing. The related reads, the subscribe
 * status and the share link log a failure and answer empty or false; the other calls let it reach
 * the caller.
 */
#include "sources/tube/tube_content_channels.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "services/cloud/orvia_share_dio_service.h"
#include "services/cloud/ziruz_iruz_member_dio_service.h"
#include "services/newpipe/newpipe_dio_service.h"
#include "services/streamer/device_call.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

TubeContentChannels::TubeContentChannels(TubeContentSession &session)
    : m_session(session), m_services(session.services())
{ }

TubeContentChannels::~TubeContentChannels() = default;

// A failure is thrown to the caller, unlike in playingRelatedChannel, which makes the same request
// but swallows it.
QCoro::Task<Json> TubeContentChannels::channelDetail(QString channel)
{
    co_return co_await m_services.newpipe.channelDetail(std::move(channel));
}

// No paging position is kept here: the caller hands back the next-page record itself.
QCoro::Task<Json> TubeContentChannels::channelDetailMore(QString channel, Json nextPage)
{
    co_return co_await m_services.newpipe.channelDetailMore(
        std::move(channel), std::move(nextPage));
}

QCoro::Task<TubeRelatedChannel> TubeContentChannels::playingRelatedChannel(QString channel)
{
    if (channel.isEmpty())
        co_return TubeRelatedChannel{};
    try {
        Json detail = co_await m_services.newpipe.channelDetail(std::move(channel));
        // The videos must be read before the detail is moved into the result below. Both steps
        // share one try block, so a failure in either gives an empty result, never a channel
        // without its videos.
        QList<ContentItem> videos = ZiruzIruzDto::items(device_call::jsonArray(
            device_call::objectElements(presentMember(detail, "relatedItems"))));
        co_return TubeRelatedChannel{.channel = std::move(detail), .videos = std::move(videos)};
    } catch (const std::exception &error) {
        Logging::caught(u"[tube] related channel failed"_s, error);
    }
    co_return TubeRelatedChannel{};
}

QCoro::Task<QList<ContentItem>> TubeContentChannels::playingRelatedVideos(QString videoId)
{
    if (videoId.isEmpty())
        co_return QList<ContentItem>{};
    try {
        const Json info = co_await m_services.newpipe.streamInfo(std::move(videoId));
        co_return ZiruzIruzDto::items(device_call::jsonArray(
            device_call::objectElements(presentMember(info, "relatedItems"))));
    } catch (const std::exception &error) {
        Logging::caught(u"[tube] related videos failed"_s, error);
    }
    co_return QList<ContentItem>{};
}

QCoro::Task<QList<Json>> TubeContentChannels::genreList()
{
    // The token is copied once into the coroutine, so a sign-out during the request does not
    // change the one being sent.
    const std::optional<QString> member = m_session.token();
    if (!member)
        co_return QList<Json>{};
    const Json genres = co_await m_services.member.genreList(*member);
    co_return device_call::objectElements(&genres);
}

QCoro::Task<QList<qint64>> TubeContentChannels::genrePreference()
{
    const std::optional<QString> member = m_session.token();
    if (!member)
        co_return QList<qint64>{};
    const Json preferred = co_await m_services.member.genrePreference(*member);
    QList<qint64> ids;
    for (const Json &entry : device_call::objectElements(&preferred)) {
        // One member is picked and then tested, with no second attempt. An entry {"genreId": 7,
        // "id": 3} gives 7, while {"genreId": "7", "id": 3} gives nothing, since the text is not a
        // number. Order and duplicates are kept.
        const Json *id = firstPresentMember(entry, {"genreId", "id"});
        if (id && id->is_number())
            ids.append(clampedInteger(*id));
    }
    co_return ids;
}

QCoro::Task<> TubeContentChannels::saveGenrePreference(QList<qint64> genreIds)
{
    const std::optional<QString> member = m_session.token();
    // Returns normally without a member, so the caller cannot tell this from a completed save.
    if (!member)
        co_return;
    co_await m_services.member.saveGenrePreference(*member, std::move(genreIds));
}

QCoro::Task<Json> TubeContentChannels::subscribeChannels(int page)
{
    const std::optional<QString> member = m_session.token();
    // An empty object and not a default Json, which would be null.
    if (!member)
        co_return Json::object();
    co_return co_await m_services.member.subscribeChannels(*member, page);
}

QCoro::Task<> TubeContentChannels::subscribe(QString channelId)
{
    const std::optional<QString> member = m_session.token();
    if (!member)
        co_return;
    co_await m_services.member.subscribe(*member, std::move(channelId));
}

QCoro::Task<> TubeContentChannels::unsubscribe(QString channelId)
{
    const std::optional<QString> member = m_session.token();
    if (!member)
        co_return;
    co_await m_services.member.unsubscribe(*member, std::move(channelId));
}

QCoro::Task<bool> TubeContentChannels::channelSubscribeStatus(QString channelId)
{
    const std::optional<QString> member = m_session.token();
    if (!member)
        co_return false;
    try {
        const Json reply
            = co_await m_services.member.channelSubscribeStatus(*member, std::move(channelId));
        // A boolean at the top level wins, even when it is false: {"subscribe": false, "data":
        // {"subscribe": true}} gives false. The type check matters because get<bool> throws on
        // other types; such a value falls through to "data".
        const Json *own = firstPresentMember(reply, {"subscribe", "subscribed"});
        if (own && own->is_boolean())
            co_return own->get<bool>();
        const Json *data = presentMember(reply, "data");
        if (data && data->is_object())
            co_return isTrue(presentMember(*data, "subscribe"))
                || isTrue(presentMember(*data, "subscribed"));
    } catch (const std::exception &error) {
        Logging::caught(u"[tube] subscribe status failed"_s, error);
    }
    // Also reached when the reply holds no usable flag, so false can mean unknown as well as not
    // subscribed.
    co_return false;
}

QCoro::Task<std::optional<QString>> TubeContentChannels::shareLink(ContentItem item)
{
    const Json *own = presentMember(item.raw, "source");
    const QString source = own ? valueText(own) : ZiruzIruzDto::Source;
    const QString kind = contentItemKindName(item.kind).toUpper();
    // A source "abc", a kind named "video" and the id "42" give "abc/VIDEO/42".
    const QString param = source + u"/"_s + kind + u"/"_s + item.id;
    try {
        // The subtitle goes first and the title last; these are plain strings, so a swap would
        // still compile.
        const Json reply = co_await m_services.share.connectLink(
            item.subtitle, param, item.imageUrl.value_or(QString()), item.title);
        co_return OrviaShareDioService::linkOf(reply);
    } catch (const std::exception &error) {
        Logging::caught(u"[tube] share link failed"_s, error);
    }
    co_return std::nullopt;
}

} // namespace orvia
