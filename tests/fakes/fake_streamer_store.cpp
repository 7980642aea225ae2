/*
 * Three control commands read and edit the store state in place: listing the apps, installing or
 * removing one, and updating several. A command that changes apps is answered with "G0000"
 * whatever comes of it; the outcome travels separately through notifyStore, which records the
 * notice at once and sends it from the event loop. Home menu entries follow an app's install and
 * removal.
 */
#include "fakes/fake_streamer.h"

#include "core/lenient_json.h"

#include <QPointer>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Entries may spell the key either way; "packageNm" wins when both are filled, and an entry with
// neither gives an empty name, which findApp never matches.
QString packageOf(const Json &entry)
{
    const QString name = memberText(entry, "packageNm");
    return name.isEmpty() ? memberText(entry, "packageName") : name;
}

// The version the store's entry installs: its version and its code ("1.4.2" and 7: "1.4.2.7").
std::string installedVersionOf(const Json &entry)
{
    const QString version = memberText(entry, "applicationVersion").trimmed();
    const QString code = memberText(entry, "applicationVersionCode");
    return (version.isEmpty() ? u"0.0.0"_s : version).toStdString() + '.'
        + (code.isEmpty() ? u"0"_s : code.split(u'.').first()).toStdString();
}

// The pointer leads into `apps` itself, so callers edit the stored app through it; it holds only
// until the list changes.
Json *findApp(QList<Json> &apps, const QString &package)
{
    for (Json &app : apps) {
        if (!package.isEmpty() && packageOf(app) == package)
            return &app;
    }
    return nullptr;
}

// Adding an entry that is already there changes nothing, so installing an app twice leaves one
// menu item.
void addMenu(QList<Json> &menu, const std::string &entry)
{
    for (const Json &item : std::as_const(menu)) {
        if (item.value("menu", std::string()) == entry)
            return;
    }
    // The order is the size before the append: the fourth item gets 3.
    menu.append(Json{{"menu", entry}, {"status", 1}, {"order", menu.size()}});
}

void removeMenu(QList<Json> &menu, const std::string &entry)
{
    menu.removeIf(
        [&entry](const Json &item) { return item.value("menu", std::string()) == entry; });
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

void FakeStreamer::installStoreRoutes()
{
    answerJson(streamer_port::Control, "POST", u"/app_package_info_get"_s,
        [this](const TestHttpRequest &) {
            Json list = Json::array();
            // Each app is copied so that dropping "menu" touches the reply alone; the install
            // command still needs it in the stored app.
            for (Json app : std::as_const(m_state.storeApps)) {
                app.erase("menu");
                list.push_back(std::move(app));
            }
            return Json{{"code", "G0000"}, {"data", Json{{"arr", list}}}};
        });
    answerJson(streamer_port::Control, "POST", u"/app_package_update_set"_s,
        [this](const TestHttpRequest &request) {
            const Json body = request.json().value_or(Json::object());
            const Json entry = body.value("data", Json::object());
            const int type = body.value("type", 0);
            Json *app = findApp(m_state.storeApps, packageOf(entry));
            // The command succeeds even for an unknown package; only the notice tells of the
            // failure. An unreadable body ends here too, as its package name is empty.
            if (!app) {
                notifyStore(Json{{"messageType", "app_install_failed"}});
                return Json{{"code", "G0000"}};
            }
            const std::string menu = app->value("menu", std::string());
            if (type == 0) {
                (*app)["appVersion"] = installedVersionOf(entry);
                (*app)["isRemoveUpdate"] = true;
                if (!menu.empty())
                    addMenu(m_state.homeMenu, menu);
            } else if (type == 1) {
                (*app)["appVersion"] = "0.0.0.0";
                if (!menu.empty())
                    removeMenu(m_state.homeMenu, menu);
            }
            notifyStore(
                Json{{"messageType", type == 0 ? "app_install_finish" : "app_update_finish"}});
            return Json{{"code", "G0000"}};
        });
    answerJson(streamer_port::Control, "POST", u"/app_all_update_set"_s,
        [this](const TestHttpRequest &request) {
            const Json body = request.json().value_or(Json::object());
            // Unknown packages are passed over without a failure notice, and one notice closes the
            // whole batch.
            for (const Json &entry : body.value("data", Json::array())) {
                if (Json *app = findApp(m_state.storeApps, packageOf(entry)))
                    (*app)["appVersion"] = installedVersionOf(entry);
            }
            notifyStore(Json{{"messageType", "app_update_finish"}});
            return Json{{"code", "G0000"}};
        });
}

// Until this is called, notices are only recorded and emitted, not pushed.
void FakeStreamer::setStoreNotificationTarget(
    const QHostAddress &app, quint16 port, const QHostAddress &from)
{
    m_storeTarget = StoreTarget{.app = app, .port = port, .from = from};
}

void FakeStreamer::pushStoreNotice(const QString &messageKey)
{
    notifyStore(Json{{"messageType", "show_pop_noti"}, {"dataObj", messageKey.toStdString()}});
}

void FakeStreamer::notifyStore(Json body)
{
    // The copy is taken before the lambda moves `body` away.
    m_storeNotifications.append(body);
    // After the command's answer has gone out, as the streamer reports the end later.
    QTimer::singleShot(0, this, [this, body = std::move(body)] {
        Q_EMIT storeNotified(body);
        if (m_storeTarget)
            pushNotification(m_storeTarget->port, body, m_storeTarget->app, m_storeTarget->from);
    });
}

} // namespace orvia::test
