/*
 * Gives the parts of the Qobuz source their common ground: the inputs they were built with, the
 * checks made before a request, and readers of loosely shaped JSON records. The login, streamer
 * and genre getters run again on every call, so a sign-out or a change of streamer shows at the
 * next call. Where a login or streamer is indispensable the accessor throws an AppError; the
 * others return an empty value. The record readers are free functions without state that pick ids,
 * albums and rows out of a ContentItem's raw record or a reply.
 */
#include "sources/qobuz/qobuz_source_context.h"

#include "core/app_error.h"
#include "core/lenient_json.h"
#include "data/dtos/orvia_dto.h"
#include "data/dtos/qobuz_dto.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A usable id: not empty, "0" or "null" in any case.
bool usableId(const QString &id)
{
    return !id.isEmpty() && id != u"0"_s && id.compare(u"null"_s, Qt::CaseInsensitive) != 0;
}

// The record the track's album is read from: its "data" map when it has one.
const Json &trackRecord(const ContentItem &track)
{
    const Json *data = presentMember(track.raw, "data");
    return data && data->is_object() ? *data : track.raw;
}

ServiceCloudSections::Inputs cloudSectionsOf(const QobuzSourceInputs &in)
{
    ServiceCloudSections::Inputs cloud{.source = u"QOBUZ"_s,
        .playlistTitleKey = u"qobuz_sec_orvia_playlist"_s,
        .device = in.device,
        .memberToken = in.memberToken};
    // Without section services both optionals stay unset, which is how linkedSections() and
    // classicSections() come to have nothing to give.
    if (in.sections) {
        cloud.linked.emplace(in.sections->linked());
        cloud.classic.emplace(ServiceCloudSections::Classic{.entityItems
            = [](const Json &entries) { return QobuzDto::classicArtistItems(entries); },
            .categories = [](const Json &reply) { return QobuzDto::classicModules(reply); },
            .service = in.sections->classic,
            .clock = in.sections->clock});
    }
    return cloud;
}

} // namespace ORVIA_UNIT
} // namespace

// m_cloud is built from m_in, not from the moved-from parameter, so m_in must stay declared before
// m_cloud in the class.
QobuzSourceContext::QobuzSourceContext(QobuzSourceInputs inputs)
    : m_in(std::move(inputs)), m_cloud(ORVIA_UNIT::cloudSectionsOf(m_in))
{ }

QobuzSourceContext::~QobuzSourceContext() = default;

QobuzUser QobuzSourceContext::requireUser() const
{
    // An unset getter counts as signed out, and so does a stored user who is not authenticated.
    std::optional<QobuzUser> user = m_in.currentUser ? m_in.currentUser() : std::nullopt;
    if (user && user->isAuthenticated())
        return *user;
    throw AppError(u"qobuz_login_required"_s);
}

std::optional<QString> QobuzSourceContext::signedInToken() const
{
    const std::optional<QobuzUser> user = m_in.currentUser ? m_in.currentUser() : std::nullopt;
    if (user && user->isAuthenticated())
        return user->authToken;
    return std::nullopt;
}

QString QobuzSourceContext::controlBaseOrFail() const
{
    // The device getter must be set: unlike currentUser and genreIds it is called without a test.
    const std::optional<QString> base = m_in.device().controlApiBase();
    if (!base)
        throw AppError(u"no_connected_device"_s);
    return *base;
}

std::optional<QString> QobuzSourceContext::deviceToken() const
{
    std::optional<QString> token = m_in.device().orviaToken;
    if (token && token->isEmpty())
        token.reset();
    return token;
}

QString QobuzSourceContext::genreFilterIds() const
{
    return m_in.genreIds ? m_in.genreIds() : QString();
}

OrviaLinkedSections *QobuzSourceContext::linkedSections()
{
    return m_cloud.linked();
}

OrviaClassicSections *QobuzSourceContext::classicSections()
{
    return m_cloud.classic();
}

namespace qobuz_records {

// "data" is consulted only when the top level has no such key. With key "albums",
// {"data":{"albums":{"items":[{"id":1},7]}}} gives one row, as the 7 is no object.
QList<Json> coll(const Json &response, std::string_view key)
{
    const Json *value = member(response, key);
    if (!value) {
        const Json *data = member(response, "data");
        if (data && data->is_object())
            value = member(*data, key);
    }
    if (value && value->is_object()) {
        const Json *items = member(*value, "items");
        if (items && items->is_array())
            value = items;
    }
    QList<Json> rows;
    if (value && value->is_array()) {
        for (const Json &entry : *value) {
            if (entry.is_object())
                rows.append(entry);
        }
    }
    return rows;
}

QStringList albumLookupIds(const ContentItem &item)
{
    using namespace ORVIA_UNIT;
    const Json &raw = item.raw;
    const Json data = qobuzJsonObject(member(raw, "data")).value_or(Json::object());
    const QString catalogKey = qobuzCatalogClientKey(item).trimmed();
    QStringList ids;
    // The order here is the order of preference. Trimming comes before the duplicate test, so "0",
    // " 12 ", "12" and "34" leave 12, 34.
    for (const QString &candidate : {catalogKey, memberText(raw, "clientKey"), item.id,
             memberText(data, "id"), memberText(raw, "qobuz_id"), memberText(data, "qobuz_id")}) {
        const QString id = candidate.trimmed();
        if (usableId(id) && !ids.contains(id))
            ids.append(id);
    }
    // Removed after collecting, so the id goes whichever field supplied it; the list may end up
    // empty.
    const QString apple = memberText(raw, "applemusic_id").trimmed();
    if (!apple.isEmpty())
        ids.removeAll(apple);
    // A cloud id equal to the catalogue key stays, because it is then also the key Qobuz is asked
    // with.
    if (qobuzIsOrviaRecord(raw)) {
        const QString cloudId = OrviaDto::idString(member(raw, "id"));
        if (!cloudId.isEmpty() && cloudId != catalogKey)
            ids.removeAll(cloudId);
    }
    return ids;
}

std::optional<QString> distinctOrviaAlbumId(const ContentItem &item)
{
    // An id written here wins without being compared to the Qobuz key.
    const QString written = memberText(item.raw, "_orviaAlbumId").trimmed();
    if (!written.isEmpty() && written != u"0"_s)
        return written;
    const QString cloudId = OrviaDto::idString(member(item.raw, "id")).trimmed();
    QString key = memberText(item.raw, "clientKey").trimmed();
    if (key.isEmpty())
        key = item.id.trimmed();
    // Raw id 901 with clientKey "555" gives 901, with clientKey "901" none. When clientKey and
    // item id are both blank, there is nothing to compare and any integer id is taken.
    if (!cloudId.isEmpty() && parseIntegerText(cloudId) && (key.isEmpty() || cloudId != key))
        return cloudId;
    return std::nullopt;
}

// The pointer leads into track.raw, so the track must outlive it and stay unchanged meanwhile.
const Json *albumMapOf(const ContentItem &track)
{
    const Json *album = presentMember(ORVIA_UNIT::trackRecord(track), "album");
    return album && album->is_object() ? album : nullptr;
}

QString albumIdOf(const ContentItem &track)
{
    const Json *album = albumMapOf(track);
    if (!album)
        return {};
    return firstPresentMemberText(*album, {"id", "album_id"});
}

ContentModule sectionOf(QString title, QList<ContentItem> items, bool rawTitle)
{
    ContentModule module;
    module.title = std::move(title);
    module.items = std::move(items);
    module.chipRows = 1;
    module.rawTitle = rawTitle;
    return module;
}

} // namespace qobuz_records

} // namespace orvia
