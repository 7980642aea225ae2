/*
 * Turns texts into URL paths and form bodies, and replies into JSON of a known shape. Outgoing
 * paths are either encoded segment by segment or checked as they stand, and both ways refuse "."
 * and ".." steps. On the reply side jsonBody lets requireJsonBody throw first, so it and the
 * mapReply built on it can tell an answer without a body from one that is not JSON; answerBody
 * makes no such check.
 */
#include "services/web_service_paths.h"

#include "services/http/http_response.h"

#include <QStringDecoder>
#include <QStringList>
#include <QUrl>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool isPathCharacter(QChar c)
{
    // isLetterOrNumber accepts letters of other scripts too, so the bound keeps "é" out; such text
    // must arrive percent-encoded.
    if (c.isLetterOrNumber() && c.unicode() < 0x80)
        return true;
    return u"-._~!$&'()*+,;=@/"_s.contains(c);
}

// "%2e" and the like: escapes that a server may decode into a path step or a new query.
bool isSteeringEscape(QStringView hex)
{
    static const QStringList steering{u"2E"_s, u"2F"_s, u"5C"_s, u"3F"_s, u"23"_s, u"25"_s};
    return steering.contains(hex.toString().toUpper());
}

// `segment` percent-decoded, or as it is when an escape is malformed or the bytes are no UTF-8.
QString percentDecodedSegment(const QString &segment)
{
    // Every escape is checked before decoding, because fromPercentEncoding reports no error. For
    // "50%" `hex` is empty, so the segment comes back untouched.
    for (qsizetype at = segment.indexOf(u'%'); at >= 0; at = segment.indexOf(u'%', at + 1)) {
        const QStringView hex = QStringView(segment).mid(at + 1, 2);
        const bool wellFormed = hex.size() == 2 && std::all_of(hex.begin(), hex.end(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c.toLower() >= u'a' && c.toLower() <= u'f');
        });
        if (!wellFormed)
            return segment;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString decoded = decoder(QByteArray::fromPercentEncoding(segment.toUtf8()));
    return decoder.hasError() ? segment : decoded;
}

} // namespace ORVIA_UNIT
} // namespace

UnsafeServicePathError::UnsafeServicePathError(const QString &path)
    : std::invalid_argument(("refused service path: " + path.left(200)).toStdString())
{ }

QString encodedPathSegment(const QString &text, const QByteArray &keep)
{
    // Dots are not escaped by percent-encoding, and a server resolves these as path steps.
    if (text == u"."_s || text == u".."_s)
        throw UnsafeServicePathError(text);
    return QString::fromLatin1(QUrl::toPercentEncoding(text, keep));
}

QString encodedPath(const QString &path)
{
    QStringList segments;
    // A "%" is encoded like other text: "/a//b c" gives "a/b%20c", while "a%20b" gives "a%2520b".
    for (const QString &segment : path.split(u'/', Qt::SkipEmptyParts))
        segments.append(encodedPathSegment(segment));
    return segments.join(u'/');
}

QString encodedPathKeepingEscapes(const QString &path)
{
    QStringList segments = path.split(u'/');
    for (QString &segment : segments) {
        if (segment.isEmpty())
            continue;
        // Decoding happens once and before the test for dot steps, so "%2E%2E" is refused as "..".
        // "%2541" decodes to "%41" and is written "%2541" again, and "a%2Fb" likewise stays one
        // segment.
        segment = encodedPathSegment(ORVIA_UNIT::percentDecodedSegment(segment), "!*'()");
    }
    return segments.join(u'/');
}

bool isSafeRelativePath(const QString &path)
{
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path.at(i);
        if (c == u'%') {
            // Two digits must follow: for "%4" i is 0 and the size 2, so 0 + 2 >= 2 refuses it
            // before a short view is taken.
            if (i + 2 >= path.size())
                return false;
            const QStringView hex = QStringView(path).mid(i + 1, 2);
            const bool isHex = std::all_of(hex.begin(), hex.end(), [](QChar digit) {
                return (digit >= u'0' && digit <= u'9') || (digit >= u'a' && digit <= u'f')
                    || (digit >= u'A' && digit <= u'F');
            });
            // "%252E" is refused at its "%25", so a dot cannot appear through a second decoding.
            if (!isHex || ORVIA_UNIT::isSteeringEscape(hex))
                return false;
            i += 2;
            continue;
        }
        if (!ORVIA_UNIT::isPathCharacter(c))
            return false;
    }
    // Dots are allowed characters, so whole steps are compared: "a/../b" fails, "a..b" passes.
    for (const QStringView step : QStringView(path).split(u'/')) {
        if (step == u".." || step == u".")
            return false;
    }
    return true;
}

void requireSafeRelativePath(const QString &path)
{
    if (!isSafeRelativePath(path))
        throw UnsafeServicePathError(path);
}

QString formComponent(const QString &text)
{
    // The space is kept through the encoding and only then becomes "+"; a real plus is already
    // "%2B" by then, so "a b+c" gives "a+b%2Bc".
    return QString::fromLatin1(QUrl::toPercentEncoding(text, " ")).replace(u' ', u'+');
}

QString formQuery(const QList<std::pair<QString, QString>> &pairs)
{
    QStringList written;
    written.reserve(pairs.size());
    for (const auto &[key, value] : pairs)
        written.append(formComponent(key) + u'=' + formComponent(value));
    return written.join(u'&');
}

Json answerBody(const HttpResponse &answer)
{
    return answer.data.toJson();
}

Json mapReply(const Json &body)
{
    return body.is_object() ? body : Json::object();
}

HttpFailure unreadableAnswerFailure(const HttpResponse &answer)
{
    const QString status = answer.statusCode ? QString::number(*answer.statusCode) : u"none"_s;
    // User info and query are left out of the log text, since they can carry credentials.
    return HttpFailure(answer.requestOptions, HttpFailureKind::BadResponse, UnreadableAnswerMessage,
        answer,
        u"the answer of "_s + answer.realUri().toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)
            + u" (status "_s + status + u") could not be read as JSON"_s);
}

void requireJsonBody(const HttpResponse &answer)
{
    switch (answer.data.kind()) {
    case ResponseBody::Kind::Json:
    case ResponseBody::Kind::None:
        return;
    case ResponseBody::Kind::Text:
        // An empty answer arrives as an empty text: it is no body, not a text.
        if (answer.data.text().trimmed().isEmpty())
            return;
        break;
    case ResponseBody::Kind::Bytes:
        // Bytes are not parsed here: those that are not blank are refused, even if they would read
        // as JSON.
        if (answer.data.bytes().trimmed().isEmpty())
            return;
        break;
    }
    throw unreadableAnswerFailure(answer);
}

Json jsonBody(const HttpResponse &answer)
{
    requireJsonBody(answer);
    const Json *value = answer.data.json();
    return value ? *value : Json();
}

Json mapReply(const HttpResponse &answer)
{
    return mapReply(jsonBody(answer));
}

Json mapElements(const Json &list)
{
    Json maps = Json::array();
    if (!list.is_array())
        return maps;
    for (const Json &element : list) {
        // Other elements are dropped, so positions in the result need not match those in `list`.
        if (element.is_object())
            maps.push_back(element);
    }
    return maps;
}

} // namespace orvia
