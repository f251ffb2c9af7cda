#include "ui/qt_desktop.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QSpacerItem>

#include "ui/file_dialog.h"
#include "ui/font_chooser_dlg.h"
#include "ui/help_window.h"
#include "ui/notify_dlg.h"
#include "ui/title_bar_width.h"

namespace corvane {
namespace {

QMessageBox::StandardButtons ToQt(MsgButtons b) {
    switch (b) {
        case MsgButtons::Ok:
            return QMessageBox::Ok;
        case MsgButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MsgButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MsgButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // A value outside the enum still gets a button, so the box can be answered.
    return QMessageBox::Ok;
}

QMessageBox::Icon ToQt(MsgIcon i) {
    switch (i) {
        case MsgIcon::None:
            return QMessageBox::NoIcon;
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::Warning:
            return QMessageBox::Warning;
        case MsgIcon::Error:
            return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

MsgAnswer QtDesktop::DoMessage(QWidget* owner, const QString& caption, const QString& text,
                               MsgButtons buttons, MsgIcon icon) {
    QMessageBox box(ToQt(icon), caption, text, ToQt(buttons), owner);
    // Texts name files, and a file may be called "<b>x</b>.bin": never markup.
    box.setTextFormat(Qt::PlainText);
    // Qt sizes the box for its text alone, and a short text under a long
    // caption leaves the title bar cutting the caption short. The box's
    // grid takes a row as wide as the title bar needs.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(TitleBarWidth(box, caption), 0, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    switch (box.exec()) {
        case QMessageBox::Yes:
            return MsgAnswer::Yes;
        case QMessageBox::No:
            return MsgAnswer::No;
        case QMessageBox::Ok:
            return MsgAnswer::Ok;
        default:
            return MsgAnswer::Cancel;
    }
}

bool QtDesktop::DoNotifyQuestion(QWidget* owner, const QString& caption, const QString& text,
                                 bool showOptOut, bool* optOut) {
    CNotifyDlg dlg(owner, caption, text, showOptOut);
    const bool accepted = dlg.exec() == QDialog::Accepted;
    // Written after a Cancel as well, so a caller that wants to honour the tick only on OK must
    // check the result too.
    if (optOut) *optOut = dlg.disable();
    return accepted;
}

void QtDesktop::Beep() { QApplication::beep(); }

QString QtDesktop::DoOpenFileName(QWidget* owner, const QString& caption, const QString& dir,
                                  const QString& filter, bool* readOnly) {
    // The dialog also has the owner as its parent, but the unique_ptr deletes it on return, and
    // with it the check box added below.
    const std::unique_ptr<QFileDialog> dlg =
        MakeFileDialog(owner, caption, dir, filter, QFileDialog::AcceptOpen);
    QCheckBox* box = nullptr;
    if (readOnly) {
        box = new QCheckBox(QObject::tr("&Read Only"), dlg.get());
        box->setChecked(*readOnly);
        // rowCount() is the index of the first free row, so the box goes below everything else and
        // spans all columns.
        if (auto* grid = qobject_cast<QGridLayout*>(dlg->layout()))
            grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
    }
    // On this path *readOnly keeps the value that the caller passed in.
    if (dlg->exec() != QDialog::Accepted || dlg->selectedFiles().isEmpty()) return {};
    if (readOnly) *readOnly = box->isChecked();
    return dlg->selectedFiles().front();
}

QString QtDesktop::DoSaveFileName(QWidget* owner, const QString& caption, const QString& suggested,
                                  const QString& filter) {
    const std::unique_ptr<QFileDialog> dlg =
        MakeFileDialog(owner, caption, suggested, filter, QFileDialog::AcceptSave);
    if (dlg->exec() != QDialog::Accepted || dlg->selectedFiles().isEmpty()) return {};
    return dlg->selectedFiles().front();
}

std::optional<QFont> QtDesktop::DoChooseFont(QWidget* owner, const QFont& initial) {
    // Not Qt's chooser: it offers slanted styles and effects that the view
    // cannot show, and opened on a slanted style.
    FontChooserDlg dlg(initial, owner);
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.SelectedFont();
}

std::optional<QColor> QtDesktop::DoChooseColor(QWidget* owner, const QColor& initial,
                                               std::array<QRgb, 16>& customColors) {
    // Qt keeps one set of custom colours for the whole process, also after a
    // Cancel, so the caller's are put in before every opening and read back
    // afterwards. Qt's own dialog: a desktop theme's native one ignores them.
    for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, QColor::fromRgb(customColors[i]));
    QColor c = QColorDialog::getColor(initial, owner, QString(), QColorDialog::DontUseNativeDialog);
    // Read back before the check for a Cancel, so edited custom colours survive one. They come
    // back opaque: an entry of 0x00102030 returns as 0xFF102030, which matters when comparing with
    // the old values.
    for (int i = 0; i < 16; ++i) customColors[i] = QColorDialog::customColor(i).rgb();
    if (!c.isValid()) return std::nullopt;
    return c;
}

bool QtDesktop::StartProgram(const QString& path, const QStringList& arguments) {
    // The arguments go as a list and not through a shell, so a path with spaces needs no quotes.
    // The program keeps running after this one ends, and true means only that it started.
    return QProcess::startDetached(path, arguments);
}

void QtDesktop::ShowHelp(QWidget* owner, const QString& file) { HelpWindow::Show(file, owner); }

int QtDesktop::DoRunModal(QDialog& dialog) {
    const int result = dialog.exec();
    // A box answered just before the dialog closed (Compare Results) hands
    // the activation back to the dialog, and once the dialog is gone too the
    // window manager may leave no window active: the keys would go nowhere.
    // The window the dialog belongs to takes them back.
    if (QWidget* owner = dialog.parentWidget(); owner && owner->window()->isVisible())
        owner->window()->activateWindow();
    return result;
}

// Qt stacks override cursors, so each push needs its own pop; one left out keeps the wait cursor
// for the whole application.
void QtDesktop::PushWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }

void QtDesktop::PopWaitCursor() { QGuiApplication::restoreOverrideCursor(); }

}  // namespace corvane
