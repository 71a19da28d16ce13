// The controls other than lists: common properties, buttons, boxes, bars, timers, menus.

#include <algorithm>
#include <string_view>

#include "forms/Detail.h"
#include "forms/Forms.h"
#include "platform/Files.h"
#include "platform/Picture.h"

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
                design_.enabled, design_.visible, design_.toolTip};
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

std::string Control::ToolTipText() const { Touch(); return c_.toolTip; }
void Control::SetToolTipText(const std::string& v) {
    Touch();
    if (Assign(c_.toolTip, v)) Changed(Prop::ToolTip);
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

void Label::Click() {
    if (Enabled()) Raise(onClick);
}

CommandButton::CommandButton(Form& f, std::string name, Design d)
    : Control(f, std::move(name), std::move(d)), default_(design().isDefault) {}

void CommandButton::ResetToDesign() {
    Control::ResetToDesign();
    default_ = design().isDefault;
}

void CommandButton::SetDefault(bool on) {
    Touch();
    if (on)
        for (Control* c : form().Controls())
            if (auto* other = dynamic_cast<CommandButton*>(c); other && other != this) other->SetDefault(false);
    if (!Assign(default_, on)) return;
    Changed(Prop::Default);
}

void CommandButton::Click() {
    if (Enabled()) Raise(onClick);
}

namespace {

long CharCount(std::string_view text) { return static_cast<long>(plat::CharCount(text)); }

// The byte offset of a character position (clamped to the end).
std::size_t ByteOffset(std::string_view text, long chars) {
    std::size_t i = 0;
    for (long n = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (n++ == chars) break;
    }
    return i;
}

}  // namespace

std::string TextBox::Text() const { return Caption(); }
void TextBox::SetText(const std::string& v) {
    Touch();
    if (!Assign(c_.caption, v)) return;
    selStart_ = selLength_ = 0;
    Changed(Prop::Text);
    Raise(onChange);
}

void TextBox::ResetToDesign() {
    Control::ResetToDesign();
    locked_ = design().locked;
    selStart_ = selLength_ = 0;
}

bool TextBox::Locked() const { Touch(); return locked_; }
void TextBox::SetLocked(bool v) {
    Touch();
    if (Assign(locked_, v)) Changed(Prop::Locked);
}

long TextBox::SelStart() const { Touch(); return selStart_; }
long TextBox::SelLength() const { Touch(); return selLength_; }
void TextBox::SetSelStart(long start) {
    Touch();
    if (SetSelection(start, 0)) Changed(Prop::Selection);
}
void TextBox::SetSelLength(long length) {
    Touch();
    if (SetSelection(selStart_, length)) Changed(Prop::Selection);
}

std::string TextBox::SelText() const {
    Touch();
    const std::string_view text = c_.caption;
    const std::size_t from = ByteOffset(text, selStart_);
    return std::string(text.substr(from, ByteOffset(text.substr(from), selLength_)));
}

bool TextBox::SetSelection(long start, long length) {
    const long size = CharCount(c_.caption);
    start = std::clamp(start, 0L, size);
    length = std::clamp(length, 0L, size - start);
    bool changed = Assign(selStart_, start);
    changed |= Assign(selLength_, length);
    return changed;
}

void TextBox::UserEdited(const std::string& text, long start, long length) {
    Touch();
    if (!Assign(c_.caption, text)) return UserSelected(start, length);
    SetSelection(start, length);
    Raise(onChange);
}

void TextBox::UserSelected(long start, long length) {
    Touch();
    SetSelection(start, length);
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
    if (!Assign(picture_, p)) return;
    Changed(Prop::Picture);
    FitPicture();
}

bool PictureBox::AutoSize() const { Touch(); return autoSize_; }
void PictureBox::SetAutoSize(bool on) {
    Touch();
    autoSize_ = on;
    FitPicture();
}

void PictureBox::FitPicture() {
    if (autoSize_ && picture_)
        Move(c_.left, c_.top, picture_->WidthPx() * TwipsPerPixel, picture_->HeightPx() * TwipsPerPixel);
}

// Nothing is drawn on a box but its picture: clearing repaints it.
void PictureBox::Cls() { Refresh(); }

void PictureBox::PressMouse(int button, int shift, float x, float y) {
    Touch();
    if (onMouseDown) onMouseDown(button, shift, x, y);
}

void PictureBox::MoveMouse(int buttons, int shift, float x, float y) {
    Touch();
    if (onMouseMove) onMouseMove(buttons, shift, x, y);
}

void PictureBox::ReleaseMouse(int button, int shift, float x, float y) {
    Touch();
    if (onMouseUp) onMouseUp(button, shift, x, y);
    // Over the box as it is now: the handlers may have moved it.
    const bool over = x >= 0 && y >= 0 && x < static_cast<float>(c_.width) && y < static_cast<float>(c_.height);
    if (button == vbLeftButton && over) Raise(onClick);
}

void PictureBox::ResetToDesign() {
    Control::ResetToDesign();
    picture_.reset();
    autoSize_ = false;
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
