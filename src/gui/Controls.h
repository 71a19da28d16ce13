#pragma once
// Widgets of the controls: creation per control kind, model -> widget copies, and the wiring
// of user input back to the model. Control::backendData holds the control's QObject: its
// widget, its QTimer (timers) or its QAction (menus).

#include "forms/Forms.h"

class QAction;
class QMenu;
class QMenuBar;
class QObject;

namespace gui {

class FormWindow;

// The widget (or timer) of a control that is not a menu, with the control's state copied
// and its user input wired; the caller stores it in backendData.
QObject* CreateControl(FormWindow& window, forms::Control& c);
// Copies what changed (or, for content, the whole content) from the model.
void SyncControl(forms::Control& c, forms::Prop p);
void SyncRows(forms::ListControl& list, forms::ListControl::RowChange change);
// Lists that are not drawn are left stale; these copy a stale list's rows once it is drawn
// (the control or its whole form shown).
void CatchUp(forms::Control& c);
void CatchUp(forms::Form& f);

// Menus: builds the form's menus into the bar and sets the menus' backendData.
void BuildMenus(FormWindow& window, QMenuBar& bar);
void SyncMenu(forms::Menu& m);
QAction* ActionOf(const forms::Menu& m);   // null when the form is not drawn
QMenu* MenuOf(const forms::Menu& m);       // null for an item without items

}  // namespace gui
