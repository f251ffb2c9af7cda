# Installs the build into a fresh prefix as a person would and checks what a
# Linux desktop finds there: the three programs, the help files where the
# programs look for them, a valid launcher entry with an icon and a manual
# page for each program.
# Usage: cmake -DBUILD_DIR=... -DPREFIX=... -P check_install.cmake

set(programs corvane radixer flipwise)
set(versions "Corvane Version 1.00" "Radixer Version 1.0" "Flipwise Version 1.0")

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}${err}")
endif()

set(failures "")
macro(expect_file path)
  if(NOT EXISTS "${PREFIX}/${path}" OR IS_DIRECTORY "${PREFIX}/${path}")
    string(APPEND failures "missing: ${path}\n")
  endif()
endmacro()

foreach(help CORVANE.HLP ASCII.HLP DATA.HLP)
  expect_file(share/corvane/${help})
endforeach()

find_program(validate desktop-file-validate)
if(NOT validate)
  string(APPEND failures "desktop-file-validate is not installed (scripts/setup.sh installs it)\n")
endif()

foreach(p IN ZIP_LISTS programs versions)
  set(name ${p_0})
  expect_file(bin/${name})
  expect_file(share/applications/${name}.desktop)
  expect_file(share/icons/hicolor/scalable/apps/${name}.svg)
  expect_file(share/man/man1/${name}.1)

  # The installed program runs, and is the one built here.
  execute_process(COMMAND "${PREFIX}/bin/${name}" --version
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "${p_1}")
    string(APPEND failures "${name} --version: ${rc} \"${out}\" ${err}\n")
  endif()

  set(entry "${PREFIX}/share/applications/${name}.desktop")
  if(validate AND EXISTS "${entry}")
    # Clean, not merely valid: hints and warnings count too.
    execute_process(COMMAND "${validate}" "${entry}"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
      string(APPEND failures "desktop-file-validate ${name}.desktop: ${out}${err}\n")
    endif()
    file(STRINGS "${entry}" exec REGEX "^Exec=")
    file(STRINGS "${entry}" icon REGEX "^Icon=")
    set(wanted_exec "Exec=${name}")
    if(name STREQUAL "corvane")
      # A file manager hands the editor the files to open.
      set(wanted_exec "Exec=corvane %F")
    endif()
    if(NOT exec STREQUAL "${wanted_exec}")
      string(APPEND failures "${name}.desktop: \"${exec}\" instead of \"${wanted_exec}\"\n")
    endif()
    if(NOT icon STREQUAL "Icon=${name}")
      string(APPEND failures "${name}.desktop: \"${icon}\" names no installed icon\n")
    endif()
  endif()

  set(page "${PREFIX}/share/man/man1/${name}.1")
  if(EXISTS "${page}")
    file(STRINGS "${page}" title LIMIT_COUNT 1)
    string(TOUPPER "${name}" upper)
    if(NOT title MATCHES "^\\.TH ${upper} 1 ")
      string(APPEND failures "${name}.1 does not start as a section 1 manual page\n")
    endif()
  endif()

  set(svg "${PREFIX}/share/icons/hicolor/scalable/apps/${name}.svg")
  if(EXISTS "${svg}")
    file(READ "${svg}" text)
    if(NOT text MATCHES "<svg[^>]*xmlns=\"http://www.w3.org/2000/svg\"")
      string(APPEND failures "${name}.svg is no SVG image\n")
    endif()
  endif()
endforeach()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "The installation in ${PREFIX} is not complete:\n${failures}")
endif()
message(STATUS "Installed and checked in ${PREFIX}")
