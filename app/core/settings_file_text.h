#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>
#include <variant>

// The texts of the settings file and of the secrets set, as read back from disk: plain
// functions over bytes, so they can be fuzzed alone.
namespace orvia::settings_file_text {

using PreferenceValue = std::variant<QString, bool, qint64>;
using PreferenceMap = QMap<QString, PreferenceValue>;

// The values of a settings file: texts, flags and integers that fit in 64 signed bits. Every
// other member is skipped and counted; `values` is none when the text is no JSON object.
struct PreferenceText
{
    std::optional<PreferenceMap> values = {};
    int skipped = 0;
};
[[nodiscard]] PreferenceText readPreferenceText(const QByteArray &bytes);

// A saved set of secrets: {"generation": n, "values": {name: text, …}}.
struct SecretSet
{
    qint64 generation = 0;
    QMap<QString, QString> values;
};
[[nodiscard]] QByteArray encodeSecretSet(const SecretSet &set);
// None unless the text is such an object with an integer generation; members of "values"
// that are no text are left out.
[[nodiscard]] std::optional<SecretSet> decodeSecretSet(const QByteArray &bytes);

} // namespace orvia::settings_file_text
