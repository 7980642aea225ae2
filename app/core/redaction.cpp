#include "core/redaction.h"

#include "core/logging.h"

#include <QRegularExpression>

#include <array>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::redaction {

namespace {
namespace ORVIA_UNIT {

QString normalisedSecretName(QStringView name)
{
    QString folded;
    folded.reserve(name.size());
    for (const QChar c : name) {
        if (c != u'_' && c != u'-' && c != u'.' && c != u' ')
            folded.append(c.toLower());
    }
    return folded;
}

bool isSecretNormalisedName(const QString &name)
{
    if (name.isEmpty())
        return false;
    static const std::array<QStringView, 17> partsOfSecretNames{u"token", u"password", u"passwd",
        u"passphrase", u"secret", u"authorization", u"credential", u"cookie", u"verifier",
        u"apikey", u"accesskey", u"privatekey", u"sessionkey", u"authkey", u"authcode",
        u"sessionid", u"signature"};
    for (const QStringView part : partsOfSecretNames) {
        if (name.contains(part))
            return true;
    }
    static const std::array<QStringView, 5> secretNames{u"pw", u"pwd", u"pass", u"auth", u"sig"};
    for (const QStringView secret : secretNames) {
        if (name == secret)
            return true;
    }
    // "userpw", "loginpwd"
    return name.endsWith(u"pw") || name.endsWith(u"pwd");
}

// A network share's login: its "id" (the user name) is as much a secret as its "pw".
bool isShareLoginObject(const Json &object)
{
    return object.contains("pw");
}

bool isOAuthObject(const Json &object)
{
    for (const char *key : {"grant_type", "redirect_uri", "code_verifier", "client_id"}) {
        if (object.contains(key))
            return true;
    }
    return false;
}

// Strings worth a free-text pass: embedded JSON, query or form text, credentials.
bool mayHoldSecretText(const std::string &text)
{
    return text.find('"') != std::string::npos || text.find('=') != std::string::npos
        || text.find("earer ") != std::string::npos || text.find("asic ") != std::string::npos
        || text.find("eyJ") != std::string::npos || text.find("mb://") != std::string::npos
        || text.find("MB://") != std::string::npos;
}

// Rebuilds `text` with the "value" group of every match of `pattern` replaced by what
// `replacement` returns for the match; std::nullopt keeps the match as it is.
QString replaceValueGroups(const QString &text, const QRegularExpression &pattern,
    const std::function<std::optional<QString>(const QRegularExpressionMatch &)> &replacement)
{
    QString result;
    qsizetype copied = 0;
    bool changed = false;
    QRegularExpressionMatchIterator matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const std::optional<QString> value = replacement(match);
        if (!value)
            continue;
        const qsizetype start = match.capturedStart(u"value");
        if (start < copied) // inside a value already replaced
            continue;
        result += QStringView(text).mid(copied, start - copied);
        result += *value;
        copied = match.capturedEnd(u"value");
        changed = true;
    }
    if (!changed)
        return text;
    result += QStringView(text).mid(copied);
    return result;
}

QString redactJsonMembers(const QString &text)
{
    // "name": "value" or "name": bare, also inside JSON held in a string (\"name\":\"value\").
    // The value is only looked ahead at, so the members of JSON held in a value are seen too.
    // A value cut off by the end of the text (a shortened body) counts as well.
    static const QRegularExpression member(
        uR"re((?<q>\\*)"(?<name>[A-Za-z0-9_.\-]+)\k<q>"\s*:\s*(?=(?<value>\k<q>"(?:[^"\\]|\\.)*?(?:\k<q>"|$)|[^,{}\[\]\s"\\][^,}\]\s"\\]*)))re"_s);
    // Text that carries a share password carries the share's login: its "id" members go too.
    static const QRegularExpression sharePassword(uR"re(\\*"pw\\*"\s*:)re"_s);
    const bool shareLogin = text.contains(sharePassword);
    return replaceValueGroups(
        text, member, [shareLogin](const QRegularExpressionMatch &match) -> std::optional<QString> {
            const QStringView name = match.capturedView(u"name");
            if (!isSecretName(name) && !(shareLogin && name == u"id"))
                return std::nullopt;
            const QString quote = match.captured(u"q") + u'"';
            return quote + QLatin1StringView(RedactedValue) + quote;
        });
}

QString redactPairText(const QString &text)
{
    static const QRegularExpression pair(
        uR"re((?<![A-Za-z0-9_.\-])(?<name>[A-Za-z0-9_.\-]+)=(?<value>[^&\s"',;)}\]]*))re"_s);
    return replaceValueGroups(
        text, pair, [](const QRegularExpressionMatch &match) -> std::optional<QString> {
            if (!isSecretQueryName(match.capturedView(u"name"))
                || match.capturedView(u"value") == QLatin1StringView(RedactedValue))
                return std::nullopt;
            return QString::fromLatin1(RedactedValue);
        });
}

QString redactHeaderText(const QString &text)
{
    static const QRegularExpression header(
        uR"re((?<![A-Za-z0-9_"\\\-])(?<name>[A-Za-z][A-Za-z0-9_\-]*)[ \t]*:[ \t]*(?<value>[^\r\n]*))re"_s);
    return replaceValueGroups(
        text, header, [](const QRegularExpressionMatch &match) -> std::optional<QString> {
            if (!isSecretName(match.capturedView(u"name"))
                || match.capturedView(u"value") == QLatin1StringView(RedactedValue))
                return std::nullopt;
            return QString::fromLatin1(RedactedValue);
        });
}

QString redactCredentials(QString text)
{
    const auto redacted = [](const QRegularExpressionMatch &) {
        return std::optional<QString>(QString::fromLatin1(RedactedValue));
    };
    static const QRegularExpression bearer(
        uR"re(\b[Bb]earer\s+(?<value>[A-Za-z0-9\-._~+/]+=*))re"_s);
    text = replaceValueGroups(text, bearer, redacted);
    // "Basic" only as headers write it and with a credential-like value, so that prose such as
    // "basic mode" stays readable.
    static const QRegularExpression basic(uR"re(\bBasic\s+(?<value>[A-Za-z0-9+/]{8,}=*))re"_s);
    text = replaceValueGroups(text, basic, redacted);
    static const QRegularExpression webToken(
        uR"re((?<value>eyJ[A-Za-z0-9_\-]{4,}\.[A-Za-z0-9_\-]{4,}\.[A-Za-z0-9_\-]*))re"_s);
    text = replaceValueGroups(text, webToken, redacted);
    // A network share's login travels as the user information of its "smb://" URL.
    static const QRegularExpression smbLogin(
        uR"re(\bsmb://(?<value>[^/@\s"]+)@)re"_s, QRegularExpression::CaseInsensitiveOption);
    return replaceValueGroups(text, smbLogin, redacted);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool isSecretName(QStringView name)
{
    return isSecretNormalisedName(normalisedSecretName(name));
}

bool isSecretQueryName(QStringView name)
{
    const QString folded = normalisedSecretName(name);
    return folded == u"code" || folded == u"key" || isSecretNormalisedName(folded);
}

Json redactJson(const Json &value)
{
    if (value.is_object()) {
        const bool oauth = isOAuthObject(value);
        const bool shareLogin = isShareLoginObject(value);
        Json result = Json::object();
        for (const auto &[key, member] : value.items()) {
            const QString name = QString::fromStdString(key);
            if (!member.is_null()
                && (isSecretName(name) || (oauth && name == u"code")
                    || (shareLogin && name == u"id")))
                result[key] = RedactedValue;
            else
                result[key] = redactJson(member);
        }
        return result;
    }
    if (value.is_array()) {
        Json result = Json::array();
        for (const Json &element : value)
            result.push_back(redactJson(element));
        return result;
    }
    if (value.is_string() && mayHoldSecretText(value.get_ref<const std::string &>()))
        return redactText(QString::fromStdString(value.get_ref<const std::string &>()))
            .toStdString();
    return value;
}

QList<std::pair<QString, QString>> redactPairs(
    const QList<std::pair<QString, QString>> &pairs, bool queryNames)
{
    QList<std::pair<QString, QString>> result;
    result.reserve(pairs.size());
    for (const auto &[name, value] : pairs) {
        const bool secret = queryNames ? isSecretQueryName(name) : isSecretName(name);
        result.append({name, secret ? QString::fromLatin1(RedactedValue) : redactText(value)});
    }
    return result;
}

QString redactText(const QString &text)
{
    if (text.isEmpty())
        return text;
    QString result = redactJsonMembers(text);
    result = redactPairText(result);
    result = redactHeaderText(result);
    return redactCredentials(std::move(result));
}

QString urlForLog(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

} // namespace orvia::redaction

namespace orvia {

void installLogRedaction()
{
    Logging::setFilter([](const QString &line) { return redaction::redactText(line); });
}

} // namespace orvia
