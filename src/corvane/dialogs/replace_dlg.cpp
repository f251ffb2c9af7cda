#include "corvane/dialogs/replace_dlg.h"

#include <QLabel>
#include <QPushButton>
#include <string>
#include <utility>

#include "core/byte_text.h"
#include "core/filter_rules.h"
#include "core/search.h"
#include "core/setting_text.h"
#include "corvane/dialogs/dialog_buttons.h"
#include "ui/filter_combo.h"
#include "ui/filter_edit.h"

namespace corvane {

CReplaceDlg::CReplaceDlg(QWidget* owner, const FindSettings& find, const ReplaceTexts& replace,
                         ReplaceAll replaceAll)
    : CFindDlg(owner, find),
      m_replace(replace),
      m_replaceWith(new CFilterEdit(this)),
      m_replaceAllButton(NewPushButton(tr("&Replace All"), "3", this)),
      m_replaceAll(std::move(replaceAll)) {
    setObjectName(QStringLiteral("111"));
    setWindowTitle(tr("Replace"));
    m_replaceWith->setObjectName(QStringLiteral("1046"));
    // Cut to this when stored; kept to it as typed, so that nothing typed
    // is dropped unseen.
    m_replaceWith->setMaxLength(static_cast<int>(OPTION_TEXT_MAX));
    auto* label = new QLabel(tr("Replace With:"), this);
    label->setBuddy(m_replaceWith);
    AddRow(label, m_replaceWith, m_replaceAllButton);
    // The fields first, then the buttons beside them.
    setTabOrder(FindWhat(), m_replaceWith);
    setTabOrder(m_replaceWith, FindNextButton());
    setTabOrder(FindNextButton(), m_replaceAllButton);
    connect(m_replaceAllButton, &QPushButton::clicked, this, &CReplaceDlg::OnReplaceAll);
}

void CReplaceDlg::OnInitDialog() {
    CFindDlg::OnInitDialog();
    // After the mode is set, so that a text of the other kind from an
    // earlier run stands here until OK refuses it.
    m_replaceWith->setText(QString::fromStdString(m_replace.text));
}

void CReplaceDlg::OnAscii() {
    CFindDlg::OnAscii();
    m_replaceWith->SetMode(FILTER_FREE);
}

void CReplaceDlg::OnHex() {
    CFindDlg::OnHex();
    m_replaceWith->SetMode(FILTER_HEX_PAIRS);
}

bool CReplaceDlg::OnOK() {
    StoreSettings();
    m_replace.text = CutChars(m_replaceWith->text().toStdString(), OPTION_TEXT_MAX);
    const std::optional<std::string> text =
        ReadField(QString::fromStdString(m_replace.text), *m_replaceWith);
    if (!text) return false;
    m_replace.text = *text;
    m_replace.bytes = BuildPattern(m_replace.text, Find().findAscii == 1).value_or(std::string());
    return CFindDlg::OnOK();
}

void CReplaceDlg::OnReplaceAll() {
    if (!OnOK()) return;
    if (m_replaceAll) m_replaceAll(Find(), m_replace);
    QDialog::accept();
}

}  // namespace corvane
