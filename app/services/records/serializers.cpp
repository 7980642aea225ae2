/*
 * Keeps a registry's record readers, list factories and plugins, and provides the steps of a read.
 * prepare() lets the plugins rewrite the JSON value, readRecord() finds the reader and hands it
 * the value, and finish() lets the plugins adjust what was read. An object can reach the reader as
 * it is or as a sequence of alternating keys and values; the asMembers flag that prepare() sets
 * tells readRecord() which.
 */
#include "services/records/serializers.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// m_what is made from m_message because the parameter has been moved from by then; this needs
// m_message to be declared first in the class.
DeserializationError::DeserializationError(QString message)
    : m_message(std::move(message)), m_what(m_message.toStdString())
{ }

SerializerPlugin::~SerializerPlugin() = default;

void SerializerPlugin::afterRead(std::any &, const FullType &) const
{ }

RecordReader::~RecordReader() = default;

std::any RecordReader::readMembers(const Serializers &serializers, const Json &object) const
{
    return read(serializers, wire_detail::memberSequence(object));
}

namespace wire_detail {

// Null members are left out and so read as absent: {"a":1,"b":null} gives ["a",1]. The value must
// be an object, or get_ref throws.
Json memberSequence(const Json &object)
{
    Json sequence = Json::array();
    for (const auto &[key, member] : object.get_ref<const Json::object_t &>()) {
        if (member.is_null())
            continue;
        sequence.push_back(key);
        sequence.push_back(member);
    }
    return sequence;
}

QString describeKind(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null:
        return u"null"_s;
    case Json::value_t::object:
        return u"an object"_s;
    case Json::value_t::array:
        return u"a list"_s;
    case Json::value_t::string:
        return u"text"_s;
    case Json::value_t::boolean:
        return u"a boolean"_s;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return u"a whole number"_s;
    case Json::value_t::number_float:
        return u"a real number"_s;
    case Json::value_t::binary:
        return u"binary data"_s;
    case Json::value_t::discarded:
        break;
    }
    return u"an unreadable value"_s;
}

void failKind(const FullType &expected, const Json &value)
{
    throw DeserializationError(u"expected "_s + expected.name + u", got "_s + describeKind(value));
}

void failNullElement(const FullType &listType)
{
    throw DeserializationError(u"null element in "_s + listType.name);
}

} // namespace wire_detail

// A later reader for the same type, wire name or bare name replaces the earlier one in that index;
// a null reader is ignored.
void Serializers::addReader(ReaderPtr reader)
{
    if (!reader)
        return;
    const FullType type = reader->type();
    m_byType.insert_or_assign(type.type, reader);
    m_byWireName.insert(reader->wireName(), reader);
    m_byTypeName.insert(type.bareName(), reader);
}

// Registers the list for both nullabilities, so a lookup finds it either way. try_emplace keeps an
// earlier factory, and the first call copies because the second still needs the factory.
void Serializers::addListFactory(const FullType &listType, ListFactory factory)
{
    m_listFactories.try_emplace(ListKey(listType.type, listType.nullable), factory);
    m_listFactories.try_emplace(ListKey(listType.type, !listType.nullable), std::move(factory));
}

void Serializers::addPlugin(PluginPtr plugin)
{
    if (plugin)
        m_plugins.append(std::move(plugin));
}

Serializers Serializers::withPlugins(const QList<PluginPtr> &plugins) const
{
    Serializers copy = *this;
    for (const PluginPtr &plugin : plugins)
        copy.addPlugin(plugin);
    return copy;
}

// Plugins are not carried over. For a type in several registries the last reader wins, but the
// first list factory stays.
Serializers Serializers::merge(const QList<const Serializers *> &registries)
{
    Serializers merged;
    for (const Serializers *registry : registries) {
        if (!registry)
            continue;
        for (const auto &[type, reader] : registry->m_byType)
            merged.addReader(reader);
        for (const auto &[key, factory] : registry->m_listFactories)
            merged.m_listFactories.try_emplace(key, factory);
    }
    return merged;
}

// The exact type is tried before the bare name, and null means that neither is known. The registry
// keeps its hold on the reader.
const RecordReader *Serializers::readerFor(const FullType &type) const
{
    if (const auto it = m_byType.find(type.type); it != m_byType.end())
        return it->second.get();
    if (const auto it = m_byTypeName.constFind(type.bareName()); it != m_byTypeName.cend())
        return it.value().get();
    return nullptr;
}

const RecordReader *Serializers::readerForWireName(const QString &wireName) const
{
    const auto it = m_byWireName.constFind(wireName);
    return it == m_byWireName.cend() ? nullptr : it.value().get();
}

std::any Serializers::newListBuilder(const FullType &listType) const
{
    const auto it = m_listFactories.find(ListKey(listType.type, listType.nullable));
    if (it == m_listFactories.end())
        throw DeserializationError(u"No list builder for type "_s + listType.name);
    return it->second();
}

QList<Serializers::ReaderPtr> Serializers::readers() const
{
    QList<ReaderPtr> result;
    for (const auto &[type, reader] : m_byType)
        result.append(reader);
    return result;
}

// The result refers to value or to the content of holder, so both must outlive its use. With
// asMembers given, turning an object into a sequence is put off: later plugins that leave lists
// alone are skipped, and the first other one forces the sequence to be made before it runs. If
// none does, the object itself is returned and *asMembers becomes true.
const Json &Serializers::prepare(
    const Json &value, const FullType &type, std::optional<Json> &holder, bool *asMembers) const
{
    const Json *current = &value;
    // The plugin that would have made the object `current` into its members' sequence.
    const SerializerPlugin *unmade = nullptr;
    for (const PluginPtr &plugin : m_plugins) {
        if (unmade) {
            if (plugin->leavesListsAlone())
                continue;
            if (std::optional<Json> sequence = unmade->beforeRead(*current, type)) {
                holder = std::move(sequence);
                current = &*holder;
            }
            unmade = nullptr;
        }
        if (asMembers && current->is_object() && plugin->readsObjectsAsMembers()) {
            unmade = plugin.get();
            continue;
        }
        // The replacement is complete before holder is overwritten, which matters when current
        // already points into holder.
        if (std::optional<Json> replaced = plugin->beforeRead(*current, type)) {
            holder = std::move(replaced);
            current = &*holder;
        }
    }
    if (asMembers)
        *asMembers = unmade != nullptr;
    return *current;
}

void Serializers::finish(std::any &result, const FullType &type) const
{
    for (const PluginPtr &plugin : m_plugins)
        plugin->afterRead(result, type);
}

// value and asMembers belong together and should come from the same prepare() call.
std::any Serializers::readRecord(const FullType &type, const Json &value, bool asMembers) const
{
    const RecordReader *reader = readerFor(type);
    if (!reader)
        throw DeserializationError(u"No serializer for type "_s + type.name);
    try {
        if (asMembers)
            return reader->readMembers(*this, value);
        // A record reads only a flat key/value sequence; the JSON plugin makes one from an
        // object, and a list is taken as one as it stands.
        if (!value.is_array())
            throw DeserializationError(
                u"expected a key/value sequence, got "_s + wire_detail::describeKind(value));
        return reader->read(*this, value);
    } catch (const DeserializationError &error) {
        // Nested records each add their own prefix, so the message leads from the outer type to
        // the one that failed.
        throw DeserializationError(
            u"Deserializing to '"_s + type.name + u"' failed: "_s + error.message());
    }
}

} // namespace orvia
