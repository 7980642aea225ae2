#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvia {

class ConnectionBloc;
class OverlaySuppressionRegistry;
class PlayerAwareGoRouter;

// What the manual connection screen works with. Pointers must outlive the screen.
struct ConnectionScreenInputs
{
    ConnectionBloc *connection = nullptr;
    PlayerAwareGoRouter *router = nullptr;
    // Where the screen registers "connection" for its lifetime. Null: it registers nothing.
    OverlaySuppressionRegistry *suppression = nullptr;
};

// The manual connection screen ("/connection"): the address field, saving a typed address as
// the streamer and forgetting the saved one. A failed connection shows through ConnectionBloc
// and the health monitor, not here.
//
// It registers "connection" for its lifetime. Made per page by
// DeviceScreens::createConnectionScreen and destroyed with the page.
class ConnectionScreenController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made per page by DeviceScreens")

    // The field's text. Raised only when the controller itself sets it (start, clear), never
    // for the user's own typing.
    Q_PROPERTY(QString address READ address NOTIFY addressChanged)
    // The loaded connection is connected: the disconnect button shows.
    Q_PROPERTY(bool connected READ isConnected NOTIFY changed)

public:
    // `pageKey` is the router's key of the page that shows the screen (-1: none).
    ConnectionScreenController(
        ConnectionScreenInputs inputs, int pageKey, QObject *parent = nullptr);
    ~ConnectionScreenController() override;

    [[nodiscard]] QString address() const { return m_address; }
    [[nodiscard]] bool isConnected() const;

    Q_INVOKABLE void addressEdited(const QString &text);
    // "connection_save": connects the trimmed address (nothing when it is empty), then closes
    // the screen whatever the answer. Finishes when that is done.
    QCoro::Task<> save();
    Q_INVOKABLE void saveFromQml();
    // "connection_disconnect": forgets the saved streamer, then clears the field.
    QCoro::Task<> disconnectStreamer();
    Q_INVOKABLE void disconnectFromQml();
    // The app bar's back button: closes the screen.
    Q_INVOKABLE void back();

Q_SIGNALS:
    void addressChanged();
    void changed();

private:
    Q_DISABLE_COPY_MOVE(ConnectionScreenController)

    void closeScreen();

    ConnectionScreenInputs m_in;
    int m_pageKey;
    QPointer<OverlaySuppressionRegistry> m_suppression;
    QString m_address;
};

} // namespace orvia
