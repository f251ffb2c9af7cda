#include "corvane/replace_dlg.h"

#include <QLabel>
#include <QPushButton>
#include <string>
#include <utility>

#include "core/byte_text.h"
#include "core/filter_rules.h"
#include "core/options.h"
#include "core/search.h"
#include "corvane/command_ids.h"
#include "corvane/dialog_buttons.h"
#include "ui/filter_combo.h"
#include "ui/filter_edit.h"

namespace corvane {

CReplaceDlg::CReplaceDlg(QWidget* owner, std::function<void(int id)> sendCommand)
    : CFindDlg(owner),
      m_replaceWith(new CFilterEdit(this)),
      m_replaceAll(NewPushButton(tr("&Replace All"), "3", this)),
      m_sendCommand(std::move(sendCommand)) {
    setObjectName(QStringLiteral("111"));
    setWindowTitle(tr("Replace"));
    m_replaceWith->setObjectName(QStringLiteral("1046"));
    // Cut to this when stored; kept to it as typed, so that nothing typed
    // is dropped unseen.
    m_replaceWith->setMaxLength(static_cast<int>(OPTION_TEXT_MAX));
    auto* label = new QLabel(tr("Replace With:"), this);
    label->setBuddy(m_replaceWith);
    AddRow(label, m_replaceWith, m_replaceAll);
    // The fields first, then the buttons beside them.
    setTabOrder(FindWhat(), m_replaceWith);
    setTabOrder(m_replaceWith, FindNextButton());
    setTabOrder(FindNextButton(), m_replaceAll);
    connect(m_replaceAll, &QPushButton::clicked, this, &CReplaceDlg::OnReplaceAll);
}

void CReplaceDlg::OnInitDialog() {
    CFindDlg::OnInitDialog();
    // After the mode is set, so that a text of the other kind from an
    // earlier run stands here until OK refuses it.
    m_replaceWith->setText(QString::fromStdString(theOptions.replaceText));
}

void CReplaceDlg::OnAscii() {
    CFindDlg::OnAscii();
    m_replaceWith->SetMode(FILTER_FREE);
}

void CReplaceDlg::OnHex() {
    CFindDlg::OnHex();
    m_replaceWith->SetMode(FILTER_HEX);
}

bool CReplaceDlg::OnOK() {
    StoreSettings();
    theOptions.replaceText = CutChars(m_replaceWith->text().toStdString(), OPTION_TEXT_MAX);
    if (!AcceptsText(QString::fromStdString(theOptions.replaceText), *m_replaceWith)) return false;
    theOptions.replaceBytes =
        BuildPattern(theOptions.replaceText, theOptions.findAscii == 1).value_or(std::string());
    return CFindDlg::OnOK();
}

void CReplaceDlg::OnReplaceAll() {
    if (!OnOK()) return;
    // The Replace command that ran this dialog neither scans nor reports.
    theOptions.search.searchCancelled = true;
    if (m_sendCommand) m_sendCommand(ID_REPLACE_ALL);
    QDialog::accept();
}

}  // namespace corvane
