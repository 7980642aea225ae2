#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <functional>
#include <memory>

namespace orvia {

// The shell's back control for the classical-music web app: whether its page is away from its
// start page, and the step back the page's web-view host registered. The header's back arrow
// and the back key use it through the router's back support; one per app, made by the root.
class RerovoveWebBack : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")

    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)

public:
    // A registered step back; compared by identity, so a host detaches only its own.
    using Handler = std::shared_ptr<std::function<void()>>;

    explicit RerovoveWebBack(QObject *parent = nullptr);
    ~RerovoveWebBack() override;

    [[nodiscard]] bool isVisible() const { return m_visible; }

    // Shows the control when `currentUrl` is not the same page as `homeUrl` (pageKey), hides
    // it otherwise; listeners hear only changes.
    void sync(const QString &currentUrl, const QString &homeUrl);
    // Runs the registered handler when the control shows: true; else false and nothing runs.
    bool performBack();
    // Puts `handler` in the one slot.
    void attach(Handler handler);
    // Empties the slot and hides the control, when `handler` is the one registered.
    void detach(const Handler &handler);

    // The text two URLs are compared by: the origin in lower case, the path with one trailing
    // "/" removed when longer than "/", "?" + query when there is one, "#" + fragment when not
    // empty. A URL that does not parse, or has no origin, is its own key.
    [[nodiscard]] static QString pageKey(const QString &url);

Q_SIGNALS:
    void visibleChanged();

private:
    Q_DISABLE_COPY_MOVE(RerovoveWebBack)

    void setVisible(bool visible);

    bool m_visible = false;
    Handler m_handler;
};

} // namespace orvia
