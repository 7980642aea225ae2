#pragma once

#include "orvia_one/features/links/share_link_support.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace orvia {

class Clock;
class PcWindowChannel;
class ShareIntentController;
class ShareLinkResolver;

// The link intake in the app's overlay stack: it takes the links the controller accepts and
// the links dropped on the window (never de-duplicated: the user dropped it again on purpose),
// keeps only the newest one while the app is still starting, then parses and routes it under
// ShareRouteLock. While a link is dragged over the window it shows the drop hint.
class ShareIntentGate : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")

    Q_PROPERTY(bool hintShown READ isHintShown NOTIFY hintShownChanged)

public:
    struct Inputs
    {
        ShareIntentController *controller = nullptr;
        const ShareLinkResolver *resolver = nullptr;
        Clock *clock = nullptr;
        // When the app is ready for a link; the first routing is waited for 18 s at most. Null:
        // ready at once.
        ShareLinkReadiness *readiness = nullptr;
        // Opens what the target names (required); a failure becomes the toast
        // "share_fetch_failed".
        ShareTargetOpener *opener = nullptr;
        // Null: no toasts.
        ShareLinkToasts *toasts = nullptr;
        // Where links dragged over and dropped on the window come from; null: none. It and the
        // interfaces above must outlive the gate.
        PcWindowChannel *windowChannel = nullptr;
    };

    explicit ShareIntentGate(Inputs inputs, QObject *parent = nullptr);
    ~ShareIntentGate() override;

    // Starts the controller and takes the window channel's three link slots.
    void start();

    [[nodiscard]] bool isHintShown() const { return m_hintShown; }
    [[nodiscard]] bool isBusy() const { return m_busy; }

    void onLinkDragEntered();
    void onLinkDragExited();
    void onLinkDrop(const QString &text);
    // A link to handle: it takes the one pending slot and is handled once the app is ready.
    QCoro::Task<> onRaw(QString raw);

Q_SIGNALS:
    void hintShownChanged();

private:
    Q_DISABLE_COPY_MOVE(ShareIntentGate)

    QCoro::Task<> flush();
    QCoro::Task<> handleRawShare(QString raw);
    void setHint(bool shown);
    void toast(const QString &key) const;

    Inputs m_inputs;
    std::optional<QString> m_pending;
    bool m_busy = false;
    bool m_hintShown = false;
};

} // namespace orvia
