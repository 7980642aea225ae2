#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The player screen's tab: 0 now playing, 1 the queue, 2 the lyrics. The queue views scroll to
// the current row whenever the token changes.
struct PlayerTabState
{
    int tab = 0;
    int scrollToCurrentToken = 0;

    friend bool operator==(const PlayerTabState &, const PlayerTabState &) = default;
};

// Holds the tab choice of one player screen. Each change to the queue tab raises the token,
// so the queue scrolls to the current row every time it is entered.
class PlayerTabBloc : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with the player screen")

    Q_PROPERTY(int tab READ tab NOTIFY stateChanged)
    Q_PROPERTY(int scrollToCurrentToken READ scrollToCurrentToken NOTIFY stateChanged)

public:
    explicit PlayerTabBloc(int tab, QObject *parent = nullptr);

    [[nodiscard]] const PlayerTabState &state() const { return m_state; }
    [[nodiscard]] int tab() const { return m_state.tab; }
    [[nodiscard]] int scrollToCurrentToken() const { return m_state.scrollToCurrentToken; }

    void pageChanged(int index);

Q_SIGNALS:
    void stateChanged();

private:
    Q_DISABLE_COPY_MOVE(PlayerTabBloc)

    PlayerTabState m_state;
};

} // namespace orvia
