#pragma once

#include "core/clock.h"
#include "ui_kit/orvia_image_pipeline.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>

#include <optional>

class QQuickItem;

namespace orvia {

// What one network image control shows, and the loading behind it: the URL rules, the decode
// width from the box size, album-art revisions, the disk file of a picture shown before, one
// retry after a transient error, retries with a growing wait while the process has no file
// handles left, and known misses. OrviaNetworkImage.qml draws the look it names.
//
// A picture never shown before waits while the list around it moves too fast for downloads
// (the pipeline's flag, or the speed of any scroll view around it, a pager inside a list
// row as well as the list, measured on the app's clock, above one window length in device
// pixels a second), so rows that only flash by start none. Once held back, the control looks again
// on each of the next nine frames and at every scroll notification, and loads when the list no
// longer moves too fast.
class OrviaNetworkImageController : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY inputsChanged)
    Q_PROPERTY(qreal boxWidth READ boxWidth WRITE setBoxWidth NOTIFY inputsChanged)
    Q_PROPERTY(qreal boxHeight READ boxHeight WRITE setBoxHeight NOTIFY inputsChanged)
    Q_PROPERTY(
        qreal devicePixelRatio READ devicePixelRatio WRITE setDevicePixelRatio NOTIFY inputsChanged)
    // 0: from the box size.
    Q_PROPERTY(int decodeWidth READ decodeWidth WRITE setDecodeWidth NOTIFY inputsChanged)
    // The most pixels high the picture is decoded, for one fitted into its box; 0: no bound.
    Q_PROPERTY(int decodeHeight READ decodeHeight WRITE setDecodeHeight NOTIFY inputsChanged)
    Q_PROPERTY(
        bool loadingSkeleton READ loadingSkeleton WRITE setLoadingSkeleton NOTIFY inputsChanged)
    Q_PROPERTY(bool stable READ isStable WRITE setStable NOTIFY inputsChanged)
    Q_PROPERTY(bool fresh READ isFresh WRITE setFresh NOTIFY inputsChanged)
    // 0: the decode width.
    Q_PROPERTY(int diskCacheMaxWidth READ diskCacheMaxWidth WRITE setDiskCacheMaxWidth NOTIFY
            inputsChanged)
    Q_PROPERTY(int diskCacheMaxHeight READ diskCacheMaxHeight WRITE setDiskCacheMaxHeight NOTIFY
            inputsChanged)
    // The item the control draws in: the scroll views (Flickables) around it give the speed
    // that holds a download back (the fastest of them), and its window's frames pace the second
    // looks. None: only the pipeline's flag holds downloads back.
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY inputsChanged)

    Q_PROPERTY(Look look READ look NOTIFY lookChanged)
    Q_PROPERTY(QUrl source READ source NOTIFY lookChanged)
    Q_PROPERTY(int effectiveDecodeWidth READ effectiveDecodeWidth NOTIFY lookChanged)
    Q_PROPERTY(QString cacheKey READ cacheKey NOTIFY lookChanged)
    Q_PROPERTY(QString requestUrl READ requestUrl NOTIFY lookChanged)

public:
    // Placeholder: no usable URL or the picture failed. Skeleton: loading. Blank: a fresh
    // picture loading (nothing shows, the box keeps its size). Ready: `source` shows.
    enum class Look { Placeholder, Skeleton, Blank, Ready };
    Q_ENUM(Look)

    static constexpr std::chrono::milliseconds FdRetryDelay{400};
    static constexpr std::chrono::milliseconds FdRetryCap{10'000};
    // The frames a held-back control looks again on before it waits for a scroll notification.
    static constexpr int DeferredRecheckFrames = 9;

    explicit OrviaNetworkImageController(QObject *parent = nullptr);
    ~OrviaNetworkImageController() override;

    // For C++ users and tests; QML controls take the pipeline of their engine.
    void setPipeline(OrviaImagePipeline *pipeline);

    void classBegin() override { }
    void componentComplete() override;

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    qreal boxWidth() const { return m_boxWidth; }
    void setBoxWidth(qreal width);
    qreal boxHeight() const { return m_boxHeight; }
    void setBoxHeight(qreal height);
    qreal devicePixelRatio() const { return m_devicePixelRatio; }
    void setDevicePixelRatio(qreal ratio);
    int decodeWidth() const { return m_decodeWidth; }
    void setDecodeWidth(int width);
    int decodeHeight() const { return m_decodeHeight; }
    void setDecodeHeight(int height);
    bool loadingSkeleton() const { return m_loadingSkeleton; }
    void setLoadingSkeleton(bool skeleton);
    bool isStable() const { return m_stable; }
    void setStable(bool stable);
    bool isFresh() const { return m_fresh; }
    void setFresh(bool fresh);
    int diskCacheMaxWidth() const { return m_diskCacheMaxWidth; }
    void setDiskCacheMaxWidth(int width);
    int diskCacheMaxHeight() const { return m_diskCacheMaxHeight; }
    void setDiskCacheMaxHeight(int height);
    QQuickItem *item() const;
    void setItem(QQuickItem *item);

    Look look() const { return m_look; }
    QUrl source() const { return m_source; }
    int effectiveDecodeWidth() const { return m_loadWidth; }
    QString cacheKey() const { return m_key; }
    QString requestUrl() const { return m_loadUrl; }

    // Whether the download waits for the list to slow down.
    [[nodiscard]] bool isDeferred() const { return m_deferred; }

Q_SIGNALS:
    void inputsChanged();
    void lookChanged();

private Q_SLOTS:
    // The list moved or the pipeline's flag changed: a control whose deferral changes shows
    // that, and loads once it no longer waits.
    void onScrollActivity();
    void onFrame();

private:
    Q_DISABLE_COPY_MOVE(OrviaNetworkImageController)

    template<typename T>
    void setInput(T &field, T value);
    void refresh();
    // `keepPicture`: the picture shown stays until the new one is ready.
    void start(bool keepPicture = false);
    void onLoaded(const QString &entry, const QString &error,
        const std::optional<QString> &storedPath, bool fromFile);
    void onLoadFailed(const QString &error);
    void showPlaceholder();
    void setLook(Look look, QUrl source = {});
    [[nodiscard]] bool shouldDefer() const;
    [[nodiscard]] bool scrollViewTooFast() const;
    void attachScrollListener();
    void scheduleDeferredRecheck();
    void stopDeferredRecheck();
    [[nodiscard]] bool alwaysSkeleton() const;
    [[nodiscard]] int widthToDecode() const;
    void onRevision();
    void onLiveImagesDropped();

    // The composition root's; it may go before the scene's last items.
    QPointer<OrviaImagePipeline> m_pipeline;
    bool m_complete = false;

    QString m_url;
    qreal m_boxWidth = 0;
    qreal m_boxHeight = 0;
    qreal m_devicePixelRatio = 1;
    int m_decodeWidth = 0;
    int m_decodeHeight = 0;
    bool m_loadingSkeleton = true;
    bool m_stable = false;
    bool m_fresh = false;
    int m_diskCacheMaxWidth = 0;
    int m_diskCacheMaxHeight = 0;

    std::optional<QString> m_resolvedUrl;
    std::optional<QString> m_revisionRequestUrl;
    std::optional<bool> m_initialResolved;

    QString m_loadUrl;
    QString m_key;
    int m_loadWidth = 0;
    int m_loadHeight = 0;
    int m_generation = 0;
    int m_attempt = 0; // 0 or 1, flipped for a reload; -1: the placeholder shows
    bool m_transientRetried = false;
    int m_fdRetries = 0;
    TimerHandle m_fdRetry;
    std::optional<QString> m_diskPath;
    bool m_deferred = false;
    QPointer<QQuickItem> m_item;
    QList<QMetaObject::Connection> m_itemConnections;
    // The scroll views around the control, the nearest first.
    QList<QPointer<QQuickItem>> m_scrollViews;
    QList<QMetaObject::Connection> m_scrollConnections;
    QMetaObject::Connection m_frameConnection;
    int m_recheckFrames = 0;
    int m_sourceSerial = 0;

    Look m_look = Look::Placeholder;
    QUrl m_source;
};

} // namespace orvia
