# Locales that the tests of log run in, which a Debian system does not have by itself. They are
# made with localedef into the build folder: no root rights are needed and the system's locale
# archive stays as it is. Made once, and again when missing. A test that uses them points LOCPATH
# at TAVRELO_TEST_LOCALES; glibc then looks there, and in the system's locale folder, not in the
# archive.
set(TAVRELO_TEST_LOCALES ${CMAKE_BINARY_DIR}/locales)

# "<source locale> <character set>"; ka_GE.GEORGIAN-PS has a set that ICU cannot convert to.
# Wine takes the ANSI code page from the locale: 1252, 932 and 936 for the Windows build's tests.
if(WIN32)
  set(test_locales "en_US UTF-8" "ja_JP UTF-8" "zh_CN UTF-8")
else()
  set(test_locales "zh_CN GB18030" "ka_GE GEORGIAN-PS")
endif()
set(locale_outputs)
foreach(entry IN LISTS test_locales)
  string(REPLACE " " ";" entry "${entry}")
  list(GET entry 0 source)
  list(GET entry 1 charset)
  set(folder ${TAVRELO_TEST_LOCALES}/${source}.${charset})
  # Made under another name first, so that an interrupted run leaves no half-made locale.
  add_custom_command(
    OUTPUT ${folder}/LC_CTYPE
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder} ${folder}.part
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TAVRELO_TEST_LOCALES}
    COMMAND localedef --no-archive -i ${source} -f ${charset} ${folder}.part
    COMMAND ${CMAKE_COMMAND} -E rename ${folder}.part ${folder}
    COMMENT "Making the test locale ${source}.${charset}"
    VERBATIM)
  list(APPEND locale_outputs ${folder}/LC_CTYPE)
endforeach()
add_custom_target(test_locales DEPENDS ${locale_outputs})

# Gives a test program the locales: built before it, their folder in TAVRELO_TEST_LOCALES.
function(tavrelo_use_test_locales target)
  add_dependencies(${target} test_locales)
  target_compile_definitions(${target} PRIVATE TAVRELO_TEST_LOCALES="${TAVRELO_TEST_LOCALES}")
endfunction()
