# Test helpers. With BUILD_TESTING off they add nothing, so that the tests' folders need no
# conditions of their own.
if(BUILD_TESTING)
  enable_testing()
  include(GoogleTest)
  include(${CMAKE_CURRENT_LIST_DIR}/TestLocales.cmake)
endif()

# Programs that run at build time (test discovery) or in tests need, on Windows, the DLLs beside
# them and the Wine prefix made first.
function(tavrelo_runs_after_build target)
  foreach(needed windows_runtime wine_prefix)
    if(TARGET ${needed})
      add_dependencies(${target} ${needed})
    endif()
  endforeach()
endfunction()

# tavrelo_add_unit_test(<name> SOURCES <files...> LIBRARIES <targets...>
#                       [WINDOWS_SERIAL <gtest filter>] [WINDOWS_EXCLUDED <gtest filter>])
# A GoogleTest program whose cases become CTest tests with the label "unit"; they run again under
# the sanitizers in CI. In the Windows build, the cases that WINDOWS_SERIAL names run alone (under
# Wine a window that another test's window covers may never become visible), and those that
# WINDOWS_EXCLUDED names are not run: the caller says why.
function(tavrelo_add_unit_test name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(ARG "" "WINDOWS_SERIAL;WINDOWS_EXCLUDED" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  tavrelo_runs_after_build(${name})
  # NO_PRETTY_VALUES: name parameterised cases by their instance names, not by a dump of the
  # parameter's bytes, which holds addresses that change from build to build. Under Wine a test
  # program takes seconds to start (more on a busy machine, also when the build asks it for its
  # tests), and windows are slower to make and destroy.
  if(NOT WIN32)
    gtest_discover_tests(${name} PROPERTIES LABELS unit TIMEOUT 120
                         DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES)
    return()
  endif()
  # The cases that run in parallel: all but the serial and the excluded ones.
  set(others)
  foreach(filter IN ITEMS "${ARG_WINDOWS_SERIAL}" "${ARG_WINDOWS_EXCLUDED}")
    if(filter)
      list(APPEND others "${filter}")
    endif()
  endforeach()
  list(JOIN others ":" others)
  gtest_discover_tests(${name} PROPERTIES LABELS unit TIMEOUT 300
                       DISCOVERY_TIMEOUT 300 NO_PRETTY_VALUES TEST_FILTER "-${others}")
  if(ARG_WINDOWS_SERIAL)
    gtest_discover_tests(${name} PROPERTIES LABELS unit TIMEOUT 300 RUN_SERIAL ON
                         DISCOVERY_TIMEOUT 300 NO_PRETTY_VALUES TEST_FILTER "${ARG_WINDOWS_SERIAL}")
  endif()
endfunction()
