#pragma once

#include "orvia_one/app_state/util/legacy_gallery_pick.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace orvia {

namespace portal_detail {

// One open dialog's answer: the portal's "Response" signal on the request's own object.
class PortalRequest : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void answered(QString path);

public Q_SLOTS:
    void response(uint code, const QVariantMap &results);
};

} // namespace portal_detail

// The desktop's file dialog for opening one file, reached through the XDG desktop portal's
// file chooser on the session bus, so it works under a sandbox and on any desktop without a
// widget toolkit in the app. It is what LegacyGalleryPick is handed as its FileChooser.
//
// Whatever goes wrong (no bus, no portal, a refused call, a cancelled dialog, an answer that
// names no local file) answers the empty path, as a cancel does: the caller then changes
// nothing.
class PortalFileChooser : public QObject
{
    Q_OBJECT

public:
    static constexpr auto Service = "org.freedesktop.portal.Desktop";
    static constexpr auto ObjectPath = "/org/freedesktop/portal/desktop";
    static constexpr auto Interface = "org.freedesktop.portal.FileChooser";
    static constexpr auto RequestInterface = "org.freedesktop.portal.Request";

    // `bus`: where the portal is asked (the session bus; a test's own bus in tests).
    explicit PortalFileChooser(
        QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);
    ~PortalFileChooser() override;

    // The picked file's local path; empty when nothing was picked.
    [[nodiscard]] QCoro::Task<QString> chooseFile(ImageFileRequest request);

    // The chooser as LegacyGalleryPick takes it; the chooser must outlive it.
    [[nodiscard]] LegacyGalleryPick::FileChooser asFileChooser();

    // The local path of the portal's answer: its first "uris" entry when that is a local
    // file address; empty otherwise.
    [[nodiscard]] static QString localPathOf(const QVariantMap &results);

private:
    Q_DISABLE_COPY_MOVE(PortalFileChooser)

    QDBusConnection m_bus;
    quint64 m_requests = 0;
};

} // namespace orvia
