#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The shell branch shown now (0 … 16 in the router's branch order), app-wide: the shell keeps
// it up to date, and navigation, the tab refreshes and the web views read it. It starts at 0
// (home).
class CurrentBranchTracker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the app")

    Q_PROPERTY(int index READ index NOTIFY indexChanged)

public:
    explicit CurrentBranchTracker(QObject *parent = nullptr);
    ~CurrentBranchTracker() override;

    [[nodiscard]] int index() const { return m_index; }
    // Stores `index` and tells the listeners; the value it already holds changes nothing and
    // tells nobody.
    void setIndex(int index);

Q_SIGNALS:
    void indexChanged();

private:
    Q_DISABLE_COPY_MOVE(CurrentBranchTracker)

    int m_index = 0;
};

} // namespace orvia
