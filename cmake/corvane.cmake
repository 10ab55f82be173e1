# Build helpers shared by every folder.

set(CORVANE_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(CORVANE_PROBE_DIR ${CMAKE_BINARY_DIR}/tests/probes)
set(CORVANE_STANDIN_DIR ${CMAKE_BINARY_DIR}/tests/standins)

# Warnings for a target of our own (never for generated parser sources,
# which get corvane_generated_sources instead).
function(corvane_own_code target)
  target_compile_options(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra>
    $<$<COMPILE_LANGUAGE:C>:-Wall -Wextra>)
  # g++ 12 reports impossible overlaps inside libstdc++'s string copies at
  # -O2 and above (std::string operator+); the warning says nothing of ours.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-restrict>)
  endif()
  if(CORVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Generated scanners and parsers: compiled quietly and never with -Werror.
function(corvane_generated_sources)
  set_source_files_properties(${ARGN} PROPERTIES
    COMPILE_OPTIONS "-Wno-error;-Wno-unused-function;-Wno-sign-compare;-Wno-unused-but-set-variable")
endfunction()

# A deliverable program: built into build/<cfg>/bin/ under its exact name.
#   corvane_deliverable(NAME SOURCES f.cpp... [LIBS lib...])
function(corvane_deliverable name)
  cmake_parse_arguments(D "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${D_SOURCES})
  target_link_libraries(${name} PRIVATE ${D_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CORVANE_BIN_DIR})
  corvane_own_code(${name})
endfunction()

# The deliverable shared library (lib<NAME>.so in build/<cfg>/bin/).
#   corvane_shared_deliverable(NAME SOURCES f.cpp... [LIBS lib...])
function(corvane_shared_deliverable name)
  cmake_parse_arguments(D "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${D_SOURCES})
  target_link_libraries(${name} PRIVATE ${D_LIBS})
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CORVANE_BIN_DIR})
  corvane_own_code(${name})
endfunction()

# A test-only program exposing library operations to shell-level tests,
# built as build/<cfg>/tests/probes/<NAME>.
#   corvane_probe(NAME SOURCES f.cpp... [LIBS lib...])
function(corvane_probe name)
  cmake_parse_arguments(D "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${D_SOURCES})
  target_link_libraries(${name} PRIVATE ${D_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CORVANE_PROBE_DIR})
  corvane_own_code(${name})
endfunction()

# A compiled stand-in for an outside program, build/<cfg>/tests/standins/<NAME>.
function(corvane_standin name)
  cmake_parse_arguments(D "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${D_SOURCES})
  target_link_libraries(${name} PRIVATE ${D_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CORVANE_STANDIN_DIR})
  corvane_own_code(${name})
endfunction()

# One GoogleTest executable per area: unit_<AREA>, each case a CTest test.
#   corvane_unit_test(AREA SOURCES f.cpp... [LIBS lib...])
function(corvane_unit_test area)
  cmake_parse_arguments(D "" "" "SOURCES;LIBS" ${ARGN})
  set(exe unit_${area})
  add_executable(${exe} ${D_SOURCES})
  target_link_libraries(${exe} PRIVATE ${D_LIBS} GTest::gtest GTest::gtest_main)
  corvane_own_code(${exe})
  target_compile_definitions(${exe} PRIVATE
    CORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    CORVANE_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    CORVANE_BIN_DIR="${CORVANE_BIN_DIR}"
    CORVANE_PROBE_DIR="${CORVANE_PROBE_DIR}"
    CORVANE_STANDIN_DIR="${CORVANE_STANDIN_DIR}")
  gtest_discover_tests(${exe} TEST_PREFIX "${area}." DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
endfunction()
