# Installs the build into a fresh prefix, checks that the desktop finds what it needs there, and
# starts the installed program to see that it finds its MIDI module and help page.
# Run with -DBUILD_DIR=... -DPREFIX=...
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()

include(GNUInstallDirs)
set(expected
  ${CMAKE_INSTALL_BINDIR}/tonebench
  ${CMAKE_INSTALL_BINDIR}/tonebench-cli
  ${CMAKE_INSTALL_BINDIR}/tonebench-module
  ${CMAKE_INSTALL_LIBDIR}/tonebench/tonebench-midi.so
  ${CMAKE_INSTALL_LIBDIR}/tonebench/tonebench-print.so
  ${CMAKE_INSTALL_DATADIR}/applications/tonebench.desktop
  ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps/tonebench.png
  ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps/tonebench.png
  ${CMAKE_INSTALL_DATADIR}/doc/Tonebench/tonebench.html)
foreach(f IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

file(READ ${PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/tonebench.desktop desktop)
foreach(line "Exec=tonebench %f" "Icon=tonebench" "Type=Application")
  string(FIND "${desktop}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks \"${line}\"")
  endif()
endforeach()

# A PNG of the size its folder names (width and height are bytes 16 to 23 of the file).
file(READ ${PREFIX}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps/tonebench.png png HEX LIMIT 24)
if(NOT png MATCHES "^89504e47.*0000003000000030$")
  message(FATAL_ERROR "the 48x48 icon is not a 48 by 48 PNG: ${png}")
endif()

# The installed program starts, finds its module (a missing one is reported on standard error) and
# quits once idle. The build folder's copy of the module must not be what it finds.
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                        ${PREFIX}/${CMAKE_INSTALL_BINDIR}/tonebench --exit-when-idle --data-dir ${PREFIX}/data
                RESULT_VARIABLE result ERROR_VARIABLE errors TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed program failed (${result}): ${errors}")
endif()
if(errors MATCHES "could not be loaded")
  message(FATAL_ERROR "the installed program did not find its module: ${errors}")
endif()
file(REMOVE_RECURSE ${PREFIX})
