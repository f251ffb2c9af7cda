#pragma once

namespace corvane {

// Every command keeps its number: menus, keys, the tool bar, the status-bar
// prompts (the string of the same number) and the command routing all meet
// on it.
enum CommandId : int {
    ID_REPAINT_ALL_VIEWS = 1000,

    ID_FILE_MRU_FILE1 = 32771,
    ID_FILE_MRU_FILE2 = 32772,
    ID_FILE_MRU_FILE3 = 32773,
    ID_FILE_MRU_FILE4 = 32774,
    ID_EDIT_SELECT_ALL = 32776,
    ID_EDIT_FIND_AGAIN = 32778,
    ID_EDIT_GOTO = 32780,
    ID_TOOLS_RADIXER = 32788,
    ID_TOOLS_CALQUIN = 32789,
    ID_TOOLS_FLIPWISE = 32790,
    ID_HELP_TOPICS = 32792,
    ID_TOGGLE_INSERT = 32793,
    ID_OPTIONS_DISPLAY = 32795,
    ID_INDICATOR_OFFSET = 32796,
    ID_HELP_ASCII = 32797,
    ID_INDICATOR_VALUE = 32798,
    ID_HELP_DATA_TYPES = 32799,
    ID_INDICATOR_SIZE = 32800,
    ID_TOOLS_COMPARE = 32801,
    ID_DATA_BYTE = 32805,
    ID_DATA_SHORT = 32806,
    ID_DATA_LONG = 32807,
    ID_DATA_SIGNED = 32808,
    ID_DATA_UNSIGNED = 32809,
    ID_DATA_INTEL = 32810,
    ID_DATA_MOTOROLA = 32811,
    ID_DATA_FLOAT = 32812,
    ID_DATA_DOUBLE = 32813,
    ID_OFFSET_HEX = 32814,
    ID_OFFSET_DECIMAL = 32815,
    ID_KEY_LEFT = 32817,
    ID_KEY_RIGHT = 32818,
    ID_KEY_UP = 32819,
    ID_KEY_DOWN = 32820,
    ID_KEY_HOME = 32821,
    ID_KEY_END = 32822,
    ID_KEY_PAGE_UP = 32823,
    ID_KEY_PAGE_DOWN = 32824,
    ID_KEY_TAB = 32825,
    ID_TOOLS_COMPARE_AGAIN = 32827,
    ID_EDIT_GOTO_AGAIN = 32828,
    ID_OPTIONS_GENERAL = 32829,
    ID_EDIT_INSERT_BYTES = 32830,
    ID_EDIT_DELETE = 32831,
    ID_REPLACE_FIND_NEXT = 32832,
    ID_REPLACE_ONE = 32833,
    ID_REPLACE_ALL = 32834,
    ID_EDIT_BACKSPACE = 32835,
    ID_WINDOW_CLOSE = 32836,       // closes the active document window (Ctrl+W, Ctrl+F4)
    ID_OPTIONS_INSPECTOR = 32840,  // shows or hides the value inspector (F8)
    ID_TOOLS_CHECKSUMS = 32841,
    ID_TOOLS_PICTURE = 32842,
    // The differences list of two documents, stepping through it, and the
    // two windows side by side.
    ID_TOOLS_DIFFERENCES = 32860,
    ID_TOOLS_NEXT_DIFFERENCE = 32861,
    ID_TOOLS_PREVIOUS_DIFFERENCE = 32862,
    ID_TOOLS_SIDE_BY_SIDE = 32863,
    // Every hit of a pattern listed in a dock and marked, and stepping
    // through the list.
    ID_EDIT_FIND_ALL = 32870,
    ID_EDIT_NEXT_HIT = 32871,
    ID_EDIT_PREVIOUS_HIT = 32872,
    // The bytes at the caret or the selection handed to radixer or flipwise.
    ID_TOOLS_OPEN_IN_RADIXER = 32880,
    ID_TOOLS_OPEN_IN_FLIPWISE = 32881,

    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57608,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_FIND = 57636,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_REPLACE = 57641,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,  // makes the last undone change again (Ctrl+Y, Ctrl+Shift+Z)
    ID_WINDOW_NEW = 57648,
    ID_WINDOW_ARRANGE = 57649,
    ID_WINDOW_CASCADE = 57650,
    ID_WINDOW_TILE_HORZ = 57651,
    ID_WINDOW_TILE_VERT = 57652,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_INDICATOR_OVR = 59140,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
};

}  // namespace corvane
