#pragma once

#include "models/content_item.h"

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace orvia {

class ContentItemListModel;
struct ContentPage;

// The songs a free-listening item brings: its raw "songs" that are maps with a song id, as
// tracks, in order.
[[nodiscard]] QList<ContentItem> kugouFreeListenSongs(const ContentItem &item);

// One run of a highlighted text.
struct KugouTextRun
{
    QString text = {};
    bool highlighted = false;

    friend bool operator==(const KugouTextRun &, const KugouTextRun &) = default;
};

// `text` cut into plain runs and runs of the highlight phrases: at each step the earliest
// occurrence of any non-empty phrase, the one listed first on a tie.
[[nodiscard]] QList<KugouTextRun> kugouHighlightRuns(
    const QString &text, const QStringList &phrases);

// The side of a disc card for the carousel's width: the width less 32, held between 240 and
// 320.
[[nodiscard]] qreal kugouDiscSide(qreal availableWidth);

// The Kugou free-listening screen: the free songs of the tapped feed item (looked up once when
// the item brought none) as disc cards, each of which plays its song with the others as the
// queue context.
class KugouFreeListenController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the free-listening screen's page")

    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(orvia::ContentItemListModel *tracks READ tracks CONSTANT)
    Q_PROPERTY(int trackCount READ trackCount NOTIFY changed)

public:
    // The phrase the quality panel's text shows in the accent colour.
    static constexpr const char16_t *HighlightPhrase = u"百万 192kHz/96kHz 正版母带级音源";

    struct Inputs
    {
        // The Kugou source's detailItemsPage(item, offset, limit).
        std::function<QCoro::Task<ContentPage>(ContentItem item, int offset, int limit)>
            detailItemsPage = {};
        // May the member play Kugou? (the sign-in guard, asked with the screen as context).
        std::function<QCoro::Task<bool>(QPointer<QObject> context, ContentItem track)> guard = {};
        // Plays `track` at `index` of `siblings` as the member's play settings say.
        std::function<QCoro::Task<>(ContentItem track, QList<ContentItem> siblings, int index)> play
            = {};
    };

    KugouFreeListenController(Inputs inputs, ContentItem item, QObject *parent = nullptr);
    ~KugouFreeListenController() override;

    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] ContentItemListModel *tracks() const { return m_model.get(); }
    [[nodiscard]] int trackCount() const { return int(m_tracks.size()); }
    [[nodiscard]] const QList<ContentItem> &trackItems() const { return m_tracks; }

    // Set once, by the page's maker, before the screen is shown.
    void setPlay(decltype(Inputs::play) play) { m_inputs.play = std::move(play); }

    // The screen is shown: without songs of its own, the item's songs are looked up once.
    Q_INVOKABLE void start();
    // A tap on card `index`.
    Q_INVOKABLE void blocToPlayAt(int index);
    Q_INVOKABLE qreal discSide(qreal availableWidth) const { return kugouDiscSide(availableWidth); }
    // The quality panel's text with the highlight phrase in `highlight`, as styled text whose
    // runs are escaped.
    Q_INVOKABLE QString highlightedBody(const QString &text, const QColor &highlight) const;

    // The same steps, awaitable (tests).
    QCoro::Task<> hydrate();
    QCoro::Task<> playAt(int index);

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(KugouFreeListenController)

    static QCoro::Task<> hydrateIn(QPointer<KugouFreeListenController> self);
    static QCoro::Task<> playIn(QPointer<KugouFreeListenController> self, int index);
    void setTracks(QList<ContentItem> tracks);

    Inputs m_inputs;
    const ContentItem m_item;
    std::unique_ptr<ContentItemListModel> m_model;
    QList<ContentItem> m_tracks;
    bool m_loading = false;
    bool m_started = false;
};

} // namespace orvia
