#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace orvia {

// The community pane's rows: each opens the maker's page outside the app, only when it is an
// http or https address. The Instagram row first tries Instagram's app link to the maker's
// account, when the system has an application for it.
class CommunityView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SettingsScreens for its pane")

public:
    static constexpr int InstagramEntry = 3;

    struct Inputs
    {
        // In the pane's order: the fan cafe, the international community, Facebook, the
        // Instagram account's web page, YouTube.
        QStringList pages = {};
        // The maker's Instagram account name; empty: the web page opens.
        QString instagramAccount = {};
        // Opens a link outside the app and tells whether it did; empty: nothing opens.
        std::function<bool(const QUrl &)> openExternally = {};
        // Whether the system has an application for the link's scheme; empty: it has none.
        std::function<bool(const QUrl &)> canOpen = {};
    };

    explicit CommunityView(Inputs inputs, QObject *parent = nullptr);

    // Instagram's link to `account`: "instagram:user?username=<account>".
    [[nodiscard]] static QUrl instagramAppLink(const QString &account);

    // `index` in the pane's order; nothing for another index.
    Q_INVOKABLE void openEntry(int index) const;

private:
    Inputs m_inputs;
};

} // namespace orvia
