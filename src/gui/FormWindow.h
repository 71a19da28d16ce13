#pragma once
// The top-level widget of one loaded form: an optional menu bar above a client area that
// holds one child widget per control, at the controls' twips geometry / 15.

#include <QPoint>
#include <QSize>
#include <QWidget>

#include "forms/Forms.h"

class QMenuBar;

namespace gui {

class FormWindow : public QWidget {
public:
    explicit FormWindow(forms::Form& form);
    ~FormWindow() override;

    forms::Form& form() const { return form_; }
    QWidget* client() const { return client_; }

    // False once the form is unloaded (the widget waits for deletion) and while the
    // backend copies model state: widget signals are user actions only when this is true.
    bool Live() const;
    bool Retired() const { return retired_; }
    // The form was unloaded: stop timers, hide, and take no more user actions.
    void Retire();

    // Copies the form's caption, geometry, icon, pointer, opacity and state; each only
    // when it differs, so that this can run after any change of the form.
    void SyncForm();
    void SyncVisible();
    // A top-level menu was shown or hidden: the menu bar comes or goes with it.
    void SyncMenuBar();

    // Raises the window and gives it the keyboard.
    void Activate();
    // Without a window manager nothing gives the keyboard to another window when one goes,
    // and menu shortcuts need an active window: the visible window shown or activated last
    // gets it.
    static void ActivateLatest();

    // Whether layered windows show their opacity (set by the backend).
    bool layeredShown = false;

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    // Hides the window; the keyboard passes on when it was the latest.
    void HideAndPassFocus();
    void ApplyGeometry();
    int MenuBarHeight() const;

    forms::Form& form_;
    QMenuBar* menuBar_ = nullptr;
    QWidget* client_ = nullptr;
    bool retired_ = false;
    QPoint appliedPos_{-1000000, -1000000};
    QSize appliedSize_;
};

}  // namespace gui
