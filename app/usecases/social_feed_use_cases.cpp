/*
 * Reads the social feed and its replies, and sends likes, replies, posts and pictures to the
 * cloud. The plain calls read the base address and token anew and go through socialRead or
 * socialWrite, which take a label for what was tried. Creating or editing a post is a chain: check
 * the sign-in, upload the pictures in order, build the body with postBody and putTarget, then send
 * it through outcomeOfRequest. The static helpers work out what a shared item points at, video
 * ids, file names and picture addresses, and touch no object state.
 */
#include "usecases/social_feed_use_cases.h"

#include "core/clamped_number.h"
#include "core/clock.h"
#include "core/lenient_json.h"
#include "data/dtos/orvia_dto.h"
#include "data/dtos/qobuz_dto.h"
#include "repositories/social_feed_repository.h"
#include "usecases/friend_use_cases.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The media types whose shared items live on a streaming service: shared by their key.
bool isServiceMediaType(const QString &mediaType)
{
    // The comparison is case-sensitive, so callers pass the type in upper case, as feedTargetOf
    // does.
    static const QStringList types{u"TIDAL"_s, u"TIDAL_VIDEO"_s, u"QOBUZ"_s, u"BUGS"_s,
        u"BUGS_VIDEO"_s, u"APPLE_MUSIC"_s, u"KUGOU"_s};
    return types.contains(mediaType);
}

bool isVideoMediaType(const QString &mediaType)
{
    return mediaType == u"ZIRUZIRUZ"_s || mediaType == u"YOUTUBE"_s;
}

// Composers are shared as artists and mixes as playlists. Any kind not named here counts as a
// track, so a new kind that is something else needs its own case.
QString baseDataType(ContentItemKind kind)
{
    switch (kind) {
    case ContentItemKind::album:
        return u"ALBUM"_s;
    case ContentItemKind::artist:
    case ContentItemKind::composer:
        return u"ARTIST"_s;
    case ContentItemKind::playlist:
    case ContentItemKind::mix:
        return u"PLAYLIST"_s;
    default:
        return u"TRACK"_s;
    }
}

// The first of the raw "id", the raw "trackId" and the item id that reads as an integer.
std::optional<qint64> numericIdOf(const ContentItem &item)
{
    // The order matters: with "id" as "abc" and "trackId" as 42 the answer is 42, and the item's
    // own id is tried only when neither reads.
    for (const char *key : {"id", "trackId"}) {
        if (const std::optional<qint64> id = integerPartOrDecimalText(presentMember(item.raw, key)))
            return id;
    }
    const Json itemId = toStd(item.id);
    return integerPartOrDecimalText(&itemId);
}

// The service's own key of a shared item: the first present raw key, else the item id.
QString externalClientKeyOf(const ContentItem &item)
{
    const Json *key = firstPresentMember(item.raw,
        {"clientKey", "uuid", "tidal_id", "qobuz_id", "es_album_id", "applemusic_id", "mv_id",
            "track_id", "song_id"});
    return key ? valueText(key) : item.id;
}

// The whole text has to be a number that fits 64 bits: "123" is one, "12a" is not, and a run of 25
// digits is not either, as it overflows.
bool isDecimalInteger(const QString &text)
{
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

// The key of a shared video: its id from one of its addresses, else its own key or text id.
std::optional<QString> videoClientKeyOf(const ContentItem &item)
{
    // The addresses are tried before the stored key, and the first that yields an id wins.
    for (const char *key : {"url", "playUrl", "webpageUrl"}) {
        const QString id = SocialFeedUseCases::videoIdFromUrl(memberText(item.raw, key));
        if (!id.isEmpty())
            return id;
    }
    const QString clientKey = memberText(item.raw, "clientKey");
    if (!clientKey.isEmpty())
        return clientKey;
    // A purely numeric item id is not taken as a video key; with nothing else to go by the answer
    // is then nothing.
    if (!item.id.isEmpty() && !isDecimalInteger(item.id))
        return item.id;
    return std::nullopt;
}

bool isThumbnailHost(const QString &host)
{
    // The leading dot in the suffix keeps out hosts that merely end in the same letters. The
    // comparison is case-sensitive, so the caller lowers the host first.
    return host == u"i.ytimg.com"_s || host == u"img.youtube.com"_s
        || host.endsWith(u".ytimg.com"_s);
}

Json tagsJson(const QStringList &tags)
{
    // Made an array up front, so a post without tags carries an empty list and not null.
    Json list = Json::array();
    for (const QString &tag : tags)
        list.push_back(toStd(tag));
    return list;
}

// Writes only what is given and leaves the other keys out rather than setting them to null. An
// empty dataType leaves a value already in the post as it is, which postToFeed relies on.
void putTarget(Json &post, const QString &dataType, const std::optional<qint64> &targetId,
    const std::optional<QString> &clientKey)
{
    if (!dataType.isEmpty())
        post["dataType"] = toStd(dataType);
    if (targetId)
        post["targetId"] = *targetId;
    if (clientKey)
        post["targetClientKey"] = toStd(*clientKey);
}

// The shared part of a new or edited post, in the order the cloud lists its fields.
Json postBody(const QString &mediaType, const QString &shareType, const QString &title,
    const QString &contents, const QStringList &tags, const QList<Json> &imageIds)
{
    Json post = Json::object();
    post["mediaType"] = toStd(mediaType);
    post["shareType"] = toStd(shareType);
    post["title"] = toStd(title);
    post["contents"] = toStd(contents);
    post["tags"] = tagsJson(tags);
    // Without pictures the "images" key is absent, not an empty list.
    if (!imageIds.isEmpty()) {
        Json images = Json::array();
        for (const Json &id : imageIds)
            images.push_back(id);
        post["images"] = std::move(images);
    }
    return post;
}

// Takes the started request by value and awaits it inside the try, so a failure ends as an outcome
// whether it is reported in the result or thrown. Only a reported error can become notAllowed; a
// thrown one is always failed.
QCoro::Task<FeedUploadOutcome> outcomeOfRequest(QCoro::Task<ResultValue<Json>> request)
{
    try {
        const ResultValue<Json> result = co_await std::move(request);
        if (result.error)
            logSocialFailure(u"a feed post"_s, result.error->message);
        co_return SocialFeedUseCases::outcomeOf(result.error);
    } catch (const std::exception &error) {
        logSocialFailure(u"a feed post"_s, Logging::describe(error));
    } catch (...) {
        logSocialFailure(u"a feed post"_s, QString());
    }
    co_return FeedUploadOutcome::failed;
}

} // namespace ORVIA_UNIT
} // namespace

SocialFeedUseCases::SocialFeedUseCases(Inputs inputs) : m_in(std::move(inputs))
{ }

QString SocialFeedUseCases::token() const
{
    // No token source and no token both give an empty text, and the plain calls are still made
    // with it. Posting and editing do not use this; they ask signedInToken and stop without a
    // login.
    return m_in.accessToken ? m_in.accessToken().value_or(QString()) : QString();
}

QCoro::Task<std::optional<SocialFeedPageData>> SocialFeedUseCases::fetchFeed(
    QString mediaTypes, std::optional<qint64> cursorId)
{
    co_return co_await socialRead(
        m_in.feed.fetchFeed(m_in.cloudBase(), cursorId, std::move(mediaTypes), token()),
        u"the feed"_s);
}

QCoro::Task<std::optional<SocialFeedPageData>> SocialFeedUseCases::fetchMemberFeed(
    QString mediaTypes, qint64 memberId, std::optional<qint64> cursorId)
{
    co_return co_await socialRead(m_in.feed.fetchMemberFeed(m_in.cloudBase(), cursorId,
                                      std::move(mediaTypes), memberId, token()),
        u"a member's feed"_s);
}

QCoro::Task<int> SocialFeedUseCases::fetchNewCount(QString mediaTypes)
{
    const std::optional<int> count = co_await socialRead(
        m_in.feed.fetchNewCount(m_in.cloudBase(), std::move(mediaTypes), token()),
        u"the new-post count"_s);
    // A failed count reads as 0, so the caller cannot tell it from having no new posts.
    co_return count.value_or(0);
}

QCoro::Task<bool> SocialFeedUseCases::markLast(qint64 postId)
{
    co_return co_await socialWrite(
        m_in.feed.markLast(m_in.cloudBase(), postId, token()), u"marking the newest post"_s);
}

QCoro::Task<std::optional<SocialFeedPost>> SocialFeedUseCases::fetchFeedDetail(qint64 postId)
{
    co_return co_await socialRead(
        m_in.feed.fetchFeedDetail(m_in.cloudBase(), postId, token()), u"a feed post"_s);
}

QCoro::Task<bool> SocialFeedUseCases::toggleThumbup(qint64 postId, bool like)
{
    co_return co_await socialWrite(
        m_in.feed.toggleThumbup(m_in.cloudBase(), postId, like, token()), u"a like"_s);
}

QCoro::Task<std::optional<SocialFeedReplyListData>> SocialFeedUseCases::fetchReplies(qint64 postId)
{
    co_return co_await socialRead(
        m_in.feed.fetchReplies(m_in.cloudBase(), postId, token()), u"the replies"_s);
}

QCoro::Task<bool> SocialFeedUseCases::addReply(
    QString contents, qint64 postId, std::optional<qint64> parentReplyId)
{
    co_return co_await socialWrite(
        m_in.feed.addReply(m_in.cloudBase(), std::move(contents), postId, parentReplyId, token()),
        u"a reply"_s);
}

QCoro::Task<bool> SocialFeedUseCases::editReply(qint64 replyId, QString contents)
{
    co_return co_await socialWrite(
        m_in.feed.editReply(m_in.cloudBase(), std::move(contents), replyId, token()),
        u"editing a reply"_s);
}

QCoro::Task<bool> SocialFeedUseCases::deleteReply(qint64 replyId)
{
    co_return co_await socialWrite(
        m_in.feed.deleteReply(m_in.cloudBase(), replyId, token()), u"deleting a reply"_s);
}

QCoro::Task<bool> SocialFeedUseCases::deleteFeed(qint64 postId)
{
    co_return co_await socialWrite(
        m_in.feed.deleteFeed(m_in.cloudBase(), postId, token()), u"deleting a post"_s);
}

QCoro::Task<std::optional<Json>> SocialFeedUseCases::uploadOne(
    FeedImageDraft image, QString urlName, QString token)
{
    const QString base = m_in.cloudBase();
    if (image.source == FeedImageSource::url) {
        // A picture given by address is named after the title, a picture given as bytes after the
        // current time.
        const QString fileName = uploadFileName(urlName, m_in.clock.nowMSecsSinceEpoch());
        const QString url = remoteImageUrl(image.url);
        const std::optional<Json> reply = co_await socialRead(
            m_in.feed.uploadImageFromUrl(base, fileName, url, std::move(token)),
            u"a picture upload"_s);
        // The two uploads answer in different shapes: here the id is at the top of the reply, for
        // a file it is inside "file". A reply without an id counts as a failed upload.
        co_return reply ? imageIdOf(presentMember(*reply, "id")) : std::nullopt;
    }
    const QString fileName = QString::number(m_in.clock.nowMSecsSinceEpoch()) + u".jpg"_s;
    const std::optional<Json> reply = co_await socialRead(
        m_in.feed.uploadImageFile(base, std::move(image.bytes), fileName, std::move(token)),
        u"a picture upload"_s);
    const Json *file = reply ? presentMember(*reply, "file") : nullptr;
    co_return file ? imageIdOf(presentMember(*file, "id")) : std::nullopt;
}

QCoro::Task<std::optional<QList<Json>>> SocialFeedUseCases::uploadAll(
    QList<FeedImageDraft> images, QString urlName, QString token)
{
    QList<Json> ids;
    // One upload at a time, so the ids keep the order of the pictures. The first failure ends the
    // loop, and the post is then not sent with only part of them. No pictures gives an empty list,
    // which is a success.
    for (const FeedImageDraft &image : std::as_const(images)) {
        const std::optional<Json> id = co_await uploadOne(image, urlName, token);
        if (!id)
            co_return std::nullopt;
        ids.append(*id);
    }
    co_return ids;
}

QCoro::Task<FeedUploadOutcome> SocialFeedUseCases::postToFeed(QString contents, ContentItem item,
    QString shareType, QString mediaType, QStringList tags, QString title,
    QList<FeedImageDraft> images)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<QString> bearer = signedInToken(m_in.accessToken);
    if (!bearer)
        co_return FeedUploadOutcome::failed;
    // The title typed for the post names the pictures only when the shared item has none of its
    // own.
    QString urlName = item.title;
    if (urlName.trimmed().isEmpty())
        urlName = title;
    const std::optional<QList<Json>> imageIds
        = co_await uploadAll(std::move(images), urlName, *bearer);
    // The uploads may have taken long; this must come before m_in is used again, as the object may
    // be gone by now.
    alive.check();
    if (!imageIds)
        co_return FeedUploadOutcome::failed;
    const FeedTarget target = feedTargetOf(item, mediaType);
    Json post = ORVIA_UNIT::postBody(mediaType, shareType, title, contents, tags, *imageIds);
    post["dataType"] = toStd(target.dataType);
    // The data type was set just above, so an empty one is passed here and only the id and key are
    // added.
    ORVIA_UNIT::putTarget(post, QString(), target.id, target.clientKey);
    co_return co_await ORVIA_UNIT::outcomeOfRequest(
        m_in.feed.createFeed(m_in.cloudBase(), std::move(post), *bearer));
}

QCoro::Task<FeedUploadOutcome> SocialFeedUseCases::updateFeedPost(QString contents,
    QList<FeedImageDraft> images, SocialFeedPost post, QString shareType, QStringList tags,
    QString title)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<QString> bearer = signedInToken(m_in.accessToken);
    if (!bearer)
        co_return FeedUploadOutcome::failed;
    // The token taken at the start serves the uploads and the update alike, so both run under the
    // same login.
    const std::optional<QList<Json>> imageIds
        = co_await uploadAll(std::move(images), title, *bearer);
    alive.check();
    if (!imageIds)
        co_return FeedUploadOutcome::failed;
    Json body = Json::object();
    body["id"] = post.id;
    // Adds the shared fields to the body next to the id already in it. The media type comes from
    // the existing post, so an edit cannot change it.
    body.update(ORVIA_UNIT::postBody(post.mediaType, shareType, title, contents, tags, *imageIds));
    // The target is carried over from the post as it was read; it is not worked out again from an
    // item.
    ORVIA_UNIT::putTarget(body, post.dataType, post.targetId, post.targetClientKey);
    co_return co_await ORVIA_UNIT::outcomeOfRequest(
        m_in.feed.updateFeed(m_in.cloudBase(), std::move(body), post.id, *bearer));
}

FeedTarget SocialFeedUseCases::feedTargetOf(const ContentItem &item, const QString &mediaType)
{
    // The type tests compare in upper case. The post itself still carries the media type as the
    // caller gave it.
    const QString type = mediaType.toUpper();
    const QString dataType = ORVIA_UNIT::baseDataType(item.kind);
    const std::optional<qint64> numericId = ORVIA_UNIT::numericIdOf(item);
    if (ORVIA_UNIT::isServiceMediaType(type)) {
        // A playlist flagged as Orvia's own is addressed by its number, even under a service media
        // type, and gets no EXTERNAL_ prefix.
        if (dataType == u"PLAYLIST"_s && playlistIsOrviaFlag(presentMember(item.raw, "isOrvia")))
            return {.dataType = dataType, .id = numericId};
        QString clientKey = type == u"QOBUZ"_s ? qobuzCatalogClientKey(item)
                                               : ORVIA_UNIT::externalClientKeyOf(item);
        // The prefix goes with a key instead of a number: a TIDAL album whose raw "clientKey" is
        // "77" becomes EXTERNAL_ALBUM with key "77" and no id.
        return {.dataType = u"EXTERNAL_"_s + dataType, .clientKey = std::move(clientKey)};
    }
    if (ORVIA_UNIT::isVideoMediaType(type)) {
        // For videos a numeric id wins over any address, so an item with id "12" is a plain target
        // 12. Only without one is the video's key used, and with neither the data type goes out
        // alone.
        if (numericId)
            return {.dataType = dataType, .id = numericId};
        if (std::optional<QString> key = ORVIA_UNIT::videoClientKeyOf(item))
            return {.dataType = u"EXTERNAL_"_s + dataType, .clientKey = std::move(key)};
        return {.dataType = dataType};
    }
    return {.dataType = dataType, .id = numericId};
}

QString SocialFeedUseCases::videoIdFromUrl(const QString &text)
{
    if (text.isEmpty())
        return QString();
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid()) {
        // A filled "v" parameter is taken as it stands, without the length and character checks of
        // the patterns below. Text that is no strictly valid address, or has no "v", falls through
        // to them.
        const QString v = QUrlQuery(url).queryItemValue(u"v"_s, QUrl::FullyDecoded);
        if (!v.isEmpty())
            return v;
    }
    // The id must have at least six letters, digits, underscores or hyphens and ends at the first
    // other character: youtu.be followed by /abc_123?t=5 gives abc_123.
    static const QRegularExpression forms(
        u"(?:youtube\\.com/watch\\?(?:[^#\\s]*&)?v=|youtube\\.com/embed/|youtu\\.be/)"
        "([A-Za-z0-9_-]{6,})"_s,
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression shorts(
        u"youtube\\.com/shorts/([A-Za-z0-9_-]{6,})"_s, QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpression *form : {&forms, &shorts}) {
        const QRegularExpressionMatch match = form->match(text);
        if (match.hasMatch())
            return match.captured(1);
    }
    return QString();
}

QString SocialFeedUseCases::uploadFileName(const QString &name, qint64 nowMs)
{
    QString kept;
    // Keeps ASCII letters and digits, Hangul syllables, the main block of CJK ideographs and white
    // space, and drops the rest: "Lo-Fi: 7!" becomes "LoFi 7". It looks at single UTF-16 units, so
    // characters made of a surrogate pair, such as emoji, are dropped too.
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool asciiWord
            = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
        const bool hangul = u >= 0xAC00 && u <= 0xD7A3;
        const bool ideograph = u >= 0x4E00 && u <= 0x9FFF;
        if (asciiWord || hangul || ideograph || c.isSpace())
            kept.append(c);
    }
    // Dropped characters can leave spaces at the ends. A name with nothing left, such as "!!!", is
    // replaced by the time in milliseconds.
    kept = kept.trimmed();
    return kept.isEmpty() ? QString::number(nowMs) : kept;
}

QString SocialFeedUseCases::remoteImageUrl(const QString &url)
{
    const QString trimmed = url.trimmed();
    QUrl parsed(trimmed, QUrl::StrictMode);
    // An address that does not parse or is on another host is passed on unchanged apart from the
    // trimming.
    if (!parsed.isValid() || !ORVIA_UNIT::isThumbnailHost(parsed.host().toLower()))
        return trimmed;
    // Matches only at the end of the path and only these names; hqdefault is not among them, so an
    // address that already has it is returned as it is.
    static const QRegularExpression small(
        u"/(default|mqdefault|sddefault|maxresdefault|hq720|1|2|3)\\.(jpg|webp)$"_s,
        QRegularExpression::CaseInsensitiveOption);
    const QString path = parsed.path();
    const QRegularExpressionMatch match = small.match(path);
    if (!match.hasMatch())
        return trimmed;
    // The match begins at the slash, so the new name brings its own: /vi/abc/maxresdefault.JPG
    // becomes /vi/abc/hqdefault.jpg. Only the path is replaced; a query stays.
    parsed.setPath(
        path.left(match.capturedStart()) + u"/hqdefault."_s + match.captured(2).toLower());
    return parsed.toString();
}

FeedUploadOutcome SocialFeedUseCases::outcomeOf(const std::optional<ErrorValue> &error)
{
    if (!error)
        return FeedUploadOutcome::success;
    // Either sign is enough, the error code or the HTTP status.
    if (error->code == u"403.9"_s || error->statusCode == 403)
        return FeedUploadOutcome::notAllowed;
    return FeedUploadOutcome::failed;
}

std::optional<Json> SocialFeedUseCases::imageIdOf(const Json *value)
{
    // No id means the upload counts as failed, which stops the whole post in uploadAll.
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_number_integer())
        return *value;
    // A number held as floating point, such as 12.0, is turned into an integer so that the id goes
    // out as 12.
    if (value->is_number())
        return Json(clampedInteger(*value));
    if (value->is_string()) {
        // Digits in a text become a number, "42" turning into 42; a text that is no integer, such
        // as "a1b2", falls through and is kept as text.
        if (const std::optional<qint64> id = parseIntegerText(valueText(value)))
            return Json(*id);
    }
    return Json(toStd(valueText(value)));
}

} // namespace orvia
