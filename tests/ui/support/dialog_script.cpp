/*
 * Feeds queued acts to the dialogs that the desktop is asked to run: the constructor hooks Run
 * into onModal, Then appends an act, and each dialog uses up one from the front. The static
 * helpers are for use inside an act.
 */
#include "support/dialog_script.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include "support/scripted_desktop.h"

namespace corvane {

DialogScript::DialogScript(ScriptedDesktop& desk) : m_desk(desk) {
    m_desk.onModal = [this](QDialog& dialog) { return Run(dialog); };
}

DialogScript::~DialogScript() { m_desk.onModal = nullptr; }

void DialogScript::Then(Act act) { m_acts.push_back(std::move(act)); }

int DialogScript::Run(QDialog& dialog) {
    if (m_acts.empty()) return QDialog::Rejected;
    // The act leaves the queue before it runs, so a dialog opened from within it gets the next
    // act.
    const Act act = std::move(m_acts.front());
    m_acts.pop_front();
    // Clears a result left by an earlier run of the same dialog object.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    act(dialog);
    if (!dialog.isVisible()) return dialog.result();
    dialog.hide();
    return QDialog::Rejected;
}

void DialogScript::TypeInto(QDialog& dialog, const char* name, const QString& text) {
    QWidget* field = dialog.findChild<QWidget*>(QLatin1String(name));
    // A combo box that is not editable has no line edit, so it ends in the warning below.
    if (auto* combo = qobject_cast<QComboBox*>(field)) field = combo->lineEdit();
    auto* edit = qobject_cast<QLineEdit*>(field);
    if (!edit) {
        qWarning("no entry field %s", name);
        return;
    }
    edit->selectAll();
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void DialogScript::Click(QDialog& dialog, const char* name) {
    auto* button = dialog.findChild<QAbstractButton*>(QLatin1String(name));
    if (!button) {
        qWarning("no button %s", name);
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace corvane
