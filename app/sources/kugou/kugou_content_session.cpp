/*
 * Supplies the request bodies, the login values and the control address to the other parts, and
 * the readers that take rows and totals out of replies. body() joins the defaults, made from the
 * current device, clock and user, with a caller's extra fields. The readers accept replies with or
 * without a "data" map and answer odd shapes with empty results instead of throwing.
 */
#include "sources/kugou/kugou_content_session.h"

#include "core/clock.h"
#include "core/lenient_json.h"
#include "data/dtos/kugou_dto.h"
#include "services/kugou/kugou_content_dio_service.h"
#include "sources/kugou/kugou_utils.h"
#include "sources/play_refusal.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString DefaultFavoriteName
    = QString::fromUtf8("\xe9\xbb\x98\xe8\xae\xa4\xe6\x94\xb6\xe8\x97\x8f");
// Divides the two units of open_time: values from here on are read as milliseconds, smaller ones
// as seconds.
constexpr qint64 MillisecondStamps = 1000000000000LL;

} // namespace ORVIA_UNIT
} // namespace

KugouContentSession::KugouContentSession(KugouContentInputs inputs) : m_in(std::move(inputs))
{ }

KugouContentSession::~KugouContentSession() = default;

// A token of four characters or fewer gives an empty text, not nullopt; "abcdefgh" gives "abcd".
std::optional<QString> KugouContentSession::contentDeviceToken(const DeviceConnection &device)
{
    const QString token = device.orviaToken.value_or(QString());
    if (token.size() > 4)
        return token.left(token.size() - 4);
    return QString();
}

QString KugouContentSession::token() const
{
    // Calling an empty std::function throws, hence the check. Without a user the token is an empty
    // text, which callers test as "not logged in".
    const std::optional<KugouUser> user = m_in.currentUser ? m_in.currentUser() : std::nullopt;
    return user ? user->token : QString();
}

QString KugouContentSession::userId() const
{
    const std::optional<KugouUser> user = m_in.currentUser ? m_in.currentUser() : std::nullopt;
    return user ? user->userId : QString();
}

Json KugouContentSession::body(const Json &extra) const
{
    const DeviceConnection device = m_in.device();
    // A deviceId source, when set, replaces the shortened token altogether. If the chosen one
    // yields nothing, the full device token is sent instead.
    std::optional<QString> deviceToken
        = m_in.deviceId ? m_in.deviceId() : contentDeviceToken(device);
    if (!deviceToken || deviceToken->isEmpty())
        deviceToken = device.orviaToken;
    Json made = KugouUtils::defaultBody({.partnerId = m_in.services.content.config().partner(),
        .nowMs = m_in.clock.nowMSecsSinceEpoch(),
        .deviceToken = deviceToken,
        .token = token(),
        .userId = userId()});
    KugouUtils::merge(made, extra);
    return made;
}

QString KugouContentSession::controlBaseOrFail() const
{
    const std::optional<QString> base = m_in.device().controlApiBase();
    // refuse has to leave by throwing, as the return below reads the optional without another
    // check.
    if (!base)
        refuse("no_connected_device");
    return *base;
}

QCoro::Task<std::optional<ContentItem>> KugouContentSession::songInfo(QString songId)
{
    Json extra = Json::object();
    extra["songs_id"] = Json::array({songId});
    const Json reply = co_await m_in.services.content.songInfos(body(extra));
    const QList<Json> rows = kugou_content::songsRows(reply);
    if (rows.isEmpty())
        co_return std::nullopt;
    co_return KugouDto::track(rows.first());
}

namespace kugou_content {

// The pointer leads into reply and is valid only as long as reply is.
const Json *dataMap(const Json &reply)
{
    const Json *data = presentMember(reply, "data");
    return data && data->is_object() ? data : nullptr;
}

const Json &dataOrEmpty(const Json &reply)
{
    // Static, so that the returned reference stays valid after the call.
    static const Json empty = Json::object();
    const Json *data = dataMap(reply);
    return data ? *data : empty;
}

QList<Json> list(const Json *value)
{
    QList<Json> rows;
    if (!value || !value->is_array())
        return rows;
    // Copies the maps and skips other entries: [{...}, null, 3, {...}] gives two rows.
    for (const Json &entry : *value) {
        if (entry.is_object())
            rows.append(entry);
    }
    return rows;
}

QList<Json> songsRows(const Json &reply)
{
    if (!reply.is_object() || reply.empty())
        return {};
    // Without a "data" map, "songs" is looked up in the reply itself.
    const Json *data = dataMap(reply);
    return list(presentMember(data ? *data : reply, "songs"));
}

QList<Json> favoriteRows(const Json &reply, std::string_view key)
{
    if (!reply.is_object() || reply.empty())
        return {};
    const Json *data = dataMap(reply);
    const Json &base = data ? *data : reply;
    const QList<Json> outer = list(presentMember(base, key));
    const Json *innerData = presentMember(base, "data");
    const QList<Json> inner = innerData && innerData->is_object()
        ? list(presentMember(*innerData, key))
        : QList<Json>();
    // The inner rows win only when there are some; an empty inner list does not hide the outer
    // one.
    return inner.isEmpty() ? outer : inner;
}

qint64 favoriteTotalOf(const Json &reply)
{
    if (!reply.is_object() || reply.empty())
        return 0;
    const Json *data = dataMap(reply);
    const Json &base = data ? *data : reply;
    const Json *innerData = presentMember(base, "data");
    const qint64 inner = innerData && innerData->is_object()
        ? KugouUtils::toInt(presentMember(*innerData, "total"))
        : 0;
    const qint64 outer = KugouUtils::toInt(presentMember(base, "total"));
    const qint64 top = KugouUtils::toInt(presentMember(reply, "totalCount"));
    // The innermost positive total wins, and 0 counts as missing: inner 0, outer 0 and totalCount
    // 37 give 37.
    if (inner > 0)
        return inner;
    if (outer >= 1)
        return outer;
    return top;
}

const QString &defaultFavoriteName()
{
    return ORVIA_UNIT::DefaultFavoriteName;
}

bool isDefaultFavoriteSelfPlaylist(const Json &row)
{
    if (memberText(row, "playlist_name") != ORVIA_UNIT::DefaultFavoriteName)
        return false;
    // The name alone is not enough, as another playlist could bear it; the extra id must be absent
    // or 1.
    const Json *extra = presentMember(row, "playlist_extra_id");
    return !extra || KugouUtils::toInt(extra) == 1;
}

bool isFreeSongOpen(const Json &row, qint64 nowMs)
{
    const qint64 t = KugouUtils::toInt(presentMember(row, "open_time"));
    // A missing or zero time sets no limit.
    if (t <= 0)
        return true;
    // Brings seconds to the unit of nowMs: 1700000000 becomes 1700000000000.
    const qint64 limit = t >= ORVIA_UNIT::MillisecondStamps ? t : t * 1000;
    return nowMs < limit;
}

QList<ContentItem> selfPlaylistItems(const QList<Json> &rows)
{
    QList<Json> marked;
    // Each row is copied, so the mark does not touch the caller's rows.
    // KugouContentInterceptor::isOwnedPlaylist reads it from the item's record.
    for (Json row : rows) {
        row["isMyPlaylist"] = true;
        marked.append(std::move(row));
    }
    return KugouDto::items(marked, ContentItemKind::playlist);
}

std::optional<int> positiveTotal(qint64 total)
{
    if (total < 1)
        return std::nullopt;
    // Capped before the cast, since a larger value would not fit an int.
    return int(qMin<qint64>(total, std::numeric_limits<int>::max()));
}

// limit must be at least 1. With 20 a page, offsets 0 to 19 give page 1 and offset 40 gives page
// 3.
int pageOf(int offset, int limit)
{
    return offset / limit + 1;
}

ContentModule section(QString title, QList<ContentItem> items, ContentModuleLayout layout)
{
    ContentModule module;
    module.title = std::move(title);
    module.items = std::move(items);
    module.layout = layout;
    module.chipRows = 1;
    return module;
}

} // namespace kugou_content

} // namespace orvia
