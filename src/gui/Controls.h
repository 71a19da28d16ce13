#pragma once
// Widgets of the controls, through the adapter of each control's kind (ControlAdapter.h):
// creation, model -> widget copies, and the wiring of user input back to the model.

#include "forms/Forms.h"

class QAction;
class QMenu;
class QMenuBar;
class QObject;

namespace gui {

class FormWindow;

// The widget (or timer, or menu action) of a control, with the control's state copied and
// its user input wired; also attached to the control (Handle.h). Null for a kind without an adapter.
QObject* CreateControl(FormWindow& window, forms::Control& c);
// Puts frames and labels beneath the other controls, each kind in declaration order.
void StackControls(const forms::Form& f);
// Copies what changed (or, for content, the whole content) from the model.
void SyncControl(forms::Control& c, forms::Prop p);
void SyncRows(forms::Control& c, forms::RowChange change);
// Lists that are not drawn are left stale; these copy a stale list's rows once it is drawn
// (the control or its whole form shown).
void CatchUp(forms::Control& c);
void CatchUp(forms::Form& f);
// Whether the control (or any control of the form) works while its form is not drawn.
bool WorksUnseen(const forms::Control& c);
bool WorksUnseen(const forms::Form& f);

// Menus: builds the form's menus into the bar and attaches each menu's action to it.
void BuildMenus(FormWindow& window, QMenuBar& bar);
void SyncMenu(forms::Menu& m);
QAction* ActionOf(const forms::Menu& m);   // null when the form is not drawn
QMenu* MenuOf(const forms::Menu& m);       // null for an item without items

}  // namespace gui
