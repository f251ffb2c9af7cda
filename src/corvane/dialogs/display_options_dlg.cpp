/*
 * Edits a private copy of the display settings, with a sample row that shows the colours and
 * grouping as they change. The constructor builds the controls and then has OnInitDialog fill them
 * from the copy. Font and colour choices go into the copy as soon as their chooser returns, while
 * the group size waits for accept. reject puts the whole saved copy back, so the caller can read
 * Display() after either ending.
 */
#include "corvane/dialogs/display_options_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/color_ref.h"
#include "core/setting_text.h"
#include "corvane/dialogs/color_sample.h"
#include "corvane/dialogs/dialog_buttons.h"
#include "corvane/view/cell_font.h"
#include "corvane/view/row_painter.h"
#include "ui/desktop.h"

namespace corvane {
namespace {

// Group list entries stand for these group sizes.
constexpr std::array<std::uint8_t, 5> kGroupSizes = {1, 2, 4, 8, 16};

// Drops the fraction and holds the result to the 16-bit range: 10.9 gives 10, -15.7 gives -15 and
// 40000 gives 32767. The clamp has to come before the cast, as converting a double outside the
// range of the integer type is undefined.
std::int16_t ToInt16(double value) {
    return static_cast<std::int16_t>(std::clamp<double>(std::trunc(value),
                                                        std::numeric_limits<std::int16_t>::min(),
                                                        std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

CDisplayOptionsDlg::CDisplayOptionsDlg(QWidget* owner, const DisplaySettings& display)
    : QDialog(owner), m_display(display), m_savedDisplay(display) {
    setObjectName(QStringLiteral("108"));
    setWindowTitle(QStringLiteral("Display Options"));

    auto* sampleLabel = new QLabel(QStringLiteral("Sample:"), this);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("1013"));
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    // A plain box frame is drawn in the palette's WindowText colour, so this makes the outline
    // black under every colour scheme.
    QPalette black = frame->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    frame->setPalette(black);
    // The sample keeps a reference to m_display, not a copy. A changed colour therefore needs only
    // a repaint, and m_display must be changed in place.
    m_sample = new CColorSample(m_display, frame);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(4, 4, 4, 4);
    frameLayout->addWidget(m_sample);

    auto* colors = new QGroupBox(QStringLiteral("Colors"), this);
    m_colorList = new QListWidget(colors);
    m_colorList->setObjectName(QStringLiteral("1015"));
    m_colorList->setSelectionMode(QAbstractItemView::SingleSelection);
    QPushButton* colorButton = NewPushButton(QStringLiteral("Change"), "1014", colors);
    auto* colorLayout = new QHBoxLayout(colors);
    colorLayout->addWidget(m_colorList, 1);
    colorLayout->addWidget(colorButton, 0, Qt::AlignTop);

    auto* font = new QGroupBox(QStringLiteral("Font"), this);
    m_fontLabel = new QLabel(font);
    m_fontLabel->setObjectName(QStringLiteral("1020"));
    m_fontLabel->setAlignment(Qt::AlignCenter);
    // Font names are shown as they are, even if one looks like markup.
    m_fontLabel->setTextFormat(Qt::PlainText);
    QPushButton* fontButton = NewPushButton(QStringLiteral("Change"), "1000", font);
    auto* fontLayout = new QVBoxLayout(font);
    fontLayout->addWidget(m_fontLabel);
    fontLayout->addWidget(fontButton, 0, Qt::AlignHCenter);

    auto* groupLabel = new QLabel(QStringLiteral("Group by:"), this);
    m_groupList = new QComboBox(this);
    m_groupList->setObjectName(QStringLiteral("1006"));
    // In the order of kGroupSizes: OnInitDialog and accept use a position in one as a position in
    // the other, so a new size must go into both at the same place.
    m_groupList->addItems({QStringLiteral("1 (byte)"), QStringLiteral("2 (short)"),
                           QStringLiteral("4 (long)"), QStringLiteral("8 (double)"),
                           QStringLiteral("16")});
    groupLabel->setBuddy(m_groupList);

    QDialogButtonBox* buttons = NewOkCancel(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(sampleLabel, 0, 0, 1, 2);
    grid->addWidget(frame, 1, 0, 1, 2);
    grid->addWidget(colors, 2, 0);
    grid->addWidget(font, 2, 1);
    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(groupLabel);
    groupRow->addWidget(m_groupList);
    groupRow->addStretch();
    grid->addLayout(groupRow, 3, 0);
    grid->addWidget(buttons, 3, 1);

    connect(fontButton, &QPushButton::clicked, this, &CDisplayOptionsDlg::OnChangeFont);
    connect(colorButton, &QPushButton::clicked, this, &CDisplayOptionsDlg::OnChangeColor);
    connect(m_colorList, &QListWidget::itemDoubleClicked, this, &CDisplayOptionsDlg::OnChangeColor);
    connect(m_groupList, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The sample follows at once; groupBy changes only on OK.
        m_sample->SetGroupIndex(index);
        update();
    });

    // Last, because it fills the lists and the label made above, and selecting a group entry can
    // run the lambda that uses m_sample.
    OnInitDialog();
}

void CDisplayOptionsDlg::OnInitDialog() {
    ShowFontText();
    m_savedDisplay = m_display;
    // A size of 8 is found at position 3 and selects "8 (double)".
    const auto* group = std::find(kGroupSizes.begin(), kGroupSizes.end(), m_display.groupBy);
    // A size the list does not offer (a hand-edited settings file) selects
    // nothing, and OK keeps it.
    m_groupList->setCurrentIndex(
        group == kGroupSizes.end() ? -1 : static_cast<int>(group - kGroupSizes.begin()));
    // Needed besides the connection: the combo box made entry 0 current when it was filled, so
    // selecting 0 again sends no currentIndexChanged, and the sample would stay at its initial -1.
    m_sample->SetGroupIndex(m_groupList->currentIndex());
    m_colorList->addItems({QStringLiteral("Offset"), QStringLiteral("Odd Column"),
                           QStringLiteral("Even Column"), QStringLiteral("ASCII")});
    m_colorList->clearSelection();
    // As high as its four entries.
    m_colorList->setFixedHeight(m_colorList->sizeHintForRow(0) * m_colorList->count() +
                                2 * m_colorList->frameWidth());
}

void CDisplayOptionsDlg::ShowFontText() {
    fontText = QString::fromStdString(m_display.fontName) + QLatin1Char(' ') +
               QString::number(m_display.fontSize);
    m_fontLabel->setText(fontText);
}

// The cases follow the order in which OnInitDialog adds the entries, with "ASCII" as the default.
// The result refers into m_display, so assigning to it changes the setting itself.
ColorRef& CDisplayOptionsDlg::ColorOf(int index) {
    switch (index) {
        case 0:
            return m_display.offsetColor;
        case 1:
            return m_display.oddColor;
        case 2:
            return m_display.evenColor;
        default:
            return m_display.asciiColor;
    }
}

void CDisplayOptionsDlg::OnChangeFont() {
    // Starts from the system font, so that a size is there even when the settings hold neither a
    // point size nor a height.
    QFont initial = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    initial.setFamilies({QString::fromStdString(m_display.fontName)});
    // The point size goes first and the height is used only without one. Heights are stored
    // negative by this method, and a pixel size must be positive, so -16 becomes 16 pixels.
    if (m_display.fontSize > 0) {
        initial.setPointSize(m_display.fontSize);
    } else if (m_display.fontHeight != 0) {
        initial.setPixelSize(std::abs(m_display.fontHeight));
    }
    initial.setWeight(QFont::Normal);
    // The hint and the fixed pitch steer Qt to a similar font when the named family is not
    // installed.
    initial.setStyleHint(QFont::TypeWriter);
    initial.setFixedPitch(true);

    const std::optional<QFont> chosen = desktop().ChooseFont(this, initial);
    if (!chosen) return;
    // The size in whole points, as the chooser's tenths divided by 10; the
    // height is what the view asks for: that size at the screen's resolution
    // as a character height.
    const int dpi = logicalDpiY();
    // pointSizeF is -1 for a font whose size was set in pixels. The next line then converts: 16
    // pixels at 96 dpi are 16 * 72 / 96 = 12 points.
    double points = chosen->pointSizeF();
    if (points <= 0) points = chosen->pixelSize() * 72.0 / dpi;
    m_display.fontName = CutOptionText(FamilyWithoutFoundry(chosen->family()).toStdString());
    // 10.56 points are cut to 10.5 and then to 10 by ToInt16.
    m_display.fontSize = ToInt16(std::trunc(points * 10) / 10);
    // Taken from the points before they were cut, so 10.5 points at 96 dpi give 14, stored as -14,
    // while fontSize holds 10.
    m_display.fontHeight = ToInt16(-std::round(points * dpi / 72));
    ShowFontText();
}

void CDisplayOptionsDlg::OnChangeColor() {
    // The selected entry, not the current row: the focus makes row 0
    // current without selecting it.
    const QList<QListWidgetItem*> selected = m_colorList->selectedItems();
    if (!selected.isEmpty()) {
        ColorRef& color = ColorOf(m_colorList->row(selected.front()));
        // The chooser works on QRgb values and the settings hold ColorRef, so the custom colours
        // are converted on the way in and again on the way out.
        std::array<QRgb, CUSTOM_COLOR_COUNT> customs{};
        for (std::size_t i = 0; i < customs.size(); ++i)
            customs[i] = Rgb32FromColorRef(m_display.customColors[i]);
        const std::optional<QColor> chosen = desktop().ChooseColor(this, ToQColor(color), customs);
        // The custom colours the person defined stay, also after a Cancel.
        for (std::size_t i = 0; i < customs.size(); ++i)
            m_display.customColors[i] = ColorRefFromRgb32(customs[i]);
        // A cancelled chooser returns no colour, and the entry keeps the one it had.
        if (chosen && chosen->isValid()) color = ColorRefFromRgb32(chosen->rgb());
    }
    update();
    m_sample->update();
}

// The font and the colours are in m_display already. Only the group size is taken here: entry 2
// gives 4 bytes.
void CDisplayOptionsDlg::accept() {
    const int index = m_groupList->currentIndex();
    if (index >= 0 && index < static_cast<int>(kGroupSizes.size()))
        m_display.groupBy = kGroupSizes[static_cast<std::size_t>(index)];
    QDialog::accept();
}

void CDisplayOptionsDlg::reject() {
    // Takes back everything at once, custom colours included. It comes before QDialog::reject,
    // which sends the signals that end the dialog, so a listener already finds the old settings in
    // Display().
    m_display = m_savedDisplay;
    QDialog::reject();
}

}  // namespace corvane
