#pragma once

#include "core/json.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace orvia {

// Builds a Json value from the events of Json::sax_parse and refuses containers nested deeper
// than MaximumJsonDepth. It is written against the library's documented event interface only,
// so an update of the library cannot take its builder away from under us; and it stops in the
// one pass that builds the value, where a parser callback (a std::function call and a copy of
// every member name) or a scan before the parse would slow every answer and the queue file.
//
// Integers stay integers (signed or unsigned as read), reals stay reals, members keep their
// order; a repeated member name keeps its first place and its last value. A failed parse
// leaves the value half-built: callers throw it away.
class JsonTreeBuilder
{
public:
    explicit JsonTreeBuilder(Json &root) : m_root(root) { }

    // Containers open around the value last begun: 0 at the top, 1 inside the outer list.
    [[nodiscard]] int depth() const { return int(m_open.size()); }

    bool null() { return put(nullptr); }
    bool boolean(bool value) { return put(value); }
    bool number_integer(Json::number_integer_t value) { return put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return put(value); }
    bool number_float(Json::number_float_t value, const Json::string_t &) { return put(value); }
    // The reader hands its own buffer and clears it before the next token: taking its text
    // saves a copy of every string.
    bool string(Json::string_t &value) { return put(std::move(value)); }
    bool binary(Json::binary_t &value) { return put(std::move(value)); }

    bool start_object(std::size_t) { return open(Json::value_t::object); }
    bool key(Json::string_t &name)
    {
        Json::object_t &members = m_open.back()->get_ref<Json::object_t &>();
        if (members.size() == members.capacity())
            grow(members);
        m_member = &members[name];
        return true;
    }
    bool end_object()
    {
        m_open.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return open(Json::value_t::array); }
    bool end_array()
    {
        m_open.pop_back();
        return true;
    }

    bool parse_error(std::size_t, const std::string &, const Json::exception &) { return false; }

private:
    // Makes room for more members, moving the values there: the library's own growth copies
    // each member, value and all, as its name cannot be moved.
    static void grow(Json::object_t &members)
    {
        Json::object_t grown;
        grown.reserve(std::max<std::size_t>(8, 2 * members.capacity()));
        for (auto &[name, value] : members)
            grown.emplace_back(name, std::move(value));
        members.swap(grown);
    }

    bool open(Json::value_t type)
    {
        if (depth() >= MaximumJsonDepth)
            return false;
        m_open.push_back(place(Json(type)));
        return true;
    }

    template<typename Value>
    bool put(Value &&value)
    {
        place(std::forward<Value>(value));
        return true;
    }

    // Puts `value` where the parse stands: the top, the next element of the open list, or
    // the member whose name was just read.
    template<typename Value>
    Json *place(Value &&value)
    {
        if (m_open.empty()) {
            m_root = Json(std::forward<Value>(value));
            return &m_root;
        }
        Json &container = *m_open.back();
        if (container.is_array()) {
            Json::array_t &elements = container.get_ref<Json::array_t &>();
            elements.emplace_back(std::forward<Value>(value));
            return &elements.back();
        }
        *m_member = Json(std::forward<Value>(value));
        return m_member;
    }

    Json &m_root;
    // The containers being filled, outermost first. An element's address holds while it is
    // open: only the innermost container grows.
    std::vector<Json *> m_open;
    Json *m_member = nullptr;
};

} // namespace orvia
