/*
 * Reads values out of an item's raw JSON record and turns a missing or wrongly typed value into an
 * empty result. The returned pointers and references point into that record, so they hold only
 * while it lives unchanged.
 */
#include "orvia_one/shared/content/cards/content_raw_reads.h"

#include "core/lenient_json.h"

namespace orvia {

std::optional<QString> contentItemSource(const ContentItem &item)
{
    std::optional<QString> source = presentMemberText(item.raw, "source");
    if (source && source->isEmpty())
        return std::nullopt;
    return source;
}

QString contentItemSourceUpper(const ContentItem &item)
{
    // Spaces stay, so " qobuz" becomes " QOBUZ" and fails an exact comparison with "QOBUZ".
    return contentItemSource(item).value_or(QString()).toUpper();
}

const Json *contentItemDataMap(const ContentItem &item)
{
    return objectMember(item.raw, "data");
}

const Json &contentItemPayload(const ContentItem &item)
{
    const Json *data = contentItemDataMap(item);
    return data ? *data : item.raw;
}

const Json *objectMember(const Json &object, std::string_view key)
{
    const Json *value = member(object, key);
    return value && value->is_object() ? value : nullptr;
}

bool isTrueOrTrueText(const Json *value)
{
    if (isTrue(value))
        return true;
    return value && value->is_string()
        && fromStd(value->get<std::string>()).compare(QLatin1String("true"), Qt::CaseInsensitive)
        == 0;
}

QString trimmedText(const Json *value)
{
    return valueText(value).trimmed();
}

bool isOneOf(const QString &value, std::initializer_list<QStringView> words)
{
    // Only the value is normalised, so the words must be upper case: " tidal " matches u"TIDAL"
    // but never u"tidal".
    const QString key = value.trimmed().toUpper();
    for (const QStringView word : words) {
        if (key == word)
            return true;
    }
    return false;
}

} // namespace orvia
