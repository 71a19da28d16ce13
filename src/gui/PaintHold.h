#pragma once
// Paints at most once a frame for callers that let events run very often (a check that
// yields after every file): input, timers and the rest run each time, while the windows'
// update requests wait and are sent again once a frame has passed, so that Qt paints all the
// changes made meanwhile in one go.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <vector>

namespace gui {

class PaintHold : public QObject {
public:
    PaintHold();
    // Lets pending events run, the paints only when a frame has passed since the last.
    void ProcessEvents();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Release();   // sends the held update requests again

    QElapsedTimer paintedAt_;
    QTimer release_;
    bool holding_ = false;
    std::vector<QPointer<QObject>> held_;
};

}  // namespace gui
