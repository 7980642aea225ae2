/*
 * Derives a seeded hash and a readable text for a wire record from its field list, so a new record
 * needs no code of its own for either. Both walk the value recursively: records through fields(),
 * lists element by element, optionals through their own overloads, and plain values at the leaves.
 * The two public functions accept only WireRecord types and forward to the templates in
 * wire_detail.
 */
#pragma once

#include "services/records/wire_type.h"

#include <QHashFunctions>
#include <QString>
#include <QStringList>

namespace orvia {

namespace wire_detail {

// Declared ahead so that the optional overload can find it for types such as int, which have no
// namespace for argument-dependent lookup to search.
template<class V>
size_t hashValue(const V &value, size_t seed);

template<class V>
size_t hashValue(const std::optional<V> &value, size_t seed)
{
    // An absent field must hash apart from a present default value.
    const QtPrivate::QHashCombine combine;
    return value ? hashValue(*value, combine(seed, 1u)) : combine(seed, 0u);
}

template<class V>
size_t hashValue(const V &value, size_t seed)
{
    if constexpr (IsList<V>::value) {
        size_t hash = seed;
        // Each element is hashed from 0 and folded into the running hash in list order; an empty
        // list gives the seed back unchanged.
        for (const auto &element : value)
            hash = QtPrivate::QHashCombine()(hash, hashValue(element, 0));
        return hash;
    } else if constexpr (WireRecord<V>) {
        size_t hash = seed;
        // The hash so far is the seed of the next field, so reordering fields() changes the hash.
        std::apply([&](const auto &...field) { ((hash = hashValue(field.of(value), hash)), ...); },
            V::fields());
        return hash;
    } else {
        // The leading :: turns argument-dependent lookup off, so a leaf type's qHash must be
        // declared before this template.
        return ::qHash(value, seed);
    }
}

inline QString fieldName(std::string_view name)
{
    // A string_view need not end in a zero byte, so the length is passed along.
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

template<class V>
QString wireText(const V &value);

template<class V>
QString wireText(const std::optional<V> &value)
{
    // Serves optional list elements; an absent field of a record never gets here, because the
    // record branch below leaves it out.
    return value ? wireText(*value) : QStringLiteral("null");
}

template<class V>
QString wireText(const V &value)
{
    if constexpr (std::is_same_v<V, QString>) {
        return value;
    } else if constexpr (std::is_same_v<V, bool>) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    } else if constexpr (IsInteger<V>) {
        return QString::number(value);
    } else if constexpr (IsList<V>::value) {
        QStringList parts;
        for (const auto &element : value)
            parts.append(wireText(element));
        return u'[' + parts.join(QStringLiteral(", ")) + u']';
    } else {
        static_assert(WireRecord<V>);
        QStringList parts;
        std::apply(
            [&](const auto &...field) {
                ((field.of(value)
                         ? parts.append(fieldName(field.name) + u'=' + wireText(*field.of(value)))
                         : void()),
                    ...);
            },
            V::fields());
        return FullType::typeName<V>() + QStringLiteral(" {") + parts.join(QStringLiteral(", "))
            + u'}';
    }
}

} // namespace wire_detail

// Equal records hash alike: the fields are combined in declaration order.
template<WireRecord T>
size_t qHash(const T &record, size_t seed = 0)
{
    return wire_detail::hashValue(record, seed);
}

// The diagnostic text: the record's class name, then each present field's name and value in
// declaration order ("MuteResponse {mute=1}").
template<WireRecord T>
QString toDebugText(const T &record)
{
    return wire_detail::wireText(record);
}

} // namespace orvia
