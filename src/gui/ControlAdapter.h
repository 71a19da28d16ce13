#pragma once
// One adapter per control kind: it makes the kind's widget, wires the user's input on it back
// to the model, and copies the model into it. Each adapter registers itself for its model
// class, so a new kind is a new model class and a new adapter file; nothing else changes.
//
//   class SliderAdapter : public AdapterFor<forms::Slider, QSlider> { ... };
//   const Registered<forms::Slider, SliderAdapter> registered;

#include <QObject>
#include <QWidget>
#include <functional>
#include <typeinfo>

#include "forms/Forms.h"

namespace gui {

class FormWindow;

class ControlAdapter {
public:
    virtual ~ControlAdapter() = default;
    // The control's widget on `parent` (or another object the window owns: a timer), with
    // the user's input wired. The content is copied afterwards (Sync).
    virtual QObject* Create(FormWindow& window, forms::Control& c, QWidget* parent) const = 0;
    // Copies the kind's own state (caption, value, rows, selection, ...) from the model.
    virtual void Sync(forms::Control& c, QObject& o) const = 0;
    // The rows of a kind that holds rows changed; then the content is copied.
    virtual void Rows(forms::Control& c, QObject& o, forms::RowChange change) const = 0;
    // Refresh from code: what the kind shows from outside the model (a folder list's
    // folders) is read again.
    virtual void Reread(forms::Control& c, QObject& o) const = 0;
    // Stacking: lower layers lie beneath higher ones. Frames hold other controls and labels
    // are drawn on the form itself, so both lie beneath the rest.
    enum Layer { Frames, Labels, Others };
    virtual Layer Stacking() const { return Others; }
    // Whether the control works while its window is not drawn (a running timer): windows are
    // otherwise made only when first shown, such a control's at once.
    virtual bool WorksUnseen(const forms::Control&) const { return false; }
};

// The adapter of a control's kind; null for a kind no adapter is registered for.
const ControlAdapter* AdapterOf(const forms::Control& c);
void RegisterAdapter(const std::type_info& model, const ControlAdapter& adapter);

// Registers an Adapter for a Model class when the program starts.
template <class Model, class Adapter>
struct Registered {
    Registered() {
        static const Adapter adapter;
        RegisterAdapter(typeid(Model), adapter);
    }
};

// The typed base of an adapter: Model is the control class, Widget the Qt class made for it.
template <class Model, class Widget>
class AdapterFor : public ControlAdapter {
public:
    QObject* Create(FormWindow& window, forms::Control& c, QWidget* parent) const final {
        return Make(window, static_cast<Model&>(c), parent);
    }
    void Sync(forms::Control& c, QObject& o) const final {
        if (auto* w = qobject_cast<Widget*>(&o)) Copy(static_cast<Model&>(c), *w);
    }
    void Rows(forms::Control& c, QObject& o, forms::RowChange change) const final {
        if (auto* w = qobject_cast<Widget*>(&o)) ApplyRows(static_cast<Model&>(c), *w, change);
        Sync(c, o);
    }
    void Reread(forms::Control& c, QObject& o) const final {
        auto* w = qobject_cast<Widget*>(&o);
        if (w && Forget(static_cast<Model&>(c), *w)) Copy(static_cast<Model&>(c), *w);
    }

protected:
    virtual Widget* Make(FormWindow& window, Model& c, QWidget* parent) const = 0;
    virtual void Copy(Model& c, Widget& w) const = 0;
    virtual void ApplyRows(Model&, Widget&, forms::RowChange) const {}
    // Drops what the widget holds from outside the model, so that a copy reads it again;
    // false when the kind holds nothing of the kind.
    virtual bool Forget(Model&, Widget&) const { return false; }
};

// Runs a user action on the model, then copies the control back from the model: a handler
// may refuse or change what the user did. Nothing happens once the window is not live.
void UserInput(FormWindow* window, forms::Control& c, const std::function<void()>& action);

}  // namespace gui
