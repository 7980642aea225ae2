#pragma once

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

// The app's JSON value keeps member order, integer versus real and null versus absent, which
// the stored formats and the bodies sent back to peers rely on. QJsonObject keeps none of them.
namespace orvia {

using Json = nlohmann::ordered_json;

[[nodiscard]] inline std::string toStd(const QString &text)
{
    return text.toStdString();
}

[[nodiscard]] inline QString fromStd(const std::string &text)
{
    return QString::fromStdString(text);
}

// Containers nested deeper than this make a text unreadable. Real answers and files nest a
// dozen levels at most; the limit keeps hostile nesting from exhausting the stack in the
// parse and in every recursive walk of the value afterwards (copies, comparisons, dumps).
inline constexpr int MaximumJsonDepth = 256;

// Parses `bytes`; a text that is not JSON, or nested deeper than MaximumJsonDepth, gives
// std::nullopt, never an exception.
[[nodiscard]] std::optional<Json> parseJson(const QByteArray &bytes);
[[nodiscard]] std::optional<Json> parseJson(const QString &text);

// Compact JSON text. Invalid UTF-8 in strings is replaced, never thrown.
[[nodiscard]] QByteArray toJsonBytes(const Json &value);
[[nodiscard]] QString toJsonText(const Json &value);

// The member `key` of an object, or nullptr when `value` is not an object or has no such
// member. Never inserts.
[[nodiscard]] const Json *member(const Json &value, std::string_view key);

// Strict scalar reads: the value when it has the type, else std::nullopt.
[[nodiscard]] std::optional<QString> stringValue(const Json &value);

} // namespace orvia

// Lets QString travel in and out of Json directly: `json["name"] = title;`,
// `json.get<QString>()`.
namespace nlohmann {
template<>
struct adl_serializer<QString>
{
    static void to_json(ordered_json &j, const QString &text) { j = text.toStdString(); }
    static void from_json(const ordered_json &j, QString &text)
    {
        text = QString::fromStdString(j.get<std::string>());
    }
};

template<>
struct adl_serializer<QStringList>
{
    static void to_json(ordered_json &j, const QStringList &list)
    {
        j = ordered_json::array();
        for (const auto &item : list)
            j.push_back(item.toStdString());
    }
    static void from_json(const ordered_json &j, QStringList &list)
    {
        list.clear();
        for (const auto &item : j)
            list.append(QString::fromStdString(item.get<std::string>()));
    }
};
} // namespace nlohmann
