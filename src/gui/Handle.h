#pragma once
// What the Qt backend keeps in a drawn form (its window) and a drawn control (its widget, its
// QTimer or its QAction), in the model's backendData.

#include "forms/Forms.h"

class QObject;

namespace gui {

class FormWindow;

// Null while the form or control is not drawn, and once its object is gone.
QObject* ObjectOf(const forms::Control& c);
FormWindow* WindowOf(const forms::Form& f);
// Null attaches nothing: the control is not drawn.
void Attach(forms::Control& c, QObject* o);
void Attach(forms::Form& f, FormWindow& window);
// The form and its controls are no longer drawn.
void Detach(forms::Form& f);

}  // namespace gui
