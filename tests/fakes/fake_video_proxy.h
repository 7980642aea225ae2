#pragma once

#include "core/json.h"
#include "fakes/fake_service_host.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>

#include <functional>

namespace orvia::test {

// The maker's video-search proxy ("/newpipe/v1/…") and the playlist search of its video web
// service ("/pc/plstapi/platSearch") for tests, on one HTTPS host. Videos are known by id;
// searches answer a page of made-up videos with a next-page id; channels are known by id and
// "/channel/<topic id>" answers as the proxy does for a topic channel. A channel's videos come
// under "relatedItems" (and under "videos", as older answers had them), its further pages by
// POST "/channel/<id>/more" with the "nextPage" of the page before.
class FakeVideoProxy : public QObject
{
public:
    explicit FakeVideoProxy(const TestCa *ca = nullptr, QObject *parent = nullptr);
    ~FakeVideoProxy() override;

    bool start(const QHostAddress &address = nextLoopbackAddress(), quint16 port = 0)
    {
        return m_host.start(address, port);
    }
    [[nodiscard]] QString errorString() const { return m_host.errorString(); }
    [[nodiscard]] QSslCertificate caCertificate() const { return m_host.caCertificate(); }
    [[nodiscard]] QString origin() const { return m_host.origin(); }
    // Serves the same routes on `host` too (started already), its pictures named there: the
    // demo's cloud host, where the app finds the proxy under the cloud's origin. This object's
    // answers and records stay its own host's.
    void serveOn(FakeServiceHost &host);

    // Ids the fake knows.
    static constexpr const char *ChannelId = "UCabcdefghijklmnopqrstuv";
    static constexpr const char *TopicChannelId = "UCtopictopictopictopic01";
    // Answers 403, as the proxy does for a channel it may not show.
    static constexpr const char *ForbiddenChannelId = "UCforbiddenforbidden0001";
    // A channel of BigChannelVideos videos with pictures ("/img/<n>.png" of this host),
    // BigChannelPage to a page.
    static constexpr const char *BigChannelId = "UCbigbigbigbigbigbigbig1";
    static constexpr int BigChannelVideos = 500;
    static constexpr int BigChannelPage = 20;
    // A channel whose answer names it but lists no videos ("relatedItems" absent), and one whose
    // entries are partly unreadable (not objects).
    static constexpr const char *EmptyChannelId = "UCemptyemptyemptyempty01";
    static constexpr const char *OddChannelId = "UCoddoddoddoddoddoddodd1";
    // Answers an empty record.
    static constexpr const char *BlankChannelId = "UCblankblankblankblank01";
    // Playlists the playlist search holds in all.
    static constexpr int PlaylistCount = 25;

    void answer(const QByteArray &method, const QString &path, int status, QByteArray body,
        QByteArray contentType = "application/json")
    {
        m_host.answer(method, path, status, std::move(body), std::move(contentType));
    }
    void answerJson(const QByteArray &method, const QString &path, int status, const Json &body)
    {
        m_host.answerJson(method, path, status, body);
    }
    void clearAnswers() { m_host.clearAnswers(); }
    [[nodiscard]] const QList<TestHttpRequest> &requests() const { return m_host.requests(); }
    [[nodiscard]] QList<TestHttpRequest> requestsTo(const QString &path) const
    {
        return m_host.requestsTo(path);
    }
    [[nodiscard]] TestHttpRequest lastRequest() const
    {
        return m_host.lastRequest().value_or(TestHttpRequest{});
    }
    void clearRequests() { m_host.clearRequests(); }
    // Where the big channel's pictures are named at ("<base>/img/<n>.png"); this host's origin
    // unless set (a plain-http server of a test serves the same paths with servePictures()).
    void setPictureBase(QString base) { m_pictureBase = std::move(base); }
    // The pictures on `server` (its fallback): one small PNG for every "/img/<n>.png".
    static void servePictures(TestHttpServer &server);
    // While held, the further pages of a channel wait unanswered; releaseChannelPages()
    // answers them.
    void holdChannelPages(bool hold) { m_holdPages = hold; }
    [[nodiscard]] int heldChannelPages() const { return int(m_heldPages.size()); }
    void releaseChannelPages();

private:
    void addRoutes(FakeServiceHost &host);
    [[nodiscard]] Json bigChannelPage(int page) const;
    void answerChannelPage(const std::shared_ptr<TestHttpExchange> &exchange, const QString &id);

    FakeServiceHost m_host;
    QString m_pictureBase;
    bool m_holdPages = false;
    QList<std::function<void()>> m_heldPages;
};

} // namespace orvia::test
