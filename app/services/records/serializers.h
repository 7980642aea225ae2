#pragma once

#include "core/json.h"
#include "services/records/wire_type.h"

#include <QHash>
#include <QList>
#include <QString>

#include <any>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace orvia {

// A value that does not fit the type expected at its place. Reading a record fails as a
// whole: the error names the record type and carries the cause, and nothing of the partly read
// record survives.
class DeserializationError : public std::exception
{
public:
    explicit DeserializationError(QString message);
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

class Serializers;

// A step run on every value before it is read, and on every result after it is read, with the
// type expected at that place. Plugins run in the order of the registry's list.
class SerializerPlugin
{
public:
    virtual ~SerializerPlugin();
    // The value to read instead of `value`, or std::nullopt to read `value` as it stands.
    [[nodiscard]] virtual std::optional<Json> beforeRead(
        const Json &value, const FullType &specifiedType) const = 0;
    // May replace the result; the default leaves it as it is.
    virtual void afterRead(std::any &result, const FullType &specifiedType) const;

    // beforeRead makes an object into the sequence of its members (wire_detail::memberSequence)
    // at any place: where a record is expected, the record is read from the object's members in
    // place instead, while no later plugin needs the sequence itself. The default: no.
    [[nodiscard]] virtual bool readsObjectsAsMembers() const { return false; }
    // beforeRead answers std::nullopt for every list, so the sequence made of an object is not
    // needed for this plugin to pass it. The default: no.
    [[nodiscard]] virtual bool leavesListsAlone() const { return false; }
};

// Reads one record type from a flat key/value sequence (a JSON array: key, value, key, value…).
class RecordReader
{
public:
    virtual ~RecordReader();
    [[nodiscard]] virtual FullType type() const = 0;
    // The wire name under which the record is known: its class name.
    [[nodiscard]] virtual QString wireName() const = 0;
    // Returns the record inside a std::any; throws DeserializationError.
    [[nodiscard]] virtual std::any read(
        const Serializers &serializers, const Json &sequence) const = 0;
    // The record that read() gives for the sequence of `object`'s members (key, value…, the null
    // ones left out). The default makes that sequence and reads it.
    [[nodiscard]] virtual std::any readMembers(
        const Serializers &serializers, const Json &object) const;
};

// A registry of record readers, list-builder factories and plugins. Registries are built once
// at start-up and are immutable afterwards; copies are cheap (readers and plugins are shared).
//
// Text, integers, booleans and lists are read by the registry itself (the record library's
// basic readers); every record type needs its reader added.
class Serializers
{
public:
    using ListFactory = std::function<std::any()>;
    using PluginPtr = std::shared_ptr<const SerializerPlugin>;
    using ReaderPtr = std::shared_ptr<const RecordReader>;

    // Building (start-up only). A reader for a type already present replaces the earlier one.
    void addReader(ReaderPtr reader);
    template<WireRecord T>
    void addRecord();
    // Registers `factory` for `listType` and for the same list type with the opposite absence
    // flag; a type already present keeps its factory.
    void addListFactory(const FullType &listType, ListFactory factory);
    template<class Element>
    void addListOf();
    void addPlugin(PluginPtr plugin);
    // A copy with `plugins` appended to this registry's own, in order.
    [[nodiscard]] Serializers withPlugins(const QList<PluginPtr> &plugins) const;
    // Every reader and factory of `registries`, in order, later ones replacing earlier readers
    // of the same type. Plugins are not carried over.
    [[nodiscard]] static Serializers merge(const QList<const Serializers *> &registries);

    // The reader of `type`: by type, else by the type's name without type arguments; nullptr
    // when the registry has none.
    [[nodiscard]] const RecordReader *readerFor(const FullType &type) const;
    template<class T>
    [[nodiscard]] const RecordReader *readerFor() const
    {
        return readerFor(FullType::of<T>());
    }
    [[nodiscard]] const RecordReader *readerForWireName(const QString &wireName) const;

    // Reads `value` as T: the plugins' steps before reading, the reading proper, the plugins'
    // steps after reading. std::nullopt when the value is null. Throws DeserializationError
    // when it does not fit, including "No serializer for type <name>" for a record type the
    // registry does not hold.
    template<class T>
    [[nodiscard]] std::optional<T> read(const Json &value, bool nullable = false) const;

    // A new, empty list for `listType`, inside a std::any. Throws DeserializationError naming
    // the type when no factory is registered for it.
    [[nodiscard]] std::any newListBuilder(const FullType &listType) const;

    [[nodiscard]] const QList<PluginPtr> &plugins() const { return m_plugins; }
    [[nodiscard]] QList<ReaderPtr> readers() const;

private:
    using ListKey = std::pair<std::type_index, bool>;

    // Runs the plugins' before steps; `holder` keeps a replaced value alive. Where a record is
    // expected (`asMembers` given), an object a plugin would make into its members' sequence is
    // answered as it is, with *asMembers set, unless a later plugin may change that sequence.
    [[nodiscard]] const Json &prepare(const Json &value, const FullType &type,
        std::optional<Json> &holder, bool *asMembers = nullptr) const;
    void finish(std::any &result, const FullType &type) const;
    // `value` is the record's key/value sequence, or its object when `asMembers`.
    [[nodiscard]] std::any readRecord(
        const FullType &type, const Json &value, bool asMembers) const;

    template<class T>
    [[nodiscard]] T readProper(const Json &value, const FullType &type, bool asMembers) const;

    std::map<std::type_index, ReaderPtr> m_byType;
    QHash<QString, ReaderPtr> m_byWireName;
    QHash<QString, ReaderPtr> m_byTypeName;
    std::map<ListKey, ListFactory> m_listFactories;
    QList<PluginPtr> m_plugins;
};

namespace wire_detail {

// The members of `object` as a flat key/value sequence, in the object's order, without the
// members whose value is null.
[[nodiscard]] Json memberSequence(const Json &object);
[[noreturn]] void failKind(const FullType &expected, const Json &value);
[[noreturn]] void failNullElement(const FullType &listType);
QString describeKind(const Json &value);

} // namespace wire_detail

template<class T>
T Serializers::readProper(const Json &value, const FullType &type, bool asMembers) const
{
    if constexpr (std::is_same_v<T, QString>) {
        if (!value.is_string())
            wire_detail::failKind(type, value);
        return QString::fromStdString(value.get_ref<const std::string &>());
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean())
            wire_detail::failKind(type, value);
        return value.get<bool>();
    } else if constexpr (wire_detail::IsInteger<T>) {
        // Only a whole JSON number: 2.0 is a real number, "2" is text.
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number > std::uint64_t(std::numeric_limits<T>::max()))
                wire_detail::failKind(type, value);
            return T(number);
        }
        if (!value.is_number_integer())
            wire_detail::failKind(type, value);
        const auto number = value.get<std::int64_t>();
        if (number < std::int64_t(std::numeric_limits<T>::min())
            || number > std::int64_t(std::numeric_limits<T>::max()))
            wire_detail::failKind(type, value);
        return T(number);
    } else if constexpr (wire_detail::IsList<T>::value) {
        using Element = typename wire_detail::IsList<T>::Element;
        // An object has already become its flat key/value sequence through the JSON plugin.
        if (!value.is_array())
            wire_detail::failKind(type, value);
        std::any builder = newListBuilder(type);
        T *list = std::any_cast<T>(&builder);
        if (!list)
            throw DeserializationError(QStringLiteral("List builder for ") + type.name
                + QStringLiteral(" makes another type"));
        list->reserve(qsizetype(value.size()));
        for (const Json &element : value) {
            if constexpr (wire_detail::IsOptional<Element>::value) {
                list->append(read<typename wire_detail::IsOptional<Element>::Value>(element, true));
            } else {
                std::optional<Element> item = read<Element>(element);
                if (!item)
                    wire_detail::failNullElement(type);
                list->append(std::move(*item));
            }
        }
        return std::move(*list);
    } else {
        static_assert(WireRecord<T>, "not a value kind that wire records use");
        return std::any_cast<T>(readRecord(type, value, asMembers));
    }
}

template<class T>
std::optional<T> Serializers::read(const Json &value, bool nullable) const
{
    const FullType type = FullType::of<T>(nullable);
    std::optional<Json> holder;
    bool asMembers = false;
    // A record is read from an object's members where they stand: the sequence of them was a
    // copy of the object, and of every object in it again as each was read.
    const Json &prepared = prepare(value, type, holder, WireRecord<T> ? &asMembers : nullptr);
    if (prepared.is_null())
        return std::nullopt;
    T result = readProper<T>(prepared, type, asMembers);
    if (m_plugins.isEmpty())
        return result;
    std::any boxed = std::move(result);
    finish(boxed, type);
    if (T *typed = std::any_cast<T>(&boxed))
        return std::move(*typed);
    throw DeserializationError(QStringLiteral("A plugin changed the type of ") + type.name);
}

// The generic reader of a wire record: walks the key/value sequence and reads each known key
// with its field's type through the registry.
template<WireRecord T>
class RecordReaderOf final : public RecordReader
{
public:
    [[nodiscard]] FullType type() const override { return FullType::of<T>(); }
    [[nodiscard]] QString wireName() const override { return FullType::typeName<T>(); }

    [[nodiscard]] std::any read(const Serializers &serializers, const Json &sequence) const override
    {
        T record;
        for (std::size_t index = 0; index < sequence.size(); index += 2) {
            const Json &key = sequence[index];
            if (!key.is_string())
                throw DeserializationError(QStringLiteral("key is not text: ") + toJsonText(key));
            if (index + 1 >= sequence.size())
                throw DeserializationError(
                    QStringLiteral("key without a value: ") + toJsonText(key));
            readMember(
                serializers, record, key.get_ref<const std::string &>(), sequence[index + 1]);
        }
        return record;
    }

    [[nodiscard]] std::any readMembers(
        const Serializers &serializers, const Json &object) const override
    {
        T record;
        for (const auto &[name, value] : object.get_ref<const Json::object_t &>()) {
            if (!value.is_null())
                readMember(serializers, record, name, value);
        }
        return record;
    }

private:
    static void readMember(
        const Serializers &serializers, T &record, const std::string &name, const Json &value)
    {
        std::apply(
            [&](const auto &...field) {
                (readField(serializers, record, field, name, value) || ...);
            },
            T::fields());
    }

    template<class Value, class Part>
    static bool readField(const Serializers &serializers, T &record,
        const WireField<T, Value, Part> &field, const std::string &key, const Json &value)
    {
        if (field.key != key)
            return false;
        try {
            field.of(record) = serializers.read<Value>(value, true);
        } catch (const DeserializationError &error) {
            throw DeserializationError(QStringLiteral("field '")
                + QString::fromLatin1(field.key.data(), qsizetype(field.key.size()))
                + QStringLiteral("': ") + error.message());
        }
        return true;
    }
};

template<WireRecord T>
void Serializers::addRecord()
{
    // One reader per record type for the whole process, shared by every registry.
    static const ReaderPtr reader = std::make_shared<RecordReaderOf<T>>();
    addReader(reader);
}

template<class Element>
void Serializers::addListOf()
{
    addListFactory(FullType::of<QList<Element>>(), [] { return std::any(QList<Element>()); });
}

} // namespace orvia
