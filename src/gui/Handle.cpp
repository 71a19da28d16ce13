#include "gui/Handle.h"

#include <QObject>
#include <QPointer>
#include <memory>

#include "gui/FormWindow.h"

namespace gui {

namespace {

// A guarded pointer: a widget that Qt deletes first leaves no dangling pointer in the model.
class QtHandle final : public forms::BackendHandle {
public:
    explicit QtHandle(QObject* o) : object(o) {}
    QPointer<QObject> object;
};

// Only this backend fills backendData, always with a QtHandle.
QObject* Held(const std::unique_ptr<forms::BackendHandle>& h) {
    return h ? static_cast<const QtHandle&>(*h).object.data() : nullptr;
}

void Hold(std::unique_ptr<forms::BackendHandle>& h, QObject* o) {
    if (!o)
        h.reset();
    else if (h)
        static_cast<QtHandle&>(*h).object = o;
    else
        h = std::make_unique<QtHandle>(o);
}

}  // namespace

QObject* ObjectOf(const forms::Control& c) { return Held(c.backendData); }

FormWindow* WindowOf(const forms::Form& f) { return static_cast<FormWindow*>(Held(f.backendData)); }

void Attach(forms::Control& c, QObject* o) { Hold(c.backendData, o); }

void Attach(forms::Form& f, FormWindow& window) { Hold(f.backendData, &window); }

void Detach(forms::Form& f) {
    for (forms::Control* c : f.Controls()) c->backendData.reset();
    f.backendData.reset();
}

}  // namespace gui
