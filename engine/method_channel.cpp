#include "engine/method_channel.h"

#include <QByteArray>
#include <QMetaType>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace orvia::engine {

bool isMethodCodecValue(const QVariant &value)
{
    return methodCodecValue(value).has_value();
}

namespace method_channel_detail {

// A list or map with each of its values as it crosses; std::nullopt when one is no codec value.
template<typename Items>
std::optional<QVariant> carriedItems(Items items)
{
    for (QVariant &item : items) {
        auto carried = methodCodecValue(item);
        if (!carried)
            return std::nullopt;
        item = std::move(*carried);
    }
    return QVariant(std::move(items));
}

} // namespace method_channel_detail

using namespace method_channel_detail;

std::optional<QVariant> methodCodecValue(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return value;
    case QMetaType::QStringList: {
        const QStringList texts = value.toStringList();
        return QVariant(QVariantList(texts.cbegin(), texts.cend()));
    }
    case QMetaType::QVariantList:
        return carriedItems(value.toList());
    case QMetaType::QVariantMap:
        return carriedItems(value.toMap());
    default:
        return std::nullopt;
    }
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
    if (m_sink)
        m_sink->deliver(std::move(reply));
}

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
