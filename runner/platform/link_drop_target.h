#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>

#include <functional>

class QMimeData;

namespace orvia::runner {

// Web links dragged onto the window. The formats are read in this order, the first that gives a
// link wins: the URI list (its first entry), UTF-8 text (the text, else its second line), plain
// text (bytes as they are), HTML (the value of its first href).
inline constexpr char UriListFormat[] = "text/uri-list";
inline constexpr char Utf8TextFormat[] = "text/plain;charset=utf-8";
inline constexpr char PlainTextFormat[] = "text/plain";
inline constexpr char HtmlFormat[] = "text/html";

// At least 8 bytes, beginning with "http://" or "https://" in any letter case.
[[nodiscard]] bool isWebLink(QByteArrayView text);

// `text` without leading and trailing space, tab, line feed, vertical tab, form feed and
// carriage return.
[[nodiscard]] QByteArray trimmedLinkText(QByteArrayView text);

// The web link in the value of the first href attribute of `html`, empty when that value is
// none (a later href is not looked at).
[[nodiscard]] QByteArray firstHrefLink(QByteArrayView html);

// The link a drag carries, as dropped (letter case kept), or empty.
[[nodiscard]] QByteArray extractLink(const QMimeData &data);

// Whether the drag offers one of the four formats at all, link or not.
[[nodiscard]] bool offersLinkFormat(const QMimeData &data);

// The drop target of the main window. A drag that carries a link or one of the four formats
// is accepted for copying and announced with `entered`; leaving or dropping it announces
// `exited`; a drop that gives a link then hands it to `dropped`. Installed as an event filter on
// the window, it takes every drag event, so the window's items see none.
class LinkDropTarget : public QObject
{
    Q_OBJECT

public:
    struct Calls
    {
        std::function<void()> entered;
        std::function<void()> exited;
        std::function<void(const QByteArray &link)> dropped;
    };

    explicit LinkDropTarget(Calls calls, QObject *parent = nullptr);

    // What each drag event does; true when the drag (or the drop) is accepted.
    bool dragEnter(const QMimeData *data);
    [[nodiscard]] bool dragOver() const { return m_accepted; }
    void dragLeave();
    bool drop(const QMimeData *data);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Calls m_calls;
    bool m_accepted = false;
    bool m_entered = false;
};

} // namespace orvia::runner
