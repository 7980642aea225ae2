/*
 * Asks the desktop's portal over D-Bus to open a file dialog and waits in a coroutine for the
 * answer. The portal answers in two stages: the reply to the method call tells whether the request
 * was taken, and a later signal on a separate request object carries the choice. chooseFile()
 * listens for that signal first, then sends the call, and both stages can complete the one
 * completer it awaits. The filter types at the top exist so that QtDBus can marshal the dialog's
 * options.
 */
#include "orvia_one/app_state/util/portal_file_chooser.h"

#include "core/completer.h"
#include "core/logging.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <QUrl>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A file filter as the portal reads it, "(sa(us))": a name and its glob patterns (kind 0).
struct PortalFilter
{
    QString name;
    QStringList globs;
};

// The calls must follow the signature in order: the name, then an array whose entries are
// structures of their own.
QDBusArgument &operator<<(QDBusArgument &out, const PortalFilter &filter)
{
    out.beginStructure();
    out << filter.name;
    // The element type is named up front because D-Bus needs the array's signature even when
    // `globs` is empty.
    out.beginArray(QMetaType::fromType<std::pair<uint, QString>>());
    for (const QString &glob : filter.globs) {
        out.beginStructure();
        out << uint(0) << glob;
        out.endStructure();
    }
    out.endArray();
    out.endStructure();
    return out;
}

const QDBusArgument &operator>>(const QDBusArgument &in, PortalFilter &filter)
{
    // Only ever sent; the reading half is what QtDBus needs to register the type.
    in.beginStructure();
    in >> filter.name;
    in.beginArray();
    while (!in.atEnd()) {
        uint kind = 0;
        QString glob;
        in.beginStructure();
        in >> kind >> glob;
        in.endStructure();
        filter.globs.append(glob);
    }
    in.endArray();
    in.endStructure();
    return in;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

} // namespace orvia

// These macros specialise a Qt template and must stand at global scope, hence the namespace closed
// above and opened again below.
Q_DECLARE_METATYPE(orvia::ORVIA_UNIT::PortalFilter)
Q_DECLARE_METATYPE(QList<orvia::ORVIA_UNIT::PortalFilter>)

namespace orvia {

void portal_detail::PortalRequest::response(uint code, const QVariantMap &results)
{
    // 0 is a pick; 1 a cancel and 2 any other end, both answered as nothing picked.
    Q_EMIT answered(code == 0 ? PortalFileChooser::localPathOf(results) : QString());
}

PortalFileChooser::PortalFileChooser(QDBusConnection bus, QObject *parent)
    : QObject(parent), m_bus(std::move(bus))
{
    // chooseFile() puts the filters into a QVariant, which QtDBus can marshal once the list, its
    // element and the element's inner pair are all registered.
    qDBusRegisterMetaType<std::pair<uint, QString>>();
    qDBusRegisterMetaType<PortalFilter>();
    qDBusRegisterMetaType<QList<PortalFilter>>();
}

PortalFileChooser::~PortalFileChooser() = default;

QString PortalFileChooser::localPathOf(const QVariantMap &results)
{
    const QStringList uris = results.value(u"uris"_s).toStringList();
    if (uris.isEmpty())
        return {};
    // Entries are URIs, not paths: toLocalFile() drops the scheme and decodes escapes, so "%20"
    // becomes a space.
    const QUrl url(uris.first());
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

LegacyGalleryPick::FileChooser PortalFileChooser::asFileChooser()
{
    // The QPointer turns null when the chooser is destroyed; a call made after that answers the
    // empty path.
    return [self = QPointer(this)](ImageFileRequest request) -> QCoro::Task<QString> {
        if (!self)
            return []() -> QCoro::Task<QString> { co_return QString(); }();
        return self->chooseFile(std::move(request));
    };
}

QCoro::Task<QString> PortalFileChooser::chooseFile(ImageFileRequest request)
{
    if (!m_bus.isConnected()) {
        Logging::w(u"[fileChooser] no session bus: no file can be picked"_s);
        co_return QString();
    }
    // The counter gives each request of this chooser its own token, and so its own request object,
    // even while an earlier dialog is open.
    const QString token = u"orvia_pick_"_s + QString::number(++m_requests);
    // The portal names the request's object after our bus name and the token; listening
    // there before asking means an answer cannot slip past.
    QString sender = m_bus.baseService().mid(1);
    // A bus name ":1.42" loses its colon and becomes "1_42"; with the first token the handle ends
    // in "/request/1_42/orvia_pick_1".
    sender.replace(u'.', u'_');
    const QString handle = QString::fromLatin1(ObjectPath) + u"/request/"_s + sender + u'/' + token;

    Completer<QString> picked;
    auto receiver = std::make_unique<portal_detail::PortalRequest>();
    // The lambda holds a copy of the completer, which shares its state with the one awaited below.
    QObject::connect(receiver.get(), &portal_detail::PortalRequest::answered, receiver.get(),
        [picked](const QString &path) { picked.safeComplete(path); });
    const QString requestInterface = QString::fromLatin1(RequestInterface);
    m_bus.connect(QString::fromLatin1(Service), handle, requestInterface, u"Response"_s,
        receiver.get(), SLOT(response(uint, QVariantMap)));

    // An extension "png" becomes the pattern "*.png"; all patterns go into a single filter named
    // after the type group.
    QStringList globs;
    for (const QString &extension : request.extensions)
        globs.append(u"*."_s + extension);
    const QList<PortalFilter> filters{{request.typeGroup, globs}};
    const QVariantMap options{{u"handle_token"_s, token}, {u"modal"_s, true},
        {u"multiple"_s, false}, {u"filters"_s, QVariant::fromValue(filters)}};
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(Service),
        QString::fromLatin1(ObjectPath), QString::fromLatin1(Interface), u"OpenFile"_s);
    // The arguments are positional: parent window, title, options. The empty parent ties the
    // dialog to no window.
    call << QString() << request.typeGroup << options;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), receiver.get());
    // A successful reply completes nothing, since the choice is still to come by signal. An error
    // means no signal will follow, so the wait has to end here.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, receiver.get(),
        [picked](QDBusPendingCallWatcher *done) {
            const QDBusPendingReply<QDBusObjectPath> reply = *done;
            done->deleteLater();
            if (reply.isError()) {
                Logging::w(
                    u"[fileChooser] the portal refused the file dialog"_s, reply.error().message());
                picked.safeComplete(QString());
            }
        });

    // The receiver goes with this frame, and with it the bus's link to the request object.
    QCoro::Task<QString> waiting = picked.future();
    const QString path = co_await std::move(waiting);
    co_return path;
}

} // namespace orvia

#include "moc_portal_file_chooser.cpp"
