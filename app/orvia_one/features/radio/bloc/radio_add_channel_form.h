#pragma once

#include "orvia_one/features/radio/bloc/radio_channel_rules.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace orvia {

class ToastBloc;

// The fields of the add-channel dialog, new (so empty) at every opening. The confirm button
// checks them: a refusal shows its toast and keeps the dialog open with the typed text.
class RadioAddChannelForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the radio screen for its add dialog")
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString url READ url NOTIFY changed)

public:
    explicit RadioAddChannelForm(ToastBloc *toasts, QObject *parent = nullptr);
    ~RadioAddChannelForm() override;

    [[nodiscard]] QString name() const { return m_name; }
    [[nodiscard]] QString url() const { return m_url; }
    Q_INVOKABLE void editName(const QString &text);
    Q_INVOKABLE void editUrl(const QString &text);

    // True (the dialog closes) when the fields pass the check.
    [[nodiscard]] bool submit();
    // The checked, trimmed fields; nothing while they do not pass.
    [[nodiscard]] std::optional<RadioChannelInput> accepted() const;

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(RadioAddChannelForm)

    QPointer<ToastBloc> m_toasts;
    QString m_name;
    QString m_url;
};

} // namespace orvia
