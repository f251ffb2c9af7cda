#include "corvane/dialogs/wide_offset_field.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "ui/filter_edit.h"

namespace corvane {

void WidenTo64Bits(CFilterEdit* field) {
    field->SetValueType(ValueType::LongLong);
    // 16 of the widest digit and one more, as the field's own size hint
    // leaves room for its frame and margins around the text.
    int digits = 0;
    for (const QChar digit : QStringLiteral("0123456789ABCDEF"))
        digits = std::max(digits, field->fontMetrics().horizontalAdvance(QString(17, digit)));
    QStyleOptionFrame option;
    option.initFrom(field);
    const QMargins margins = field->textMargins() + field->contentsMargins();
    const QSize text(digits + margins.left() + margins.right(), field->sizeHint().height());
    const QSize size = field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, field);
    field->setMinimumWidth(std::max(size.width(), field->minimumWidth()));
    field->setMaxLength(std::max(field->maxLength(), 20));
}

}  // namespace corvane
