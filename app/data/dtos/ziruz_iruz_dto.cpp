#include "data/dtos/ziruz_iruz_dto.h"

#include "core/capped_text.h"
#include "core/clamped_number.h"
#include "core/lenient_json.h"

#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <initializer_list>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The video site's link forms. A host matches itself and its sub-domains ("www.", "m.",
// "music.") but not a longer name that ends in it.
const QRegularExpression &mainLinkForms()
{
    static const QRegularExpression forms(
        uR"((?<![A-Za-z0-9-])(?:youtube\.com/(?:watch\?(?:[^#]*&)?v=|embed/)|youtu\.be/)([A-Za-z0-9_-]{11}))"_s);
    return forms;
}

const QRegularExpression &shortsLinkForm()
{
    static const QRegularExpression form(
        uR"((?<![A-Za-z0-9-])youtube\.com/shorts/([A-Za-z0-9_-]{11}))"_s);
    return form;
}

// The site's still image of a video.
QString siteThumbnail(const QString &videoId)
{
    return u"https://i.ytimg.com/vi/"_s + videoId + u"/hqdefault.jpg"_s;
}

const QString LiveStream = u"LIVE_STREAM"_s;

bool isVideoIdText(const QString &text)
{
    if (text.size() != 11)
        return false;
    bool digitsOnly = true;
    for (const QChar c : text) {
        const bool digit = c >= u'0' && c <= u'9';
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (!digit && !letter && c != u'_' && c != u'-')
            return false;
        digitsOnly = digitsOnly && digit;
    }
    return !digitsOnly;
}

// The first of `keys` whose text is not empty (untrimmed); empty when none is.
QString firstText(const Json &record, std::initializer_list<std::string_view> keys)
{
    for (const std::string_view key : keys) {
        QString text = memberText(record, key);
        if (!text.isEmpty())
            return text;
    }
    return {};
}

// The record's "data" member when it is an object, else an empty object.
const Json &dataObject(const Json &record)
{
    static const Json empty = Json::object();
    const Json *data = presentMember(record, "data");
    return data && data->is_object() ? *data : empty;
}

// The record's "data" object, also when it comes as the text of one; else an empty object.
Json dataMap(const Json &record)
{
    const Json *data = presentMember(record, "data");
    if (!data)
        return Json::object();
    if (data->is_object())
        return *data;
    if (data->is_string()) {
        const QString text = fromStd(data->get<std::string>());
        if (!text.trimmed().isEmpty()) {
            std::optional<Json> decoded = parseJson(text);
            if (decoded && decoded->is_object())
                return std::move(*decoded);
        }
    }
    return Json::object();
}

QString videoIdFromUrl(const QString &text)
{
    if (text.isEmpty())
        return {};
    if (const QRegularExpressionMatch match = mainLinkForms().match(text); match.hasMatch())
        return match.captured(1);
    if (const QRegularExpressionMatch match = shortsLinkForm().match(text); match.hasMatch())
        return match.captured(1);
    const QString watch = u"watch?v="_s;
    const qsizetype at = text.lastIndexOf(watch);
    if (at >= 0) {
        QString tail = text.mid(at + watch.size());
        tail = tail.left(tail.indexOf(u'&'));
        tail = tail.left(tail.indexOf(u'#'));
        if (isVideoIdText(tail))
            return tail;
    }
    return {};
}

QString coerceVideoId(const QString &value)
{
    const QString text = value.trimmed();
    if (text.isEmpty() || text == u"null"_s || text == u"(null)"_s)
        return {};
    if (isVideoIdText(text))
        return text;
    QString extracted = videoIdFromUrl(text);
    return isVideoIdText(extracted) ? extracted : QString();
}

QString videoIdOf(const Json &record)
{
    const Json &data = dataObject(record);
    for (const std::string_view key : {"clientKey", "videoId", "playUrl"}) {
        for (const Json *holder : {&record, &data}) {
            QString id = coerceVideoId(memberText(*holder, key));
            if (!id.isEmpty())
                return id;
        }
    }
    for (const std::string_view key : {"url", "playUrl", "webpageUrl", "originalUrl"}) {
        for (const Json *holder : {&record, &data}) {
            QString id = coerceVideoId(videoIdFromUrl(memberText(*holder, key)));
            if (!id.isEmpty())
                return id;
        }
    }
    return coerceVideoId(memberText(record, "id"));
}

// A text that is a web address, trimmed.
std::optional<QString> httpUrl(const Json *value)
{
    if (!value || !value->is_string())
        return std::nullopt;
    QString text = fromStd(value->get<std::string>()).trimmed();
    if (text.startsWith(u"http://"_s, Qt::CaseInsensitive)
        || text.startsWith(u"https://"_s, Qt::CaseInsensitive))
        return text;
    return std::nullopt;
}

// A web address, or an object whose "url" is one.
std::optional<QString> imageEntry(const Json &entry)
{
    if (std::optional<QString> url = httpUrl(&entry))
        return url;
    if (entry.is_object())
        return httpUrl(presentMember(entry, "url"));
    return std::nullopt;
}

// The first usable entry of a "thumbnails" list.
std::optional<QString> anyListedImage(const Json *value)
{
    if (!value || !value->is_array())
        return std::nullopt;
    for (const Json &entry : *value) {
        if (std::optional<QString> url = imageEntry(entry))
            return url;
    }
    return std::nullopt;
}

// A "thumbnail" value: its first element when it is a non-empty list, else itself.
std::optional<QString> leadingImage(const Json *value)
{
    if (value && value->is_array() && !value->empty())
        return imageEntry(value->front());
    return httpUrl(value);
}

std::optional<QString> thumbnailOf(const Json &record)
{
    const Json &data = dataObject(record);
    for (const std::string_view key : {"thumbnailUrl", "imgUrl"}) {
        for (const Json *holder : {&record, &data}) {
            if (std::optional<QString> url = httpUrl(presentMember(*holder, key)))
                return url;
        }
    }
    for (const Json *holder : {&record, &data}) {
        if (std::optional<QString> url = anyListedImage(presentMember(*holder, "thumbnails")))
            return url;
    }
    for (const Json *holder : {&record, &data}) {
        if (std::optional<QString> url = leadingImage(presentMember(*holder, "thumbnail")))
            return url;
    }
    const QString id = videoIdOf(record);
    if (!id.isEmpty())
        return siteThumbnail(id);
    return std::nullopt;
}

bool isUsableName(const QString &text)
{
    return !text.isEmpty() && text != u"null"_s;
}

QString artistsLabel(const Json *value)
{
    if (!value)
        return {};
    if (value->is_string()) {
        const QString text = fromStd(value->get<std::string>()).trimmed();
        return isUsableName(text) ? text : QString();
    }
    if (!value->is_array())
        return {};
    QStringList names;
    for (const Json &entry : *value) {
        QString name;
        if (entry.is_string())
            name = fromStd(entry.get<std::string>()).trimmed();
        else if (entry.is_object())
            name = firstNonBlankMemberText(entry, {"name", "artist_nm", "title"});
        if (isUsableName(name))
            names.append(name);
    }
    return names.join(u", "_s);
}

QString channelNameOf(const Json &record)
{
    const Json data = dataMap(record);
    if (const Json *snippet = presentMember(data, "snippet"); snippet && snippet->is_object()) {
        QString title = memberText(*snippet, "channelTitle");
        if (!title.isEmpty())
            return title;
    }
    for (const std::string_view key :
        {"uploaderName", "channelName", "channelNm", "artistsString"}) {
        QString name = memberText(record, key);
        if (isUsableName(name))
            return name;
    }
    QString artists = artistsLabel(presentMember(record, "artists"));
    if (artists.isEmpty())
        artists = artistsLabel(presentMember(data, "artists"));
    return artists;
}

// Texts and real numbers of this many seconds (about 31 years) or more are unreadable, so that
// neither the conversions nor the sums below can overflow.
constexpr qint64 LongestDuration = 1'000'000'000;

bool isDigits(const QString &text)
{
    if (text.isEmpty() || text.size() > 9)
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Whole seconds of a number, a whole-number text or an ISO-8601 "PT…H…M…S" text (fractions
// of a second dropped); else 0.
qint64 durationSec(const Json *value)
{
    if (!value)
        return 0;
    if (value->is_number_integer())
        return clampedInteger(*value);
    if (value->is_number_float()) {
        const double seconds = value->get<double>();
        if (!std::isfinite(seconds) || std::fabs(seconds) >= double(LongestDuration))
            return 0;
        return clampedInteger(seconds);
    }
    if (!value->is_string())
        return 0;
    const QString text = fromStd(value->get<std::string>()).trimmed();
    static const QRegularExpression whole(u"^[+-]?[0-9]{1,9}$"_s);
    if (whole.match(text).hasMatch())
        return text.toLongLong();
    static const QRegularExpression iso(
        u"^PT(?:([0-9]{1,9})H)?(?:([0-9]{1,9})M)?(?:([0-9]{1,9})(?:\\.[0-9]+)?S)?$"_s);
    if (const QRegularExpressionMatch match = iso.match(text); match.hasMatch()) {
        const qint64 total = match.captured(1).toLongLong() * 3600
            + match.captured(2).toLongLong() * 60 + match.captured(3).toLongLong();
        return total < LongestDuration ? total : 0;
    }
    return 0;
}

// Seconds of a clock text, "m:ss" or "h:mm:ss", each part a whole number; else 0.
qint64 clockSeconds(const Json *value)
{
    const QStringList parts = valueText(value).split(u':');
    if (parts.size() != 2 && parts.size() != 3)
        return 0;
    qint64 total = 0;
    for (const QString &part : parts) {
        if (!isDigits(part))
            return 0;
        total = total * 60 + part.toLongLong();
    }
    return total < LongestDuration ? total : 0;
}

// "m:ss" under an hour, "h:mm:ss" from an hour; "00:00" below a second.
QString mmss(qint64 seconds)
{
    if (seconds < 1)
        return u"00:00"_s;
    const qint64 hours = seconds / 3600;
    const qlonglong minutes = (seconds % 3600) / 60;
    const qlonglong rest = seconds % 60;
    const QString minutesAndSeconds
        = u"%1:%2"_s.arg(minutes, hours > 0 ? 2 : 1, 10, QChar(u'0')).arg(rest, 2, 10, QChar(u'0'));
    return hours > 0 ? QString::number(hours) + u':' + minutesAndSeconds : minutesAndSeconds;
}

// Seconds of a duration value, read as a number or ISO text first and as a clock text next.
qint64 durationSeconds(const Json *value)
{
    const qint64 seconds = durationSec(value);
    return seconds >= 1 ? seconds : clockSeconds(value);
}

bool isLive(const Json &record)
{
    return memberText(record, "streamType") == LiveStream;
}

Json withSource(const Json &record)
{
    Json raw = record;
    raw["source"] = ZiruzIruzDto::Source;
    return raw;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool ZiruzIruzDto::isYoutubeVideoId(const QString &text)
{
    return isVideoIdText(text.trimmed());
}

QString ZiruzIruzDto::videoId(const Json &record)
{
    return videoIdOf(record);
}

QString ZiruzIruzDto::stillImageUrl(const QString &videoId)
{
    return siteThumbnail(videoId);
}

bool ZiruzIruzDto::isZiruzIruz(const Json &record)
{
    const Json *source = presentMember(record, "source");
    return source && stringValue(*source) == Source;
}

Json ZiruzIruzDto::queueItem(const Json &record)
{
    const Json *favorite = presentMember(record, "favorite");
    const bool live = isLive(record);
    Json item = Json::object();
    item["channelId"] = channelId(record);
    item["channelName"] = channelNameOf(record);
    // A clock text ("4:05") is read too, as for play-all entries: the number-only reading would
    // show such a video as "00:00".
    item["duration"] = live ? u"00:00"_s : mmss(durationSeconds(presentMember(record, "duration")));
    item["id"] = videoIdOf(record);
    item["isFavorite"] = favorite && favorite->is_boolean() && favorite->get<bool>();
    item["isLiveStream"] = live;
    item["thumbnailUrl"] = thumbnailOf(record).value_or(QString());
    item["thumbsUpPercentage"] = 0;
    item["title"] = firstText(record, {"title", "name"});
    return item;
}

QString ZiruzIruzDto::playAllDuration(const Json &record)
{
    const Json *duration = presentMember(record, "duration");
    if (isLive(record) || (duration && stringValue(*duration) == u"PT0S"_s))
        return u"00:00"_s;
    if (const qint64 seconds = durationSeconds(duration); seconds >= 1)
        return QString::number(seconds);
    if (const Json *details = presentMember(dataObject(record), "detailContents");
        details && details->is_object()) {
        if (const qint64 seconds = durationSeconds(presentMember(*details, "duration"));
            seconds > 0)
            return QString::number(seconds);
    }
    const QString text = valueText(duration);
    return text.isEmpty() ? u"0"_s : text;
}

QString ZiruzIruzDto::channelName(const Json &record)
{
    return channelNameOf(record);
}

QString ZiruzIruzDto::channelId(const Json &record)
{
    const Json data = dataMap(record);
    if (const Json *snippet = presentMember(data, "snippet"); snippet && snippet->is_object()) {
        QString id = memberText(*snippet, "channelId").trimmed();
        if (!id.isEmpty())
            return id;
    }
    for (const Json *holder : {&data, &record}) {
        QString id = memberText(*holder, "channelId").trimmed();
        if (!id.isEmpty())
            return id;
    }
    const QString uploader = memberText(record, "uploaderUrl");
    QString tail;
    if (const qsizetype at = uploader.lastIndexOf(u"/channel/"_s); at >= 0)
        tail = uploader.mid(at + 9);
    else if (const qsizetype handle = uploader.lastIndexOf(u"/@"_s); handle >= 0)
        tail = uploader.mid(handle + 2);
    else
        return {};
    return tail.left(tail.indexOf(u'/')).trimmed();
}

QList<ContentItem> ZiruzIruzDto::items(const Json &records)
{
    QList<ContentItem> result;
    if (!records.is_array())
        return result;
    QSet<QString> seen;
    for (const Json &record : records) {
        if (!record.is_object())
            continue;
        QString id = videoIdOf(record);
        if (id.isEmpty() || seen.contains(id))
            continue;
        QString title = firstText(record, {"title", "name"});
        // An untitled entry is dropped without claiming its id, so a later titled copy of the
        // same video still shows.
        if (title.isEmpty())
            continue;
        seen.insert(id);
        result.append(ContentItem{
            .kind = ContentItemKind::video,
            .id = std::move(id),
            .title = cappedText(std::move(title)),
            .subtitle = cappedText(channelNameOf(record)),
            .imageUrl = thumbnailOf(record),
            .raw = withSource(record),
        });
    }
    return result;
}

QList<ContentItem> ZiruzIruzDto::playlistItems(const Json &records)
{
    QList<ContentItem> result;
    if (!records.is_array())
        return result;
    QSet<QString> seen;
    for (const Json &record : records) {
        if (!record.is_object())
            continue;
        QString id = firstText(record, {"playlistId", "id", "clientKey"});
        if (id.isEmpty() || seen.contains(id))
            continue;
        QString title = firstText(record, {"playlistNm", "title", "name"});
        if (title.isEmpty())
            continue;
        seen.insert(id);
        result.append(ContentItem{
            .kind = ContentItemKind::playlist,
            .id = std::move(id),
            .title = cappedText(std::move(title)),
            .subtitle = QString(),
            .imageUrl = thumbnailOf(record),
            .raw = withSource(record),
        });
    }
    return result;
}

} // namespace orvia
