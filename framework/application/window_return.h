#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace dlk {

// Held while a modal window or a box is up: once it is gone, the window that
// was active before it is active again, as the window system does for a
// dialog's owner. Not every desktop does so (the offscreen one does not),
// and a window left inactive would hear no keys.
class ActiveWindowReturn {
public:
    ActiveWindowReturn() : window_(QApplication::activeWindow()) {}
    ~ActiveWindowReturn() {
        if (window_ != nullptr && window_->isVisible()) window_->activateWindow();
    }
    ActiveWindowReturn(const ActiveWindowReturn&) = delete;
    ActiveWindowReturn& operator=(const ActiveWindowReturn&) = delete;

private:
    QPointer<QWidget> window_;
};

}  // namespace dlk
