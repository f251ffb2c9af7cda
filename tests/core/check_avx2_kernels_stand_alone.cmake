# The AVX2 kernels are compiled for AVX2. Should that file define a function
# that other files share as well (an inline function or a template that both
# use), the linker may keep the AVX2 copy for every caller, and a processor
# without AVX2 would crash in it. So every symbol the file makes visible must
# be one of its own two kernels.
# Usage: cmake -DNM=<nm> -DLIBRARY=<libcorvane_core.a> -P <this file>
execute_process(COMMAND ${NM} -A -C --defined-only ${LIBRARY}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${symbols}")
set(kernels 0)
foreach(line IN LISTS lines)
  # GNU nm writes "file.o:0000 T name", llvm-nm "file.o: 0000 T name".
  if(NOT line MATCHES "byte_finder_avx2\\.cpp\\.o: ?[0-9a-fA-F]* ([A-Za-z]) (.*)$")
    continue()
  endif()
  set(type "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  if(type MATCHES "[a-z]")
    continue()  # local to the file
  endif()
  if(NOT type MATCHES "[TWI]")
    continue()  # data (the sanitizers' type records, say), no code to run
  endif()
  if(name MATCHES "^corvane::finder::Find(First|Last)Avx2\\(")
    math(EXPR kernels "${kernels} + 1")
  else()
    message(FATAL_ERROR "byte_finder_avx2.cpp shares a symbol: ${type} ${name}")
  endif()
endforeach()
if(NOT kernels EQUAL 2)
  message(FATAL_ERROR "byte_finder_avx2.cpp defines ${kernels} kernels, not 2")
endif()
