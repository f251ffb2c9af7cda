/*
 * Holds the constant tables behind the menus, the shortcut keys and the tool bar, with the
 * functions that read them. kCommands gives a command its text and picture, and the other tables
 * refer to it by number, so a label is changed in one place. A key can be written twice, after the
 * tab in a menu text and in kAccelerators; KeysOf brings both together, drops the double and sets
 * apart the keys that cannot share the menu key's scope.
 */
#include "corvane/commands/command_table.h"

#include <algorithm>
#include <iterator>

#include "corvane/commands/command_ids.h"
#include "corvane/frame/tool_pictures.h"

namespace corvane {
namespace {

// Kept in number order (checked below), so that each number stands once.
constexpr CommandInfo kCommands[] = {
    {ID_FILE_MRU_FILE1, "1.", nullptr},
    {ID_FILE_MRU_FILE2, "2.", nullptr},
    {ID_FILE_MRU_FILE3, "3.", nullptr},
    {ID_FILE_MRU_FILE4, "4.", nullptr},
    {ID_EDIT_SELECT_ALL, "&Select All", nullptr},
    {ID_EDIT_FIND_AGAIN, "Find &Again\tF3", PaintFindAgain},
    {ID_EDIT_GOTO, "&Goto...\tAlt+F5", nullptr},
    {ID_TOOLS_RADIXER, "&Radixer", PaintRadixer},
    {ID_TOOLS_CALQUIN, "&Calquin", PaintCalquin},
    {ID_TOOLS_FLIPWISE, "&Flipwise", PaintFlipwise},
    {ID_HELP_TOPICS, "&Topics\tF1", nullptr},
    {ID_TOGGLE_INSERT, nullptr, nullptr},
    {ID_OPTIONS_DISPLAY, "&Display", nullptr},
    {ID_HELP_ASCII, "A&SCII Table", nullptr},
    {ID_HELP_DATA_TYPES, "&Data Types", nullptr},
    {ID_TOOLS_COMPARE, "&Compare...\tAlt+F6", nullptr},
    {ID_DATA_BYTE, "&Byte", PaintByte},
    {ID_DATA_SHORT, "&Short", PaintShort},
    {ID_DATA_LONG, "&Long", PaintLong},
    {ID_DATA_SIGNED, "Si&gned", PaintSigned},
    {ID_DATA_UNSIGNED, "&Unsigned", PaintUnsigned},
    {ID_DATA_INTEL, "&Intel", nullptr},
    {ID_DATA_MOTOROLA, "&Motorola", nullptr},
    {ID_DATA_FLOAT, "&Float (32)", PaintFloat},
    {ID_DATA_DOUBLE, "&Double (64)", PaintDouble},
    {ID_OFFSET_HEX, "&Hex", PaintOffsetHex},
    {ID_OFFSET_DECIMAL, "&Decimal", PaintOffsetDecimal},
    {ID_KEY_LEFT, nullptr, nullptr},
    {ID_KEY_RIGHT, nullptr, nullptr},
    {ID_KEY_UP, nullptr, nullptr},
    {ID_KEY_DOWN, nullptr, nullptr},
    {ID_KEY_HOME, nullptr, nullptr},
    {ID_KEY_END, nullptr, nullptr},
    {ID_KEY_PAGE_UP, nullptr, nullptr},
    {ID_KEY_PAGE_DOWN, nullptr, nullptr},
    {ID_KEY_TAB, nullptr, nullptr},
    {ID_TOOLS_COMPARE_AGAIN, "Compare &Again\tF6", nullptr},
    {ID_EDIT_GOTO_AGAIN, "G&oto Again\tF5", PaintGotoAgain},
    {ID_OPTIONS_GENERAL, "&General", nullptr},
    {ID_EDIT_INSERT_BYTES, "&Insert\tCtrl+Ins", nullptr},
    {ID_EDIT_DELETE, "&Delete\tDel", nullptr},
    {ID_EDIT_BACKSPACE, nullptr, nullptr},
    {ID_WINDOW_CLOSE, nullptr, nullptr},
    {ID_OPTIONS_INSPECTOR, "&Inspector\tF8", nullptr},
    {ID_TOOLS_CHECKSUMS, "C&hecksums...", nullptr},
    {ID_TOOLS_PICTURE, "Pictur&e of the File...", nullptr},
    {ID_TOOLS_DIFFERENCES, "&Differences...", nullptr},
    {ID_TOOLS_NEXT_DIFFERENCE, "&Next Difference\tF7", nullptr},
    {ID_TOOLS_PREVIOUS_DIFFERENCE, "&Previous Difference\tShift+F7", nullptr},
    {ID_TOOLS_SIDE_BY_SIDE, "&Side by Side", nullptr},
    {ID_EDIT_FIND_ALL, "Find A&ll...\tCtrl+Shift+F", nullptr},
    {ID_EDIT_NEXT_HIT, "Next &Hit\tF9", nullptr},
    {ID_EDIT_PREVIOUS_HIT, "Pre&vious Hit\tShift+F9", nullptr},
    {ID_TOOLS_OPEN_IN_RADIXER, "Open in &Radixer", nullptr},
    {ID_TOOLS_OPEN_IN_FLIPWISE, "Open in Flip&wise", nullptr},
    {ID_FILE_NEW, nullptr, nullptr},
    {ID_FILE_OPEN, "&Open...\tCtrl+O", PaintOpen},
    {ID_FILE_CLOSE, "&Close", nullptr},
    {ID_FILE_SAVE, "&Save\tCtrl+S", PaintSave},
    {ID_FILE_SAVE_AS, "Save &As...", nullptr},
    {ID_FILE_PRINT_SETUP, "P&rint Setup...", nullptr},
    {ID_FILE_PRINT, "&Print...", PaintPrint},
    {ID_FILE_PRINT_PREVIEW, "P&rint Preview...", nullptr},
    {ID_EDIT_COPY, "&Copy\tCtrl+C", PaintCopy},
    {ID_EDIT_CUT, "Cu&t\tCtrl+X", PaintCut},
    {ID_EDIT_FIND, "&Find...\tAlt+F3", PaintFind},
    {ID_EDIT_PASTE, "&Paste\tCtrl+V", PaintPaste},
    {ID_EDIT_REPLACE, "&Replace...", nullptr},
    {ID_EDIT_UNDO, "&Undo\tCtrl+Z", PaintUndo},
    {ID_EDIT_REDO, "R&edo\tCtrl+Y", nullptr},
    {ID_WINDOW_NEW, "&New Window", nullptr},
    {ID_WINDOW_ARRANGE, "&Arrange Icons", nullptr},
    {ID_WINDOW_CASCADE, "&Cascade", nullptr},
    {ID_WINDOW_TILE_HORZ, "Tile &Horizontally", nullptr},
    {ID_WINDOW_TILE_VERT, "Tile &Vertically", nullptr},
    {ID_APP_ABOUT, "&About Corvane...", nullptr},
    {ID_APP_EXIT, "E&xit", nullptr},
    {ID_VIEW_TOOLBAR, "&Toolbar", nullptr},
    {ID_VIEW_STATUS_BAR, "&Status Bar", nullptr},
};

// Looks for the first pair of neighbours whose left id is not below the right one; finding none
// means that the ids strictly rise. The >= also catches a repeated number: 32771 followed by 32771
// is such a pair, 32771 followed by 32772 is not.
constexpr bool CommandsAscend() {
    return std::adjacent_find(std::begin(kCommands), std::end(kCommands),
                              [](const CommandInfo& a, const CommandInfo& b) {
                                  return a.id >= b.id;
                              }) == std::end(kCommands);
}
// A row put in the wrong place or entered twice stops the build here.
static_assert(CommandsAscend(), "commands must be in number order, each once");

using E = MenuEntry;
// Opens a menu level that lasts until its own kEnd. Only the pointer is kept, so title must be a
// string that lives as long as the table, as a literal does.
constexpr E Popup(const char* title) { return {E::Popup, 0, title}; }
// Has no title of its own; the label stands in kCommands under the same id.
constexpr E Item(int id) { return {E::Command, id, nullptr}; }
constexpr E kEnd{E::End, 0, nullptr};
constexpr E kSep{E::Separator, 0, nullptr};

// The menu tree written flat: what stands between a Popup and its kEnd belongs to that popup.
// Inside "&Options", the popups "&File Offset" and "&Data" open and close before the outer kEnd,
// which makes them submenus. A kEnd too few or too many would move the entries after it to another
// level.
constexpr MenuEntry kMenu[] = {
    Popup("&File"),
    Item(ID_FILE_OPEN),
    Item(ID_FILE_CLOSE),
    Item(ID_FILE_SAVE),
    Item(ID_FILE_SAVE_AS),
    kSep,
    Item(ID_FILE_PRINT),
    Item(ID_FILE_PRINT_PREVIEW),
    Item(ID_FILE_PRINT_SETUP),
    kSep,
    Item(ID_APP_EXIT),
    kSep,
    Item(ID_FILE_MRU_FILE1),
    Item(ID_FILE_MRU_FILE2),
    Item(ID_FILE_MRU_FILE3),
    Item(ID_FILE_MRU_FILE4),
    kEnd,

    Popup("&Edit"),
    Item(ID_EDIT_UNDO),
    Item(ID_EDIT_REDO),
    kSep,
    Item(ID_EDIT_CUT),
    Item(ID_EDIT_COPY),
    Item(ID_EDIT_PASTE),
    Item(ID_EDIT_SELECT_ALL),
    kSep,
    Item(ID_EDIT_DELETE),
    Item(ID_EDIT_INSERT_BYTES),
    kSep,
    Item(ID_EDIT_FIND),
    Item(ID_EDIT_FIND_AGAIN),
    Item(ID_EDIT_REPLACE),
    Item(ID_EDIT_FIND_ALL),
    Item(ID_EDIT_NEXT_HIT),
    Item(ID_EDIT_PREVIOUS_HIT),
    kSep,
    Item(ID_EDIT_GOTO),
    Item(ID_EDIT_GOTO_AGAIN),
    kEnd,

    Popup("&Options"),
    Popup("&File Offset"),
    Item(ID_OFFSET_HEX),
    Item(ID_OFFSET_DECIMAL),
    kEnd,
    Popup("&Data"),
    Item(ID_DATA_BYTE),
    Item(ID_DATA_SHORT),
    Item(ID_DATA_LONG),
    Item(ID_DATA_FLOAT),
    Item(ID_DATA_DOUBLE),
    kSep,
    Item(ID_DATA_SIGNED),
    Item(ID_DATA_UNSIGNED),
    kSep,
    Item(ID_DATA_INTEL),
    Item(ID_DATA_MOTOROLA),
    kEnd,
    kSep,
    Item(ID_VIEW_TOOLBAR),
    Item(ID_VIEW_STATUS_BAR),
    Item(ID_OPTIONS_INSPECTOR),
    kSep,
    Item(ID_OPTIONS_DISPLAY),
    Item(ID_OPTIONS_GENERAL),
    kEnd,

    Popup("&Tools"),
    Item(ID_TOOLS_RADIXER),
    Item(ID_TOOLS_CALQUIN),
    Item(ID_TOOLS_FLIPWISE),
    kSep,
    Item(ID_TOOLS_COMPARE),
    Item(ID_TOOLS_COMPARE_AGAIN),
    Item(ID_TOOLS_DIFFERENCES),
    Item(ID_TOOLS_NEXT_DIFFERENCE),
    Item(ID_TOOLS_PREVIOUS_DIFFERENCE),
    Item(ID_TOOLS_SIDE_BY_SIDE),
    kSep,
    Item(ID_TOOLS_CHECKSUMS),
    Item(ID_TOOLS_PICTURE),
    kEnd,

    Popup("&Window"),
    Item(ID_WINDOW_NEW),
    Item(ID_WINDOW_CASCADE),
    Item(ID_WINDOW_TILE_HORZ),
    Item(ID_WINDOW_TILE_VERT),
    Item(ID_WINDOW_ARRANGE),
    kEnd,

    Popup("&Help"),
    Item(ID_APP_ABOUT),
    kSep,
    Item(ID_HELP_TOPICS),
    kSep,
    Item(ID_HELP_ASCII),
    Item(ID_HELP_DATA_TYPES),
    kEnd,
};

// A command may have several rows, as ID_WINDOW_CLOSE has for Ctrl+W and Ctrl+F4, but a key should
// stand in one row only, because FindAccelerator returns the first match. The last field is
// viewKey, which KeysOf compares to decide whether a further key can go with the one shown in the
// menu. A key that also stands in a menu text must be changed in both places.
constexpr Accelerator kAccelerators[] = {
    {"Ctrl+O", ID_FILE_OPEN, false},
    {"Ctrl+N", ID_FILE_NEW, false},
    {"Ctrl+W", ID_WINDOW_CLOSE, false},
    {"Ctrl+F4", ID_WINDOW_CLOSE, false},
    {"Ctrl+S", ID_FILE_SAVE, false},
    {"Ctrl+P", ID_FILE_PRINT, false},
    {"Ctrl+Z", ID_EDIT_UNDO, false},
    {"Alt+Backspace", ID_EDIT_UNDO, true},
    {"Ctrl+Y", ID_EDIT_REDO, false},
    {"Ctrl+Shift+Z", ID_EDIT_REDO, false},
    {"Ctrl+X", ID_EDIT_CUT, false},
    {"Shift+Del", ID_EDIT_CUT, true},
    {"Ctrl+C", ID_EDIT_COPY, false},
    {"Ctrl+V", ID_EDIT_PASTE, false},
    {"Shift+Ins", ID_EDIT_PASTE, true},
    {"Del", ID_EDIT_DELETE, true},
    {"Backspace", ID_EDIT_BACKSPACE, true},
    {"Ins", ID_TOGGLE_INSERT, true},
    {"Ctrl+Ins", ID_EDIT_INSERT_BYTES, true},
    {"Alt+F3", ID_EDIT_FIND, false},
    {"F3", ID_EDIT_FIND_AGAIN, false},
    {"Alt+F5", ID_EDIT_GOTO, false},
    {"F5", ID_EDIT_GOTO_AGAIN, false},
    {"Alt+F6", ID_TOOLS_COMPARE, false},
    {"F6", ID_TOOLS_COMPARE_AGAIN, false},
    {"F7", ID_TOOLS_NEXT_DIFFERENCE, false},
    {"Shift+F7", ID_TOOLS_PREVIOUS_DIFFERENCE, false},
    {"F8", ID_OPTIONS_INSPECTOR, false},
    {"Ctrl+Shift+F", ID_EDIT_FIND_ALL, false},
    {"F9", ID_EDIT_NEXT_HIT, false},
    {"Shift+F9", ID_EDIT_PREVIOUS_HIT, false},
    {"F1", ID_HELP_TOPICS, false},
    {"Left", ID_KEY_LEFT, true},
    {"Right", ID_KEY_RIGHT, true},
    {"Up", ID_KEY_UP, true},
    {"Down", ID_KEY_DOWN, true},
    {"Home", ID_KEY_HOME, true},
    {"End", ID_KEY_END, true},
    // The keys that other editors give the ends of the file.
    {"Ctrl+Home", ID_KEY_HOME, true},
    {"Ctrl+End", ID_KEY_END, true},
    {"PgUp", ID_KEY_PAGE_UP, true},
    {"PgDown", ID_KEY_PAGE_DOWN, true},
    {"Tab", ID_KEY_TAB, true},
};

// A 0 parts two groups of buttons; it is free for that because no CommandId has this value. The
// ids listed here each have a paint function in kCommands, which a new button would need as well
// to have a picture.
constexpr int kToolBar[] = {
    ID_FILE_OPEN,
    ID_FILE_SAVE,
    ID_FILE_PRINT,
    0,
    ID_EDIT_CUT,
    ID_EDIT_COPY,
    ID_EDIT_PASTE,
    ID_EDIT_UNDO,
    0,
    ID_EDIT_FIND,
    ID_EDIT_FIND_AGAIN,
    0,
    ID_EDIT_GOTO_AGAIN,
    0,
    ID_OFFSET_HEX,
    ID_OFFSET_DECIMAL,
    0,
    ID_DATA_BYTE,
    ID_DATA_SHORT,
    ID_DATA_LONG,
    ID_DATA_FLOAT,
    ID_DATA_DOUBLE,
    0,
    ID_DATA_SIGNED,
    ID_DATA_UNSIGNED,
    0,
    ID_TOOLS_RADIXER,
    ID_TOOLS_CALQUIN,
    ID_TOOLS_FLIPWISE,
};

}  // namespace

// The span points into the static table, so it stays valid while the program runs, and its rows
// come in rising id order.
std::span<const CommandInfo> Commands() { return kCommands; }

// Takes the part before the first tab: "&Goto...\tAlt+F5" gives "&Goto...". A text without a tab
// comes back whole, and the & of the mnemonic stays in.
QString MenuLabel(const QString& menuText) { return menuText.section(QLatin1Char('\t'), 0, 0); }

QString MenuLabel(const CommandInfo& info) {
    // Commands that have no menu item, such as ID_KEY_LEFT, hold a null text, which must not reach
    // fromLatin1 as if it were a label.
    if (!info.menuText) return {};
    return MenuLabel(QString::fromLatin1(info.menuText));
}

// Parses the key after the tab. In "Find &Again\tF3" the tab is at index 11, so mid(12) is "F3". A
// command without a text or without a tab gives an empty sequence, which KeysOf reads as no key
// shown.
QKeySequence MenuKey(const CommandInfo& info) {
    if (!info.menuText) return {};
    const QString text = QString::fromLatin1(info.menuText);
    const int tab = text.indexOf(QLatin1Char('\t'));
    if (tab < 0) return {};
    // PortableText reads the key names as the table spells them, whatever language the user's
    // desktop has.
    return QKeySequence::fromString(text.mid(tab + 1), QKeySequence::PortableText);
}

std::span<const MenuEntry> MainMenu() { return kMenu; }

std::span<const Accelerator> Accelerators() { return kAccelerators; }

QKeySequence AcceleratorKey(const Accelerator& a) {
    return QKeySequence::fromString(QString::fromLatin1(a.key), QKeySequence::PortableText);
}

// Returns a pointer into the static table, which the caller must not free, or null for a key that
// has no row. Parsed sequences are compared, not their texts.
const Accelerator* FindAccelerator(const QKeySequence& key) {
    // Read once: the view asks on every key press.
    static const std::vector<QKeySequence> keys = [] {
        std::vector<QKeySequence> parsed;
        // Keeps the order of the rows, so that index i means the same row in keys and in
        // kAccelerators.
        for (const Accelerator& a : kAccelerators) parsed.push_back(AcceleratorKey(a));
        return parsed;
    }();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return &kAccelerators[i];
    return nullptr;
}

// Divides a command's keys by scope. The key shown in the menu sets viewScope; a further key joins
// shortcuts if its viewKey agrees, and otherwise goes to apart with its own flag. ID_EDIT_REDO
// shows Ctrl+Y, and Ctrl+Shift+Z has the same false flag, so both are shortcuts. ID_EDIT_CUT shows
// Ctrl+X with false, so Shift+Del with true is set apart.
CommandKeys KeysOf(const CommandInfo& info) {
    CommandKeys keys;
    const QKeySequence shown = MenuKey(info);
    if (!shown.isEmpty()) {
        const Accelerator* a = FindAccelerator(shown);
        // A shown key without a row in kAccelerators gives null here and counts as not bound to
        // the view.
        keys.viewScope = a && a->viewKey;
        keys.shortcuts.append(shown);
    }
    for (const Accelerator& a : kAccelerators) {
        if (a.id != info.id) continue;
        const QKeySequence key = AcceleratorKey(a);
        // The shown key is in shortcuts already; its own row would add it a second time.
        if (key == shown) continue;
        // Without a shown key there is no scope to agree with, so the first test sends every key
        // to apart: ID_WINDOW_CLOSE has no menu text, and both Ctrl+W and Ctrl+F4 end up there.
        if (!shown.isEmpty() && a.viewKey == keys.viewScope)
            keys.shortcuts.append(key);
        else
            keys.apart.append({key, a.viewKey});
    }
    return keys;
}

std::span<const int> ToolBarLayout() { return kToolBar; }

std::span<const int> ContextMenuLayout() {
    // Must be static, since the returned span only points at the array and would outlive a local
    // one. A 0 parts the groups, as in kToolBar.
    static constexpr int kContextMenu[] = {
        ID_EDIT_CUT,
        ID_EDIT_COPY,
        ID_EDIT_PASTE,
        ID_EDIT_DELETE,
        0,
        ID_EDIT_SELECT_ALL,
        0,
        ID_EDIT_FIND,
        ID_EDIT_GOTO,
        0,
        ID_TOOLS_OPEN_IN_RADIXER,
        ID_TOOLS_OPEN_IN_FLIPWISE,
    };
    return kContextMenu;
}

}  // namespace corvane
