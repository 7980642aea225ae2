#include "data/dtos/qobuz_dto.h"

#include "core/lenient_json.h"
#include "data/dtos/orvia_dto.h"

#include <QStringList>

#include <cmath>
#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool isNullWord(const QString &text)
{
    return text.compare(u"null"_s, Qt::CaseInsensitive) == 0;
}

// The catalogue data a cloud record keeps: its "data" object, or a text holding one.
std::optional<Json> catalogMap(const Json *data)
{
    if (!data)
        return std::nullopt;
    if (data->is_object())
        return *data;
    if (data->is_string()) {
        const QString text = fromStd(data->get_ref<const std::string &>()).trimmed();
        if (text.startsWith(u'{')) {
            std::optional<Json> decoded = parseJson(text);
            if (decoded && decoded->is_object())
                return decoded;
        }
    }
    return std::nullopt;
}

// A raw map that came from the maker's cloud rather than from Qobuz itself.
bool isOrviaRecord(const Json &raw)
{
    const QString clientKey = memberText(raw, "clientKey").trimmed();
    if (!clientKey.isEmpty() && !isNullWord(clientKey))
        return true;
    return catalogMap(presentMember(raw, "data")).has_value();
}

// The cloud's record id: a non-zero integer, as written or as the digits of a text without a
// leading "0"; a real number counts by its whole part.
std::optional<QString> orviaRecordId(const Json *value)
{
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_number_integer()) {
        QString digits = lenientTextForm(*value);
        return digits == u"0"_s ? std::nullopt : std::optional<QString>(std::move(digits));
    }
    if (value->is_number_float()) {
        const double whole = std::trunc(value->get<double>());
        if (!std::isfinite(whole) || whole == 0 || std::abs(whole) > 9.0e18)
            return std::nullopt;
        return QString::number(qint64(whole));
    }
    if (!value->is_string())
        return std::nullopt;
    const QString text = fromStd(value->get_ref<const std::string &>()).trimmed();
    bool ok = false;
    const qint64 number = text.toLongLong(&ok, 10);
    if (!ok || number == 0 || text.startsWith(u'0'))
        return std::nullopt;
    return QString::number(number);
}

} // namespace ORVIA_UNIT
} // namespace

QString qobuzCatalogClientKey(const ContentItem &item)
{
    using namespace ORVIA_UNIT;
    const Json &raw = item.raw;
    const Json data = catalogMap(presentMember(raw, "data")).value_or(Json::object());
    const bool album = item.kind == ContentItemKind::album;

    std::optional<QString> recordId;
    if (album && isOrviaRecord(raw)) {
        recordId = orviaRecordId(presentMember(raw, "id"));
        if (recordId && *recordId == OrviaDto::idString(presentMember(raw, "clientKey")))
            recordId.reset();
    }

    using Candidate = std::variant<const Json *, QString>;
    const QList<Candidate> candidates = album
        ? QList<Candidate>{presentMember(raw, "id"), item.id, presentMember(data, "id"),
            presentMember(raw, "qobuz_id"), presentMember(data, "qobuz_id"),
            presentMember(raw, "clientKey"), presentMember(data, "clientKey")}
        : QList<Candidate>{presentMember(raw, "clientKey"), presentMember(raw, "qobuz_id"),
            presentMember(raw, "id"), item.id};
    QStringList usable;
    for (const Candidate &candidate : candidates) {
        QString text;
        if (const auto *value = std::get_if<const Json *>(&candidate))
            text = *value ? lenientTextForm(**value).trimmed() : QString();
        else
            text = std::get<QString>(candidate).trimmed();
        if (text.isEmpty() || text == u"0"_s || isNullWord(text) || usable.contains(text))
            continue;
        usable.append(text);
    }
    if (usable.isEmpty())
        return item.id;
    if (recordId && usable.size() > 1 && *recordId == usable.first())
        return usable.at(1);
    return usable.first();
}

} // namespace orvia
