#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace orvia {

// The community pane's rows: each opens the maker's page outside the app, only when it is an
// http or https address.
class CommunityView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SettingsScreens for its pane")

public:
    CommunityView(QStringList pages, std::function<bool(const QUrl &)> openExternally,
        QObject *parent = nullptr);

    // `index` in the pane's order; nothing for another index.
    Q_INVOKABLE void openEntry(int index) const;

private:
    QStringList m_pages;
    std::function<bool(const QUrl &)> m_openExternally;
};

} // namespace orvia
