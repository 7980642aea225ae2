#include "services/records/lenient_string_plugin.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {

QString realNumberText(double number)
{
    if (number == 0)
        return std::signbit(number) ? u"-0.0"_s : u"0.0"_s;
    const double magnitude = std::abs(number);
    if (magnitude >= 1e21 || magnitude < 1e-6) {
        // Qt writes "1.5e-07"; peers write the exponent without leading zeros.
        static const QRegularExpression exponentZeros(u"e([+-])0+(\\d)"_s);
        return QString::number(number, 'e', QLocale::FloatingPointShortest)
            .replace(exponentZeros, u"e\\1\\2"_s);
    }
    QString text = QString::number(number, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(u'.'))
        text += u".0"_s;
    return text;
}

} // namespace

QString jsonTextForm(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::string: return QString::fromStdString(value.get_ref<const std::string &>());
    case Json::value_t::number_integer: return QString::number(value.get<std::int64_t>());
    case Json::value_t::number_unsigned: return QString::number(value.get<std::uint64_t>());
    case Json::value_t::number_float: return realNumberText(value.get<double>());
    case Json::value_t::boolean: return value.get<bool>() ? u"true"_s : u"false"_s;
    case Json::value_t::null: return u"null"_s;
    default: return toJsonText(value);
    }
}

std::optional<Json> LenientStringPlugin::beforeRead(const Json &value,
                                                    const FullType &specifiedType) const
{
    if (!specifiedType.isText() || !(value.is_number() || value.is_boolean()))
        return std::nullopt;
    return Json(jsonTextForm(value).toStdString());
}

const Serializers::PluginPtr &LenientStringPlugin::instance()
{
    static const Serializers::PluginPtr plugin = std::make_shared<LenientStringPlugin>();
    return plugin;
}

} // namespace orvia
