#include "ui/file_dialog.h"

#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <initializer_list>

namespace corvane {
namespace {

// The columns of the detail view, in order: name, size, type, date.
constexpr int kColumns = 4;
// The lines of text that the dialog is at least as tall as.
constexpr int kLines = 28;

int WidestText(const QFontMetrics& fm, std::initializer_list<QString> texts) {
    int widest = 0;
    for (const QString& text : texts) widest = std::max(widest, fm.horizontalAdvance(text));
    return widest;
}

QTreeView* DetailView(const QFileDialog& dialog) {
    return dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
}

// Each column as wide as its heading and as the texts of a typical row.
void SizeColumns(QTreeView& view) {
    const QFontMetrics fm(view.font());
    const QLocale locale;
    const QStyle* style = view.style();
    // The item's margins around a cell's text, and the icon before a name.
    const int pad = 2 * style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 12;
    const int icon = style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view) + 4;
    const int content[kColumns] = {
        fm.horizontalAdvance(QLatin1Char('x')) * 30 + icon + pad,
        WidestText(fm,
                   {locale.formattedDataSize(1023 * 1024 + 1000), QStringLiteral("999 bytes")}) +
            pad,
        WidestText(fm, {QStringLiteral("Folder"), QStringLiteral("Executable"),
                        QStringLiteral("jpeg File")}) +
            pad,
        WidestText(fm, {locale.toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58, 58)),
                                        QLocale::ShortFormat)}) +
            pad,
    };
    QHeaderView* header = view.header();
    for (int i = 0; i < kColumns && i < header->count(); ++i)
        header->resizeSection(i, std::max(content[i], header->sectionSizeHint(i)));
}

// Once the dialog is laid out for showing, it grows until the columns fit
// beside the side bar, without a scroll bar across, within the screen.
class GrowToColumns : public QObject {
  public:
    explicit GrowToColumns(QFileDialog* dialog) : QObject(dialog), dialog_(dialog) {
        dialog->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == dialog_ && event->type() == QEvent::Show) Grow();
        return false;
    }

  private:
    void Grow() {
        QTreeView* view = DetailView(*dialog_);
        if (!view) return;
        const int bar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
        const int short_ = view->header()->length() + bar - view->viewport()->width();
        QSize size = dialog_->size();
        size.setWidth(size.width() + std::max(0, short_));
        size.setHeight(std::max(size.height(), view->fontMetrics().lineSpacing() * kLines));
        if (const QScreen* screen = dialog_->screen())
            size = size.boundedTo(screen->availableSize());
        dialog_->resize(size);
    }

    QFileDialog* dialog_;
};

}  // namespace

std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* owner, const QString& caption,
                                            const QString& dir, const QString& filter,
                                            QFileDialog::AcceptMode mode) {
    auto dialog = std::make_unique<QFileDialog>(owner, caption, dir, filter);
    // Qt's own, on every desktop: the Read Only box goes under its list, and
    // its size is the one worked out here.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    dialog->setViewMode(QFileDialog::Detail);
    if (QTreeView* view = DetailView(*dialog)) SizeColumns(*view);
    new GrowToColumns(dialog.get());
    return dialog;
}

}  // namespace corvane
