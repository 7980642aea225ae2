#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace orvia {

// Finds the further pictures of a library album cover ("…/v1/albumarts/<n>/<k>"): asks for
// variants 0 to 4 of the cover's base in turn and stops at the first that does not answer 2xx.
// It asks only the connected streamer's music database: a cover URL elsewhere (another host, a
// streamer no longer connected) is never probed, so a page's cover cannot make the app call out.
// One client of its own, made at the first probe and kept for the life of the object (the
// composition root keeps one for the app): the whole exchange times out after 8 s without a
// byte, redirects are followed, and any status of 500 or more ends the probe like a failure.
class DetailCoverProbe : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")

public:
    // The connected streamer's music database base ("http://<address>:8000"); none when no
    // streamer is connected.
    using MusicBase = std::function<std::optional<QString>()>;

    static constexpr int MaxVariants = 5;
    static constexpr int TransferTimeoutMs = 8'000;

    explicit DetailCoverProbe(MusicBase musicBase, QObject *parent = nullptr);
    ~DetailCoverProbe() override;

    // The part before the last slash of a URL that contains "/v1/albumarts/" and ends in a
    // slash and digits ("^(https?://.+)/(\d+)$"); none for any other.
    [[nodiscard]] static std::optional<QString> albumArtBase(const QString &url);
    // albumArtBase when it lies under the connected streamer's music base (same scheme, host and
    // port); none otherwise.
    [[nodiscard]] std::optional<QString> probeBase(const QString &url) const;
    // The variant URLs that answered, in order: 0 to 5 of them; never throws.
    QCoro::Task<QStringList> probeVariants(QString url);

private:
    Q_DISABLE_COPY_MOVE(DetailCoverProbe)

    MusicBase m_musicBase;
    std::shared_ptr<QNetworkAccessManager> m_client;
};

// The cover of a detail header (QML: DetailCoverImage inside the header's cover): given the
// cover `url` and the app's `probe`, it offers `variants`, the pictures found for a library
// album cover when there are two or more (empty otherwise: the header shows the one cover),
// and `shown`, what the cover pages through and the viewer opens on (detailCoverShownImages);
// `paged` while there are two or more of them.
// A new URL empties the variants and probes again; an answer for a URL the cover no longer
// shows is dropped, as is one that arrives after the cover went.
class DetailCoverImage : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(orvia::DetailCoverProbe *probe READ probe WRITE setProbe NOTIFY probeChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QStringList variants READ variants NOTIFY variantsChanged)
    Q_PROPERTY(QStringList shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(bool paged READ isPaged NOTIFY shownChanged)
    Q_PROPERTY(bool probing READ isProbing NOTIFY probingChanged)

public:
    explicit DetailCoverImage(QObject *parent = nullptr);
    ~DetailCoverImage() override;

    [[nodiscard]] DetailCoverProbe *probe() const { return m_probe.data(); }
    void setProbe(DetailCoverProbe *probe);
    [[nodiscard]] const QString &url() const { return m_url; }
    void setUrl(const QString &url);
    [[nodiscard]] const QStringList &variants() const { return m_variants; }
    [[nodiscard]] bool isProbing() const { return m_probing > 0; }
    [[nodiscard]] QStringList shown() const;
    [[nodiscard]] bool isPaged() const { return shown().size() > 1; }

Q_SIGNALS:
    void probeChanged();
    void urlChanged();
    void variantsChanged();
    void shownChanged();
    void probingChanged();

private:
    Q_DISABLE_COPY_MOVE(DetailCoverImage)

    void resolve();
    void setVariants(const QStringList &variants);

    QPointer<DetailCoverProbe> m_probe;
    QString m_url;
    QStringList m_variants;
    // Raised with every new URL or probe: an answer of an older one is dropped.
    quint64 m_generation = 0;
    int m_probing = 0;
};

} // namespace orvia
