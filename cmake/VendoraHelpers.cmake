# vendora_add_sources(<file>...): adds a folder's sources to the add-on library, so each folder's
# CMakeLists.txt reads as the list of what it holds.
function(vendora_add_sources)
  if(ARGN)
    target_sources(vendora PRIVATE ${ARGN})
  endif()
endfunction()

# vendora_add_test(<name> LABELS <label>... SOURCES <file>... [LIBS <lib>...])
# One GoogleTest executable; every case it holds is registered with CTest under the given labels.
function(vendora_add_test name)
  cmake_parse_arguments(T "" "" "LABELS;SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE vendora_test_support ${T_LIBS})
  # Parameterised cases are named by their own name generators; NO_PRETTY_VALUES keeps the printed
  # parameter bytes out of the CTest names.
  gtest_discover_tests(${name}
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 600)
  # Discovery writes the properties out unquoted, so a second label would become a property name of its
  # own. The labels are set by a script CTest runs after the discovered tests are defined instead.
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  file(GENERATE OUTPUT ${script} CONTENT
"foreach(t IN LISTS ${name}_TESTS)\n  set_tests_properties(\"\${t}\" PROPERTIES LABELS \"${T_LABELS}\")\nendforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
