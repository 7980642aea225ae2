/*
 * Reads the subtitle answer into a list of items plus the current selection, and writes an item
 * back as JSON. Entries of mixed shape pass through itemOf(), whose empty item makes fromJson()
 * drop the entry.
 */
#include "services/records/rerovove_subtitle.h"

#include "core/lenient_json.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {

RerovoveSubtitleItem itemOf(const Json &entry)
{
    if (entry.is_string()) {
        const QString text = fromStd(entry.get<std::string>());
        return {.label = text, .language = text, .url = {}};
    }
    if (!entry.is_object())
        return {};
    const QString label = memberText(entry, "label");
    return {.label = label,
        .language = presentMember(entry, "language") ? memberText(entry, "language") : label,
        .url = memberText(entry, "url")};
}

} // namespace ORVIA_UNIT
} // namespace

Json RerovoveSubtitleItem::toJson() const
{
    Json json = Json::object();
    json["label"] = toStd(label);
    json["language"] = toStd(language);
    json["url"] = toStd(url);
    return json;
}

// Covers the same three members as operator==, so equal items hash alike under one seed.
size_t qHash(const RerovoveSubtitleItem &item, size_t seed) noexcept
{
    return qHashMulti(seed, item.label, item.language, item.url);
}

RerovoveSubtitleResult RerovoveSubtitleResult::fromJson(const Json &value)
{
    const Json &payload = dataPayload(value);
    RerovoveSubtitleResult result;
    const Json *list = presentMember(payload, "subtitle");
    if (list && list->is_array()) {
        for (const Json &entry : *list) {
            RerovoveSubtitleItem item = ORVIA_UNIT::itemOf(entry);
            // An item with only a url is dropped; one with a language but no label stays.
            if (!item.label.isEmpty() || !item.language.isEmpty())
                result.subtitles.append(std::move(item));
        }
    }
    // Read even when the list is missing or is not an array.
    result.currentSubtitle = memberText(payload, "currentSubtitle");
    return result;
}

} // namespace orvia
