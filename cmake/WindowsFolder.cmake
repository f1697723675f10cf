# The folder that a user copies to a Windows machine and runs the programs from:
#   cmake --install <build folder> --prefix <folder>     (scripts/build-windows.sh does this)
# It holds the two programs, the plotter's worker program (tavrelo-math.exe, which evaluates typed
# functions), the Tcl/Tk DLLs beside them, and the script libraries in lib/, which the programs find
# relative to themselves.
install(TARGETS tavrelo tavrelo-math kerrow RUNTIME DESTINATION .)
install(FILES ${TAVRELO_WINDOWS_DLLS} DESTINATION .)
foreach(library IN LISTS TAVRELO_WINDOWS_SCRIPT_LIBRARIES)
  install(DIRECTORY "${TAVRELO_WINDOWS_DEPS}/lib/${library}" DESTINATION lib
          PATTERN "*.a" EXCLUDE) # import libraries serve linking only
endforeach()
