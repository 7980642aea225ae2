#include "services/records/device_menu_records.h"

#include "core/lenient_json.h"
#include "services/records/json_text_reply.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {

Json objectOrEmpty(const Json &value)
{
    return value.is_object() ? value : Json::object();
}

const Json *memberList(const Json &object, std::string_view key)
{
    const Json *list = member(object, key);
    return list && list->is_array() ? list : nullptr;
}

template<class Item>
QList<Item> wrappedList(const Json *list)
{
    QList<Item> items;
    if (!list || !list->is_array())
        return items;
    items.reserve(qsizetype(list->size()));
    for (const Json &element : *list)
        items.append(Item::fromJson(element));
    return items;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

DeviceMenuItem DeviceMenuItem::fromJson(const Json &value)
{
    return {.json = objectOrEmpty(value)};
}

QList<DeviceMenuItem> DeviceMenuItem::listFromJson(const Json &value)
{
    const Json reply = decodedTextReply(value);
    const Json *list = &reply;
    if (reply.is_object()) {
        if (const Json *menuArr = memberList(reply, "menuArr"))
            list = menuArr;
        else if (const Json *data = memberList(reply, "data"))
            list = data;
    }
    return wrappedList<DeviceMenuItem>(list);
}

QString DeviceMenuItem::menu() const
{
    return memberText(json, "menu");
}

int DeviceMenuItem::status() const
{
    return narrowToInt(roundedInteger(member(json, "status"))).value_or(0);
}

OrviaEventItem OrviaEventItem::fromJson(const Json &value)
{
    return {.json = objectOrEmpty(value)};
}

QList<OrviaEventItem> OrviaEventItem::listFromJson(const Json &value)
{
    const Json *events = memberList(value, "events");
    return wrappedList<OrviaEventItem>(events ? events : &value);
}

QString OrviaEventItem::eventKey() const
{
    return memberText(json, "eventKey");
}

QString OrviaEventItem::contentAlias() const
{
    return memberText(json, "contentAlias");
}

QString OrviaEventItem::eventUrl() const
{
    return memberText(json, "eventUrl");
}

QString OrviaEventItem::listFile() const
{
    return memberText(json, "listFile");
}

QStringList OrviaEventItem::detailFile() const
{
    QStringList files;
    if (const Json *list = memberList(json, "detailFile")) {
        for (const Json &entry : *list)
            files.append(lenientTextForm(entry));
    }
    return files;
}

} // namespace orvia
