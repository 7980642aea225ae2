#include "core/lenient_json.h"

#include "core/clamped_number.h"

#include <QLocale>

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Shortest round-trip digits, shaped like the reals of the peers' own languages: a decimal
// point even when whole, exponent form only for very large and very small magnitudes.
QString lenientRealText(double number)
{
    if (std::isnan(number))
        return u"NaN"_s;
    if (std::isinf(number))
        return number > 0 ? u"Infinity"_s : u"-Infinity"_s;
    const double magnitude = std::fabs(number);
    if (magnitude != 0 && (magnitude < 1e-6 || magnitude >= 1e21)) {
        QString text = QString::number(number, 'e', QLocale::FloatingPointShortest);
        // Qt pads the exponent to two digits ("1e-07"); the peers write "1e-7".
        const qsizetype e = text.indexOf(u'e');
        qsizetype digits = e + 2;
        while (digits < text.size() - 1 && text.at(digits) == u'0')
            text.remove(digits, 1);
        return text;
    }
    QString text = QString::number(number, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(u'.'))
        text += u".0"_s;
    return text;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString lenientTextForm(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::string:
        return QString::fromStdString(value.get_ref<const std::string &>());
    case Json::value_t::number_integer:
        return QString::number(value.get<qint64>());
    case Json::value_t::number_unsigned:
        return QString::number(value.get<quint64>());
    case Json::value_t::number_float:
        return lenientRealText(value.get<double>());
    case Json::value_t::boolean:
        return value.get<bool>() ? u"true"_s : u"false"_s;
    case Json::value_t::null:
        return u"null"_s;
    case Json::value_t::discarded:
    case Json::value_t::object:
    case Json::value_t::array:
    case Json::value_t::binary:
        break;
    }
    return toJsonText(value);
}

QString stringOrJsonText(const Json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>())
                             : QString::fromStdString(value.dump());
}

QString presentStringOrJsonText(const Json *value)
{
    return value && !value->is_null() ? stringOrJsonText(*value) : QString();
}

const Json *presentMember(const Json &object, std::string_view key)
{
    const Json *found = member(object, key);
    return found && !found->is_null() ? found : nullptr;
}

const Json *presentObjectMember(const Json &object, std::string_view key)
{
    const Json *found = member(object, key);
    return found && found->is_object() ? found : nullptr;
}

bool hasMember(const Json &object, std::string_view key)
{
    return member(object, key) != nullptr;
}

const Json *firstPresentMember(const Json &object, std::initializer_list<std::string_view> keys)
{
    for (const auto key : keys) {
        if (const Json *found = presentMember(object, key))
            return found;
    }
    return nullptr;
}

QString valueText(const Json *value)
{
    return value && !value->is_null() ? lenientTextForm(*value) : QString();
}

std::optional<QString> presentText(const Json *value)
{
    if (!value || value->is_null())
        return std::nullopt;
    return lenientTextForm(*value);
}

std::optional<QString> presentMemberText(const Json &object, std::string_view key)
{
    return presentText(presentMember(object, key));
}

QString memberText(const Json &object, std::string_view key)
{
    const Json *found = presentMember(object, key);
    return found ? lenientTextForm(*found) : QString();
}

QString firstPresentMemberText(const Json &object, std::initializer_list<std::string_view> keys)
{
    const Json *found = firstPresentMember(object, keys);
    return found ? lenientTextForm(*found) : QString();
}

QString firstNonBlankMemberText(const Json &object, std::initializer_list<std::string_view> keys)
{
    for (const auto key : keys) {
        const QString text = memberText(object, key).trimmed();
        if (!text.isEmpty())
            return text;
    }
    return {};
}

namespace {
namespace ORVIA_UNIT {

// The integer rule of parseIntegerText, with or without the "0x" form.
std::optional<qint64> parseIntegerTextIn(const QString &text, bool allowHexadecimal)
{
    const QString trimmed = text.trimmed();
    qsizetype at = 0;
    bool negative = false;
    if (at < trimmed.size() && (trimmed.at(at) == u'+' || trimmed.at(at) == u'-')) {
        negative = trimmed.at(at) == u'-';
        ++at;
    }
    int base = 10;
    if (allowHexadecimal && trimmed.mid(at, 2).compare(u"0x"_s, Qt::CaseInsensitive) == 0) {
        base = 16;
        at += 2;
    }
    const QStringView digits = QStringView(trimmed).mid(at);
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar c : digits) {
        const bool decimal = c >= u'0' && c <= u'9';
        const bool hex = decimal || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        const bool ok = base == 16 ? hex : decimal;
        if (!ok)
            return std::nullopt;
    }
    // Parsed unsigned so that the most negative value still fits.
    bool fits = false;
    const quint64 magnitude = digits.toULongLong(&fits, base);
    if (!fits)
        return std::nullopt;
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    if (magnitude > limit)
        return std::nullopt;
    if (negative)
        return magnitude == limit ? std::numeric_limits<qint64>::min() : -qint64(magnitude);
    return qint64(magnitude);
}

} // namespace ORVIA_UNIT
} // namespace

std::optional<qint64> parseIntegerText(const QString &text)
{
    return ORVIA_UNIT::parseIntegerTextIn(text, true);
}

namespace {
namespace ORVIA_UNIT {

std::optional<qint64> lenientExactInteger(const Json &value)
{
    if (value.is_number_unsigned()) {
        const quint64 number = value.get<quint64>();
        if (number > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(number);
    }
    if (value.is_number_integer())
        return value.get<qint64>();
    return std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

std::optional<qint64> integerOrIntegerText(const Json *value)
{
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_number_integer())
        return lenientExactInteger(*value);
    return parseIntegerText(lenientTextForm(*value));
}

std::optional<qint64> roundedInteger(const Json *value)
{
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_number_integer())
        return lenientExactInteger(*value);
    if (value->is_number_float())
        return fittingInteger(std::round(value->get<double>()));
    return parseIntegerText(lenientTextForm(*value));
}

namespace {
namespace ORVIA_UNIT {

// The rule of integerPartOrDecimalText, with or without the "0x" form for a text.
std::optional<qint64> integerPartOrText(const Json *value, bool allowHexadecimal)
{
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_number_integer())
        return lenientExactInteger(*value);
    if (value->is_number_float())
        return fittingInteger(value->get<double>());
    return parseIntegerTextIn(lenientTextForm(*value), allowHexadecimal);
}

} // namespace ORVIA_UNIT
} // namespace

std::optional<qint64> integerPartOrDecimalText(const Json *value)
{
    return ORVIA_UNIT::integerPartOrText(value, false);
}

std::optional<qint64> integerPartOrIntegerText(const Json *value)
{
    return ORVIA_UNIT::integerPartOrText(value, true);
}

std::optional<int> narrowToInt(std::optional<qint64> value)
{
    if (!value || *value < std::numeric_limits<int>::min()
        || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

bool isTrue(const Json *value)
{
    return value && value->is_boolean() && value->get<bool>();
}

bool isTrueMember(const Json &object, std::string_view key)
{
    return isTrue(presentMember(object, key));
}

bool wordFlag(const Json *value)
{
    if (!value)
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    if (value->is_number())
        return value->get<double>() != 0;
    if (!value->is_string())
        return false;
    const QString word = lenientTextForm(*value).trimmed().toLower();
    return word == QLatin1String("true") || word == QLatin1String("1");
}

const Json &dataPayload(const Json &reply)
{
    const Json *data = member(reply, "data");
    return data && data->is_object() ? *data : reply;
}

} // namespace orvia
