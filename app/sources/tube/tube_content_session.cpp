/*
 * Holds the inputs and services that the video source's parts share, and the rules by which they
 * read replies. The session asks for the member token anew on each call. The functions in
 * tube_content keep no state: they work out totals, image addresses, playlist ids and track lists
 * from their arguments alone.
 */
#include "sources/tube/tube_content_session.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "services/streamer/device_call.h"

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Everything a track page reply may name one track by.
constexpr std::string_view TrackKeys[]
    = {"title", "name", "id", "url", "playUrl", "webpageUrl", "clientKey"};

} // namespace ORVIA_UNIT
} // namespace

TubeContentSession::TubeContentSession(TubeContentInputs inputs, TubeContentServices services)
    : m_in(std::move(inputs)), m_services(services)
{ }

TubeContentSession::~TubeContentSession() = default;

std::optional<QString> TubeContentSession::token() const
{
    // The getter may be unset, and calling an empty std::function throws.
    std::optional<QString> token = m_in.memberToken ? m_in.memberToken() : std::nullopt;
    if (token && token->isEmpty())
        return std::nullopt;
    return token;
}

namespace tube_content {

ContentPage pageOf(QList<ContentItem> items, std::optional<int> total)
{
    return ContentPage{.items = std::move(items), .total = total};
}

int collectionTotal(const Json &reply, int count, int size, int page)
{
    const Json *own = firstPresentMember(reply, {"totalCount", "total"});
    if (own && own->is_number()) {
        const double value = own->get<double>();
        // A total of 0 or below, or one too large for an int, is not believed, and the estimate
        // below is used instead.
        if (std::isfinite(value) && value > 0 && value < double(std::numeric_limits<int>::max()))
            return clampedInt(value);
    }
    const Json *last = presentMember(reply, "last");
    const bool isLast = isTrue(last) || (last && last->is_number() && last->get<double>() == 1);
    // Pages count from 0 here. Page 2 of size 50 with 50 rows gives 150 seen, and 151 when more
    // may follow; with 30 rows it is short, so the total is 130.
    const int seen = page * size + count;
    return isLast || count < size ? seen : seen + 1;
}

QString absoluteDeviceImage(const QString &value, const QString &address)
{
    const QString path = value.trimmed();
    if (path.isEmpty() || path.startsWith(u"http"_s) || address.isEmpty())
        return value;
    const QString rooted = path.startsWith(u'/') ? path : u"/"_s + path;
    return u"http://"_s + address + u":8080"_s + rooted;
}

QString playlistApiId(const ContentItem &item)
{
    const Json *own = firstPresentMember(item.raw, {"playlistId", "id", "clientKey"});
    return own ? valueText(own) : item.id;
}

bool isYoutubePlaylistUrl(const QString &text)
{
    return text.contains(u"youtube.com"_s) || text.contains(u"youtu.be"_s);
}

QList<Json> trackItems(const Json &reply)
{
    QList<Json> tracks = device_call::objectElements(presentMember(reply, "tracks"));
    // The reply itself is tried as a track only when its list gives nothing.
    if (!tracks.isEmpty())
        return tracks;
    if (!reply.is_object() || reply.empty())
        return {};
    for (const std::string_view key : ORVIA_UNIT::TrackKeys) {
        if (presentMember(reply, key))
            return {reply};
    }
    return {};
}

} // namespace tube_content

} // namespace orvia
