#include "core/json.h"

#include "core/json_tree_builder.h"

namespace orvia {

std::optional<Json> parseJson(const QByteArray &bytes)
{
    Json value;
    JsonTreeBuilder builder(value);
    if (!Json::sax_parse(bytes.begin(), bytes.end(), &builder))
        return std::nullopt;
    return value;
}

std::optional<Json> parseJson(const QString &text)
{
    return parseJson(text.toUtf8());
}

QByteArray toJsonBytes(const Json &value)
{
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

QString toJsonText(const Json &value)
{
    return QString::fromUtf8(toJsonBytes(value));
}

const Json *member(const Json &value, std::string_view key)
{
    if (!value.is_object())
        return nullptr;
    const auto it = value.find(std::string(key));
    return it == value.end() ? nullptr : &*it;
}

std::optional<QString> stringValue(const Json &value)
{
    if (!value.is_string())
        return std::nullopt;
    return QString::fromStdString(value.get_ref<const std::string &>());
}

} // namespace orvia
