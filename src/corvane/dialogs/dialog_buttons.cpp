/*
 * Makes the push buttons, radio buttons and OK/Cancel row that dialogs share, each button with its
 * number or role as objectName. The parent passed in owns what is made.
 */
#include "corvane/dialogs/dialog_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>

namespace corvane {

QPushButton* NewPushButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // A caller that wants Enter to press the button calls setDefault on it afterwards.
    button->setAutoDefault(false);
    return button;
}

QRadioButton* NewRadioButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QDialogButtonBox* NewOkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(dialog);
    // The role, not the caption, decides whether a click comes out as accepted or as rejected.
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setAutoDefault(false);
    // accept and reject are virtual, so a dialog that overrides them gets its own version called.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace corvane
