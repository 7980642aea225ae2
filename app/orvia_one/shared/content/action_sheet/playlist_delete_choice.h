#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace orvia {

// The question beside a cloud playlist's deletion whether its linked service copy goes too;
// unticked at first. Lives for one dialog.
class PlaylistDeleteChoice : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made for one deletion")

    Q_PROPERTY(QString message READ message CONSTANT)
    // The line beside the box; empty when no copy is offered.
    Q_PROPERTY(QString linkedText READ linkedText CONSTANT)
    Q_PROPERTY(bool checked READ checked NOTIFY checkedChanged)

public:
    // `linkedText`: the box's line when the copy is offered, none otherwise.
    PlaylistDeleteChoice(
        QString message, std::optional<QString> linkedText, QObject *parent = nullptr)
        : QObject(parent), m_message(std::move(message)), m_linkedText(std::move(linkedText))
    { }

    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] QString linkedText() const { return m_linkedText.value_or(QString()); }
    [[nodiscard]] bool offered() const { return m_linkedText.has_value(); }
    // Never ticked when nothing is offered.
    [[nodiscard]] bool checked() const { return m_checked && offered(); }

    Q_INVOKABLE void toggle()
    {
        m_checked = !m_checked;
        Q_EMIT checkedChanged();
    }

Q_SIGNALS:
    void checkedChanged();

private:
    QString m_message;
    std::optional<QString> m_linkedText;
    bool m_checked = false;
};

} // namespace orvia
