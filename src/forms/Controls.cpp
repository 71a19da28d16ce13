// The controls other than lists: common properties, buttons, boxes, bars, timers, menus.

#include <algorithm>

#include "forms/Detail.h"
#include "forms/Forms.h"

namespace forms {
using detail::Assign;
using detail::Raise;

// ---- Control ---------------------------------------------------------------------------

Control::Control(Form& owner, std::string name, Design design)
    : form_(owner), name_(std::move(name)), design_(std::move(design)) {
    Control::ResetToDesign();
    owner.Register(this);
}

void Control::ResetToDesign() {
    c_ = Common{design_.caption, design_.left, design_.top, design_.width, design_.height,
                design_.enabled, design_.visible};
}

void Control::Touch() const { form_.Load(); }

void Control::Changed(Prop p) {
    if (!form_.IsLoaded()) return;
    if (Backend* b = Runtime::Get().backendOrNull()) b->ControlChanged(*this, p);
}

void Control::RowsChanged(RowChange change) {
    if (!form_.IsLoaded()) return;
    if (Backend* b = Runtime::Get().backendOrNull()) b->RowsChanged(*this, change);
}

Twips Control::Left() const { Touch(); return c_.left; }
Twips Control::Top() const { Touch(); return c_.top; }
Twips Control::Width() const { Touch(); return c_.width; }
Twips Control::Height() const { Touch(); return c_.height; }
// Touch first: the other three values must be this load's.
void Control::SetLeft(Twips v) { Touch(); Move(v, c_.top, c_.width, c_.height); }
void Control::SetTop(Twips v) { Touch(); Move(c_.left, v, c_.width, c_.height); }
void Control::SetWidth(Twips v) { Touch(); Move(c_.left, c_.top, v, c_.height); }
void Control::SetHeight(Twips v) { Touch(); Move(c_.left, c_.top, c_.width, v); }

void Control::Move(Twips left, Twips top, Twips width, Twips height) {
    Touch();
    bool changed = Assign(c_.left, left);
    changed |= Assign(c_.top, top);
    changed |= Assign(c_.width, std::max(width, 0));
    changed |= Assign(c_.height, std::max(height, 0));
    if (changed) Changed(Prop::Geometry);
}

bool Control::Enabled() const { Touch(); return c_.enabled; }
void Control::SetEnabled(bool v) {
    Touch();
    if (Assign(c_.enabled, v)) Changed(Prop::Enabled);
}

bool Control::Visible() const { Touch(); return c_.visible; }
void Control::SetVisible(bool v) {
    Touch();
    if (Assign(c_.visible, v)) Changed(Prop::Visible);
}

std::string Control::Caption() const { Touch(); return c_.caption; }
void Control::SetCaption(const std::string& v) {
    Touch();
    if (Assign(c_.caption, v)) Changed(Prop::Caption);
}

void Control::SetFocus() {
    Touch();
    form_.focused_ = this;
    Changed(Prop::Focus);
}

void Control::Refresh() {
    Touch();
    Changed(Prop::Repaint);
}

// ---- Buttons and boxes -----------------------------------------------------------------

void CommandButton::Click() {
    if (Enabled()) Raise(onClick);
}

std::string TextBox::Text() const { return Caption(); }
void TextBox::SetText(const std::string& v) {
    Touch();
    if (!Assign(c_.caption, v)) return;
    Changed(Prop::Text);
    Raise(onChange);
}

CheckBox::CheckBox(Form& f, std::string name, Design d)
    : Control(f, std::move(name), std::move(d)), value_(design().value) {}

void CheckBox::ResetToDesign() {
    Control::ResetToDesign();
    value_ = design().value;
}

int CheckBox::Value() const { Touch(); return value_; }
void CheckBox::SetValue(int v) {
    Touch();
    if (!Assign(value_, v)) return;
    Changed(Prop::Value);
    Raise(onClick);
}

std::shared_ptr<plat::Picture> PictureBox::Picture() const { Touch(); return picture_; }
void PictureBox::SetPicture(std::shared_ptr<plat::Picture> p) {
    Touch();
    if (Assign(picture_, p)) Changed(Prop::Picture);
}
void PictureBox::ResetToDesign() {
    Control::ResetToDesign();
    picture_.reset();
}

// ---- Bars ------------------------------------------------------------------------------

ProgressBar::ProgressBar(Form& f, std::string name, Design d)
    : Control(f, std::move(name), std::move(d)), value_(design().value) {}

int ProgressBar::Min() const { return design().min; }
int ProgressBar::Max() const { return design().max; }
double ProgressBar::Value() const { Touch(); return value_; }

bool ProgressBar::SetValue(double v) {
    Touch();
    if (!(v >= Min() && v <= Max())) return false;   // also refuses NaN
    if (Assign(value_, v)) Changed(Prop::Value);
    return true;
}

void ProgressBar::ResetToDesign() {
    Control::ResetToDesign();
    value_ = design().value;
}

Slider::Slider(Form& f, std::string name, Design d)
    : Control(f, std::move(name), std::move(d)), value_(design().value) {}

int Slider::Min() const { return design().min; }
int Slider::Max() const { return design().max; }
int Slider::Value() const { Touch(); return value_; }

void Slider::SetValue(int v) {
    Touch();
    if (!Assign(value_, std::clamp(v, Min(), std::max(Min(), Max())))) return;
    Changed(Prop::Value);
    Raise(onChange);
}

void Slider::ResetToDesign() {
    Control::ResetToDesign();
    value_ = design().value;
}

// ---- Timer -----------------------------------------------------------------------------

Timer::Timer(Form& f, std::string name, Design d)
    : Control(f, std::move(name), std::move(d)), interval_(design().interval) {}

int Timer::Interval() const { Touch(); return interval_; }
void Timer::SetInterval(int ms) {
    Touch();
    if (Assign(interval_, std::max(ms, 0))) Changed(Prop::Interval);
}

bool Timer::Enabled() const { return Control::Enabled(); }
void Timer::SetEnabled(bool on) { Control::SetEnabled(on); }

void Timer::Tick() {
    // A timer of an unloaded form does not run; a tick must not load it.
    if (!form().IsLoaded()) return;
    if (c_.enabled && interval_ > 0) Raise(onTimer);
}

void Timer::ResetToDesign() {
    Control::ResetToDesign();
    interval_ = design().interval;
}

// ---- Menu ------------------------------------------------------------------------------

Menu::Menu(Form& f, std::string name, Design d)
    : Control(f, std::move(name), std::move(d)), checked_(design().checked) {}

bool Menu::Checked() const { Touch(); return checked_; }
void Menu::SetChecked(bool v) {
    Touch();
    if (Assign(checked_, v)) Changed(Prop::Checked);
}

std::vector<Menu*> Menu::Items() const {
    std::vector<Menu*> out;
    for (Control* c : form().Controls())
        if (auto* m = dynamic_cast<Menu*>(c); m && m->Parent() == this) out.push_back(m);
    return out;
}

void Menu::Click() {
    for (const Menu* m = this; m; m = m->Parent())
        if (!m->Enabled()) return;
    Raise(onClick);
}

void Menu::ResetToDesign() {
    Control::ResetToDesign();
    checked_ = design().checked;
}

}  // namespace forms
