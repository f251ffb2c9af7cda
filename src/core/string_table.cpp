#include "core/string_table.h"

#include <algorithm>
#include <iterator>

namespace corvane {
namespace {

struct Entry {
    unsigned id;
    std::string_view text;
};

// Kept sorted by number; the check below refuses to build otherwise.
constexpr Entry kStrings[] = {
    // The version line of the About and missing-help boxes.
    {1, "Corvane Version 1.00"},
    // The main frame's title.
    {2, "Corvane"},
    // The document type, split at the line breaks: window title, document
    // name, name in the New list, filter name, filter extension, file type
    // identifier, file type name.
    {3, "\nBytara\nBytara Document\n\n\nBytara.Document\nBytara Document"},
    // Caption of the plain message box.
    {4, "Corvane"},

    // Status-bar prompts of the recent-file items.
    {32771, "Open this file"},
    {32772, "Open this file"},
    {32773, "Open this file"},
    {32774, "Open this file"},

    // Status-bar prompts of Select All, Find Again and Goto.
    {32776, "Select everything in the current file"},
    {32778, "Find the next instance"},
    {32780, "Goto a new location in the file"},

    // Status-bar prompts of the Tools items and of Help Topics.
    {32788, "Run the Radixer"},
    {32789, "Run the Calquin"},
    {32790, "Run the Flipwise"},
    {32792, "Display help topics"},

    // Confirmation before a deletion, and the caption of the insert and
    // delete confirmations.
    {32793, "Are you sure you want to delete?"},
    {32794, "Warning"},

    // Status-bar prompts of Display options, the two help tables and Compare,
    // between the texts on which the offset, value and file-size panes are
    // measured.
    {32795, "Change document display options"},
    {32796, "Offset:: 0000000000"},
    {32797, "Show table of ASCII codes"},
    {32798, "Value: 0000000000000"},
    {32799, "Show table of data types"},
    {32800, "000000000 bytes"},
    {32801, "Load the compare tool"},

    // Status-bar prompts of the value modes and the offset base.
    {32805, "View data as bytes"},
    {32806, "View data as short integers"},
    {32807, "View data as long integers"},
    {32808, "View data as signed values"},
    {32809, "View data as unsigned values"},
    {32810, "View data in Intel byte order"},
    {32811, "View data in Motorola byte order"},
    {32812, "View data as floats (32 bit)"},
    {32813, "View data as doubles (64 bits)"},
    {32814, "View offset addresses in hex"},
    {32815, "View offset addresses in decimal"},

    // Confirmations before typing or pasting inserts bytes and before a
    // paste replaces the selection.
    {32816, "Are you sure you want to insert?"},
    {32817, "Are you sure you want to replace the current seleciton?"},

    // Status-bar prompts of Goto Again, General options, Insert and Delete.
    {32828, "Goto next location"},
    {32829, "Change global options"},
    {32830, "Insert bytes at current position"},
    {32831, "Delete the selection"},

    // Status-bar prompts of the panels beside the document windows.
    {32840, "Show or hide the value inspector"},
    {32841, "Compute checksums of the selection or the whole document"},
    {32842, "Draw the entropy over the file and the histogram of its bytes"},

    // Status-bar prompts of the differences list and its steps.
    {32860, "List every difference of two files"},
    {32861, "Show the next difference in both files"},
    {32862, "Show the previous difference in both files"},
    {32863, "Show the two compared files side by side, scrolling together"},

    // Status-bar prompts of Find All and its steps.
    {32870, "List and mark every hit of a pattern"},
    {32871, "Select the next hit of the list"},
    {32872, "Select the previous hit of the list"},

    // The application's title and the idle text of the status bar.
    {57344, "Corvane"},
    {57345, "Ready"},

    // Status-bar prompts of the File items.
    {57601, "Open an existing document"},
    {57602, "Close the active document"},
    {57603, "Save the active document"},
    {57604, "Save the active document with a new name"},
    {57606, "Change the printer and printing options"},
    {57607, "Print the active document"},
    {57608, "Preview document to print"},

    // Wrap-around questions of search and Goto, and their caption.
    {57609, "Would you like to continue at the beginning of the document?"},
    {57620, "Would you like to continue at the end of the document?"},
    {57621, "Wrap Notification"},

    // Status-bar prompts of the clipboard, find, replace and undo items, and
    // of Exit.
    {57634, "Copy the selection and place on Clipboard"},
    {57635, "Cut the selection and place on Clipboard"},
    {57636, "Find the specified text"},
    {57637, "Insert Clipboard contents"},
    {57641, "Replace specific text with different text"},
    {57643, "Undo the last action"},
    {57644, "Redo the previously undone action"},
    // The window commands, in the frame's own words.
    {57648, "Open another window for the active document"},
    {57649, "Arrange icons at the bottom of the window"},
    {57650, "Arrange windows so they overlap"},
    {57651, "Arrange windows as non-overlapping tiles"},
    {57652, "Arrange windows as non-overlapping tiles"},
    {57665, "Quit the application"},

    // The typing-mode pane's width is measured on this text.
    {59140, "OVR"},

    // Status-bar prompts of the two bar toggles.
    {59392, "Show or hide the toolbar"},
    {59393, "Show or hide the status bar"},

    // Shown when a file or the byte clipboard does not fit in memory.
    {61216,
     "Not enough memory to perform desired operation, please close some applicatons and try "
     "again."},
    // Shown when Paste finds text of another program that stands for no
    // bytes.
    {61217,
     "The text on the Clipboard cannot be pasted: it is not pairs of hex digits, and it holds "
     "characters beyond Latin-1 (U+0000 to U+00FF), which stand for no byte."},
    // Shown when a copy is too large to go onto the desktop's clipboard as
    // text.
    {61219,
     "The bytes were copied for pasting here, but they are too many to be put on the Clipboard "
     "as text for other programs (at most 16 MB)."},
};

constexpr bool IsStrictlyAscending(const Entry* first, const Entry* last) {
    return std::adjacent_find(first, last,
                              [](const Entry& a, const Entry& b) { return a.id >= b.id; }) == last;
}

static_assert(IsStrictlyAscending(std::begin(kStrings), std::end(kStrings)),
              "string numbers must be ascending and unique");

}  // namespace

std::optional<std::string_view> LoadString(unsigned id) {
    auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                               [](const Entry& e, unsigned v) { return e.id < v; });
    if (it == std::end(kStrings) || it->id != id) return std::nullopt;
    return it->text;
}

std::string_view LoadStringOr(unsigned id, std::string_view fallback) {
    return LoadString(id).value_or(fallback);
}

}  // namespace corvane
