# Shared helpers for the project's own targets.

# The project's own code builds with every warning as an error; third-party
# headers come in as system includes and stay out of it.
function(corvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12 at -O3 (the Release build) reports overlaps inside std::string
  # that cannot happen ("x" + std::string); the warning stays on elsewhere.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# Ninja's moc step otherwise misses a Q_OBJECT header that appears in an
# existing build tree (after a pull or merge) and the link then fails; making
# the headers inputs of the step reruns it when one is added or changed.
function(corvane_moc_follows_headers target)
  set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${ARGN})
endfunction()

# A program folder holds main.cpp plus the windows that tests drive. Everything
# but main.cpp goes into a static library <name>_app so tests link the real
# windows; main.cpp alone makes the executable.
function(corvane_program name)
  file(GLOB_RECURSE app_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER app_sources EXCLUDE REGEX "/main\\.cpp$")
  file(GLOB_RECURSE app_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(app_sources)
    add_library(${name}_app STATIC ${app_sources} ${app_headers})
    target_include_directories(${name}_app PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name}_app PUBLIC corvane_ui corvane_core Qt6::Widgets ${ARGN})
    corvane_warnings(${name}_app)
    corvane_moc_follows_headers(${name}_app ${app_headers})
  endif()
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    if(TARGET ${name}_app)
      target_link_libraries(${name} PRIVATE ${name}_app)
    else()
      target_link_libraries(${name} PRIVATE corvane_ui corvane_core Qt6::Widgets)
    endif()
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
    corvane_warnings(${name})
    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endfunction()
