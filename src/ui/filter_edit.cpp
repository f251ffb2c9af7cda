#include "ui/filter_edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <algorithm>
#include <string>

#include "ui/desktop.h"

namespace corvane {
namespace {

// The field's texts are judged as 8-bit text, one byte per character, so that
// positions in the field and in the judged text agree; a character outside
// Latin-1 reads as '?', which no number or hex digit contains.
std::string Narrow(const QString& s) { return s.toLatin1().toStdString(); }

// Whether the key event is one that QLineEdit would type as text, as opposed
// to an editing or navigation key, or a shortcut.
bool TypesText(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty()) return false;
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format) return true;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier || mods == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

}  // namespace

CFilterEdit::CFilterEdit(QWidget* parent) : QLineEdit(parent) {}

bool CFilterEdit::SetMode(std::uint8_t mode) {
    settings_.mode = mode;
    return CheckText();
}

void CFilterEdit::SetValueType(ValueType type) {
    settings_.valueType = type;
    CheckText();
}

void CFilterEdit::SetSigned(std::uint8_t isSigned) {
    settings_.isSigned = isSigned;
    CheckText();
}

void CFilterEdit::SetAllSettings(std::uint8_t mode, ValueType type, std::uint8_t isSigned,
                                 ByteOrder byteOrder) {
    settings_ = {mode, type, isSigned, byteOrder};
}

void CFilterEdit::SetByteOrder(ByteOrder byteOrder) { settings_.byteOrder = byteOrder; }

bool CFilterEdit::IsTextValid() const { return FilterAcceptsText(settings_, Narrow(text())); }

bool CFilterEdit::CheckText() {
    if (IsTextValid()) return true;
    // setText, unlike clear, also forgets the field's undo steps: Ctrl+Z must
    // not bring back the text the check has just refused.
    setText(QString());
    return false;
}

bool CFilterEdit::Accepts(const QString& typed, int replaceStart, int replaceLength) {
    const std::string narrowTyped = Narrow(typed);
    const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    const int selEnd = hasSelectedText() ? selectionEnd() : selStart;
    std::string after;
    if (replaceStart == 0 && replaceLength <= 0) {
        after = TextAfterKeystroke(Narrow(text()), selStart, selEnd, narrowTyped);
    } else {
        // An input method replaces text around the cursor once the selection is gone.
        QString before = text();
        before.remove(selStart, selEnd - selStart);
        const int at = std::clamp(selStart + replaceStart, 0, static_cast<int>(before.size()));
        after =
            TextAfterKeystroke(Narrow(before), at, at + std::max(replaceLength, 0), narrowTyped);
    }
    if (FilterAcceptsChars(settings_, narrowTyped, after)) return true;
    desktop().Beep();
    return false;
}

void CFilterEdit::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly() && TypesText(event) && !Accepts(event->text())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CFilterEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (isReadOnly() || commit.isEmpty() ||
        Accepts(commit, event->replacementStart(), event->replacementLength())) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Refused: keep what the input method is composing, drop what it commits.
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&composing);
    event->accept();
}

}  // namespace corvane
