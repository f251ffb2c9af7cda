/*
 * Asks for an offset and the position it counts from, working directly on the caller's GotoParams,
 * which must outlive the dialog. The constructor restores the last origin, base and text, and only
 * then connects the handlers that write changes back. Origin and base are stored as soon as they
 * are clicked, so Cancel does not take them back. Go passes the typed text to AcceptGoto, which
 * decides whether the dialog may close, while reject clears the repeatable mark.
 */
#include "corvane/dialogs/goto_dlg.h"
#include "corvane/dialogs/dialog_buttons.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "core/filter_rules.h"
#include "core/hex_format.h"
#include "corvane/dialogs/wide_offset_field.h"
#include "ui/desktop.h"
#include "ui/filter_edit.h"

namespace corvane {
namespace {}  // namespace

CGotoDlg::CGotoDlg(GotoParams& params, GotoWrapQuestion askWrap, QWidget* parent)
    : QDialog(parent),
      m_params(params),
      m_askWrap(std::move(askWrap)),
      m_entry(new CFilterEdit(this)),
      m_go(NewPushButton(tr("&Go"), "1", this)) {
    setObjectName(QStringLiteral("109"));
    setWindowTitle(tr("Goto"));
    m_entry->setObjectName(QStringLiteral("1010"));
    m_go->setDefault(true);
    QPushButton* const cancel = NewPushButton(tr("&Cancel"), "2", this);
    QRadioButton* const dec = NewRadioButton(tr("&Dec"), "1011", this);
    QRadioButton* const hex = NewRadioButton(tr("&Hex"), "1012", this);

    auto* from = new QGroupBox(tr("From Position"), this);
    // Has to stay in the order of the GOTO_ values, because the stored origin is used as an index
    // here and the index serves as the button's id below. A stored origin above GOTO_FROM_END
    // selects Current Position.
    QRadioButton* const origins[] = {
        NewRadioButton(tr("&Beginning of File"), "1007", from),
        NewRadioButton(tr("Current &Position"), "1009", from),
        NewRadioButton(tr("&End of File (back from)"), "1008", from),
    };
    auto* fromLayout = new QVBoxLayout(from);
    for (QRadioButton* radio : origins) fromLayout->addWidget(radio);

    auto* entryRow = new QHBoxLayout;
    entryRow->addWidget(m_entry, 1);
    entryRow->addWidget(dec);
    entryRow->addWidget(hex);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_go);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(from, 1);
    middle->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(entryRow);
    layout->addLayout(middle);
    layout->addWidget(new QLabel(tr("Use F5 to Goto again"), this));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The state the dialog was left in last time.
    origins[m_params.origin <= GOTO_FROM_END ? m_params.origin : std::uint8_t{GOTO_FROM_CURRENT}]
        ->setChecked(true);
    (m_params.hexEntry ? hex : dec)->setChecked(true);
    // The base and the width are set before the last text goes in, so the text is entered under
    // the rules it will be edited by.
    m_entry->SetMode(m_params.hexEntry ? FILTER_HEX : FILTER_DECIMAL);
    if (OffsetsNeed64Bits(m_params.highBound)) WidenTo64Bits(m_entry);
    m_entry->setText(QString::fromLatin1(m_params.lastText));

    // Two sets of choices in one window: each its own group, so that a
    // click in one never unchecks the other.
    auto* originGroup = new QButtonGroup(this);
    for (int o = GOTO_FROM_BEGINNING; o <= GOTO_FROM_END; ++o)
        originGroup->addButton(origins[o], o);
    auto* baseGroup = new QButtonGroup(this);
    baseGroup->addButton(dec, 0);
    baseGroup->addButton(hex, 1);
    // A change of choice sends two signals, one for the button going off and one for the button
    // going on; the test of on keeps just the new id. Connected after the initial setChecked
    // calls, so restoring the state writes nothing back.
    connect(originGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) m_params.origin = static_cast<std::uint8_t>(id);
    });
    // The ids given above are 0 for Dec and 1 for Hex.
    connect(baseGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) SetHexEntry(id == 1);
    });
    connect(m_go, &QPushButton::clicked, this, &CGotoDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CGotoDlg::reject);
}

// Example: 10 typed under Dec stays 10 after a switch to Hex and then means 16.
void CGotoDlg::SetHexEntry(bool hex) {
    // A text that does not fit the new base is emptied; one that does keeps
    // its digits, which now count in that base.
    m_entry->SetMode(hex ? FILTER_HEX : FILTER_DECIMAL);
    m_params.hexEntry = hex ? 1 : 0;
}

void CGotoDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_params.lastText.empty()) {
        m_entry->setFocus();
    } else {
        m_go->setFocus();
        // Selected after the focus has moved, which would take the
        // selection with it.
        m_entry->selectAll();
    }
}

void CGotoDlg::accept() {
    // Whatever makes AcceptGoto answer false, the outcome is the same beep, with the text left in
    // the field for correction.
    if (!AcceptGoto(m_params, m_entry->text().toLatin1().toStdString(), m_askWrap)) {
        desktop().Beep();
        m_entry->setFocus();
        return;
    }
    QDialog::accept();
}

// QDialog also brings Escape and the window's close button here, so they clear the mark just as
// Cancel does.
void CGotoDlg::reject() {
    m_params.repeatable = 0;
    QDialog::reject();
}

}  // namespace corvane
