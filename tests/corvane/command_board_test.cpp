/*
 * Tests the command board by itself, with a bare QWidget as owner and no frame or document. Each
 * test builds its own board, so no command or view carries over. The tests follow a command from
 * being taken to being enabled and run, then the active view from being set to being destroyed,
 * and last a controller that switches its actions as that view comes and goes.
 */
#include <QAction>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>
#include <memory>

#include "corvane/commands/command_board.h"
#include "corvane/commands/command_ids.h"
#include "corvane/commands/command_view.h"
#include "corvane/commands/goto_commands.h"
#include "corvane/frame/settings_store.h"

using namespace corvane;

namespace {

// A window that commands can act on, with nothing behind it.
class BlankView : public QWidget, public CCommandView {
  public:
    // Null here and a size of 0 below, yet the controller test expects the Go To actions to be
    // enabled: an active view is enough for them.
    CBytaraDoc* GetDocument() const override { return nullptr; }
    QWidget* Widget() override { return this; }
    const Selection& GetSelection() const override { return m_sel; }
    std::int64_t DocSize() const override { return 0; }
    const ValueModes& Modes() const override { return m_modes; }
    void SetModes(const ValueModes& modes) override { m_modes = modes; }
    Column CaretColumn() const override { return Column::Hex; }
    bool IsOverwrite() const override { return true; }
    void CollapseSelectionAt(std::int64_t) override {}
    void MoveCaret(std::int64_t) override {}
    void Navigate(NavKey) override {}
    void ToggleColumn() override {}
    void ToggleOverwrite() override {}
    void SelectAll() override {}
    void EndTypedByte() override {}
    void ClearSelection() override {}
    void ShowCaret() override {}
    void GoToOffset(std::int64_t offset) override { wentTo = offset; }
    void SelectRange(std::int64_t, std::int64_t) override {}
    bool StoreValue(std::int64_t, std::span<const std::uint8_t>) override { return false; }
    PrintSource MakePrintSource(bool) const override { return {}; }
    std::int64_t TopRow() const override { return 0; }
    void ScrollToRow(std::int64_t) override {}
    QMetaObject::Connection WhenScrolled(QObject*, std::function<void(std::int64_t)>) override {
        return {};
    }
    void ShowCaretUnfocused(bool) override {}

    std::int64_t wentTo = -1;

  private:
    Selection m_sel;
    ValueModes m_modes;
};

}  // namespace

class CommandBoardTest : public QObject {
    Q_OBJECT
  private slots:
    void aTakenCommandRunsOnlyWhileEnabled() {
        QWidget owner;
        CCommandBoard board(&owner);
        QAction action;
        board.AddAction(ID_EDIT_GOTO, &action);
        // An action alone does not make a command: until a handler is taken for the id, Run
        // returns false.
        QVERIFY(!board.IsTaken(ID_EDIT_GOTO));
        QVERIFY(!board.Run(ID_EDIT_GOTO));

        int runs = 0;
        board.Take(ID_EDIT_GOTO, [&runs] { ++runs; });
        QVERIFY(board.IsTaken(ID_EDIT_GOTO));
        // Taken, it starts disabled, its action too.
        QVERIFY(!action.isEnabled());
        QVERIFY(!board.Run(ID_EDIT_GOTO));
        board.SetEnabled(ID_EDIT_GOTO, true);
        QVERIFY(action.isEnabled());
        QVERIFY(board.Run(ID_EDIT_GOTO));
        // One run, not two: the Run before SetEnabled returned false and did not reach the handler
        // either.
        QCOMPARE(runs, 1);
    }

    void theActiveViewIsForgottenWhenItGoes() {
        QWidget owner;
        CCommandBoard board(&owner);
        QSignalSpy changed(&board, &CCommandBoard::contextChanged);
        // Held by pointer so that the test can destroy it while the board still has it as its
        // active view.
        auto view = std::make_unique<BlankView>();
        board.SetActiveView(view.get(), view.get());
        QCOMPARE(board.ActiveView(), static_cast<CCommandView*>(view.get()));
        QCOMPARE(changed.count(), 1);
        board.SetActiveView(view.get(), view.get());  // the same: nothing to say
        QCOMPARE(changed.count(), 1);
        view.reset();
        QCOMPARE(board.ActiveView(), nullptr);
        board.SetActiveView(nullptr, nullptr);
        // Counted only after both the destruction and the explicit clearing, which together signal
        // once: 1 becomes 2, not 3.
        QCOMPARE(changed.count(), 2);
    }

    void aControllerFollowsTheActiveViewWithoutBeingAsked() {
        QWidget owner;
        CCommandBoard board(&owner);
        QAction gotoItem;
        QAction again;
        board.AddAction(ID_EDIT_GOTO, &gotoItem);
        board.AddAction(ID_EDIT_GOTO_AGAIN, &again);
        CSettingsStore settings;
        // Nothing is called on it after this: it must learn of view changes through the board.
        // Declared after the board and the settings, it is destroyed before them.
        CGotoCommands commands(board, settings);
        QVERIFY(!gotoItem.isEnabled() && !again.isEnabled());
        BlankView view;
        board.SetActiveView(&view, &view);
        QVERIFY(gotoItem.isEnabled() && again.isEnabled());
        board.SetActiveView(nullptr, nullptr);
        QVERIFY(!gotoItem.isEnabled() && !again.isEnabled());
    }
};

QTEST_MAIN(CommandBoardTest)
#include "command_board_test.moc"
