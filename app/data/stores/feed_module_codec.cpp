#include "data/stores/feed_module_codec.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"

#include <cmath>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::feed_module_codec {

namespace feed_codec_detail {

[[noreturn]] void unreadable(const char *what)
{
    throw std::runtime_error(std::string("feed module: ") + what);
}

const Json *memberOf(const Json &object, const char *key)
{
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// Any value as text: a text as it is, other values as their JSON; absent or null: empty.
QString anyText(const Json &object, const char *key)
{
    const Json *value = memberOf(object, key);
    if (!value)
        return {};
    if (value->is_string())
        return fromStd(value->get<std::string>());
    return fromStd(value->dump());
}

std::optional<QString> optionalString(const Json &object, const char *key)
{
    const Json *value = memberOf(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        unreadable(key);
    return fromStd(value->get<std::string>());
}

std::optional<int> optionalInt(const Json &object, const char *key)
{
    const Json *value = memberOf(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        unreadable(key);
    return clampedInt(value->get<double>());
}

bool flag(const Json &object, const char *key)
{
    return isTrue(memberOf(object, key));
}

Json encodeItem(const ContentItem &item)
{
    Json out = Json::object();
    out["kind"] = toStd(contentItemKindName(item.kind));
    out["id"] = toStd(item.id);
    out["title"] = toStd(item.title);
    out["subtitle"] = toStd(item.subtitle);
    if (item.imageUrl)
        out["imageUrl"] = toStd(*item.imageUrl);
    out["raw"] = item.raw.is_object() ? item.raw : Json::object();
    return out;
}

Json encodeItems(const QList<ContentItem> &items)
{
    Json out = Json::array();
    for (const ContentItem &item : items)
        out.push_back(encodeItem(item));
    return out;
}

ContentItem decodeItem(const Json &value)
{
    if (!value.is_object())
        unreadable("item");
    const Json *kind = memberOf(value, "kind");
    ContentItem item{.kind = kind && kind->is_string()
            ? contentItemKindFromName(fromStd(kind->get<std::string>()))
            : ContentItemKind::unknown,
        .id = anyText(value, "id"),
        .title = anyText(value, "title"),
        .subtitle = anyText(value, "subtitle"),
        .imageUrl = optionalString(value, "imageUrl")};
    const Json *raw = memberOf(value, "raw");
    item.raw = raw && raw->is_object() ? *raw : Json::object();
    return item;
}

QList<ContentItem> decodeItems(const Json &object, const char *key)
{
    const Json *items = memberOf(object, key);
    if (!items)
        return {};
    if (!items->is_array())
        unreadable(key);
    QList<ContentItem> out;
    for (const Json &item : *items)
        out.append(decodeItem(item));
    return out;
}

Json encodeModule(const ContentModule &module)
{
    Json out = Json::object();
    out["title"] = toStd(module.title);
    out["items"] = encodeItems(module.items);
    if (module.layout)
        out["layout"] = toStd(contentModuleLayoutName(*module.layout));
    if (module.viewAll) {
        Json viewAll = Json::object();
        viewAll["path"] = toStd(module.viewAll->path);
        viewAll["type"] = toStd(module.viewAll->type);
        out["viewAll"] = std::move(viewAll);
    }
    out["chipRows"] = module.chipRows;
    if (module.trackLimit)
        out["trackLimit"] = *module.trackLimit;
    if (module.totalCount)
        out["totalCount"] = *module.totalCount;
    if (module.toggles) {
        Json toggles = Json::array();
        for (const ContentModuleToggle &toggle : *module.toggles) {
            Json entry = Json::object();
            entry["label"] = toStd(toggle.label);
            entry["items"] = encodeItems(toggle.items);
            toggles.push_back(std::move(entry));
        }
        out["toggles"] = std::move(toggles);
    }
    if (module.headerImageUrl)
        out["headerImageUrl"] = toStd(*module.headerImageUrl);
    out["headerCircle"] = module.headerCircle;
    out["orviaRecentTrack"] = module.orviaRecentTrack;
    if (module.text)
        out["text"] = toStd(*module.text);
    if (module.credits) {
        Json credits = Json::array();
        for (const ContentCredit &credit : *module.credits) {
            Json people = Json::array();
            for (const ContentCreditPerson &person : credit.contributors) {
                Json entry = Json::object();
                entry["name"] = toStd(person.name);
                if (person.id)
                    entry["id"] = toStd(*person.id);
                people.push_back(std::move(entry));
            }
            Json entry = Json::object();
            entry["role"] = toStd(credit.role);
            entry["contributors"] = std::move(people);
            credits.push_back(std::move(entry));
        }
        out["credits"] = std::move(credits);
    }
    out["rawTitle"] = module.rawTitle;
    return out;
}

ContentModule decodeModule(const Json &value)
{
    if (!value.is_object())
        unreadable("module");
    ContentModule module;
    module.title = anyText(value, "title");
    module.items = decodeItems(value, "items");
    if (const Json *layout = memberOf(value, "layout")) {
        module.layout = layout->is_string()
            ? contentModuleLayoutFromName(fromStd(layout->get<std::string>()))
            : std::optional(ContentModuleLayout::carousel);
    }
    if (const Json *viewAll = memberOf(value, "viewAll"); viewAll && viewAll->is_object())
        module.viewAll
            = ContentViewAll{.path = anyText(*viewAll, "path"), .type = anyText(*viewAll, "type")};
    module.chipRows = optionalInt(value, "chipRows").value_or(1);
    module.trackLimit = optionalInt(value, "trackLimit");
    module.totalCount = optionalInt(value, "totalCount");
    if (const Json *toggles = memberOf(value, "toggles"); toggles && toggles->is_array()) {
        QList<ContentModuleToggle> out;
        for (const Json &toggle : *toggles) {
            if (!toggle.is_object())
                unreadable("toggle");
            out.append({.label = anyText(toggle, "label"), .items = decodeItems(toggle, "items")});
        }
        module.toggles = out;
    }
    module.headerImageUrl = optionalString(value, "headerImageUrl");
    module.headerCircle = flag(value, "headerCircle");
    module.orviaRecentTrack = flag(value, "orviaRecentTrack");
    module.text = optionalString(value, "text");
    if (const Json *credits = memberOf(value, "credits"); credits && credits->is_array()) {
        QList<ContentCredit> out;
        for (const Json &credit : *credits) {
            if (!credit.is_object())
                unreadable("credit");
            ContentCredit entry{.role = anyText(credit, "role")};
            if (const Json *people = memberOf(credit, "contributors")) {
                if (!people->is_array())
                    unreadable("contributors");
                for (const Json &person : *people) {
                    if (!person.is_object())
                        unreadable("contributor");
                    entry.contributors.append(
                        {.name = anyText(person, "name"), .id = optionalString(person, "id")});
                }
            }
            out.append(std::move(entry));
        }
        module.credits = out;
    }
    module.rawTitle = flag(value, "rawTitle");
    return module;
}

} // namespace feed_codec_detail

Json encodeModules(const QList<ContentModule> &modules)
{
    Json out = Json::array();
    for (const ContentModule &module : modules)
        out.push_back(feed_codec_detail::encodeModule(module));
    return out;
}

QList<ContentModule> decodeModules(const Json &array)
{
    if (!array.is_array())
        feed_codec_detail::unreadable("modules");
    QList<ContentModule> modules;
    for (const Json &module : array)
        modules.append(feed_codec_detail::decodeModule(module));
    return modules;
}

} // namespace orvia::feed_module_codec
