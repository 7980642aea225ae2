#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace orvia::engine {
class Messenger;
} // namespace orvia::engine

namespace orvia {

// Links that open the program, from the runner's "orvia/deep_link": the link the program was
// started with ("getInitialLink"), and each link a later start hands over ("onLink").
class DeepLinkSource : public QObject
{
    Q_OBJECT

public:
    // `messenger` may be null (no runner): no initial link and no later ones.
    explicit DeepLinkSource(engine::Messenger *messenger, QObject *parent = nullptr);
    ~DeepLinkSource() override;

    // The start link; nothing when there is none or the runner cannot say. Never fails.
    [[nodiscard]] QCoro::Task<std::optional<QString>> initialLink();

Q_SIGNALS:
    void linkReceived(const QString &link);

private:
    Q_DISABLE_COPY_MOVE(DeepLinkSource)

    engine::Messenger *m_messenger = nullptr;
};

} // namespace orvia
