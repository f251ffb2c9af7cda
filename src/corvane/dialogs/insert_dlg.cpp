/*
 * Asks how many bytes to insert and which byte to fill them with, starting from the caller's
 * InsertParams, which must outlive the dialog. The Hex and Dec buttons change how the count field
 * filters its text, but the choice reaches the params only through accept. There
 * AcceptInsertFields reads both fields, and a valid count is kept in m_count for the caller to
 * fetch. The dialog inserts nothing itself.
 */
#include "corvane/dialogs/insert_dlg.h"
#include "corvane/dialogs/dialog_buttons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/filter_rules.h"
#include "corvane/dialogs/wide_offset_field.h"
#include "ui/desktop.h"
#include "ui/filter_edit.h"

namespace corvane {
namespace {

// The limit set at first; for a wide document the count field goes through WidenTo64Bits
// afterwards.
constexpr int kCountChars = 12;
// Two hexadecimal digits cover 00 to FF, exactly one byte.
constexpr int kFillChars = 2;

}  // namespace

CInsertDlg::CInsertDlg(InsertParams& params, QWidget* parent, bool wide)
    : QDialog(parent),
      m_params(params),
      m_countEdit(new CFilterEdit(this)),
      m_fillEdit(new CFilterEdit(this)),
      m_hex(NewRadioButton(tr("&Hex"), "1012", this)),
      m_wide(wide) {
    setObjectName(QStringLiteral("123"));
    setWindowTitle(tr("Insert Bytes"));
    m_countEdit->setObjectName(QStringLiteral("1037"));
    m_countEdit->setMaxLength(kCountChars);
    m_fillEdit->setObjectName(QStringLiteral("1041"));
    m_fillEdit->setMaxLength(kFillChars);
    QRadioButton* const dec = NewRadioButton(tr("&Dec"), "1011", this);
    QPushButton* const ok = NewPushButton(tr("&OK"), "1", this);
    ok->setDefault(true);
    QPushButton* const cancel = NewPushButton(tr("&Cancel"), "2", this);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(tr("Number of bytes:"), this), 0, 0);
    fields->addWidget(m_countEdit, 0, 1);
    fields->addWidget(m_hex, 0, 2);
    fields->addWidget(dec, 0, 3);
    fields->addWidget(new QLabel(tr("Fill with the following hex byte:"), this), 1, 0);
    fields->addWidget(m_fillEdit, 1, 1);
    auto* hint = new QLabel(tr("Bytes will be inserted at current position"), this);
    hint->setAlignment(Qt::AlignCenter);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(hint);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The two base buttons share the dialog as parent and are its only radio buttons, so they
    // exclude each other without a button group.
    const bool inHex = m_params.insertHex != 0;
    (inHex ? m_hex : dec)->setChecked(true);
    m_countEdit->SetMode(inHex ? FILTER_HEX : FILTER_DECIMAL);
    if (m_wide) WidenTo64Bits(m_countEdit);
    // Only a count above 0 is ever kept, so it shows as typed.
    m_countEdit->setText(QString::number(m_params.insertCount, inHex ? 16 : 10));
    m_fillEdit->SetMode(FILTER_HEX);
    // Written without a leading zero: a fill byte of 10 gives "a", and 0 gives "0".
    m_fillEdit->setText(QString::number(m_params.insertFill, 16));

    // toggled also fires for the button going off; the test of on leaves the mode to the button
    // going on.
    connect(m_hex, &QRadioButton::toggled, this, [this](bool on) {
        if (on) m_countEdit->SetMode(FILTER_HEX);
    });
    connect(dec, &QRadioButton::toggled, this, [this](bool on) {
        // A count that is not a decimal number is emptied.
        if (on) m_countEdit->SetMode(FILTER_DECIMAL);
    });
    connect(ok, &QPushButton::clicked, this, &CInsertDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CInsertDlg::reject);
}

void CInsertDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_countEdit->setFocus();
}

void CInsertDlg::accept() {
    // The same m_wide that widened the field is passed on, so the text is read by the width it was
    // typed under.
    const auto count = AcceptInsertFields(m_params, m_hex->isChecked(),
                                          m_countEdit->text().toLatin1().toStdString(),
                                          m_fillEdit->text().toLatin1().toStdString(), m_wide);
    // Tests for a missing count, not for zero: a count of 0 is accepted and closes the dialog.
    // Only the count field is emptied on a refusal; the fill field keeps its text.
    if (!count) {
        desktop().Beep();
        m_countEdit->clear();
        m_countEdit->setFocus();
        return;
    }
    // Set only on this path, so Count() stays 0 after Cancel.
    m_count = *count;
    QDialog::accept();
}

}  // namespace corvane
