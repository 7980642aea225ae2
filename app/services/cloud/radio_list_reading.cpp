#include "services/cloud/radio_list_reading.h"

#include "core/json_repair.h"
#include "core/json_tree_builder.h"

#include <optional>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The events of Json::sax_parse for an answer: the top value is built as usual, except the
// elements of its "arr" list. Each of those is built alone, read into a channel when it is an
// object, and dropped; a repeated "arr" keeps its last list, as a tree would.
class UserChannelsReader
{
public:
    explicit UserChannelsReader(Json &root) : m_tree(root) { }

    QList<RadioChItem> channels;

    bool null()
    {
        return forward([](JsonTreeBuilder &tree) { return tree.null(); });
    }
    bool boolean(bool value)
    {
        return forward([value](JsonTreeBuilder &tree) { return tree.boolean(value); });
    }
    bool number_integer(Json::number_integer_t value)
    {
        return forward([value](JsonTreeBuilder &tree) { return tree.number_integer(value); });
    }
    bool number_unsigned(Json::number_unsigned_t value)
    {
        return forward([value](JsonTreeBuilder &tree) { return tree.number_unsigned(value); });
    }
    bool number_float(Json::number_float_t value, const Json::string_t &text)
    {
        return forward([&](JsonTreeBuilder &tree) { return tree.number_float(value, text); });
    }
    bool string(Json::string_t &value)
    {
        return forward([&](JsonTreeBuilder &tree) { return tree.string(value); });
    }
    bool binary(Json::binary_t &value)
    {
        return forward([&](JsonTreeBuilder &tree) { return tree.binary(value); });
    }
    bool key(Json::string_t &name)
    {
        if (!m_element && m_tree.depth() == 1) {
            m_listNext = name == "arr";
            if (m_listNext)
                channels.clear();
        }
        return forward([&](JsonTreeBuilder &tree) { return tree.key(name); });
    }
    bool start_object(std::size_t size)
    {
        beginElement();
        return deeper()
            && forward([size](JsonTreeBuilder &tree) { return tree.start_object(size); });
    }
    bool start_array(std::size_t size)
    {
        beginElement();
        const bool list = !m_element && m_tree.depth() == 1 && m_listNext;
        if (!deeper() || !forward([size](JsonTreeBuilder &tree) { return tree.start_array(size); }))
            return false;
        m_inList = m_inList || list;
        return true;
    }
    bool end_object()
    {
        return end([](JsonTreeBuilder &tree) { return tree.end_object(); });
    }
    bool end_array()
    {
        const bool listEnds = !m_element && m_inList && m_tree.depth() == 2;
        if (!end([](JsonTreeBuilder &tree) { return tree.end_array(); }))
            return false;
        m_inList = m_inList && !listEnds;
        return true;
    }
    bool parse_error(std::size_t, const std::string &, const Json::exception &) { return false; }

private:
    // An element of the list: its own tree, or nothing for a plain value (not a channel).
    [[nodiscard]] bool atElement() const { return !m_element && m_inList && m_tree.depth() == 2; }

    template<class Event>
    bool forward(Event event)
    {
        if (m_element)
            return event(*m_element);
        if (atElement())
            return true;
        return event(m_tree);
    }

    void beginElement()
    {
        if (!atElement())
            return;
        m_elementValue = Json();
        m_element.emplace(m_elementValue);
    }

    // The list's elements count their depth from the list, as if they were in the tree.
    [[nodiscard]] bool deeper() const
    {
        return !m_element || m_tree.depth() + m_element->depth() < MaximumJsonDepth;
    }

    template<class Event>
    bool end(Event event)
    {
        if (!m_element)
            return event(m_tree);
        if (!event(*m_element))
            return false;
        if (m_element->depth() == 0) {
            if (m_elementValue.is_object())
                channels.append(RadioChItem::fromJson(m_elementValue));
            m_element.reset();
            m_elementValue = Json();
        }
        return true;
    }

    JsonTreeBuilder m_tree;
    Json m_elementValue;
    std::optional<JsonTreeBuilder> m_element;
    bool m_listNext = false; // the value about to come is the top's "arr"
    bool m_inList = false;
};

} // namespace ORVIA_UNIT
} // namespace

RadioUserChannels readUserChannelsAnswer(const QByteArray &json)
{
    Json root;
    ORVIA_UNIT::UserChannelsReader reader(root);
    if (!Json::sax_parse(json.cbegin(), json.cend(), &reader)) {
        // Moved, not copied: the repaired tree is the whole answer's.
        std::optional<Json> repaired = parseJsonKeepingBadStrings(json);
        return RadioDioService::readUserChannels(repaired ? std::move(*repaired) : Json::object());
    }
    // The list in the tree was left empty: the rest of the answer is read from it.
    RadioUserChannels read = RadioDioService::readUserChannels(root);
    if (root.is_object())
        read.channels = std::move(reader.channels);
    return read;
}

} // namespace orvia
