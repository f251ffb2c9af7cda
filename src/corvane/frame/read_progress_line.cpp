/*
 * Builds a status-bar row that the document's signals drive from start to end. The constructor
 * makes every connection, so nobody has to keep a pointer to the row: it is shown, moved on and
 * deleted by the document, and its button calls back to cancel the reading.
 */
#include "corvane/frame/read_progress_line.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include "corvane/dialogs/dialog_buttons.h"
#include "corvane/document/bytara_doc.h"
#include "ui/native_path.h"

namespace corvane {

CReadProgressLine::CReadProgressLine(CBytaraDoc* doc, QStatusBar* bar)
    : QWidget(bar), m_bar(new QProgressBar(this)) {
    setObjectName(QStringLiteral("readProgress"));
    const QString name = PathForDisplay(QFileInfo(doc->GetPathName()).fileName());
    auto* label = new QLabel(tr("Reading %1...").arg(name), this);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setMaximumWidth(fontMetrics().averageCharWidth() * 24);
    // The person may be typing into a window meanwhile: the button never
    // takes the focus from it.
    QPushButton* cancel = NewPushButton(tr("Cancel"), "cancelRead", this);
    cancel->setFocusPolicy(Qt::NoFocus);
    connect(cancel, &QPushButton::clicked, doc, &CBytaraDoc::CancelRead);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(m_bar);
    layout->addWidget(cancel);

    // Hidden explicitly before it joins the bar, because QStatusBar shows an added widget that was
    // not.
    hide();
    // After the prompt, before the panes.
    bar->addWidget(this);
    connect(doc, &CBytaraDoc::readProgressShown, this, &QWidget::show);
    connect(doc, &CBytaraDoc::readProgressed, m_bar, &QProgressBar::setValue);
    // Both signals may arrive for one document; a second deleteLater on the same object does
    // nothing.
    connect(doc, &CBytaraDoc::readEnded, this, &QObject::deleteLater);
    connect(doc, &QObject::destroyed, this, &QObject::deleteLater);
}

}  // namespace corvane
