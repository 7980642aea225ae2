#include "core/settings_file_text.h"

#include "core/json.h"

#include <cstdint>

namespace orvia::settings_file_text {

PreferenceText readPreferenceText(const QByteArray &bytes)
{
    const std::optional<Json> root = parseJson(bytes);
    if (!root || !root->is_object())
        return {};
    PreferenceText read{.values = PreferenceMap()};
    for (const auto &[name, value] : root->items()) {
        const QString key = fromStd(name);
        if (value.is_string())
            read.values->insert(key, fromStd(value.get<std::string>()));
        else if (value.is_boolean())
            read.values->insert(key, value.get<bool>());
        else if (value.is_number_integer()
            && !(value.is_number_unsigned() && value.get<quint64>() > quint64(INT64_MAX)))
            read.values->insert(key, value.get<qint64>());
        else
            ++read.skipped;
    }
    return read;
}

QByteArray encodeSecretSet(const SecretSet &set)
{
    Json values = Json::object();
    for (auto it = set.values.cbegin(); it != set.values.cend(); ++it)
        values[toStd(it.key())] = toStd(it.value());
    return toJsonBytes(Json{{"generation", set.generation}, {"values", std::move(values)}});
}

std::optional<SecretSet> decodeSecretSet(const QByteArray &bytes)
{
    const std::optional<Json> root = parseJson(bytes);
    if (!root || !root->is_object())
        return std::nullopt;
    const Json *generation = member(*root, "generation");
    const Json *values = member(*root, "values");
    if (!generation || !generation->is_number_integer() || !values || !values->is_object())
        return std::nullopt;
    SecretSet set{generation->get<qint64>(), {}};
    for (const auto &[name, value] : values->items()) {
        if (const auto text = stringValue(value))
            set.values.insert(fromStd(name), *text);
    }
    return set;
}

} // namespace orvia::settings_file_text
