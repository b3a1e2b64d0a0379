# One CTest test per GoogleTest suite: each suite's cases run in one process,
# which saves starting a program (and a Qt application) for every case, while
# CTest still names the suite that failed and runs suites side by side.
#
# The suites are listed after each build of the program (a step of its own,
# like gtest_discover_tests), so a new suite joins without running CMake.
set(LUMIVEX_LIST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/list_suites.cmake)

function(lumivex_add_test_suites target)
  cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  set(listed "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${target}> -D OUTPUT=${listed}
            -D PREFIX=${target} -D LABEL=${ARG_LABEL} -D TIMEOUT=${ARG_TIMEOUT}
            -D WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR} -P ${LUMIVEX_LIST_SUITES_SCRIPT}
    BYPRODUCTS ${listed}
    VERBATIM)
  file(WRITE ${include_file}
    "if(EXISTS \"${listed}\")\n"
    "  include(\"${listed}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
