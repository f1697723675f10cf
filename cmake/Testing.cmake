# tavrelo_add_unit_test(<name> SOURCES <files...> LIBRARIES <targets...>)
# A GoogleTest program whose cases become CTest tests with the label "unit"; they run again under
# the sanitizers in CI.
function(tavrelo_add_unit_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    PROPERTIES LABELS unit TIMEOUT 120
    DISCOVERY_TIMEOUT 60)
endfunction()
