#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The privacy dialog's tick while it is open: it starts at the member's earlier choice, the
// row flips it, and only a confirm hands it back.
class PrivacyAgreement : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the privacy dialog")

    Q_PROPERTY(bool agreed READ isAgreed NOTIFY changed)

public:
    explicit PrivacyAgreement(bool agreed, QObject *parent = nullptr)
        : QObject(parent), m_agreed(agreed)
    { }

    [[nodiscard]] bool isAgreed() const { return m_agreed; }
    Q_INVOKABLE void blocToFlip()
    {
        m_agreed = !m_agreed;
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    bool m_agreed = false;
};

} // namespace orvia
