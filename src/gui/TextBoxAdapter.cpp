#include <QLineEdit>
#include <QPlainTextEdit>

#include "gui/ControlAdapter.h"
#include "gui/Convert.h"

namespace gui {
namespace {

// A single-line text box is a line edit, a multi-line one a plain text edit.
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
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [w = &window, &c, edit] {
            // Lines of a text box break with CR LF.
            QString t = edit->toPlainText();
            t.replace(QChar('\n'), QStringLiteral("\r\n"));
            UserInput(w, c, [&c, text = S(t)] { c.SetText(text); });
        });
        return edit;
    }
    void Copy(forms::TextBox& c, QWidget& w) const override {
        if (auto* line = qobject_cast<QLineEdit*>(&w)) {
            const QString t = Q(c.Text());
            if (line->text() != t) line->setText(t);
        } else if (auto* edit = qobject_cast<QPlainTextEdit*>(&w)) {
            const QString t = DisplayText(c.Text());
            if (edit->toPlainText() != t) edit->setPlainText(t);
        }
    }
};

const Registered<forms::TextBox, TextBoxAdapter> registered;

}  // namespace
}  // namespace gui
