// The status panes of a hex view and the Options commands that choose how
// it shows offsets and values.

#include "corvane/bytara_doc.h"
#include "corvane/bytara_view.h"
#include "corvane/command_ids.h"

#include <optional>

namespace corvane {
namespace {

// The data type that a command chooses; nothing for other commands.
std::optional<ValueType> DataTypeOf(int id) {
    switch (id) {
        case ID_DATA_BYTE:
            return ValueType::Byte;
        case ID_DATA_SHORT:
            return ValueType::Short;
        case ID_DATA_LONG:
            return ValueType::Long;
        case ID_DATA_FLOAT:
            return ValueType::Float;
        case ID_DATA_DOUBLE:
            return ValueType::Double;
        // An empty result, not a fallback type, lets both callers go on to their own switch for
        // the other mode commands.
        default:
            return std::nullopt;
    }
}

}  // namespace

// Chooses the text by pane number and writes ui only once the text is there, so a false return
// leaves ui exactly as the caller passed it.
bool CBytaraView::OnUpdatePane(int id, CCmdUI& ui) {
    std::string text;
    switch (id) {
        case ID_INDICATOR_OFFSET:
            text = OffsetPaneText(m_sel.caretPos, m_modes.offsetBase);
            break;
        case ID_INDICATOR_VALUE: {
            // A view without a document still gets a text: empty spans stand in for the bytes.
            const CBytaraDoc* doc = GetDocument();
            // Read around the gap at the edit point, so that the pane does
            // not move bytes after every key.
            text = FormatValue(doc ? doc->Spans() : ByteSpans{}, m_sel.caretPos, m_sel.selLength,
                               Modes());
            break;
        }
        case ID_INDICATOR_SIZE:
            text = SizePaneText(DocSize());
            break;
        case ID_INDICATOR_OVR:
            text = TypingModePaneText(overwrite);
            break;
        default:
            return false;
    }
    ui.enabled = true;
    ui.text = QString::fromStdString(text);
    return true;
}

// Changes one mode and returns whether id was a mode command. Type, sign and byte order are simply
// stored; the offset base goes through SetOffsetBase, which also repaints.
bool CBytaraView::OnModeCommand(int id) {
    if (const std::optional<ValueType> type = DataTypeOf(id)) {
        m_modes.dataType = *type;
        return true;
    }
    switch (id) {
        case ID_DATA_SIGNED:
        case ID_DATA_UNSIGNED:
            // The id itself gives the new value: ID_DATA_SIGNED stores false, ID_DATA_UNSIGNED
            // true. Choosing the mode already in force changes nothing.
            m_modes.isUnsigned = id == ID_DATA_UNSIGNED;
            return true;
        case ID_DATA_INTEL:
        case ID_DATA_MOTOROLA:
            m_modes.byteOrder = id == ID_DATA_MOTOROLA ? ByteOrder::Motorola : ByteOrder::Intel;
            return true;
        case ID_OFFSET_HEX:
        case ID_OFFSET_DECIMAL:
            SetOffsetBase(id == ID_OFFSET_DECIMAL ? OffsetBase::Decimal : OffsetBase::Hex);
            return true;
        default:
            return false;
    }
}

void CBytaraView::SetOffsetBase(OffsetBase base) {
    // Choosing the base already in force costs no repaint. Otherwise the new base is stored first,
    // so that the repaint draws with it.
    if (m_modes.offsetBase == base) return;
    m_modes.offsetBase = base;
    RepaintWindow();
}

// Answers for the same ids as OnModeCommand; a command added to one needs its case in the other,
// or its check mark would not follow the mode.
bool CBytaraView::OnUpdateModeCommand(int id, CCmdUI& ui) {
    bool checked = false;
    if (const std::optional<ValueType> type = DataTypeOf(id)) {
        checked = m_modes.dataType == *type;
    } else {
        switch (id) {
            case ID_DATA_SIGNED:
            case ID_DATA_UNSIGNED:
                // Compares two booleans. With isUnsigned false, ID_DATA_SIGNED gives false ==
                // false and is checked, while ID_DATA_UNSIGNED gives false == true and is not, so
                // one of the pair is checked at a time.
                checked = m_modes.isUnsigned == (id == ID_DATA_UNSIGNED);
                break;
            case ID_DATA_INTEL:
            case ID_DATA_MOTOROLA:
                checked = m_modes.byteOrder ==
                          (id == ID_DATA_MOTOROLA ? ByteOrder::Motorola : ByteOrder::Intel);
                break;
            case ID_OFFSET_HEX:
            case ID_OFFSET_DECIMAL:
                checked = m_modes.offsetBase ==
                          (id == ID_OFFSET_DECIMAL ? OffsetBase::Decimal : OffsetBase::Hex);
                break;
            default:
                return false;
        }
    }
    ui.enabled = true;
    ui.checked = checked;
    return true;
}

}  // namespace corvane
