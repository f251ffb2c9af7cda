#pragma once

#include <QLineEdit>
#include <QRadioButton>
#include <QString>
#include <QTest>
#include <QWidget>

namespace corvane {

// A dialog's control by its objectName (its number); null when missing.
template <typename T>
T* Control(const QWidget* dialog, const char* name) {
    return dialog->findChild<T*>(QLatin1String(name));
}

// Chooses a radio button as a person does, with Alt and its underlined
// letter, and waits for the click that follows once the button has shown
// itself pressed. False when it did not end up checked.
inline bool Choose(QWidget* dialog, const char* name) {
    auto* radio = Control<QRadioButton>(dialog, name);
    if (!radio) return false;
    const QString text = radio->text();
    const qsizetype mark = text.indexOf(QLatin1Char('&'));
    if (mark < 0 || mark + 1 >= text.size()) return false;
    QTest::keyClick(dialog, text.at(mark + 1).toUpper().toLatin1(), Qt::AltModifier);
    return QTest::qWaitFor([radio] { return radio->isChecked() && !radio->isDown(); });
}

// Replaces what an entry field holds with text, typed key by key, as a
// person does: everything selected, Backspace, then the keys. A leading
// minus sign goes in last, in front of the digits, since a decimal field
// refuses a sign on its own. A character beyond ASCII comes as the text of a
// key press, as a keyboard layout or an input method gives it.
inline void Retype(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    const bool negative = text.startsWith(QLatin1Char('-'));
    for (const QChar c : negative ? text.mid(1) : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(field, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    if (negative) {
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClick(field, '-');
    }
}

}  // namespace corvane
