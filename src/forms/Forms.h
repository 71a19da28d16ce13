#pragma once
// Our small window toolkit: forms and controls with the classic desktop semantics,
// independent of any widget library. A Backend draws them (Qt) or stands in for the user
// (headless, in tests). The windows include this header alone.
//
// Rules every window relies on:
// - A form has one instance. Touching it (a control's property, its visibility, its handle)
//   loads it hidden: the controls take their design values and Form_Load runs.
// - Unloading runs Form_QueryUnload (which may cancel) and Form_Unload, then throws the
//   controls' state away; the form object and its own members stay.
// - A change made from code raises the event the user would raise, synchronously, and only
//   when the value really changes. Selecting a list row (by index or by text) always raises
//   the list's Click, also when that row was already selected.

#include "forms/Types.h"      // units, styles, design values, change notices
#include "forms/Controls.h"   // the common control and the kinds without rows
#include "forms/Lists.h"      // kinds with rows
#include "forms/TreeView.h"   // the tree of nodes
#include "forms/Form.h"
#include "forms/Backend.h"
#include "forms/Runtime.h"
