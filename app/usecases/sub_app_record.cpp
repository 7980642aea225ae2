/*
 * Walks a JSON record by pointer and turns the fields it finds into text. Lookups hand back
 * pointers into the caller's tree rather than copies, so that tree must outlive them and stay
 * unchanged meanwhile. dig does the stepping, and objectAt and recordLayers build on its nullptr
 * answer instead of checking again.
 */
#include "usecases/sub_app_record.h"

#include "core/lenient_json.h"

namespace orvia::player_extraction {

const Json *dig(const Json *root, Keys path)
{
    const Json *value = root;
    for (const std::string_view key : path) {
        // The test runs before each step and not after the last one, so the final value may have
        // any type, and an empty path gives back `root` itself.
        if (!value || !value->is_object())
            return nullptr;
        value = member(*value, key);
    }
    return value;
}

const Json *objectAt(const Json *root, Keys path)
{
    const Json *value = dig(root, path);
    return value && value->is_object() ? value : nullptr;
}

bool isPresent(const Json *value)
{
    return value && !value->is_null();
}

QString firstTrimmedText(std::initializer_list<const Json *> candidates)
{
    for (const Json *candidate : candidates) {
        const QString text = valueText(candidate).trimmed();
        if (!text.isEmpty())
            return text;
    }
    return {};
}

std::optional<QString> firstText(std::initializer_list<const Json *> candidates)
{
    for (const Json *candidate : candidates) {
        const QString text = valueText(candidate);
        if (!text.isEmpty())
            return text;
    }
    return std::nullopt;
}

const Json *firstPresent(const Json *object, Keys keys)
{
    return object ? firstPresentMember(*object, keys) : nullptr;
}

QString sourceKey(const QString &rawPlayType)
{
    return rawPlayType.toUpper();
}

bool isOneOf(const QString &key, std::initializer_list<const char16_t *> names)
{
    for (const char16_t *name : names) {
        if (key == QStringView(name))
            return true;
    }
    return false;
}

QList<const Json *> recordLayers(const Json *subApp)
{
    QList<const Json *> layers;
    if (subApp && subApp->is_object())
        layers.append(subApp);
    // A null or non-object `subApp` needs no early return: dig fails on its first step, so both
    // lookups give nullptr and the list stays empty.
    if (const Json *item = objectAt(subApp, {"item"}))
        layers.append(item);
    if (const Json *song = objectAt(subApp, {"mMusicSongInfo"}))
        layers.append(song);
    return layers;
}

} // namespace orvia::player_extraction
