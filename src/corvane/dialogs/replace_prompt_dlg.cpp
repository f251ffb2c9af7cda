/*
 * Turns clicks on a row of four buttons into command ids handed to m_sendCommand, so no document
 * or view is touched here. Replace All alone looks at the returned bool, which decides whether the
 * prompt closes. Cancel sends no command and goes straight to reject.
 */
#include "corvane/dialogs/replace_prompt_dlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <utility>

#include "corvane/commands/command_ids.h"
#include "corvane/dialogs/dialog_buttons.h"
#include "ui/center_on_owner.h"
#include "ui/desktop.h"

namespace corvane {

CReplacePromptDlg::CReplacePromptDlg(QWidget* owner, CommandSender sendCommand)
    : QDialog(owner), m_sendCommand(std::move(sendCommand)) {
    setObjectName(QStringLiteral("126"));
    setWindowTitle(tr("Replace"));
    // Both close() and reject() then delete the dialog, so it must be created with new, and a
    // plain pointer kept to it goes stale.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    QPushButton* findNext = NewPushButton(tr("&Find Next"), "1043", this);
    QPushButton* replace = NewPushButton(tr("&Replace"), "1044", this);
    QPushButton* replaceAll = NewPushButton(tr("Replace &All"), "1045", this);
    QPushButton* cancel = NewPushButton(tr("&Cancel"), "2", this);
    replace->setDefault(true);
    auto* layout = new QHBoxLayout(this);
    for (QPushButton* button : {findNext, replace, replaceAll, cancel}) layout->addWidget(button);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The result is ignored, so the prompt stays open whether or not the command was carried out.
    connect(findNext, &QPushButton::clicked, this, [this] { m_sendCommand(ID_REPLACE_FIND_NEXT); });
    connect(replace, &QPushButton::clicked, this, [this] { m_sendCommand(ID_REPLACE_ONE); });
    connect(replaceAll, &QPushButton::clicked, this, &CReplacePromptDlg::OnReplaceAll);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    replace->setFocus();
}

void CReplacePromptDlg::OnReplaceAll() {
    // Nothing to replace in (a read-only document, or no window at all):
    // the prompt stays for a window where there is.
    if (!m_sendCommand(ID_REPLACE_ALL)) {
        desktop().Beep();
        return;
    }
    // The deletion is deferred to the event loop, so returning from this slot is still valid.
    close();
}

void CReplacePromptDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QWidget* owner = parentWidget()) CenterOnOwner(*this, *owner);
}

}  // namespace corvane
