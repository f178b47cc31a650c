# Runs at install time (cmake --install): lays the designer's desktop entry, the album file type
# and the icons under <prefix>/share and refreshes the desktop's caches of that prefix. Expects
# JORV_DESKTOP_SOURCE (resources/desktop) and JORV_DESKTOP_BINARY (a scratch folder of the build).
set(prefix "${CMAKE_INSTALL_PREFIX}")

set(JORV_DESIGNER "${prefix}/bin/JorvDesigner")
configure_file("${JORV_DESKTOP_SOURCE}/com.Jorv.Qubalo.desktop.in"
               "${JORV_DESKTOP_BINARY}/com.Jorv.Qubalo.desktop" @ONLY)
file(INSTALL "${JORV_DESKTOP_BINARY}/com.Jorv.Qubalo.desktop" DESTINATION "${prefix}/share/applications")
file(INSTALL "${JORV_DESKTOP_SOURCE}/jorv-album.xml" DESTINATION "${prefix}/share/mime/packages")
foreach(size 48 256)
  file(INSTALL "${JORV_DESKTOP_SOURCE}/icons/${size}/com.Jorv.Qubalo.png"
       DESTINATION "${prefix}/share/icons/hicolor/${size}x${size}/apps")
endforeach()

# A package's own triggers refresh the caches; a direct installation does it here, so that the
# desktop knows the album type and its program at once.
if("$ENV{DESTDIR}" STREQUAL "")
  find_program(update_mime update-mime-database)
  find_program(update_desktop update-desktop-database)
  if(update_mime)
    execute_process(COMMAND "${update_mime}" "${prefix}/share/mime")
  endif()
  if(update_desktop)
    execute_process(COMMAND "${update_desktop}" "${prefix}/share/applications")
  endif()
endif()
