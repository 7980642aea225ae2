#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace orvia {

// A wire record is an immutable struct of optional fields that is only ever read from an
// answer. Each one names itself and lists its fields once:
//
//     struct MuteResponse {
//         std::optional<int> mute;
//
//         static constexpr std::string_view WireName = "MuteResponse";
//         static constexpr auto fields() { return std::tuple{wireField("mute",
//         &MuteResponse::mute)}; } friend bool operator==(const MuteResponse &, const MuteResponse
//         &) = default;
//     };
//
// The field list drives the reader, the hash and the diagnostic text, so the three can never
// disagree about the keys or their order.
//
// A group of fields several records share can live in a member record of its own (`Part`)
// while its keys stay at the answer's own level; `part` then names that member.
template<class Record, class Value, class Part = Record>
struct WireField
{
    // The member's name in the answer, matched exactly and case-sensitively.
    std::string_view key;
    // The field's own name, used in the diagnostic text.
    std::string_view name;
    std::optional<Value> Part::*member;
    std::conditional_t<std::is_same_v<Part, Record>, std::nullptr_t, Part Record::*> part = nullptr;

    // The field in `record` (a const one gives a const field).
    template<class R>
    constexpr auto &of(R &record) const
    {
        if constexpr (std::is_same_v<Part, Record>)
            return record.*member;
        else
            return (record.*part).*member;
    }
};

// A field whose wire key is its name.
template<class Record, class Value>
constexpr WireField<Record, Value> wireField(
    std::string_view key, std::optional<Value> Record::*member)
{
    return {key, key, member};
}

// A field read from a wire key that differs from its name ("ui_state" into `uiState`).
template<class Record, class Value>
constexpr WireField<Record, Value> wireField(
    std::string_view key, std::string_view name, std::optional<Value> Record::*member)
{
    return {key, name, member};
}

// A field of the member record `part`, read from the answer's own level.
template<class Record, class Part, class Value>
constexpr WireField<Record, Value, Part> wireField(std::string_view key, std::string_view name,
    Part Record::*part, std::optional<Value> Part::*member)
{
    return {key, name, member, part};
}

template<class T>
concept WireRecord = requires
{
    {
        T::WireName
        } -> std::convertible_to<std::string_view>;
    T::fields();
};

namespace wire_detail {

template<class T>
struct IsList : std::false_type
{
};
template<class E>
struct IsList<QList<E>> : std::true_type
{
    using Element = E;
};

template<class T>
struct IsOptional : std::false_type
{
};
template<class E>
struct IsOptional<std::optional<E>> : std::true_type
{
    using Value = E;
};

template<class T>
constexpr bool IsInteger = std::is_same_v<T, int> || std::is_same_v<T, qint64>;

} // namespace wire_detail

// What is expected at one place of a record: the value's C++ type, whether the place may be
// absent, and its name for errors and logs ("String", "int", "bool", "BuiltList<String?>",
// "PlayerStateResponse").
struct FullType
{
    std::type_index type;
    bool nullable = false;
    QString name;

    template<class T>
    [[nodiscard]] static FullType of(bool nullable = false)
    {
        return FullType{std::type_index(typeid(T)), nullable, typeName<T>()};
    }

    // The name of a value type as logs and errors show it.
    template<class T>
    [[nodiscard]] static QString typeName()
    {
        if constexpr (std::is_same_v<T, QString>) {
            return QStringLiteral("String");
        } else if constexpr (wire_detail::IsInteger<T>) {
            return QStringLiteral("int");
        } else if constexpr (std::is_same_v<T, bool>) {
            return QStringLiteral("bool");
        } else if constexpr (wire_detail::IsOptional<T>::value) {
            return typeName<typename wire_detail::IsOptional<T>::Value>() + u'?';
        } else if constexpr (wire_detail::IsList<T>::value) {
            return QStringLiteral("BuiltList<")
                + typeName<typename wire_detail::IsList<T>::Element>() + u'>';
        } else {
            static_assert(WireRecord<T>, "not a value kind that wire records use");
            return QString::fromLatin1(T::WireName.data(), qsizetype(T::WireName.size()));
        }
    }

    // The name without type arguments: "BuiltList" for every list.
    [[nodiscard]] QString bareName() const
    {
        const qsizetype open = name.indexOf(u'<');
        return open < 0 ? name : name.left(open);
    }

    [[nodiscard]] bool isText() const { return type == std::type_index(typeid(QString)); }
};

} // namespace orvia
