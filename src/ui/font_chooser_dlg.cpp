/*
 * Lets the user pick a font from three linked lists, where each choice refills the lists to its
 * right: the family decides the styles, family and style decide the sizes, and all three decide
 * the sample. The current rows are the only record of the choice, and SelectedFont reads them back
 * each time. The constructor fills the lists before it connects their signals, and each refill
 * silences its own list, so one change runs down the chain once.
 */
#include "ui/font_chooser_dlg.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>

namespace corvane {
namespace {

// Makes the item of list that reads text the current one; false when there
// is none.
bool SelectText(QListWidget& list, const QString& text) {
    // MatchFixedString compares the whole text but ignores case, so "courier new" finds "Courier
    // New".
    const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchFixedString);
    if (found.isEmpty()) return false;
    list.setCurrentItem(found.front());
    return true;
}

QListWidget* NewList(const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

}  // namespace

FontChooserDlg::FontChooserDlg(const QFont& initial, QWidget* owner)
    : QDialog(owner),
      m_families(NewList("families", this)),
      m_styles(NewList("styles", this)),
      m_sizes(NewList("sizes", this)),
      m_sample(new QLabel(QStringLiteral("AaBbYyZz 0123456789ABCDEF"), this)) {
    setObjectName(QStringLiteral("fontChooser"));
    setWindowTitle(tr("Font"));
    m_sample->setObjectName(QStringLiteral("sample"));
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_sample->setMinimumHeight(60);

    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isFixedPitch(family) && !QFontDatabase::isPrivateFamily(family))
            m_families->addItem(family);

    auto* grid = new QGridLayout(this);
    const std::pair<QString, QListWidget*> columns[] = {
        {tr("&Font:"), m_families}, {tr("Font st&yle:"), m_styles}, {tr("&Size:"), m_sizes}};
    int column = 0;
    for (const auto& [text, list] : columns) {
        auto* label = new QLabel(text, this);
        label->setBuddy(list);
        grid->addWidget(label, 0, column);
        grid->addWidget(list, 1, column);
        ++column;
    }
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);
    grid->addWidget(m_sample, 2, 0, 1, 3);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    grid->addWidget(buttons, 3, 0, 1, 3);
    // Without a fixed-pitch font on the system there is nothing to choose.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(m_families->count() > 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // A family that the system lacks opens on the one that stands in for it.
    const QFontInfo actual(initial);
    // SelectText selects as it tests, so the chain stops at the first name found. Row 0 is the
    // last resort, for example when the initial font is proportional and so is not in the list.
    if (!SelectText(*m_families, initial.family()) && !SelectText(*m_families, actual.family()) &&
        m_families->count() > 0)
        m_families->setCurrentRow(0);
    // pointSize() is -1 for a font whose size was set in pixels; the resolved font then supplies
    // the points.
    const int points = initial.pointSize() > 0 ? initial.pointSize() : actual.pointSize();
    // The order matters: FillStyles reads the current family, and FillSizes reads both family and
    // style.
    FillStyles(initial.weight());
    FillSizes(points);
    ShowSample();

    // The family is already the new one here, while the style and size rows are still the old
    // ones. The weight and size are read from them before each refill clears its list.
    connect(m_families, &QListWidget::currentRowChanged, this, [this] {
        const QFont before = SelectedFont();
        FillStyles(before.weight());
        FillSizes(Size());
        ShowSample();
    });
    connect(m_styles, &QListWidget::currentRowChanged, this, [this] {
        FillSizes(Size());
        ShowSample();
    });
    connect(m_sizes, &QListWidget::currentRowChanged, this, &FontChooserDlg::ShowSample);
    connect(m_families, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(m_sizes, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    m_families->setFocus();
}

QString FontChooserDlg::Family() const {
    const QListWidgetItem* item = m_families->currentItem();
    return item ? item->text() : QString();
}

QString FontChooserDlg::Style() const {
    const QListWidgetItem* item = m_styles->currentItem();
    return item ? item->text() : QString();
}

int FontChooserDlg::Size() const {
    const QListWidgetItem* item = m_sizes->currentItem();
    return item ? item->text().toInt() : 0;
}

// Selects the style whose weight is nearest. For 600 among 400 and 700 the distances are 200 and
// 100, so 700 wins; on a tie the earlier style stays.
void FontChooserDlg::FillStyles(int weight) {
    // Without this, clearing and selecting would run the styles handler in the middle of a refill;
    // the callers update the sizes and the sample themselves.
    const QSignalBlocker quiet(m_styles);
    m_styles->clear();
    const QString family = Family();
    // The upright styles only: the view draws every byte alike.
    int best = -1;
    for (const QString& style : QFontDatabase::styles(family)) {
        // Oblique counts as slanted too, which the database's italic()
        // does not say.
        if (QFontDatabase::font(family, style, 12).style() != QFont::StyleNormal) continue;
        m_styles->addItem(style);
        const int row = m_styles->count() - 1;
        const int off = std::abs(QFontDatabase::weight(family, style) - weight);
        if (best < 0 ||
            off < std::abs(QFontDatabase::weight(family, m_styles->item(best)->text()) - weight))
            best = row;
    }
    if (best >= 0) m_styles->setCurrentRow(best);
}

// Selects the size nearest to points, the smaller of two equally near in an ascending list. With
// 10, 12 and 14 on offer and 11 asked for, a scalable font gains an 11 and opens on it, while a
// bitmap font opens on 10.
void FontChooserDlg::FillSizes(int points) {
    const QSignalBlocker quiet(m_sizes);
    m_sizes->clear();
    const QString family = Family();
    const QString style = Style();
    QList<int> sizes = QFontDatabase::isSmoothlyScalable(family, style)
                           ? QFontDatabase::standardSizes()
                           : QFontDatabase::pointSizes(family, style);
    if (sizes.isEmpty()) sizes = QFontDatabase::standardSizes();
    // A scalable font offers the size it had too.
    if (points > 0 && !sizes.contains(points) && QFontDatabase::isSmoothlyScalable(family, style)) {
        sizes << points;
        std::sort(sizes.begin(), sizes.end());
    }
    int nearest = 0;
    for (int i = 0; i < sizes.size(); ++i) {
        m_sizes->addItem(QString::number(sizes[i]));
        if (std::abs(sizes[i] - points) < std::abs(sizes[nearest] - points)) nearest = i;
    }
    if (!sizes.isEmpty()) m_sizes->setCurrentRow(nearest);
}

void FontChooserDlg::ShowSample() { m_sample->setFont(SelectedFont()); }

QFont FontChooserDlg::SelectedFont() const {
    QFont font = QFontDatabase::font(Family(), Style(), Size());
    // Should the family be unavailable, the hint steers font matching towards a fixed-pitch
    // substitute.
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

}  // namespace corvane
