#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <span>

class QPainter;

namespace corvane {

// Draws a tool-bar picture into a 16 x 16 square (the painter is scaled for
// larger sizes).
using ToolPicture = void (*)(QPainter&);

// One command as the person meets it: its number, its menu text (with the &
// mnemonic and, after a tab, the key shown beside it) and its tool-bar
// picture. A command without a menu item (File New, the view's keys) has no
// text; one without a button has no picture.
struct CommandInfo {
    int id;
    const char* menuText;  // nullptr: no menu item
    ToolPicture picture;   // nullptr: no tool-bar button
};

// Every command of the editor, in number order.
std::span<const CommandInfo> Commands();

// The menu text without the key part after the tab.
QString MenuLabel(const QString& menuText);
QString MenuLabel(const CommandInfo& info);
// The key written after the tab of the menu text; empty when there is none.
QKeySequence MenuKey(const CommandInfo& info);

// The main menu as a flat list: a popup opens a (sub)menu with its title,
// End closes the innermost one, a command is an item by number.
struct MenuEntry {
    enum Kind { Popup, End, Command, Separator } kind;
    int id = 0;                   // Command
    const char* title = nullptr;  // Popup
};
std::span<const MenuEntry> MainMenu();

// One key of the accelerator table and the command it gives. A view key is
// one that entry fields and lists use for their own editing and movement
// (arrows, Tab, Delete, Backspace, Insert and their Shift/Ctrl/Alt forms): it
// works only while the keyboard focus is in a document window.
struct Accelerator {
    const char* key;  // in QKeySequence's portable text
    int id;
    bool viewKey;
};
std::span<const Accelerator> Accelerators();
QKeySequence AcceleratorKey(const Accelerator& a);
// The entry of the accelerator table for the key, or null. A key of the
// table is never typed into a document, also while its command is disabled.
const Accelerator* FindAccelerator(const QKeySequence& key);

// The keys of one command. Its action carries the key that its menu item
// shows, first, and the others of the same reach (a view key counts only
// while the focus is in a document window: viewScope); the rest (a view
// key of a command with window keys, any key of an item that shows none)
// are bound to the action apart, so that the menu shows no other key.
struct CommandKeys {
    QList<QKeySequence> shortcuts;
    bool viewScope = false;
    struct Apart {
        QKeySequence key;
        bool viewKey;
    };
    QList<Apart> apart;
};
CommandKeys KeysOf(const CommandInfo& info);

// The tool bar from left to right; 0 is a separator.
std::span<const int> ToolBarLayout();
// A document window's context menu from top to bottom (the edit and search
// commands of the main menu); 0 is a separator.
std::span<const int> ContextMenuLayout();

}  // namespace corvane
