/*
 * Decides which values may cross a channel, and turns calls and answers into the plain records a
 * Messenger carries. A value is first classified by a read-only walk, and rebuilt only when that
 * walk met a string list, so ordinary values are passed on shared. MethodResponder funnels its
 * answers through reply() into the sink, while MethodChannel adds its name and forwards to its
 * messenger. Neither checks values: the messenger's ends do that with methodCodecValue().
 */
#include "engine/method_channel.h"

#include <QByteArray>
#include <QMetaType>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace orvia::engine {

namespace method_channel_detail {

enum class Carriage { Invalid, AsIs, Converted };

// Whether `value` crosses, and whether it crosses as it is or with string lists turned into
// lists. It only reads: a hundred thousand maps are walked without a copy.
Carriage carriageOf(const QVariant &value)
{
    // The exact type id counts, with no conversion tried: a float or an unsigned int is Invalid
    // although a double or an int would cross.
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return Carriage::AsIs;
    case QMetaType::QStringList:
        return Carriage::Converted;
    case QMetaType::QVariantList:
    case QMetaType::QVariantMap: {
        Carriage carriage = Carriage::AsIs;
        // Converted is remembered but does not end the walk, because a later item may still be
        // Invalid: a string list followed by a float gives Invalid for the whole. In a map the
        // loop visits the values, not the keys.
        const auto walk = [&carriage](const auto &items) {
            for (const QVariant &item : items) {
                const Carriage inner = carriageOf(item);
                if (inner == Carriage::Invalid)
                    return Carriage::Invalid;
                if (inner == Carriage::Converted)
                    carriage = Carriage::Converted;
            }
            return carriage;
        };
        if (value.metaType().id() == QMetaType::QVariantList)
            return walk(*static_cast<const QVariantList *>(value.constData()));
        return walk(*static_cast<const QVariantMap *>(value.constData()));
    }
    default:
        return Carriage::Invalid;
    }
}

// `value`, known to cross, with its string lists turned into lists.
QVariant converted(const QVariant &value);

template<typename Items>
QVariant convertedItems(Items items)
{
    // `items` is this function's own copy, so writing through the loop detaches it and leaves the
    // caller's value as it was.
    for (QVariant &item : items)
        item = converted(item);
    return QVariant(std::move(items));
}

QVariant converted(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QStringList: {
        const QStringList texts = value.toStringList();
        return QVariant(QVariantList(texts.cbegin(), texts.cend()));
    }
    case QMetaType::QVariantList:
        // Asked again at each level, so untouched branches stay shared: in [[1, 2], string list
        // "a"], [1, 2] is returned as it is and only the second item becomes a new list.
        return carriageOf(value) == Carriage::Converted ? convertedItems(value.toList()) : value;
    case QMetaType::QVariantMap:
        return carriageOf(value) == Carriage::Converted ? convertedItems(value.toMap()) : value;
    default:
        return value;
    }
}

} // namespace method_channel_detail

using namespace method_channel_detail;

bool isMethodCodecValue(const QVariant &value)
{
    return carriageOf(value) != Carriage::Invalid;
}

std::optional<QVariant> methodCodecValue(const QVariant &value)
{
    switch (carriageOf(value)) {
    case Carriage::Invalid:
        return std::nullopt;
    case Carriage::AsIs:
        return value;
    case Carriage::Converted:
        return converted(value);
    }
    return std::nullopt;
}

MethodReply MethodReply::success(const QVariant &value)
{
    MethodReply reply;
    reply.kind = Kind::Success;
    reply.value = value;
    return reply;
}

MethodReply MethodReply::error(const QString &code, const QString &message, const QVariant &details)
{
    MethodReply reply;
    reply.kind = Kind::Error;
    reply.errorCode = code;
    reply.errorMessage = message;
    reply.errorDetails = details;
    return reply;
}

MethodReply MethodReply::notImplemented()
{
    // A default MethodReply already has the kind NotImplemented.
    return {};
}

MethodResponder::MethodResponder(std::shared_ptr<MethodReplySink> sink) : m_sink(std::move(sink))
{ }

void MethodResponder::success(const QVariant &value) const
{
    reply(MethodReply::success(value));
}

void MethodResponder::error(
    const QString &code, const QString &message, const QVariant &details) const
{
    reply(MethodReply::error(code, message, details));
}

void MethodResponder::notImplemented() const
{
    reply(MethodReply::notImplemented());
}

void MethodResponder::reply(MethodReply reply) const
{
    // A responder made without a sink discards its answer. Answering twice is not caught here;
    // that is left to the sink.
    if (m_sink)
        m_sink->deliver(std::move(reply));
}

// Only the address is kept, so the messenger must outlive the channel.
MethodChannel::MethodChannel(Messenger &messenger, QString name)
    : m_messenger(&messenger), m_name(std::move(name))
{ }

void MethodChannel::setMethodCallHandler(MethodCallHandler handler)
{
    m_messenger->setMethodCallHandler(m_name, std::move(handler));
}

void MethodChannel::invokeMethod(
    const QString &method, const QVariant &arguments, ReplyHandler onReply)
{
    m_messenger->invokeMethod(m_name, {method, arguments}, std::move(onReply));
}

} // namespace orvia::engine
