#pragma once

#include "core/completer.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <optional>

namespace orvia {

class ZiruzIruzWebSurface;

// Lets a page screen ask its web view to step back.
class ZiruzIruzWebViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the web page screen")

public:
    explicit ZiruzIruzWebViewController(QObject *parent = nullptr);
    ~ZiruzIruzWebViewController() override;

    void attach(ZiruzIruzWebSurface *surface);
    void detach();
    [[nodiscard]] bool isAttached() const { return !m_surface.isNull(); }
    // True once the view went back in its page or popped its route; false otherwise, at once
    // when no view is attached.
    QCoro::Task<bool> goBack();
    // Answers the back request still out, once.
    void completeBack(bool value);

    void blocToGoBack();

private:
    Q_DISABLE_COPY_MOVE(ZiruzIruzWebViewController)

    QPointer<ZiruzIruzWebSurface> m_surface;
    std::optional<Completer<bool>> m_pending;
};

} // namespace orvia
