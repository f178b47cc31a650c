# Helpers that give every folder of the project the same shape:
# one static library per src/<folder>, one test executable per tests/<folder>.

option(JORV_WERROR "Treat warnings in the project's own code as errors" OFF)

set(JORV_WARNINGS -Wall -Wextra)
if(JORV_WERROR)
  list(APPEND JORV_WARNINGS -Werror)
endif()
# Two: each shard starts the whole executable under the sanitizers (half a processor-second to a
# second and a half), which is most of what the smaller executables cost; the widget tests keep
# every core busy meanwhile.
set(JORV_TEST_SHARDS 2 CACHE STRING "How many processes each GoogleTest executable is split into")

# The instrumented build: every target with AddressSanitizer and UndefinedBehaviorSanitizer. The
# code that ships (libraries, programs) and the fuzz targets are also optimised lightly and carry
# libFuzzer's coverage, so that the fuzz targets link the same library objects as the tests; the
# tests' own sources are compiled unoptimised and without coverage (half the compile time, and their
# speed is their libraries').
set(JORV_SHIPPED_COMPILE_OPTIONS "")
set(JORV_TEST_COMPILE_OPTIONS "")
if(JORV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  set(JORV_TEST_COMPILE_OPTIONS -O0)
  if(JORV_FUZZ_TARGETS)
    set(JORV_SHIPPED_COMPILE_OPTIONS -fsanitize=fuzzer-no-link)
  endif()
endif()

# Precompiled headers: the standard and toolkit headers nearly every source includes are parsed
# once instead of once per source.
# On by default with clang, whose precompiled headers are small and shared between targets; g++
# would make a large one per target, which costs more than it saves.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(jorv_pch_default ON)
else()
  set(jorv_pch_default OFF)
endif()
option(JORV_PCH "Precompile the standard and toolkit headers most sources include" ${jorv_pch_default})
set(JORV_PCH_STD
  <algorithm> <array> <atomic> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <functional> <limits> <map> <memory> <mutex> <optional> <string> <utility> <vector>)
set(JORV_PCH_QT ${JORV_PCH_STD}
  <QByteArray> <QColor> <QDir> <QFile> <QFileInfo> <QHash> <QImage> <QObject> <QPainter>
  <QPointer> <QString> <QStringList> <QVariant> <QWidget>)
set(JORV_PCH_TEST ${JORV_PCH_QT} <gtest/gtest.h> <QTemporaryDir> <QtTest>)
# clang accepts a precompiled header made without a target's own macro definitions, so one header
# per kind, made once, serves every target of that kind; g++ insists on the same definitions, so
# there every target makes its own.
set(JORV_PCH_SHARED OFF)
if(JORV_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(JORV_PCH_SHARED ON)
  # Keeps the compiler cache's hits across rebuilds of a precompiled header.
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

# One header per kind that includes the kind's headers; C sources of a target take none.
foreach(kind STD QT TEST)
  set(text "// Generated: the headers precompiled for the ${kind} targets.\n")
  foreach(header ${JORV_PCH_${kind}})
    string(APPEND text "#include ${header}\n")
  endforeach()
  string(TOLOWER ${kind} lower)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pch/jorv_pch_${lower}.h CONTENT "${text}")
endforeach()

# The target that makes the shared precompiled header of a kind, with the union of the toolkit
# modules its users link and their compile options (which must match: optimisation, sanitizers).
function(jorv_pch_maker kind)
  string(TOLOWER ${kind} lower)
  set(maker jorv_pch_${lower})
  if(TARGET ${maker})
    return()
  endif()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pch/${maker}.cpp
       CONTENT "// Compiles the precompiled header of the ${kind} targets.\n")
  add_library(${maker} STATIC ${CMAKE_BINARY_DIR}/pch/${maker}.cpp)
  set_target_properties(${maker} PROPERTIES AUTOMOC OFF)
  target_compile_options(${maker} PRIVATE ${JORV_WARNINGS})
  if(kind STREQUAL "TEST")
    target_compile_options(${maker} PRIVATE ${JORV_TEST_COMPILE_OPTIONS})
    # The test library's headers without its per-folder test-case definitions, which clang would
    # otherwise find different in every user of the header.
    target_include_directories(${maker} PRIVATE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${maker} PRIVATE QT_TESTLIB_LIB)
    target_link_libraries(${maker} PRIVATE GTest::gtest)
  else()
    target_compile_options(${maker} PRIVATE ${JORV_SHIPPED_COMPILE_OPTIONS})
  endif()
  # Every user links the toolkit (the platform layer does), which also decides their code model.
  target_link_libraries(${maker} PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::PrintSupport)
  target_precompile_headers(${maker} PRIVATE
    "$<$<COMPILE_LANGUAGE:CXX>:${CMAKE_BINARY_DIR}/pch/jorv_pch_${lower}.h>")
endfunction()

# jorv_use_pch(<target> STD|QT|TEST)
function(jorv_use_pch target kind)
  if(NOT JORV_PCH)
    return()
  endif()
  string(TOLOWER ${kind} lower)
  if(JORV_PCH_SHARED)
    jorv_pch_maker(${kind})
    target_precompile_headers(${target} REUSE_FROM jorv_pch_${lower})
  else()
    target_precompile_headers(${target} PRIVATE
      "$<$<COMPILE_LANGUAGE:CXX>:${CMAKE_BINARY_DIR}/pch/jorv_pch_${lower}.h>")
  endif()
endfunction()

# moc reads the project's own headers only. Given the toolkit's include folders too, it
# preprocesses the toolkit's headers anew for every file it reads: three quarters of its time,
# about six processor-minutes of the instrumented build. The classes it reads are ours, so its
# meta-object code is the same; only the includes it adds for the types of signals and
# properties go, and our headers include those types themselves. Set on every target once the
# project is read (jorv_moc_own_headers below).
get_target_property(jorv_qt_moc Qt6::moc IMPORTED_LOCATION)
set(jorv_qt_headers ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_HEADERS})
set(jorv_qt_mkspecs ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_ARCHDATA}/mkspecs)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/jorv-moc
     CONTENT "#!/bin/sh
# moc without the toolkit's include folders (generated by cmake/JorvTargets.cmake).
for argument in \"$@\"; do
  shift
  case \"$argument\" in
    -I${jorv_qt_headers} | -I${jorv_qt_headers}/* | -I${jorv_qt_mkspecs}/*) ;;
    *) set -- \"$@\" \"$argument\" ;;
  esac
done
exec ${jorv_qt_moc} \"$@\"
"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                      WORLD_EXECUTE)

# Whether automoc has anything to do in the target: a Q_OBJECT, Q_GADGET or Q_NAMESPACE in one of
# its sources or in the header of the same name beside one (what automoc reads). A source that
# does not exist yet (generated) counts as one.
function(jorv_target_needs_moc target result)
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  foreach(source ${sources})
    if(source MATCHES "^\\$<")
      continue()
    endif()
    if(NOT IS_ABSOLUTE ${source})
      set(source ${folder}/${source})
    endif()
    if(NOT EXISTS ${source})
      set(${result} TRUE PARENT_SCOPE)
      return()
    endif()
    get_filename_component(stem ${source} NAME_WLE)
    get_filename_component(source_folder ${source} DIRECTORY)
    foreach(file ${source} ${source_folder}/${stem}.h ${source_folder}/${stem}.hpp)
      if(EXISTS ${file})
        file(STRINGS ${file} found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
        if(found)
          set(${result} TRUE PARENT_SCOPE)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set(${result} FALSE PARENT_SCOPE)
endfunction()

# Every target of the folder and its subfolders: moc with the project's own headers, and no
# automatic moc step at all where it would find nothing (an empty step and an empty file to
# compile per program, benchmark and test helper).
function(jorv_moc_own_headers directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(automoc ${target} AUTOMOC)
    if(NOT automoc)
      continue()
    endif()
    jorv_target_needs_moc(${target} needed)
    if(needed)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/jorv-moc)
    else()
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    jorv_moc_own_headers(${subdirectory})
  endforeach()
endfunction()
cmake_language(DEFER CALL jorv_moc_own_headers ${CMAKE_SOURCE_DIR})

# Batched sources: a library's sources are compiled thirty-two at a time, so that a batch parses
# the headers its sources share once (a changed file recompiles its batch). On in every build, so
# that the build a developer makes is the one the tests check. A GoogleTest executable's files are
# batched too, sixteen at a time, and a folder's Qt Test classes eight at a time: most of a test
# file's compile time goes to the headers and templates it shares with its neighbours (eight
# widget test files cost a quarter of their compile time apart).
option(JORV_UNITY "Compile each library's and test executable's sources in batches" ON)

# jorv_ships(<targets>...): what the target "shipped" builds (the libraries, the programs and the
# benchmarks, without the tests; plus the helpers of the few tests that run in that build).
function(jorv_ships)
  set_property(GLOBAL APPEND PROPERTY JORV_SHIPPED_TARGETS ${ARGN})
endfunction()

# jorv_batch_by_folder(<target> <sources>): the target's batches each hold files of one folder (up
# to thirty-two), so that a program using one part of a library does not link the objects of
# another part that happened to share a batch with it (and the system libraries those need).
function(jorv_batch_by_folder target sources)
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
  foreach(source ${sources})
    file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR} ${source})
    get_filename_component(folder "${relative}" DIRECTORY)
    string(MAKE_C_IDENTIFIER "batch_${folder}" group)
    if(NOT DEFINED count_${group})
      set(count_${group} 0)
    endif()
    math(EXPR batch "${count_${group}} / 32")
    math(EXPR count_${group} "${count_${group}} + 1")
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${group}_${batch})
  endforeach()
endfunction()

# jorv_add_library(<name> [FLAT] [NO_QT_PCH] [BATCH_BY_FOLDER] [EXCLUDE <subfolders>...]
#                   [FILES <stems>...] [DEPS <targets>...])
# Builds every .cpp/.c of the current folder and its subfolders (FLAT: of the folder only, for a
# folder whose subfolders are libraries of their own; EXCLUDE: without the named subfolders, which
# are libraries of their own) into the static library <name>. FILES: only the named files of the
# current folder (<stem>.h and <stem>.cpp), for a lower library that shares its folder with the
# one built from the rest; it is added first, and the other library leaves its sources out.
# NO_QT_PCH: a library without the toolkit precompiles only the standard headers.
# BATCH_BY_FOLDER: its batches never mix files of two folders (jorv_batch_by_folder).
# src/ is the one include root: every header is named with its folder ("PictureLib/picture/CPicture.h"),
# also inside its own folder, so a header reads the same wherever it is included.
function(jorv_add_library name)
  cmake_parse_arguments(ARG "FLAT;NO_QT_PCH;BATCH_BY_FOLDER" "" "EXCLUDE;FILES;DEPS" ${ARGN})
  set(owned "")
  if(ARG_FILES)
    set(sources "")
    foreach(stem ${ARG_FILES})
      set(found FALSE)
      foreach(suffix .h .hpp .cpp .c)
        set(file ${CMAKE_CURRENT_SOURCE_DIR}/${stem}${suffix})
        if(EXISTS ${file})
          list(APPEND owned ${file})
          set(found TRUE)
          if(suffix MATCHES "^\\.c")
            list(APPEND sources ${file})
          endif()
        endif()
      endforeach()
      if(NOT found)
        message(FATAL_ERROR "jorv_add_library(${name}): no file ${stem} in ${CMAKE_CURRENT_SOURCE_DIR}")
      endif()
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY JORV_CLAIMED_SOURCES ${sources})
  else()
    if(ARG_FLAT)
      set(glob GLOB)
    else()
      set(glob GLOB_RECURSE)
    endif()
    file(${glob} sources CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
    foreach(subfolder ${ARG_EXCLUDE})
      list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${subfolder}/")
    endforeach()
    # The files of a lower library built from the same folder.
    get_property(claimed DIRECTORY PROPERTY JORV_CLAIMED_SOURCES)
    if(claimed)
      list(REMOVE_ITEM sources ${claimed})
    endif()
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_compile_options(${name} PRIVATE ${JORV_WARNINGS} ${JORV_SHIPPED_COMPILE_OPTIONS})
    if(JORV_UNITY)
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 32)
      if(ARG_BATCH_BY_FOLDER)
        jorv_batch_by_folder(${name} "${sources}")
      endif()
    endif()
    if(ARG_NO_QT_PCH)
      jorv_use_pch(${name} STD)
    else()
      jorv_use_pch(${name} QT)
    endif()
    set(scope PUBLIC)
  else()
    # A folder whose first sources have not landed yet.
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} ${scope} ${ARG_DEPS})
  jorv_ships(${name})
  # The files a FILES library owns in its folder, for the floors' check of includes.
  set_property(TARGET ${name} PROPERTY JORV_OWNED_FILES "${owned}")
  # Its floor (cmake/floors.txt) is checked by the test "floors".
  set_property(GLOBAL APPEND PROPERTY JORV_LIBRARIES ${name})
endfunction()

# jorv_test_batches(<target> <size>): the test executable's files compile in batches of <size>.
function(jorv_test_batches target size)
  if(NOT JORV_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
  # A test case derives from its file's fixture in an unnamed namespace; g++ finds that worth a
  # warning once the file is included by a batch instead of compiled on its own.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# jorv_follows_programs_setting(<targets>...): the targets (tests, their helpers, benchmarks) keep
# the programs' files in the folder the setting JORV_PROGRAMS_DIR names (tests/support/
# ProgramsFolderSetting.cpp, linked as an object so that its start-up step is never left out). No
# program of the family gets it.
function(jorv_follows_programs_setting)
  if(NOT TARGET jorv_programs_setting)
    add_library(jorv_programs_setting OBJECT ${CMAKE_SOURCE_DIR}/tests/support/ProgramsFolderSetting.cpp)
    target_compile_options(jorv_programs_setting PRIVATE ${JORV_WARNINGS})
    target_link_libraries(jorv_programs_setting PUBLIC platform_core)
  endif()
  foreach(target ${ARGN})
    # A library (the tests' harness) hands the object on to every executable that links it.
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_link_libraries(${target} PRIVATE $<TARGET_OBJECTS:jorv_programs_setting> platform_core)
    else()
      target_link_libraries(${target} INTERFACE $<TARGET_OBJECTS:jorv_programs_setting> platform_core)
    endif()
  endforeach()
endfunction()

# jorv_add_test(<folder> [WIDGETS] [SHARDS <n>] [DEPS <targets>...])
# Builds every .cpp of tests/<folder> into the executable test_<folder> and registers its
# GoogleTest cases with CTest in shards (JORV_TEST_SHARDS, or SHARDS for an executable whose cases
# take long: more, shorter shards keep every core busy to the end of the run). Executables marked
# WIDGETS drive Qt widgets; the others are the plain tests (label "plain").
function(jorv_add_test folder)
  cmake_parse_arguments(ARG "WIDGETS" "SHARDS" "DEPS" ${ARGN})
  set(target test_${folder})
  # Qt Test executables live in the ui/ subfolder and are added with jorv_add_qtest.
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  jorv_test_batches(${target} 16)
  target_compile_options(${target} PRIVATE ${JORV_WARNINGS} ${JORV_TEST_COMPILE_OPTIONS})
  target_link_libraries(${target} PRIVATE jorv_testsupport ${ARG_DEPS})
  jorv_use_pch(${target} TEST)
  if(ARG_WIDGETS)
    set(labels widgets)
  else()
    set(labels plain)
    set_property(GLOBAL APPEND PROPERTY JORV_PLAIN_TESTS ${target})
  endif()
  # Each executable runs as a few shards rather than one process per test case: starting a
  # process (and its QApplication) costs more than most tests.
  set(shards ${JORV_TEST_SHARDS})
  set(cost 1)
  if(ARG_SHARDS)
    set(shards ${ARG_SHARDS})
    # Started first: a long shard started last would leave the other cores idle while it runs.
    set(cost 100)
  endif()
  math(EXPR last_shard "${shards} - 1")
  foreach(shard RANGE ${last_shard})
    add_test(NAME ${target}_${shard} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${target}_${shard} PROPERTIES
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}"
      LABELS "${labels}" TIMEOUT 900 COST ${cost})
  endforeach()
endfunction()

# jorv_add_qtest(<name> SOURCES <files>... [DEPS <targets>...])
# A Qt Test class for user-interface classes, registered with CTest as <name>. The classes of one
# test folder share one executable, qtests_<folder> (JORV_QTEST_TARGET in the caller's scope): its
# main (QtestMain.cpp) runs the class of the first source file that JORV_QTEST_MAIN entered, in the
# same private environment as the GoogleTest ones. One executable per folder rather than per class
# saves a link and a code-generation pass for each class.
function(jorv_add_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" folder "${folder}")
  set(target qtests_${folder})
  if(NOT TARGET ${target})
    add_executable(${target} ${CMAKE_SOURCE_DIR}/tests/support/QtestMain.cpp)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    jorv_test_batches(${target} 8)
    target_compile_options(${target} PRIVATE ${JORV_WARNINGS} ${JORV_TEST_COMPILE_OPTIONS})
    target_link_libraries(${target} PRIVATE jorv_testsupport Qt6::Test)
    jorv_use_pch(${target} TEST)
  endif()
  get_target_property(known ${target} SOURCES)
  foreach(source ${ARG_SOURCES})
    get_filename_component(source ${source} ABSOLUTE)
    if(NOT source IN_LIST known)
      target_sources(${target} PRIVATE ${source})
      list(APPEND known ${source})
    endif()
  endforeach()
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  list(GET ARG_SOURCES 0 first)
  get_filename_component(case ${first} NAME_WE)
  add_test(NAME ${name} COMMAND ${target} ${case})
  set_tests_properties(${name} PROPERTIES LABELS widgets TIMEOUT 300)
  set(JORV_QTEST_TARGET ${target} PARENT_SCOPE)
endfunction()
