# The floors of the libraries (cmake/floors.txt) are checked by the test "floors"
# (scripts/check-floors) against what the build really links: this writes every library's and
# program's direct link dependencies, as CMake resolves them, to <build>/floors/links.txt.

# jorv_program(<target>): an executable whose link line has a floor of its own in
# cmake/floors.txt (the programs, and the test that stands in for a program yet to come).
function(jorv_program target)
  set_property(GLOBAL APPEND PROPERTY JORV_PROGRAMS ${target})
endfunction()

# Called once, after every library and program is defined. One line per target, fields
# separated by tabs: kind, name, source folder, direct link dependencies (a CMake list), and for
# programs their sources, for libraries built from some files of a shared folder those files (CMake
# lists).
function(jorv_write_floor_links)
  get_property(libraries GLOBAL PROPERTY JORV_LIBRARIES)
  get_property(programs GLOBAL PROPERTY JORV_PROGRAMS)
  set(text "")
  foreach(target ${libraries} ${programs})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      set(links "$<TARGET_PROPERTY:${target},INTERFACE_LINK_LIBRARIES>")
    else()
      set(links "$<TARGET_PROPERTY:${target},LINK_LIBRARIES>")
    endif()
    if(target IN_LIST programs)
      string(APPEND text "program\t${target}\t$<TARGET_PROPERTY:${target},SOURCE_DIR>\t${links}\t$<TARGET_PROPERTY:${target},SOURCES>\n")
    else()
      string(APPEND text "library\t${target}\t$<TARGET_PROPERTY:${target},SOURCE_DIR>\t${links}\t$<TARGET_PROPERTY:${target},JORV_OWNED_FILES>\n")
    endif()
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/floors/links.txt CONTENT "${text}")
endfunction()
