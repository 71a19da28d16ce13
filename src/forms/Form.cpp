// Forms and the runtime: loading, showing, unloading, geometry and the modal services.

#include <algorithm>
#include <stdexcept>

#include "forms/Forms.h"
#include "forms/Detail.h"

namespace forms {
using detail::Assign;
using detail::OnExit;

// ---- Form ------------------------------------------------------------------------------

Form::Form(std::string name, Design design, Twips frameWidth, Twips frameHeight)
    : name_(std::move(name)), design_(std::move(design)), frameW_(frameWidth), frameH_(frameHeight) {
    ResetToDesign();
}

Form::~Form() {
    // Only the runtime's bookkeeping: the backend may be gone already at program exit.
    auto& rt = Runtime::Get();
    std::erase(rt.loaded_, this);
    if (rt.active_ == this) rt.active_ = nullptr;
    if (loaded_ && rt.locked_ == hwnd_) rt.locked_ = 0;
}

void Form::Register(Control* c) { controls_.push_back(c); }

void Form::Changed(Prop p) {
    if (!loaded_) return;
    if (Backend* b = Runtime::Get().backendOrNull()) b->FormChanged(*this, p);
}

void Form::ResetToDesign() {
    caption_ = design_.caption;
    left_ = design_.left;
    top_ = design_.top;
    width_ = design_.width + frameW_;
    height_ = design_.height + frameH_;
    visible_ = false;
    modal_ = false;
    state_ = WindowState::Normal;
    pointer_ = MousePointer::Default;
    icon_.reset();
    layered_ = false;
    opacity_ = 255;
    focused_ = nullptr;
}

void Form::Load() {
    if (loaded_) return;
    auto& rt = Runtime::Get();
    loaded_ = true;
    loading_ = true;
    OnExit done{[this] { loading_ = false; }};
    hwnd_ = rt.nextHwnd_++;
    rt.loaded_.push_back(this);
    ResetToDesign();
    for (Control* c : controls_) c->ResetToDesign();
    if (Backend* b = rt.backendOrNull()) b->FormLoaded(*this);
    Form_Load();
}

bool Form::Unload() { return UnloadAs(1); }
void Form::UserClose() { UnloadAs(0); }

bool Form::UnloadAs(int unloadMode) {
    if (!loaded_) return true;
    if (unloading_) return false;   // asked again from inside its own closing handlers
    unloading_ = true;
    OnExit done{[this] { unloading_ = false; }};
    bool cancel = false;
    Form_QueryUnload(cancel, unloadMode);
    if (cancel || !loaded_) return !loaded_;
    Form_Unload(cancel);
    if (cancel || !loaded_) return !loaded_;

    auto& rt = Runtime::Get();
    if (visible_) {
        visible_ = false;
        Changed(Prop::Visible);
    }
    LeaveActive();
    if (rt.locked_ == hwnd_) rt.LockWindowUpdate(0);
    if (Backend* b = rt.backendOrNull()) b->FormUnloaded(*this);
    std::erase(rt.loaded_, this);
    loaded_ = false;
    hwnd_ = 0;
    return true;
}

void Form::Show(ShowMode mode) {
    Load();
    if (!loaded_) return;   // Form_Load unloaded it again
    // Showing a window that is shown already brings it to the front.
    Changed(Assign(visible_, true) ? Prop::Visible : Prop::Focus);
    RaiseActivate();
    if (mode != ShowMode::Modal) return;
    modal_ = true;
    OnExit done{[this] { modal_ = false; }};
    Runtime::Get().backend().RunModal(*this);
}

void Form::Hide() {
    Load();
    if (Assign(visible_, false)) Changed(Prop::Visible);
    LeaveActive();
}

void Form::LeaveActive() {
    auto& rt = Runtime::Get();
    if (rt.active_ == this) rt.active_ = nullptr;
}

void Form::RaiseActivate() {
    auto& rt = Runtime::Get();
    if (!loaded_ || rt.active_ == this) return;
    rt.active_ = this;
    Form_Activate();
}

bool Form::Visible() const {
    const_cast<Form*>(this)->Load();
    return visible_;
}

long Form::hWnd() const {
    const_cast<Form*>(this)->Load();
    return hwnd_;
}

void Form::Refresh() {
    Load();
    Changed(Prop::Repaint);
}

void Form::SetFocus() {
    Load();
    Changed(Prop::Focus);
    RaiseActivate();
}

std::string Form::Caption() const { const_cast<Form*>(this)->Load(); return caption_; }
void Form::SetCaption(const std::string& c) {
    Load();
    if (Assign(caption_, c)) Changed(Prop::Caption);
}

Twips Form::Left() const { const_cast<Form*>(this)->Load(); return left_; }
Twips Form::Top() const { const_cast<Form*>(this)->Load(); return top_; }
Twips Form::Width() const { const_cast<Form*>(this)->Load(); return width_; }
Twips Form::Height() const { const_cast<Form*>(this)->Load(); return height_; }
Twips Form::ScaleWidth() const { return Width() - frameW_; }
Twips Form::ScaleHeight() const { return Height() - frameH_; }

// Load first: the other three values must be this load's, not the last one's.
void Form::SetLeft(Twips v) { Load(); Move(v, top_, width_, height_); }
void Form::SetTop(Twips v) { Load(); Move(left_, v, width_, height_); }
void Form::SetWidth(Twips v) { Load(); Move(left_, top_, v, height_); }
void Form::SetHeight(Twips v) { Load(); Move(left_, top_, width_, v); }

void Form::Move(Twips left, Twips top, Twips width, Twips height) {
    Load();
    // The window system moves and sizes only a normal window, and never below its frame.
    if (state_ != WindowState::Normal) return;
    bool changed = Assign(left_, left);
    changed |= Assign(top_, top);
    changed |= Assign(width_, std::max(width, frameW_));
    changed |= Assign(height_, std::max(height, frameH_));
    if (changed) Changed(Prop::Geometry);
}

WindowState Form::State() const { const_cast<Form*>(this)->Load(); return state_; }
void Form::SetState(WindowState s) {
    Load();
    if (Assign(state_, s)) Changed(Prop::State);
}

MousePointer Form::Pointer() const { const_cast<Form*>(this)->Load(); return pointer_; }
void Form::SetPointer(MousePointer p) {
    Load();
    if (Assign(pointer_, p)) Changed(Prop::Pointer);
}

std::shared_ptr<plat::Picture> Form::Icon() const { const_cast<Form*>(this)->Load(); return icon_; }
void Form::SetIcon(std::shared_ptr<plat::Picture> icon) {
    Load();
    if (Assign(icon_, icon)) Changed(Prop::Icon);
}

void Form::SetLayered(bool on) {
    Load();
    if (Assign(layered_, on)) Changed(Prop::Layered);
}

void Form::SetOpacity(int level) {
    Load();
    // Every call reaches the backend: a fade may set the same level twice.
    opacity_ = std::clamp(level, 0, 255);
    Changed(Prop::Opacity);
}

CommandButton* Form::DefaultButton() const {
    for (Control* c : controls_)
        if (auto* b = dynamic_cast<CommandButton*>(c); b && b->IsDefault()) return b;
    return nullptr;
}

std::vector<Menu*> Form::MenuBar() const {
    std::vector<Menu*> out;
    for (Control* c : controls_)
        if (auto* m = dynamic_cast<Menu*>(c); m && !m->Parent()) out.push_back(m);
    return out;
}

// ---- Runtime ---------------------------------------------------------------------------

Runtime& Runtime::Get() {
    // Never destroyed: forms that outlive main() still unregister from it.
    static Runtime* runtime = new Runtime;
    return *runtime;
}

void Runtime::SetBackend(Backend* b) { backend_ = b; }

Backend& Runtime::backend() {
    if (!backend_) throw std::logic_error("forms: no backend set");
    return *backend_;
}

Form* Runtime::FormOf(long hwnd) const {
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [hwnd](Form* f) { return f->hwnd_ == hwnd; });
    return it == loaded_.end() ? nullptr : *it;
}

MsgBoxResult Runtime::MsgBox(const std::string& text, int style, const std::string& title) {
    return backend().MsgBox(text, style, title.empty() ? title_ : title);
}

std::string Runtime::InputBox(const std::string& prompt, const std::string& title, const std::string& initial) {
    return backend().InputBox(prompt, title.empty() ? title_ : title, initial).value_or("");
}

std::string Runtime::OpenFileDialog(const std::string& title, const std::string& filter,
                                    const FileDialogOptions& options) {
    return backend().OpenFileDialog(title, filter, options);
}

void Runtime::PopupMenu(Menu& menu, Menu* defaultItem) { backend().PopupMenu(menu, defaultItem); }
void Runtime::DoEvents() { backend().DoEvents(); }
void Runtime::Beep() { backend().Beep(); }

bool Runtime::LockWindowUpdate(long hwnd) {
    if (hwnd == 0) {
        if (locked_ != 0) {
            locked_ = 0;
            if (backend_) backend_->LockUpdates(nullptr);
        }
        return true;
    }
    if (locked_ != 0) return locked_ == hwnd;
    Form* f = FormOf(hwnd);
    if (!f) return false;   // no such window
    locked_ = hwnd;
    if (backend_) backend_->LockUpdates(f);
    return true;
}

void Runtime::End() {
    if (backend_) backend_->End();
    throw ProgramEnded{};
}

bool Runtime::LayeredWindowsAvailable() { return backend().LayeredWindowsAvailable(); }
Twips Runtime::ScreenWidth() { return backend().ScreenWidth(); }
Twips Runtime::ScreenHeight() { return backend().ScreenHeight(); }

void Runtime::Reset() {
    for (Form* f : loaded_) {
        f->loaded_ = false;
        f->visible_ = false;
        f->hwnd_ = 0;
    }
    loaded_.clear();
    active_ = nullptr;
    locked_ = 0;
    nextHwnd_ = 1000;
    // Newest first, so a window made by another one's load goes before it.
    std::vector<Kept> kept = std::move(kept_);
    kept_.clear();
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        it->forget();
        it->object.reset();
    }
}

void Runtime::KeepUntilReset(std::shared_ptr<void> object, std::function<void()> forget) {
    kept_.push_back({std::move(object), std::move(forget)});
}

}  // namespace forms
