#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

// Method channels between the runner and the app. A call carries a method name and one argument
// value; the answer is a success value, an error (code, message, details) or "not implemented".
// Values are limited to what the standard method codec carries: null (an invalid QVariant or
// nullptr), bool, int, qint64, double, QString, QByteArray, QVariantList and QVariantMap of
// such values. A QStringList is carried as the list of its texts (a QVariantList).
//
// The runner and the app each link their own copy of this library, so everything that reaches
// across from one to the other goes through the abstract classes below (Messenger,
// MethodReplySink); their objects live on the side that made them and keep its state, and the
// other side's copy only calls their virtual functions.
namespace orvia::engine {

// Whether `value` is made only of the kinds listed above.
[[nodiscard]] bool isMethodCodecValue(const QVariant &value);
// `value` as it crosses: string lists turned into lists; std::nullopt when it is no codec value.
[[nodiscard]] std::optional<QVariant> methodCodecValue(const QVariant &value);

struct MethodCall
{
    QString method;
    QVariant arguments;
};

struct MethodReply
{
    enum class Kind { Success, Error, NotImplemented };

    Kind kind = Kind::NotImplemented;
    QVariant value; // the success value
    QString errorCode;
    QString errorMessage;
    QVariant errorDetails;

    [[nodiscard]] static MethodReply success(const QVariant &value = {});
    [[nodiscard]] static MethodReply error(
        const QString &code, const QString &message = {}, const QVariant &details = {});
    [[nodiscard]] static MethodReply notImplemented();

    [[nodiscard]] bool isSuccess() const { return kind == Kind::Success; }
    [[nodiscard]] bool isError() const { return kind == Kind::Error; }
    [[nodiscard]] bool isNotImplemented() const { return kind == Kind::NotImplemented; }

    friend bool operator==(const MethodReply &, const MethodReply &) = default;
};

using ReplyHandler = std::function<void(const MethodReply &reply)>;

// Where the answer to one call goes. deliver() may be called from any thread; only the first
// answer counts, later ones are ignored, and answers given after the engine has stopped are
// dropped. The caller's reply handler runs on the thread of the messenger.
class MethodReplySink
{
public:
    virtual ~MethodReplySink() = default;
    virtual void deliver(MethodReply reply) = 0;
};

// The handler's means of answering one call. Cheap to copy; all copies answer the same call,
// once. A call that is never answered stays unanswered (the caller's own time limit ends it).
class MethodResponder
{
public:
    explicit MethodResponder(std::shared_ptr<MethodReplySink> sink);

    void success(const QVariant &value = {}) const;
    void error(
        const QString &code, const QString &message = {}, const QVariant &details = {}) const;
    void notImplemented() const;
    void reply(MethodReply reply) const;

private:
    std::shared_ptr<MethodReplySink> m_sink;
};

using MethodCallHandler = std::function<void(const MethodCall &call, MethodResponder responder)>;

// One end of the channels: the runner holds one, the app the other. A call made on one end
// reaches the handler that the other end installed for that channel, later on the event loop
// (never inside invokeMethod). A call to a channel without a handler answers not-implemented,
// and so does a handler that is removed before the call arrives. Arguments, success values and
// error details outside the codec's kinds are answered with the error "invalid_value" instead of
// crossing.
class Messenger
{
public:
    virtual ~Messenger() = default;

    // Replaces the handler of `channel`; an empty handler removes it.
    virtual void setMethodCallHandler(const QString &channel, MethodCallHandler handler) = 0;

    // Without onReply the answer is discarded (a call that is not waited for).
    virtual void invokeMethod(const QString &channel, MethodCall call, ReplyHandler onReply = {})
        = 0;
};

// A named channel on one end of the messenger.
class MethodChannel
{
public:
    MethodChannel(Messenger &messenger, QString name);

    [[nodiscard]] const QString &name() const { return m_name; }
    void setMethodCallHandler(MethodCallHandler handler);
    void invokeMethod(
        const QString &method, const QVariant &arguments = {}, ReplyHandler onReply = {});

private:
    Messenger *m_messenger;
    QString m_name;
};

} // namespace orvia::engine

Q_DECLARE_METATYPE(orvia::engine::MethodReply)
