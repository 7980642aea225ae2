#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace orvia {

// How the shell's header reaches the search page that is open: the page registers its submit
// and update handlers while it is mounted, and a page opened later replaces the registration.
// A page that goes away clears only its own registration, so closing an older page leaves the
// newer one reachable. Made once by the root and handed to the shell and the search page.
class GlobalSearchRegistration : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(const QString &text)>;

    explicit GlobalSearchRegistration(QObject *parent = nullptr);
    ~GlobalSearchRegistration() override;

    [[nodiscard]] bool isOpen() const { return m_open; }

    void registerPage(const QObject *page, Handler submit, Handler update);
    // Only when `page` is the one registered.
    void unregisterPage(const QObject *page);

    // Hands the text to the open page's submit handler; false when no page is registered.
    bool submitFromHeader(const QString &text);
    void updateFromHeader(const QString &text);

private:
    Q_DISABLE_COPY_MOVE(GlobalSearchRegistration)

    bool m_open = false;
    const QObject *m_page = nullptr;
    Handler m_submit;
    Handler m_update;
};

} // namespace orvia
