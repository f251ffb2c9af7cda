/*
 * Builds one row for each checksum: its name, its value in a read-only fixed-pitch field, and a
 * button that puts the value on the clipboard. All of it happens in the constructor, and the
 * widgets keep their own copies of the texts, so the caller's list is not needed afterwards.
 */
#include "corvane/dialogs/checksum_dlg.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

CChecksumDlg::CChecksumDlg(const QString& what, const Results& results, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("checksums"));
    setWindowTitle(QStringLiteral("Checksums"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(what, this));
    auto* grid = new QGridLayout;
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    int row = 0;
    for (const auto& result : results) {
        const QString& name = result.first;
        const QString value = result.second;
        grid->addWidget(new QLabel(name, this), row, 0);
        auto* field = new QLineEdit(value, this);
        field->setObjectName(name);
        field->setReadOnly(true);
        field->setFont(fixed);
        // As wide as the whole value in this font, plus 16 pixels for the field's own frame and
        // margins, so that a long checksum shows without scrolling.
        field->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(value) + 16);
        grid->addWidget(field, row, 1);
        auto* copy = new QPushButton(QStringLiteral("Copy"), this);
        copy->setObjectName(name + QStringLiteral(" copy"));
        // A push button in a dialog is auto-default unless told otherwise, and Enter could then
        // press a Copy.
        copy->setAutoDefault(false);
        // The lambda takes a copy of the text, because value ends with this pass of the loop and
        // the click comes later.
        connect(copy, &QPushButton::clicked, this,
                [text = value] { QGuiApplication::clipboard()->setText(text); });
        grid->addWidget(copy, row, 2);
        ++row;
    }
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

}  // namespace corvane
