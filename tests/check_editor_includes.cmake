# Needs cmake_language(CALL), hence 3.18.
cmake_minimum_required(VERSION 3.18)

# The editor's rooms and who may include whom. Each rule is a pair: the
# files it covers (a regular expression on the path below src/corvane), then
# the headers they must not include (one on the include's path).
set(rules
  # The document knows no window: views, frames and the application listen
  # to it.
  "^document/"
  "^corvane/(view|panels)/|^corvane/frame/(bytara_app|main_frame|child_frame)\\.h$|^corvane/commands/.*_commands\\.h$"
  # The view paints, moves the caret and scrolls; the commands act on it,
  # never the other way round, and it knows no window around it.
  "^view/"
  "^corvane/panels/|^corvane/frame/(bytara_app|main_frame|child_frame)\\.h$|^corvane/commands/.*_commands\\.h$"
  # A controller acts on the active window through the command board and
  # the view's interface, and knows no other controller.
  "^commands/"
  "^corvane/(view/bytara_view|frame/(child_frame|main_frame|bytara_app)|commands/.*_commands)\\.h$"
  # The frame builds the menu and the bars and passes on what changes in
  # its windows; it knows no controller (the application makes them).
  "^frame/(main_frame|child_frame|indicator_panes)\\."
  "^corvane/commands/.*_commands\\.h$"
  # Dialogs, panels and printing are given what they show; they know no
  # frame and no controller.
  "^(dialogs|panels|printing)/"
  "^corvane/frame/(bytara_app|main_frame|child_frame)\\.h$|^corvane/commands/.*_commands\\.h$"
)
# The edits that a room may not make of a document itself: a pair of the
# files covered, then the calls they must not make.
set(edit_rules
  # The view's own edits are typing's (Overwrite and Insert, and Replace
  # for a value written as typing writes it); every other edit of the
  # bytes, the history or the file is a command's.
  "^view/"
  "(->|\\.)(Delete|InsertFill|PastePieces|ReplaceAll|Undo|Redo|ResetBytes|SetModifiedFlag|SetReadOnly|DoFileSave|DoFileSaveAs)\\("
)
# Runs check for every file that each rule of the pairs in rules_var
# covers, with f (the file) and forbidden (the rule's second half) set.
macro(check_rule_pairs rules_var check)
  list(LENGTH ${rules_var} count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    list(GET ${rules_var} ${i} covered)
    math(EXPR j "${i} + 1")
    list(GET ${rules_var} ${j} forbidden)
    foreach(f ${files})
      if(f MATCHES "${covered}")
        cmake_language(CALL ${check})
      endif()
    endforeach()
  endforeach()
endmacro()

macro(check_includes)
  file(STRINGS ${DIR}/${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    # A source file includes its own header.
    get_filename_component(own ${f} NAME_WE)
    get_filename_component(included ${header} NAME_WE)
    if(header MATCHES "${forbidden}" AND NOT own STREQUAL included)
      list(APPEND bad "${f} includes ${header}")
    endif()
  endforeach()
endmacro()

macro(check_edits)
  file(STRINGS ${DIR}/${f} calls REGEX "${forbidden}")
  foreach(line ${calls})
    string(STRIP "${line}" line)
    list(APPEND bad "${f} edits a document itself: ${line}")
  endforeach()
endmacro()

file(GLOB_RECURSE files RELATIVE ${DIR} ${DIR}/*.h ${DIR}/*.cpp)
set(bad "")
check_rule_pairs(rules check_includes)
check_rule_pairs(edit_rules check_edits)
if(bad)
  list(JOIN bad "\n" text)
  message(FATAL_ERROR "src/corvane breaks its include rules:\n${text}")
endif()
list(LENGTH files n)
message(STATUS "checked ${n} editor files against their include rules")
