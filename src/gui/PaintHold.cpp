#include "gui/PaintHold.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>

namespace gui {
namespace {
constexpr int FrameMs = 16;
}  // namespace

PaintHold::PaintHold() {
    release_.setSingleShot(true);
    release_.setInterval(FrameMs);
    // Held requests go out again when the caller stops yielding, too.
    QObject::connect(&release_, &QTimer::timeout, this, [this] { Release(); });
}

void PaintHold::ProcessEvents() {
    if (!paintedAt_.isValid() || paintedAt_.elapsed() >= FrameMs) {
        Release();
        QCoreApplication::processEvents();
        paintedAt_.restart();
        return;
    }
    holding_ = true;
    QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(this);
    holding_ = false;
    if (!held_.empty() && !release_.isActive()) release_.start();
}

bool PaintHold::eventFilter(QObject* watched, QEvent* event) {
    if (!holding_ || event->type() != QEvent::UpdateRequest) return false;
    if (std::find(held_.begin(), held_.end(), watched) == held_.end()) held_.emplace_back(watched);
    return true;
}

void PaintHold::Release() {
    release_.stop();
    auto held = std::move(held_);
    held_.clear();
    for (const auto& target : held)
        if (target) QCoreApplication::postEvent(target, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

}  // namespace gui
