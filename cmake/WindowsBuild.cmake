# The libraries of the Windows build. Tcl/Tk, PCRE2 and GoogleTest come from the prefix that
# scripts/windows-deps.sh fills; zlib is the static one of libz-mingw-w64-dev. There is no ICU:
# the Windows API converts between code pages.
#
# The folders link the same target names on both systems: Tcl/Tk and PCRE2 get the names that
# pkg-config gives them on Linux.
set(TAVRELO_WINDOWS_DEPS "$ENV{TAVRELO_WINDOWS_DEPS}" CACHE PATH
    "The prefix of the Windows libraries (scripts/windows-deps.sh)")
if(NOT TAVRELO_WINDOWS_DEPS)
  set(TAVRELO_WINDOWS_DEPS "$ENV{HOME}/.cache/tavrelo/windows-deps" CACHE PATH
      "The prefix of the Windows libraries (scripts/windows-deps.sh)" FORCE)
endif()
if(NOT EXISTS "${TAVRELO_WINDOWS_DEPS}/stamp")
  message(FATAL_ERROR "No Windows libraries in ${TAVRELO_WINDOWS_DEPS}: "
                      "scripts/windows-deps.sh builds them")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${TAVRELO_WINDOWS_DEPS}")

# Tcl/Tk: the win/ build installs import libraries and headers, no pkg-config files.
find_path(TCLTK_INCLUDE_DIR tk.h REQUIRED)
find_library(TCL_IMPORT_LIBRARY tcl86 REQUIRED)
find_library(TK_IMPORT_LIBRARY tk86 REQUIRED)
add_library(PkgConfig::TCLTK INTERFACE IMPORTED)
target_include_directories(PkgConfig::TCLTK INTERFACE "${TCLTK_INCLUDE_DIR}")
target_link_libraries(PkgConfig::TCLTK INTERFACE "${TK_IMPORT_LIBRARY}" "${TCL_IMPORT_LIBRARY}")

# PCRE2, static: its header declares the functions as DLL imports unless told otherwise.
find_path(PCRE2_INCLUDE_DIR pcre2.h REQUIRED)
find_library(PCRE2_LIBRARY NAMES libpcre2-8.a REQUIRED)
add_library(PkgConfig::PCRE2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::PCRE2 INTERFACE "${PCRE2_INCLUDE_DIR}")
target_compile_definitions(PkgConfig::PCRE2 INTERFACE PCRE2_STATIC)
target_link_libraries(PkgConfig::PCRE2 INTERFACE "${PCRE2_LIBRARY}")

set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)
if(BUILD_TESTING)
  find_package(GTest CONFIG REQUIRED)
endif()

# Each program carries its C and C++ runtime (libgcc, libstdc++, winpthread) and zlib: the folder
# a user copies holds our programs and the Tcl/Tk DLLs, nothing else.
add_link_options(-static)

# The DLLs and script libraries that the programs load, for the folder a user copies
# (scripts/build-windows.sh) and for the tests.
set(TAVRELO_WINDOWS_DLLS "${TAVRELO_WINDOWS_DEPS}/bin/tcl86.dll" "${TAVRELO_WINDOWS_DEPS}/bin/tk86.dll")
# tcl8 holds Tcl's modules (msgcat for Tk's dialogs); dde1.4 the dde command.
set(TAVRELO_WINDOWS_SCRIPT_LIBRARIES tcl8.6 tk8.6 tcl8 dde1.4)

# Every program of the build, tests included, lands in one folder beside the DLLs and the script
# libraries, the layout of the folder a user copies: Windows finds the DLLs beside the program,
# and the programs find lib/tcl8.6 beside themselves.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${TAVRELO_BIN_DIR}")
set(runtime_files)
foreach(dll IN LISTS TAVRELO_WINDOWS_DLLS)
  get_filename_component(name "${dll}" NAME)
  add_custom_command(OUTPUT "${TAVRELO_BIN_DIR}/${name}"
                     COMMAND ${CMAKE_COMMAND} -E copy "${dll}" "${TAVRELO_BIN_DIR}/${name}"
                     DEPENDS "${dll}" "${TAVRELO_WINDOWS_DEPS}/stamp")
  list(APPEND runtime_files "${TAVRELO_BIN_DIR}/${name}")
endforeach()
foreach(library IN LISTS TAVRELO_WINDOWS_SCRIPT_LIBRARIES)
  set(copied "${CMAKE_BINARY_DIR}/script-libraries/${library}.copied")
  add_custom_command(OUTPUT "${copied}"
                     COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/script-libraries"
                     COMMAND ${CMAKE_COMMAND} -E rm -rf "${TAVRELO_BIN_DIR}/lib/${library}"
                     COMMAND ${CMAKE_COMMAND} -E copy_directory
                             "${TAVRELO_WINDOWS_DEPS}/lib/${library}" "${TAVRELO_BIN_DIR}/lib/${library}"
                     COMMAND ${CMAKE_COMMAND} -E touch "${copied}"
                     DEPENDS "${TAVRELO_WINDOWS_DEPS}/stamp")
  list(APPEND runtime_files "${copied}")
endforeach()
add_custom_target(windows_runtime ALL DEPENDS ${runtime_files})

# ctest runs the Windows programs under Wine, in a Wine prefix of this build folder's own.
set(TAVRELO_WINE_RUN "${CMAKE_SOURCE_DIR}/scripts/wine-run.sh")
set(TAVRELO_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine")
set(CMAKE_CROSSCOMPILING_EMULATOR "${TAVRELO_WINE_RUN};${TAVRELO_WINE_PREFIX}")
if(BUILD_TESTING)
  # The end-to-end scripts under Wine compare the Windows plotter with the Linux one, from the
  # Linux build folder that ./test.sh makes.
  set(TAVRELO_LINUX_BUILD "${CMAKE_SOURCE_DIR}/build" CACHE PATH
      "The Linux build whose plotter the Windows one is compared with")
  set(TAVRELO_WINE_E2E_ENVIRONMENT
      "WINE_RUN=${TAVRELO_WINE_RUN}"
      "WINE_PREFIX=${TAVRELO_WINE_PREFIX}"
      "WINDOWS_BUILD=${CMAKE_BINARY_DIR}"
      "WINDOWS_BIN=${TAVRELO_BIN_DIR}"
      "WINDOWS_DEPS=${TAVRELO_WINDOWS_DEPS}"
      "WINDOWS_TCLSH=${TAVRELO_WINDOWS_DEPS}/bin/tclsh86.exe"
      "LINUX_TAVRELO=${TAVRELO_LINUX_BUILD}/bin/tavrelo")

  # Made once, before the first test program is asked for its tests.
  add_custom_command(OUTPUT "${TAVRELO_WINE_PREFIX}/.made-by-wine-run"
                     COMMAND "${TAVRELO_WINE_RUN}" "${TAVRELO_WINE_PREFIX}"
                     COMMENT "Making the Wine prefix of the tests")
  add_custom_target(wine_prefix DEPENDS "${TAVRELO_WINE_PREFIX}/.made-by-wine-run")
endif()
