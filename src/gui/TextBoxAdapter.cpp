#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "gui/ControlAdapter.h"
#include "gui/Convert.h"
#include "gui/FormWindow.h"
#include "gui/UserAction.h"

namespace gui {
namespace {

// Positions in the model's text count characters with CR LF as two; the widget holds one
// line break for a CR LF, a lone CR or a lone LF, and counts UTF-16 units.
struct Step {
    long model;
    int widget;
};
Step NextStep(const QString& text, int& i) {
    const QChar c = text[i++];
    if (c == QChar('\r') && i < text.size() && text[i] == QChar('\n')) {
        ++i;
        return {2, 1};
    }
    if (c.isHighSurrogate() && i < text.size() && text[i].isLowSurrogate()) {
        ++i;
        return {1, 2};
    }
    return {1, 1};
}
int WidgetPosition(const QString& model, long position) {
    int i = 0, widget = 0;
    for (long at = 0; i < model.size() && at < position;) {
        const Step s = NextStep(model, i);
        at += s.model;
        widget += s.widget;
    }
    return widget;
}
long ModelPosition(const QString& model, int position) {
    int i = 0, widget = 0;
    long at = 0;
    while (i < model.size() && widget < position) {
        const Step s = NextStep(model, i);
        at += s.model;
        widget += s.widget;
    }
    return at;
}

// The user's caret and selection in model characters.
std::pair<long, long> ModelSelection(const QString& model, const QTextCursor& cursor) {
    const long start = ModelPosition(model, cursor.selectionStart());
    return {start, ModelPosition(model, cursor.selectionEnd()) - start};
}

// Lines of a text box break with CR LF.
QString ModelText(const QPlainTextEdit& edit) {
    QString t = edit.toPlainText();
    t.replace(QChar('\n'), QStringLiteral("\r\n"));
    return t;
}

void CopySelection(forms::TextBox& c, QPlainTextEdit& edit) {
    const QString model = Q(c.Text());
    const int anchor = WidgetPosition(model, c.SelStart());
    const int position = WidgetPosition(model, c.SelStart() + c.SelLength());
    QTextCursor cursor = edit.textCursor();
    if (cursor.selectionStart() == anchor && cursor.selectionEnd() == position) return;
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

// A single-line text box is a line edit, a multi-line one a plain text edit; with a
// horizontal scroll bar its lines do not wrap.
class TextBoxAdapter : public AdapterFor<forms::TextBox, QWidget> {
protected:
    QWidget* Make(FormWindow& window, forms::TextBox& c, QWidget* parent) const override {
        if (!c.MultiLine()) {
            auto* line = new QLineEdit(parent);
            QObject::connect(line, &QLineEdit::textEdited, line, [w = &window, &c](const QString& t) {
                UserInput(w, c, [&c, text = S(t)] { c.SetText(text); });
            });
            return line;
        }
        auto* edit = new QPlainTextEdit(parent);
        edit->setTabChangesFocus(true);   // Tab goes on to the next box, as from a one-line box
        const forms::ScrollBars bars = c.Scroll();
        const bool horizontal = bars == forms::ScrollBars::Horizontal || bars == forms::ScrollBars::Both;
        const bool vertical = bars == forms::ScrollBars::Vertical || bars == forms::ScrollBars::Both;
        edit->setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        edit->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        edit->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [w = &window, &c, edit] {
            UserInput(w, c, [&c, edit] {
                const QString text = ModelText(*edit);
                const auto [start, length] = ModelSelection(text, edit->textCursor());
                c.UserEdited(S(text), start, length);
            });
        });
        // Only the model follows the caret: copying the box back while an edit is half done
        // would undo it.
        QObject::connect(edit, &QPlainTextEdit::cursorPositionChanged, edit, [w = &window, &c, edit] {
            if (!w->Live()) return;
            RunUserAction([&c, edit] {
                const auto [start, length] = ModelSelection(Q(c.Text()), edit->textCursor());
                c.UserSelected(start, length);
            });
        });
        return edit;
    }
    void Copy(forms::TextBox& c, QWidget& w) const override {
        if (auto* line = qobject_cast<QLineEdit*>(&w)) {
            const QString t = Q(c.Text());
            if (line->text() != t) line->setText(t);
            if (line->isReadOnly() != c.Locked()) line->setReadOnly(c.Locked());
        } else if (auto* edit = qobject_cast<QPlainTextEdit*>(&w)) {
            // One assignment for the whole text, however many lines it has.
            const QString t = DisplayText(c.Text());
            if (edit->toPlainText() != t) edit->setPlainText(t);
            if (edit->isReadOnly() != c.Locked()) edit->setReadOnly(c.Locked());
            CopySelection(c, *edit);
        }
    }
};

const Registered<forms::TextBox, TextBoxAdapter> registered;

}  // namespace
}  // namespace gui
