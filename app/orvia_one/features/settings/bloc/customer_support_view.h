#pragma once

#include "core/device_connection.h"
#include "core/device_location_history_store.h"
#include "orvia_one/app_state/util/phone_lan_ip.h"
#include "ui_kit/keyed_list_model.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace orvia {

class Clock;
class DialogService;
class UrlRouter;

// One remembered network as the connection history shows it.
struct ConnectionHistoryCard
{
    QString subnetKey;
    // Beside "My IP": this computer's address when it lies on the entry's network, else the
    // entry's subnet key.
    QString shownAddress;
    QString deviceName;
    // The streamer's model and address, the empty ones left out, joined by " · ".
    QString details;
    // The connected streamer, remembered for the network this computer is on now.
    bool active = false;

    friend bool operator==(const ConnectionHistoryCard &, const ConnectionHistoryCard &) = default;
};

// The cards of `entries` (oldest first, as the store gives them): the inactive ones first and
// the active ones last, each group from the oldest to the newest. `currentAddress` is the
// connected streamer's address (none without one); `localAddress` this computer's, empty when
// it is not known, in which case no card is active.
[[nodiscard]] QList<ConnectionHistoryCard> connectionHistoryCards(
    QList<DeviceLocationHistoryEntry> entries, const std::optional<QString> &currentAddress,
    const QString &localAddress);

class ConnectionHistoryModel : public ORVIA_KEYED_LIST_MODEL(ConnectionHistoryCard)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by CustomerSupportView")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { ShownAddressRole = Qt::UserRole + 1, DeviceNameRole, DetailsRole, ActiveRole };
    Q_ENUM(Role)

    explicit ConnectionHistoryModel(QObject *parent = nullptr);
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void show(const QList<ConnectionHistoryCard> &cards) { setRows(cards); }

Q_SIGNALS:
    void countChanged();

protected:
    // The store keeps one entry per network.
    [[nodiscard]] QString keyOf(const ConnectionHistoryCard &card) const override
    {
        return card.subnetKey;
    }
    [[nodiscard]] QList<int> changedRoles(
        const ConnectionHistoryCard &before, const ConnectionHistoryCard &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

// The maker's two support sites and its support mailbox.
struct SupportSites
{
    // Shown to a Korean interface.
    QString korean;
    QString international;
    QString mailAddress{};
};

// The customer support pane: the maker's product and support pages (its Korean site for a
// Korean interface, else its international one), the e-mail inquiry, the dialog of the
// streamers this computer connected to on each network, and the network test. Pages open
// outside the app only as http or https addresses, the inquiry only as a mailto link. Lives
// with the pane.
class CustomerSupportView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SettingsScreens for its pane")

    // "AS" for a Korean interface, else "Warranty"; follows a language change.
    Q_PROPERTY(QString serviceRowTitle READ serviceRowTitle NOTIFY languageChanged)

public:
    struct Inputs
    {
        // Null: the history dialog lists nothing.
        const DeviceLocationHistoryStore *history = nullptr;
        // The connected streamer, the empty one without.
        std::function<DeviceConnection()> connection = {};
        LocalClientIpSources localIp = {};
        // Required by the history dialog; must outlive the view.
        Clock *clock = nullptr;
        // The interface language ("ko", "en", …).
        std::function<QString()> languageCode = {};
        SupportSites sites = {};
        // Empty: nothing opens.
        std::function<bool(const QUrl &)> openExternally = {};
        // Null: no history dialog.
        DialogService *dialogs = nullptr;
        // Null: the network test row does nothing.
        UrlRouter *router = nullptr;
    };

    static constexpr auto HistoryDialogContent
        = "qrc:/Orvia/Features/Settings/ConnectionHistoryDialogContent.qml";

    explicit CustomerSupportView(Inputs inputs, QObject *parent = nullptr);
    ~CustomerSupportView() override;

    [[nodiscard]] bool isKoreanInterface() const;
    [[nodiscard]] QString serviceRowTitle() const;
    // The support site of the interface language with `path` ("support/faq") under it.
    [[nodiscard]] QUrl supportPage(const QString &path) const;

    Q_INVOKABLE void openProduct() const;
    Q_INVOKABLE void openFaq() const;
    Q_INVOKABLE void sendEmailInquiry() const;
    // "support/as" for a Korean interface, else "support/warranty".
    Q_INVOKABLE void openServiceSupport() const;
    Q_INVOKABLE void showConnectionHistory();
    Q_INVOKABLE void openNetworkTest() const;

    // Reads this computer's address, then shows the history; completes when the dialog has
    // closed (at once without a dialog service).
    QCoro::Task<> showConnectionHistoryFlow();

Q_SIGNALS:
    void languageChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(CustomerSupportView)

    void open(const QUrl &url) const;

    Inputs m_inputs;
    // The history dialog's cards, kept while the pane is shown: a closing dialog may still
    // draw them.
    ConnectionHistoryModel *m_historyCards;
};

} // namespace orvia
