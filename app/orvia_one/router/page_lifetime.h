#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

namespace orvia {

class PlayerAwareGoRouter;

// A closer for the page `pageKey`: pops it with the answer given when it is still the top of
// its stack; does nothing once it has gone or another page covers it.
[[nodiscard]] std::function<void(bool)> topPageCloser(
    QPointer<PlayerAwareGoRouter> router, int pageKey);

// Per page, the object that its current controller hangs from: a page shown again gets a
// fresh holder and the old one goes, so the controller of the previous showing goes with it.
class PageHolders
{
public:
    PageHolders() = default;
    Q_DISABLE_COPY_MOVE(PageHolders)

    // A new child of `page`; the holder given before for the same page is deleted later.
    [[nodiscard]] QObject *holderFor(QObject *page);
    // Deletes every holder later, and what hangs from them with it; the pages stay known.
    void deleteHoldersLater();

private:
    QHash<QObject *, QPointer<QObject>> m_holders;
    // Declared last, so that it goes first and no page's end reaches m_holders once it has
    // gone.
    QObject m_watch;
};

} // namespace orvia
