/*
 * Lays out a fixed-size modal box from the caption, texts and button label its caller passes in.
 * The line labels are kept in order, so lines() reports what they currently show rather than a
 * stored copy of the input. The one button accepts the dialog.
 */
#include "ui/program_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/title_bar_width.h"

namespace corvane {

ProgramBox::ProgramBox(Program program, const QString& caption, const QStringList& lines,
                       const QStringList& lineNames, const QString& buttonText, QWidget* owner)
    : QDialog(owner), program_(program) {
    setWindowTitle(caption);
    setWindowIcon(ProgramIcon(program));
    setModal(true);
    // Over an Always On Top window the box must not open behind it.
    if (owner && owner->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        setWindowFlag(Qt::WindowStaysOnTopHint);

    auto* outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    // The fixed size follows the layout, so this minimum width is what makes room for a long
    // caption over short lines.
    outer->addStrut(TitleBarWidth(*this, caption));
    auto* top = new QHBoxLayout;
    outer->addLayout(top);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(ProgramIcon(program).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    top->addWidget(icon);
    top->addSpacing(12);

    auto* text = new QVBoxLayout;
    top->addLayout(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        auto* label = new QLabel(lines[i], this);
        // Otherwise QLabel would guess the format, and a file name containing tags could be drawn
        // as markup.
        label->setTextFormat(Qt::PlainText);
        // lineNames may be shorter than lines; the labels left over stay unnamed.
        if (i < lineNames.size()) label->setObjectName(lineNames[i]);
        text->addWidget(label);
        lines_ << label;
    }
    text->addStretch();

    auto* row = new QHBoxLayout;
    outer->addLayout(row);
    row->addStretch();
    button_ = new QPushButton(buttonText, this);
    // The OK button's number.
    button_->setObjectName(QStringLiteral("1"));
    button_->setDefault(true);
    button_->setAutoDefault(true);
    connect(button_, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(button_);
    // Together with the stretch before the button, this centres it.
    row->addStretch();
}

QStringList ProgramBox::lines() const {
    QStringList texts;
    for (const QLabel* label : lines_) texts << label->text();
    return texts;
}

}  // namespace corvane
