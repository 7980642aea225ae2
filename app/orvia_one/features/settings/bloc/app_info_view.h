#pragma once

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace orvia {

class Clock;
class DeveloperModeController;
class DeveloperModeTapTarget;
class ToastBloc;

// The app information pane: the app's and the streamer's versions, the licences, and, once
// developer mode is unlocked, the network log viewer and the switch that locks it again. The
// version row counts the taps that unlock it. Lives with the pane.
class AppInfoView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SettingsScreens for its pane")

    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    // "-" without a streamer or a version.
    Q_PROPERTY(QString deviceVersion READ deviceVersion CONSTANT)
    Q_PROPERTY(bool developerUnlocked READ isDeveloperUnlocked NOTIFY changed)
    // Null in a build without developer mode.
    Q_PROPERTY(orvia::DeveloperModeTapTarget *tapTarget READ tapTarget CONSTANT)

public:
    struct Inputs
    {
        QString appVersion;
        // The connected streamer's version when the pane is made; empty without one.
        QString deviceVersion;
        // Null (with the clock): no developer mode.
        DeveloperModeController *developerMode = nullptr;
        Clock *clock = nullptr;
        ToastBloc *toasts = nullptr;
        std::function<void()> openNetworkLogFiles = {};
        std::function<void()> openLicences = {};
    };

    explicit AppInfoView(Inputs inputs, QObject *parent = nullptr);
    ~AppInfoView() override;

    [[nodiscard]] QString appVersion() const { return m_inputs.appVersion; }
    [[nodiscard]] QString deviceVersion() const;
    [[nodiscard]] bool isDeveloperUnlocked() const;
    [[nodiscard]] DeveloperModeTapTarget *tapTarget() const { return m_tapTarget; }

    // The password dialog's buttons: a wrong password keeps it open with a toast.
    Q_INVOKABLE void confirmPassword(const QString &text);
    Q_INVOKABLE void cancelPassword();
    Q_INVOKABLE void blocToOpenNetworkLog();
    Q_INVOKABLE void blocToOpenLicences();
    // Locks developer mode (which also stops the network log), then the toast.
    Q_INVOKABLE void blocToLockDeveloperMode();
    QCoro::Task<> lockDeveloperMode();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(AppInfoView)

    Inputs m_inputs;
    DeveloperModeTapTarget *m_tapTarget = nullptr;
};

// The libraries the app ships with their licences, read from the app's one licence file
// (assets/licenses/open_source_licenses.json: a list of {"name", "licence", "text"}).
class OpenSourceLicenceModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SettingsScreens for the licence page")

public:
    enum Role { NameRole = Qt::UserRole + 1, LicenceRole, TextRole };
    Q_ENUM(Role)

    static constexpr auto ResourcePath
        = ":/packages/resource/assets/licenses/open_source_licenses.json";

    explicit OpenSourceLicenceModel(const QString &path, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] QStringList names() const;

private:
    struct Entry
    {
        QString name;
        QString licence;
        QString text;
    };
    QList<Entry> m_entries;
};

} // namespace orvia
