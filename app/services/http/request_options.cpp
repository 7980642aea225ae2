#include "services/http/request_options.h"

#include "core/logging.h"

#include <QUrlQuery>

#include <algorithm>
#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Header names compare without regard to case; names of other lengths never match, which
// settles most comparisons before looking at a character. Names are nearly always ASCII, where
// folding is a bit: the full Unicode comparison runs only for a name that is not.
bool isSameHeaderName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        const char16_t folded = x | 0x20;
        if (folded != (y | 0x20) || folded < u'a' || folded > u'z')
            return false;
    }
    return true;
}

} // namespace ORVIA_UNIT
} // namespace

HttpHeaders::HttpHeaders(std::initializer_list<Entry> entries)
{
    for (const auto &[name, value] : entries)
        set(name, value);
}

std::optional<QString> HttpHeaders::value(QStringView name) const
{
    for (const auto &[key, value] : m_entries) {
        if (ORVIA_UNIT::isSameHeaderName(key, name))
            return value;
    }
    return std::nullopt;
}

bool HttpHeaders::contains(QStringView name) const
{
    return value(name).has_value();
}

void HttpHeaders::set(const QString &name, const QString &value)
{
    // Looked up without writing: a list shared with copies stays shared when nothing changes.
    const auto found = std::find_if(m_entries.cbegin(), m_entries.cend(),
        [&name](const Entry &entry) { return ORVIA_UNIT::isSameHeaderName(entry.first, name); });
    if (found == m_entries.cend())
        m_entries.append({name, value});
    else if (found->second != value)
        m_entries[std::distance(m_entries.cbegin(), found)].second = value;
}

void HttpHeaders::remove(QStringView name)
{
    m_entries.removeIf(
        [name](const Entry &entry) { return ORVIA_UNIT::isSameHeaderName(entry.first, name); });
}

const QVariant *RequestExtras::find(const QString &key) const
{
    for (const auto &[name, value] : m_values) {
        if (name == key)
            return &value;
    }
    return nullptr;
}

bool RequestExtras::isTrue(const QString &key) const
{
    const QVariant *found = find(key);
    return found && found->typeId() == QMetaType::Bool && found->toBool();
}

std::optional<qint64> RequestExtras::integer(const QString &key) const
{
    const QVariant *found = find(key);
    if (!found)
        return std::nullopt;
    switch (found->typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return found->toLongLong();
    default:
        return std::nullopt;
    }
}

std::optional<QString> RequestExtras::text(const QString &key) const
{
    const QVariant *found = find(key);
    if (!found || found->typeId() != QMetaType::QString)
        return std::nullopt;
    return found->toString();
}

QVariant RequestExtras::value(const QString &key) const
{
    const QVariant *found = find(key);
    return found ? *found : QVariant();
}

QStringList RequestExtras::keys() const
{
    QStringList names;
    names.reserve(m_values.size());
    for (const auto &[name, value] : m_values)
        names.append(name);
    return names;
}

void RequestExtras::setValue(const QString &key, const QVariant &value)
{
    for (auto &[name, stored] : m_values) {
        if (name == key) {
            stored = value;
            return;
        }
    }
    // The chain's own steps add several on every request: room for them at the first.
    if (m_values.isEmpty())
        m_values.reserve(8);
    m_values.append({key, value});
}

void RequestExtras::remove(const QString &key)
{
    // Leaves a list that does not hold the key as it is, shared with the copies.
    m_values.removeIf(
        [&key](const std::pair<QString, QVariant> &entry) { return entry.first == key; });
}

const Json *bodyMap(const RequestBody &body)
{
    const Json *json = std::get_if<Json>(&body);
    return json && json->is_object() ? json : nullptr;
}

CancelToken::CancelToken() = default;
CancelToken::~CancelToken() = default;

void CancelToken::cancel(const QString &reason)
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    m_reason = reason;
    Q_EMIT cancelled();
}

void RequestLifetime::onFinished(Hook hook)
{
    if (m_finished) {
        hook(nullptr, nullptr);
        return;
    }
    // The de-duplication and the device gate hook into most requests: room for both at once.
    if (m_hooks.isEmpty())
        m_hooks.reserve(2);
    m_hooks.append(std::move(hook));
}

void RequestLifetime::finish(const HttpResponse *answer, const HttpFailure *failure)
{
    if (m_finished)
        return;
    m_finished = true;
    const auto hooks = std::exchange(m_hooks, {});
    for (const auto &hook : hooks) {
        try {
            hook(answer, failure);
        } catch (const std::exception &error) {
            Logging::caught(u"[http] request finish hook"_s, error);
        }
    }
}

RequestOptions RequestOptions::get(QString url)
{
    RequestOptions options;
    options.path = std::move(url);
    return options;
}

RequestOptions RequestOptions::post(QString url, RequestBody body)
{
    RequestOptions options;
    options.method = u"POST"_s;
    options.path = std::move(url);
    options.data = std::move(body);
    return options;
}

namespace {
namespace ORVIA_UNIT {

bool isFullUrl(const QString &text)
{
    return text.startsWith(u"http://"_s, Qt::CaseInsensitive)
        || text.startsWith(u"https://"_s, Qt::CaseInsensitive);
}

QString joinUrl(const QString &base, const QString &path)
{
    if (base.isEmpty() || isFullUrl(path))
        return path;
    if (path.isEmpty())
        return base;
    const bool baseSlash = base.endsWith(u'/');
    const bool pathSlash = path.startsWith(u'/');
    if (baseSlash && pathSlash)
        return base + path.mid(1);
    if (!baseSlash && !pathSlash)
        return base + u'/' + path;
    return base + path;
}

} // namespace ORVIA_UNIT
} // namespace

struct RequestOptions::UrlCache
{
    QString baseUrl;
    QString path;
    QUrl pathUri;
    // The full URL, once asked for, with the query it was built from.
    mutable std::optional<std::pair<Json, QUrl>> uri;
};

namespace {
namespace ORVIA_UNIT {

// The app sends to a handful of URLs over and over: the parses of the latest ones are kept, so
// a request pays for parsing its URL only the first time it is sent.
QUrl parsedUrl(const QString &text)
{
    static constexpr qsizetype Kept = 64;
    // A per-thread memo of a pure function of the text: it changes no answer.
    thread_local QHash<QString, QUrl> parsed;
    if (const auto found = parsed.constFind(text); found != parsed.cend())
        return *found;
    if (parsed.size() >= Kept)
        parsed.clear();
    return *parsed.insert(text, QUrl(text));
}

} // namespace ORVIA_UNIT
} // namespace

QUrl RequestOptions::pathUri() const
{
    if (!m_urlCache || m_urlCache->path != path || m_urlCache->baseUrl != baseUrl) {
        m_urlCache = std::make_shared<const UrlCache>(
            UrlCache{baseUrl, path, ORVIA_UNIT::parsedUrl(ORVIA_UNIT::joinUrl(baseUrl, path)), {}});
    }
    return m_urlCache->pathUri;
}

QList<std::pair<QString, QString>> RequestOptions::queryPairs() const
{
    QList<std::pair<QString, QString>> pairs;
    if (!queryParameters.is_object())
        return pairs;
    for (const auto &[key, value] : queryParameters.items()) {
        const QString name = fromStd(key);
        if (value.is_array()) {
            for (const Json &element : value) {
                if (!element.is_null())
                    pairs.append({name, queryValueText(element)});
            }
        } else if (!value.is_null()) {
            pairs.append({name, queryValueText(value)});
        }
    }
    return pairs;
}

QUrl RequestOptions::uri() const
{
    QUrl url = pathUri();
    if (!queryParameters.is_object() || queryParameters.empty())
        return url;
    if (m_urlCache->uri && m_urlCache->uri->first == queryParameters)
        return m_urlCache->uri->second;
    QString query = url.query(QUrl::FullyEncoded);
    for (const auto &[name, value] : queryPairs()) {
        if (!query.isEmpty())
            query += u'&';
        query += QString::fromLatin1(QUrl::toPercentEncoding(name)) + u'='
            + QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    url.setQuery(query, QUrl::StrictMode);
    m_urlCache->uri.emplace(queryParameters, url);
    return url;
}

bool RequestOptions::acceptsStatus(int status) const
{
    if (validateStatus)
        return validateStatus(status);
    return status >= 200 && status <= 299;
}

QString queryValueText(const Json &value)
{
    if (value.is_string())
        return fromStd(value.get_ref<const std::string &>());
    if (value.is_null())
        return QString();
    return toJsonText(value);
}

} // namespace orvia

#include "moc_request_options.cpp"
