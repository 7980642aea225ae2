#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace orvia {

class IntroPageModel;
class IntroStore;
class OverlaySuppressionRegistry;
class OverlaySuppressor;
class PlayerAwareGoRouter;

// What the intro screen works with. Pointers must outlive the screen.
struct IntroScreenInputs
{
    const IntroStore *introStore = nullptr;
    PlayerAwareGoRouter *router = nullptr;
    // Where the screen registers "intro". Null: it hides nothing (screen tests).
    OverlaySuppressionRegistry *suppression = nullptr;
};

// The first start's introduction ("/intro"): pages the user swipes through or steps through
// with the next button. The button follows the page on screen, however the user got there: on
// any page but the last it turns to the next one; on the last it remembers that the intro was
// seen and replaces the intro with the device search.
//
// For its whole lifetime it registers the suppression key "intro", so that the device error
// page does not open over the intro. Made per page by IntroScreens::createIntroScreen and
// destroyed with the page.
class IntroScreenController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made per page by IntroScreens")

    Q_PROPERTY(orvia::IntroPageModel *pages READ pages CONSTANT)
    // The page on screen, 0 at first.
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    // The page the pager turns to while `turning`. Raised before `turning` rises, so that a
    // turn always starts towards its own target.
    Q_PROPERTY(int turnTarget READ turnTarget NOTIFY turnTargetChanged)
    Q_PROPERTY(bool turning READ isTurning NOTIFY turningChanged)

public:
    explicit IntroScreenController(IntroScreenInputs inputs, QObject *parent = nullptr);
    ~IntroScreenController() override;

    [[nodiscard]] IntroPageModel *pages() const { return m_pages; }
    [[nodiscard]] int currentPage() const { return m_currentPage; }
    [[nodiscard]] int turnTarget() const { return m_turnTarget; }
    [[nodiscard]] bool isTurning() const { return m_turning; }

    // The pager shows page `index` (a swipe, or the end of a turn). Indexes outside the
    // pages are ignored.
    Q_INVOKABLE void pageShown(int index);
    // The pager's turn ended, however it ended.
    Q_INVOKABLE void turnFinished();
    // The next button. A press while the intro is being finished does nothing.
    Q_INVOKABLE void next();

Q_SIGNALS:
    void currentPageChanged();
    void turnTargetChanged();
    void turningChanged();

private:
    Q_DISABLE_COPY_MOVE(IntroScreenController)

    // Marks the intro seen, then opens "/search" in its place unless the screen went meanwhile.
    QCoro::Task<> finish();
    void setTurning(bool turning);

    IntroScreenInputs m_in;
    IntroPageModel *m_pages;
    std::unique_ptr<OverlaySuppressor> m_suppressor;
    int m_currentPage = 0;
    int m_turnTarget = 0;
    bool m_turning = false;
    bool m_finishing = false;
};

} // namespace orvia
