#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>

#include "core/inspector_values.h"

class QDockWidget;
class QString;
class QWidget;

namespace corvane {

class CBytaraDoc;
class CCommandBoard;
class CCommandView;
class CInspectorPanel;
class CSettingsStore;

// Options > Inspector (F8): the dock that shows the bytes at the caret of
// the active window (at the start of its selection) in every type. It
// follows the caret after each input, as the status panes do, and the
// bytes as they change; it reads at most 16 bytes each time. Whether it is
// shown is kept in the settings. An entered value is written through the
// window as typing writes; a row's bytes are marked in the window while the
// row is hovered or current.
class CInspectorCommands : public QObject {
    Q_OBJECT
  public:
    CInspectorCommands(CCommandBoard& board, CSettingsStore& settings);

    QDockWidget* Dock() const { return m_dock; }
    CInspectorPanel* Panel() const { return m_panel; }
    void OnToggle();

  private:
    // Reads the active window's bytes again, and shows them when anything
    // the table shows changed (always when forced).
    void Refresh(bool force);
    void FollowActiveView();
    void OnShownChanged(bool shown);
    void Mark(InspectorRow row, Endian endian);
    void Unmark();
    void Enter(InspectorRow row, Endian endian, const QString& text);
    void GoTo(std::int64_t offset);

    CCommandBoard& m_board;
    CSettingsStore& m_settings;
    QDockWidget* m_dock;
    CInspectorPanel* m_panel;

    // What the table shows now, to show it again only when it changed.
    struct Shown {
        const CCommandView* view = nullptr;
        std::int64_t offset = -1;
        std::int64_t selectionLength = 0;
        std::int64_t documentSize = 0;
        InspectorBytes bytes;
    };
    Shown m_shown;
    // The document whose bytes are marked (in all its windows), and the
    // window that marked them.
    QPointer<CBytaraDoc> m_markedDoc;
    QPointer<QWidget> m_markedWidget;
    CCommandView* m_markedView = nullptr;
};

}  // namespace corvane
