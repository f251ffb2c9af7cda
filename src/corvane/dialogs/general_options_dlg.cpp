/*
 * Edits a private copy of the general settings: three check boxes and an undo size typed as text.
 * The constructor builds the controls and then fills them from m_general through OnInitDialog. On
 * OK, accept reads the size first and writes to m_general only once it is valid, so a refused or
 * cancelled dialog leaves the copy as it was given. The caller fetches the result through
 * General() and has to store it itself.
 */
#include "corvane/dialogs/general_options_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "core/general_options.h"
#include "corvane/dialogs/dialog_buttons.h"
#include "ui/desktop.h"

namespace corvane {
namespace {

// The longest undo size text the field takes.
constexpr int kUndoTextMax = 254;

// The name becomes the object name, by which the control can be looked up; the box belongs to
// parent.
QCheckBox* NewCheckBox(const QString& text, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace

CGeneralOptionsDlg::CGeneralOptionsDlg(QWidget* owner, const GeneralSettings& general)
    : QDialog(owner), m_general(general) {
    setObjectName(QStringLiteral("122"));
    setWindowTitle(QStringLiteral("General Options"));

    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_backup =
        NewCheckBox(QStringLiteral("&Prompt for backup when saving (*.BAK)."), "1032", frame);
    m_warnInsDel = NewCheckBox(QStringLiteral("&Warning on Insertion/Deletion."), "1033", frame);
    m_noteWrap =
        NewCheckBox(QStringLiteral("&Notification of Goto/Find/Compare Wrapping."), "1034", frame);
    m_undoSize = new QLineEdit(frame);
    m_undoSize->setObjectName(QStringLiteral("1047"));
    m_undoSize->setMaxLength(kUndoTextMax);
    auto* undoLabel = new QLabel(QStringLiteral("Size of Undo Buffer (in KB)."), frame);
    undoLabel->setBuddy(m_undoSize);

    auto* undoRow = new QHBoxLayout;
    undoRow->addWidget(m_undoSize);
    undoRow->addWidget(undoLabel, 1);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_backup);
    frameLayout->addWidget(m_warnInsDel);
    frameLayout->addWidget(m_noteWrap);
    frameLayout->addLayout(undoRow);

    QDialogButtonBox* buttons = NewOkCancel(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(buttons);

    // Has to come last, since it writes to the controls created above. It is not virtual, so
    // calling it from the constructor is sound.
    OnInitDialog();
}

void CGeneralOptionsDlg::OnInitDialog() {
    // Any nonzero flag shows as ticked and comes back from OK as 1: a stored 5 turns into 1.
    m_backup->setChecked(m_general.backup != 0);
    m_warnInsDel->setChecked(m_general.warnInsDel != 0);
    m_noteWrap->setChecked(m_general.noteWrap != 0);
    m_undoSize->setText(QString::number(m_general.undoBufferK));
}

void CGeneralOptionsDlg::accept() {
    // A text without digits is refused like one out of range, so that only
    // a typed 0 switches undo off.
    const std::optional<std::uint32_t> k = ReadUndoBufferK(m_undoSize->text().toStdString());
    // Tests for a missing value, not for zero: a typed 0 gives an optional that holds 0 and
    // passes, while 2049 gives none. Nothing has been written to m_general at this point, so the
    // check box changes are not taken either.
    if (!k) {
        desktop().Message(this, QStringLiteral("Invalid Undo Buffer Size"),
                          QStringLiteral("Undo Buffer must be between 0K and 2048K"),
                          MsgButtons::Ok, MsgIcon::None);
        m_undoSize->setFocus();
        // With the whole text selected, the next key typed replaces the refused size.
        m_undoSize->selectAll();
        return;
    }
    m_general.undoBufferK = *k;
    m_general.backup = m_backup->isChecked() ? 1 : 0;
    m_general.warnInsDel = m_warnInsDel->isChecked() ? 1 : 0;
    m_general.noteWrap = m_noteWrap->isChecked() ? 1 : 0;
    QDialog::accept();
}

}  // namespace corvane
