/*
 * Asks one question and hands back two answers: the dialog's result for OK or Cancel, and
 * disable() for the opt-out box. The caller reads disable() after exec() has returned, so it must
 * work on a closed dialog.
 */
#include "ui/notify_dlg.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/center_on_owner.h"
#include "ui/title_bar_width.h"

namespace corvane {

CNotifyDlg::CNotifyDlg(QWidget* owner, const QString& caption, const QString& text, bool showOptOut)
    : QDialog(owner),
      m_text(new QLabel(text, this)),
      m_disable(new QCheckBox(tr("&Disable notification message"), this)),
      m_ok(new QPushButton(tr("&OK"), this)),
      m_cancel(new QPushButton(tr("&Cancel"), this)) {
    setObjectName("136");
    setWindowTitle(caption);
    m_text->setObjectName("1048");
    m_text->setWordWrap(true);
    m_text->setMinimumWidth(260);
    m_disable->setObjectName("1049");
    m_disable->setVisible(showOptOut);
    m_ok->setObjectName("1");
    m_ok->setDefault(true);
    m_cancel->setObjectName("2");
    // Keeps Cancel from becoming the default button when it takes the focus.
    m_cancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_disable);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // In a vertical layout a strut sets a minimum width, here enough for the caption.
    layout->addStrut(TitleBarWidth(*this, caption));

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_ok->setFocus();
}

// isHidden() is true only for a box hidden explicitly; isVisible() would be false for every box
// once the dialog has closed, and the tick would be lost.
bool CNotifyDlg::disable() const { return !m_disable->isHidden() && m_disable->isChecked(); }

void CNotifyDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the owner itself (a view, say), not only on its window.
    if (const QWidget* owner = parentWidget()) CenterOnOwner(*this, *owner);
    m_ok->setFocus();
}

}  // namespace corvane
