/*
 * Turns the JSON of a queue entry into the fields of a QueueItem, and whole lists or files of
 * entries into lists of items. The centre is fields(): it has the track record decoded, splits it
 * with TrackParts, then runs one rule for each property, some of them depending on the upper-cased
 * source tag. Rules try their candidates in a set order and end in an empty text, zero or none
 * instead of failing. Lists already in memory go through parseEntries(); file texts go to
 * QueueFileReader, which calls back into fields() for each entry, on several threads when the list
 * is long, so the rules keep no state between calls.
 */
#include "data/dtos/queue_item_parser.h"

#include "core/capped_text.h"
#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/apple_music_dto.h"
#include "data/dtos/queue_artwork.h"
#include "data/dtos/queue_file_reader.h"
#include "data/dtos/queue_json.h"

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using queue_json::field;
using queue_json::FirstText;
using queue_json::numberOf;
using queue_json::TrackParts;

namespace {
namespace ORVIA_UNIT {

// What an entry shows. An image of none means no rule matched, which is what lets the next artwork
// rule run; fields() later turns it into an empty text.
struct Meta
{
    QString title = {};
    QString artist = {};
    std::optional<QString> imageUrl = {};
};

// The decoded track record with the text that goes back to the streamer on play. `record`
// points into the entry, or at `owned` when the record came as text.
struct DecodedTrack
{
    // Starts as an empty object and is replaced only by another object, so `record` always points
    // at an object and the rules need no check for a missing or broken track.
    Json owned = Json::object();
    const Json *record = &owned;
    QByteArray text = {};

    // Not copyable because `record` may point at this object's own `owned`: a copied pointer would
    // still lead into the source.
    DecodedTrack() = default;
    DecodedTrack(const DecodedTrack &) = delete;
    DecodedTrack &operator=(const DecodedTrack &) = delete;
};

// Converting a double outside int's range is undefined in C++, so the value is clamped to plus or
// minus 2147483647 first; NaN and infinities give 0.
int toInt(double value)
{
    if (!std::isfinite(value))
        return 0;
    constexpr double limit = std::numeric_limits<int>::max();
    return int(std::clamp(value, -limit, limit));
}

// Seconds from a number: 10000 and more is milliseconds, less is seconds.
int secondsFromNumber(double number)
{
    if (number == 0)
        return 0;
    // For example 215000 gives 215 and 10000 gives 10, while 9999 is kept as 9999 seconds.
    if (number >= 10'000)
        return toInt(std::trunc(number / 1000));
    return toInt(std::floor(number));
}

int secondsFromDurationValue(const Json *value)
{
    return secondsFromNumber(numberOf(value));
}

QString basename(const QString &path)
{
    QString text = path.trimmed();
    // Takes off a single closing slash, so a folder path such as "/music/live/" gives "live" and
    // not an empty name.
    if (text.endsWith(u'/'))
        text.chop(1);
    const qsizetype slash = text.lastIndexOf(u'/');
    return slash < 0 ? text : text.mid(slash + 1);
}

// The name of one element of an artist list: the string itself, or the first usable name member of
// an object. Numbers, nested lists and the like give an empty text, which joinArtists() leaves
// out.
QString nameOf(const Json &element)
{
    if (element.is_string())
        return valueText(&element);
    if (!element.is_object())
        return {};
    return (FirstText() << field(element, "name") << field(element, "artist_nm")
                        << field(element, "artistName"))
        .value();
}

// A string is taken as it is, a single object gives only its "name", and a list gives its names
// joined, so ["A", {"name": "B"}, 7] becomes "A, B". Everything else is empty, which lets
// generalArtist() go on to its next candidate.
QString joinArtists(const Json *value)
{
    if (!value)
        return {};
    if (value->is_string() || value->is_object())
        return value->is_string() ? valueText(value) : valueText(field(*value, "name"));
    if (!value->is_array())
        return {};
    QStringList names;
    for (const Json &element : *value) {
        if (QString name = nameOf(element); !name.isEmpty())
            names.append(std::move(name));
    }
    return names.join(u", "_s);
}

// A plain artist candidate: objects and lists are never shown as their JSON text.
QString plainText(const Json *value)
{
    return queue_json::hasPlainText(value) ? valueText(value) : QString();
}

// A key with the white space around it removed. One that is blank counts as absent, so callers can
// go on to another member; the text "0" is a key like any other.
std::optional<QString> nonEmptyKey(const Json *value)
{
    QString text = valueText(value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

QString artworkUrl(const Json *artwork)
{
    // The address can be a template with size slots: "{w}x{h}.jpg" becomes "300x300.jpg". An
    // address without slots passes through unchanged.
    QString url = valueText(field(artwork, "url"));
    return url.replace(u"{w}"_s, u"300"_s).replace(u"{h}"_s, u"300"_s);
}

// A file record (a drive or share file): its own title, else the file name.
Meta fileMeta(const Json &record, const QString &device)
{
    Meta meta;
    meta.title = (
        FirstText() << field(record, "titleName") << field(record, "title") << field(record, "name")
                    << [&] { return basename(valueText(field(record, "path"))); } <<
        [&] {
            return basename(valueText(field(record, "uiPath")));
        }).value();
    meta.artist = (FirstText() << field(record, "artistName") << field(record, "artist")).value();
    meta.imageUrl = queue_artwork::absolutize(
        (FirstText() << field(record, "thumbnail") << field(record, "thumbnailUrl")).value(),
        device);
    // absolutize() gives none for an empty text or a bare word, so an unusable thumbnail also
    // leads here, not just a missing one.
    if (!meta.imageUrl)
        meta.imageUrl = queue_artwork::musicAlbumArtUrl(
            (FirstText() << field(record, "albumKey") << field(record, "albumId")).value(), device);
    return meta;
}

// A library song record: its album art, else its thumbnails, else the album key.
std::optional<QString> songArt(const Json &song, const Json &thumbnails, const QString &device)
{
    // The order matters because each value is read by a different rule: album_art may be a path
    // under the album-art folder, thumbnails must be addresses or rooted paths, and the last three
    // are keys from which an address is built.
    std::optional<QString> url
        = queue_artwork::albumArt(valueText(field(song, "album_art")), device);
    if (!url) {
        FirstText thumb;
        thumb << field(song, "thumbnailUrl") << field(song, "thumbnail")
              << field(thumbnails, "thumbnailUrl") << field(thumbnails, "thumbnail");
        url = queue_artwork::absolutize(thumb.value(), device);
    }
    if (!url)
        url = queue_artwork::musicAlbumArtUrl(
            (FirstText() << field(song, "album_key") << field(song, "albumId")
                         << field(song, "#abi"))
                .value(),
            device);
    return url;
}

// Tries the forms a library record can take, the most specific first, and gives none when no form
// fits, so that meta() falls back to the general rules. Once a form past the first is chosen its
// result is final, even if some fields stay empty.
std::optional<Meta> musicVideoMeta(const TrackParts &parts, const QString &device)
{
    const Json &t = parts.t;
    // A file record is accepted only when it yields a title; otherwise the song record and the
    // forms read from `t` still get their turn.
    if (!parts.f.empty()) {
        if (Meta meta = fileMeta(parts.f, device); !meta.title.isEmpty())
            return meta;
    }
    if (!parts.s.empty()) {
        const Json &s = parts.s;
        return Meta{
            .title = (FirstText() << field(s, "title") << field(s, "name")).value(),
            .artist = valueText(field(s, "artist")),
            .imageUrl = songArt(s, t, device),
        };
    }
    if (hasMember(t, "#tit") || hasMember(t, "#abi")) {
        return Meta{
            .title = (FirstText() << field(t, "#tit") << field(t, "title")).value(),
            .artist = (FirstText() << field(t, "#art") << field(t, "artist")).value(),
            .imageUrl = queue_artwork::musicAlbumArtUrl(valueText(field(t, "#abi")), device),
        };
    }
    if (hasMember(t, "isFile"))
        return fileMeta(t, device);
    // "title" alone is too common to mark a library song, so it counts only together with "data";
    // "album_art" is enough by itself.
    if (hasMember(t, "album_art") || (hasMember(t, "title") && hasMember(t, "data"))) {
        return Meta{
            .title = (FirstText() << field(t, "title") << field(t, "name")).value(),
            .artist = (FirstText()
                << field(t, "artist") << field(t, "artistName") << field(t, "artistsString") <<
                [&] {
                    return joinArtists(field(t, "artists"));
                }).value(),
            .imageUrl = songArt(t, Json::object(), device),
        };
    }
    return std::nullopt;
}

QString generalTitle(const TrackParts &parts)
{
    const Json &t = parts.t;
    QString title = (FirstText() << field(t, "titleName") << field(t, "title")
                                 << field(t, "track_title") << field(t, "mv_title")
                                 << field(parts.s, "title") << field(parts.f, "titleName")
                                 << field(parts.f, "name") << field(parts.n, "title")
                                 << field(parts.i, "title") << field(parts.d, "title")
                                 << field(parts.d, "name") << field(t, "name") << field(t, "#tit"))
                        .value();
    // Adds the version unless the title already holds it: "Song" with "Live" becomes "Song ( Live
    // )", while "Song (Live)" stays. The comparison is case-sensitive, and an empty title gets no
    // version, so the file name fallback in meta() still applies.
    const QString version = valueText(field(t, "version"));
    if (!version.isEmpty() && !title.isEmpty() && !title.contains(version))
        title += u" ( "_s + version + u" )"_s;
    return title;
}

// The artist line. Every candidate that can hold artist objects goes through the artist join,
// and a structured value is never shown as its JSON text.
QString generalArtist(const TrackParts &parts)
{
    const Json &t = parts.t, &d = parts.d;
    // Both helpers return a callable that captures the pointer by value, since their own parameter
    // is gone by the time the candidate is evaluated.
    const auto join = [](const Json *value) { return [value] { return joinArtists(value); }; };
    const auto plain = [](const Json *value) { return [value] { return plainText(value); }; };
    return (FirstText() << plain(field(t, "channelName")) << plain(field(t, "uploaderName"))
                        << plain(field(field(d, "snippet"), "channelTitle"))
                        << plain(field(parts.s, "artist")) << plain(field(parts.f, "artistName"))
                        << plain(field(parts.f, "artist")) << join(field(t, "performer"))
                        << join(field(d, "performer")) << join(field(t, "artists"))
                        << join(field(parts.i, "artists")) << join(field(d, "artists"))
                        << join(field(t, "artist")) << join(field(parts.n, "artists"))
                        << join(field(d, "artist")) << plain(field(d, "artistName"))
                        << plain(field(t, "artistName")) << plain(field(t, "#art"))
                        << plain(field(t, "#aar")))
        .value();
}

// Chooses between three sources: an attributes object, whatever the tag; then the library forms
// for MUSIC and VIDEO; then the general rules. The first two return at once, so the file name
// fallback at the end serves the general rules only.
Meta meta(const TrackParts &parts, const QString &tag, const QString &device)
{
    if (parts.a && parts.a->is_object()) {
        const Json *artwork = field(*parts.a, "artwork");
        // Without this check a missing "url" would give an empty address in place of none.
        const bool hasUrl = artwork && artwork->is_object() && field(*artwork, "url");
        return Meta{
            .title = valueText(field(*parts.a, "name")),
            .artist = valueText(field(*parts.a, "artistName")),
            .imageUrl = hasUrl ? std::optional(artworkUrl(artwork)) : std::nullopt,
        };
    }
    if (tag == u"MUSIC"_s || tag == u"VIDEO"_s) {
        if (std::optional<Meta> library = musicVideoMeta(parts, device))
            return *library;
    }
    Meta meta{.title = generalTitle(parts),
        .artist = generalArtist(parts),
        .imageUrl = queue_artwork::artwork(parts, tag, device)};
    // A last resort for records with no title member: the path "/share/a/01.flac" shows as
    // "01.flac".
    if (meta.title.isEmpty()) {
        FirstText name;
        for (const Json *path : {field(parts.t, "path"), field(parts.t, "uiPath"),
                 field(parts.f, "path"), field(parts.d, "path")})
            name << [path] { return basename(valueText(path)); };
        meta.title = name.value();
    }
    return meta;
}

// Length in whole seconds, 0 when unknown. The order is part of the rule: the Apple Music and
// Kugou steps fall through when they find nothing above 0, whereas the steps that test for a
// member return what it gives, even 0. Putting a step earlier can therefore hide the ones after
// it.
int duration(const TrackParts &parts, const QString &tag)
{
    const Json &t = parts.t, &dt = parts.dOrT;
    if (tag == u"APPLE_MUSIC"_s) {
        if (const int seconds = AppleMusicDto::durationSecondsOf(t); seconds > 0)
            return seconds;
    }
    if (tag == u"KUGOU"_s) {
        const Json *raw = field(t, "duration");
        if (!raw)
            raw = field(dt, "duration");
        if (const int seconds = AppleMusicDto::durationSecondsFrom(raw); seconds > 0)
            return seconds;
    }
    if (parts.a && parts.a->is_object()) {
        if (const Json *millis = field(*parts.a, "durationInMillis"))
            return AppleMusicDto::durationSecondsFrom(millis);
    }
    if (const Json *value = field(parts.s, "duration"))
        return secondsFromDurationValue(value);
    if (const Json *length = field(t, "#len")) {
        if (tag != u"MUSIC"_s)
            return secondsFromDurationValue(length);
        // For MUSIC the limit between seconds and milliseconds is 1000, not the 10000 of
        // secondsFromNumber(): 5000 means 5 seconds here but 5000 seconds under another tag.
        const double number = numberOf(length);
        return number >= 1000 ? toInt(std::trunc(number / 1000)) : toInt(std::floor(number));
    }
    if (const Json *value = field(parts.f, "duration"))
        return secondsFromDurationValue(value);
    if (const Json *value = field(t, "duration"); value && hasMember(t, "isFile"))
        return secondsFromDurationValue(value);
    // From here on a value of 0 counts as missing, so the second place is tried, and after it the
    // text forms.
    double number = numberOf(field(t, "duration"));
    if (number == 0)
        number = numberOf(field(dt, "duration"));
    if (number != 0)
        return secondsFromNumber(number);

    // parseIso() gives 0 for a text in another form, so each candidate can be offered without
    // testing its form first.
    for (const Json *value : {field(t, "duration"), field(dt, "duration"),
             field(field(dt, "detailContents"), "duration")}) {
        if (const int seconds = QueueItemParser::parseIso(valueText(value)); seconds > 0)
            return seconds;
    }
    for (const std::string_view key :
        {"len", "#dur", "duration", "playTime", "playtime", "runtime"}) {
        // `t` is looked at only when `dt` lacks the key. A value in `dt` that is no clock text
        // leads to the next key, not to the same key in `t`.
        const Json *value = field(dt, key);
        if (!value)
            value = field(t, key);
        if (const int seconds = QueueItemParser::parseClock(valueText(value)); seconds > 0)
            return seconds;
    }
    return 0;
}

// Qobuz's sampling-rate label: "96 kHz", "44.1 kHz"; empty for none, "", "0" and "null".
QString samplingRateLabel(const Json *value)
{
    const QString text = valueText(value).trimmed();
    if (text.isEmpty() || text == u"0"_s || text == u"null"_s)
        return {};
    // A rate may come as a number or as text. Text that is no finite number is still shown, with
    // the unit added, instead of being dropped.
    bool ok = value->is_number();
    double number = ok ? value->get<double>() : text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return text + u" kHz"_s;
    // Rounding to two decimals hides floating-point noise: 44.099998 becomes 4410 after scaling
    // and rounding, then 44.1.
    return numberLabel(std::round(number * 100) / 100) + u" kHz"_s;
}

// Qobuz shows its sampling rate when there is one. Without it Qobuz is handled like Tidal, where
// any one of several markers is enough for "Hi-Res"; other sources have no label.
QString quality(const TrackParts &parts, const QString &tag)
{
    const Json &dt = parts.dOrT;
    if (tag == u"QOBUZ"_s) {
        const Json *rate = field(parts.t, "maximum_sampling_rate");
        if (QString label = samplingRateLabel(rate ? rate : field(dt, "maximum_sampling_rate"));
            !label.isEmpty())
            return label;
    }
    if (tag != u"TIDAL"_s && tag != u"QOBUZ"_s)
        return {};
    bool hires = false;
    if (const Json *tags = field(field(dt, "mediaMetadata"), "tags"); tags && tags->is_array()) {
        for (const Json &entry : *tags)
            hires = hires
                || (entry.is_string() && entry.get_ref<const std::string &>() == "HIRES_LOSSLESS");
    }
    if (const Json *audio = field(dt, "audioQuality"); audio && audio->is_string())
        hires = hires || audio->get_ref<const std::string &>() == "HI_RES";
    hires = hires || isTrue(field(dt, "hires")) || isTrue(field(parts.t, "hires"))
        || isTrue(field(field(dt, "rights"), "hires_streamable"));
    return hires ? u"Hi-Res"_s : QString();
}

// Stricter than usual truthiness: of the numbers only 1 counts, and of the texts only "true" in
// any letter case, so 2 and the text "1" are both false.
bool truthy(const Json *value)
{
    if (!value)
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    if (value->is_number())
        return value->get<double>() == 1;
    return value->is_string() && valueText(value).compare(u"true"_s, Qt::CaseInsensitive) == 0;
}

// Whether an attributes object marks its track explicit. The rating must be exactly "explicit" in
// lower case; null and values that are no object count as unmarked.
bool attributesCount(const Json *attributes)
{
    return attributes && attributes->is_object()
        && (valueText(field(*attributes, "contentRating")) == u"explicit"_s
            || truthy(field(*attributes, "explicit")));
}

bool isExplicit(const TrackParts &parts)
{
    // "data" can be an object or a plain string (path() reads the string form), so its members are
    // looked up only after the type is known.
    const Json *data = field(parts.t, "data");
    const bool dataIsObject = data && data->is_object();
    if (attributesCount(parts.a) || truthy(field(parts.t, "explicit")))
        return true;
    if (dataIsObject
        && (attributesCount(field(*data, "attributes")) || truthy(field(*data, "explicit"))))
        return true;
    const Json *definitions = field(parts.t, "trackDefinitions");
    if (!definitions && dataIsObject)
        definitions = field(*data, "trackDefinitions");
    return definitions && definitions->is_object() && truthy(field(*definitions, "isExplicit"));
}

// The song record's own index goes before the members of `t`. Blank values are passed over, so an
// empty "idx" does not hide a usable "id".
std::optional<QString> trackId(const TrackParts &parts)
{
    if (parts.songInfoIsObject) {
        if (auto id = nonEmptyKey(field(parts.s, "idx")))
            return id;
        if (auto id = nonEmptyKey(field(parts.s, "#idx")))
            return id;
    }
    for (const std::string_view key : {"#idx", "idx", "id", "track_id", "trackId", "#fii"}) {
        if (auto id = nonEmptyKey(field(parts.t, key)))
            return id;
    }
    return std::nullopt;
}

std::optional<QString> path(const TrackParts &parts)
{
    const Json &t = parts.t;
    const Json *data = field(t, "data");
    // "data" takes part only as a string; as an object it holds the record's details and is no
    // path.
    QString found
        = (FirstText() << field(t, "path") << field(t, "uiPath") << field(parts.f, "path")
                       << field(parts.f, "uiPath") << field(parts.s, "data") << field(t, "#pat")
                       << (data && data->is_string() ? data : nullptr))
              .value();
    if (found.isEmpty())
        return std::nullopt;
    return found;
}

qint64 addTime(const Json *value)
{
    if (!value)
        return 0;
    // Numbers are brought into the 64-bit range. Text must be a whole decimal number, with white
    // space around it allowed: "1700" is read, "12.5" gives 0.
    if (value->is_number())
        return clampedInteger(*value);
    bool ok = false;
    const qint64 number = valueText(value).trimmed().toLongLong(&ok);
    return ok ? number : 0;
}

// Fills `decoded` from a track given as an object, as JSON text, or as some other value. In the
// object case the record is borrowed from the entry, which must then outlive `decoded`.
void decodeTrack(const Json *track, DecodedTrack &decoded)
{
    if (track && track->is_object()) {
        decoded.record = track;
        // Written compactly, with invalid UTF-8 replaced, because the default error handler would
        // throw on it. The reader compares this text with the file's own bytes, so an object the
        // file writes with extra white space does not match and the entry keeps its text.
        const std::string text = track->dump(-1, ' ', false, Json::error_handler_t::replace);
        decoded.text = QByteArray(text.data(), qsizetype(text.size()));
        return;
    }
    if (track && track->is_string()) {
        const std::string &raw = track->get_ref<const std::string &>();
        if (raw.empty())
            return;
        // Set before parsing, so a text that is broken or holds no object is still kept for the
        // streamer; only the display rules then see an empty record.
        decoded.text = QByteArray(raw.data(), qsizetype(raw.size()));
        // Parsed in place: the text is copied once, into the item.
        std::optional<Json> parsed = queue_json::readText(raw);
        if (!parsed)
            Logging::d(u"queue track parse failed: not a JSON text"_s);
        else if (parsed->is_object())
            decoded.owned = std::move(*parsed);
        return;
    }
    const QString text = valueText(track);
    if (!text.isEmpty()) {
        decoded.text = text.toUtf8();
        if (std::optional<Json> parsed = parseJson(text); parsed && parsed->is_object())
            decoded.owned = std::move(*parsed);
    }
}

// One ISO unit "<digits>[.<digits>]<unit>" at `at`; moves `at` past it when it is there.
std::optional<double> isoUnit(const QString &text, qsizetype &at, QChar unit, bool fraction)
{
    qsizetype end = at;
    // QChar::isDigit() also accepts digits of other scripts, hence the additional ASCII test.
    while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 128)
        ++end;
    if (end == at)
        return std::nullopt;
    qsizetype numberEnd = end;
    // A dot counts only with a digit after it; "20.S" stops at the dot, fails the unit test below
    // and gives none.
    if (fraction && numberEnd + 1 < text.size() && text.at(numberEnd) == u'.'
        && text.at(numberEnd + 1).isDigit()) {
        numberEnd += 1;
        while (numberEnd < text.size() && text.at(numberEnd).isDigit()
            && text.at(numberEnd).unicode() < 128)
            ++numberEnd;
    }
    // `at` is left alone on a mismatch, so the next unit can read the same digits: in "PT3M" the
    // hour attempt reads 3, meets M and gives up, then the minute attempt takes it.
    if (numberEnd >= text.size() || text.at(numberEnd) != unit)
        return std::nullopt;
    const double value = QStringView(text).mid(at, numberEnd - at).toDouble();
    at = numberEnd + 1;
    return value;
}

} // namespace ORVIA_UNIT
} // namespace

// Seconds of an ISO 8601 time such as "PT1H2M3S", which gives 3600 + 120 + 3 = 3723. Absent units
// count 0. Forms with a date part ("P1DT2H") do not begin with "PT" and give 0, which duration()
// takes as no match.
int QueueItemParser::parseIso(const QString &text)
{
    if (!text.startsWith(u"PT"_s))
        return 0;
    qsizetype at = 2;
    const double hours = ORVIA_UNIT::isoUnit(text, at, u'H', false).value_or(0);
    const double minutes = ORVIA_UNIT::isoUnit(text, at, u'M', false).value_or(0);
    // Fractional seconds ("PT3M20.5S") count their whole seconds.
    const double seconds = ORVIA_UNIT::isoUnit(text, at, u'S', true).value_or(0);
    return ORVIA_UNIT::toInt(hours * 3600 + minutes * 60 + std::floor(seconds));
}

// Seconds of a clock text with any number of parts: "3:45" gives 3 * 60 + 45 = 225 and "1:02:03"
// gives 3723. A part that is no number counts 0, and a text without a colon gives 0, so a bare
// "225" is not read here.
int QueueItemParser::parseClock(const QString &text)
{
    if (!text.contains(u':'))
        return 0;
    qint64 result = 0;
    for (const QStringView part : QStringView(text).split(u':')) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        result = result * 60 + (ok ? value : 0);
        // Tested after each part, not once at the end, so that a long run of parts cannot grow
        // past what 64 bits hold.
        if (result > std::numeric_limits<int>::max())
            return 0;
    }
    return int(result);
}

QueueItem QueueItemParser::item(const Json &entry, const QString &device)
{
    return QueueItem(fields(entry, device));
}

// Separate from item() because QueueFileReader works on the fields first: it may clear `trackJson`
// and store the record's place in the file before the item is made.
QueueItem::Fields QueueItemParser::fields(const Json &entry, const QString &device)
{
    QueueItem::Fields item;
    item.playTag = valueText(field(entry, "PLAY_TAG"));
    item.addTime = ORVIA_UNIT::addTime(field(entry, "addTime"));

    // Must stay alive to the end of the function: the parts are made from its record, which may be
    // its own `owned`.
    ORVIA_UNIT::DecodedTrack track;
    ORVIA_UNIT::decodeTrack(field(entry, "track"), track);
    const TrackParts parts = TrackParts::of(*track.record);
    // Upper-cased for the rules only; the item keeps the tag as the entry wrote it.
    const QString tag = item.playTag.toUpper();

    ORVIA_UNIT::Meta meta = ORVIA_UNIT::meta(parts, tag, device);
    item.title = cappedText(std::move(meta.title));
    item.artist = cappedText(std::move(meta.artist));
    item.imageUrl = meta.imageUrl.value_or(QString());
    // Moves the text alone. The record does not depend on it, so the rules below can go on reading
    // the parts.
    item.trackJson = std::move(track.text);
    item.durationSec = ORVIA_UNIT::duration(parts, tag);
    item.quality = ORVIA_UNIT::quality(parts, tag);
    item.isExplicit = ORVIA_UNIT::isExplicit(parts);
    if (auto key = ORVIA_UNIT::nonEmptyKey(field(parts.t, "clientKey")))
        item.clientKey = std::move(key);
    else
        item.clientKey = ORVIA_UNIT::nonEmptyKey(field(parts.d, "clientKey"));
    item.trackKey = ORVIA_UNIT::trackId(parts);
    item.path = ORVIA_UNIT::path(parts);
    return item;
}

QList<QueueItem> QueueItemParser::parseEntries(const Json &entries, const QString &device)
{
    QList<QueueItem> items = {};
    if (!entries.is_array())
        return items;
    // An upper bound: elements that are no objects are skipped, so fewer items may follow.
    items.reserve(qsizetype(entries.size()));
    for (const Json &entry : entries) {
        if (entry.is_object())
            items.append(item(entry, device));
    }
    return items;
}

QList<QueueItem> QueueItemParser::parseFile(const QByteArray &utf8, const QString &device)
{
    return parseFile(QByteArrayView(utf8), device, {});
}

// Gives an empty list for a blank text and for one that starts with "ERROR" in any letter case;
// anything else must be a JSON list, or the reader throws QueueFileFormatError. With a
// `trackFile`, `utf8` must lie in the memory that its `start` refers to. Trimming does no harm
// there, as places are measured from `start` and not from the trimmed text.
QList<QueueItem> QueueItemParser::parseFile(QByteArrayView utf8, const QString &device,
    const QueueFileReader::Release &release, const QueueFileReader::TrackFile *trackFile)
{
    // A view: trimming a large file never copies it.
    const QByteArrayView text = utf8.trimmed();
    // At most five bytes, so a shorter text is compared whole and does not match.
    const QByteArrayView head = text.first(std::min<qsizetype>(text.size(), 5));
    if (text.isEmpty() || head.compare("ERROR", Qt::CaseInsensitive) == 0)
        return {};
    return QueueFileReader::read(text, device, release, trackFile);
}

QList<QueueItem> QueueItemParser::parseFile(const QString &text, const QString &device)
{
    return parseFile(text.toUtf8(), device);
}

} // namespace orvia
