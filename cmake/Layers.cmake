# The layers of the program, each its own static library, linked like any other: nothing in a layer registers
# itself from a static initializer (each layer has one explicit registration call, see Engine/RuntimeLayer.h), so
# the linker may leave out whatever a program does not use.
#
# A layer's headers are reached through an include tree of its own in the build folder (include/<layer>/), made of
# links into src/ that keep the spelling the code uses ("Engine/Time.h", "_Game/Board/..."). A layer's public
# include path is its own tree; it sees the trees of the layers it links and nothing else, so a header of a layer
# above it is simply not there and including one fails the build.

set(SHELFPACK_INCLUDE_ROOT "${CMAKE_BINARY_DIR}/include")

# Mirrors the folder `from` at `to` with links, leaving out the folders listed in `excluded` (absolute paths).
# Folders that hold an excluded one are rebuilt entry by entry; every other entry is one link.
function(_shelfpack_mirror from to excluded)
  file(MAKE_DIRECTORY "${to}")
  # Re-checked at build time: a file added next to an excluded folder gets its link on the next build.
  file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true "${from}/*")
  foreach(entry IN LISTS entries)
    get_filename_component(leaf "${entry}" NAME)
    if(entry IN_LIST excluded)
      continue()
    endif()
    set(holds_excluded FALSE)
    foreach(ex IN LISTS excluded)
      string(FIND "${ex}" "${entry}/" at)
      if(at EQUAL 0)
        set(holds_excluded TRUE)
      endif()
    endforeach()
    if(holds_excluded)
      _shelfpack_mirror("${entry}" "${to}/${leaf}" "${excluded}")
    else()
      file(CREATE_LINK "${entry}" "${to}/${leaf}" SYMBOLIC)
    endif()
  endforeach()
endfunction()

# shelfpack_layer(name DIRS <folders under the source root> [EXCLUDE <folders>] [DEPS <targets>])
# One static library from the .cpp files of its folders, with its include tree as its public include path.
function(shelfpack_layer name)
  cmake_parse_arguments(L "" "" "DIRS;EXCLUDE;DEPS" ${ARGN})
  set(sources)
  set(excluded)
  foreach(ex IN LISTS L_EXCLUDE)
    string(REGEX REPLACE "/$" "" ex "${ex}")
    list(APPEND excluded "${CMAKE_SOURCE_DIR}/${ex}")
  endforeach()
  set(tree "${SHELFPACK_INCLUDE_ROOT}/${name}")
  file(REMOVE_RECURSE "${tree}")
  foreach(dir IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
    # src/Engine/Render/GL is reached as "Engine/Render/GL/...": the tree holds the path below src/.
    string(REGEX REPLACE "^src/" "" spelled "${dir}")
    get_filename_component(parent "${tree}/${spelled}" DIRECTORY)
    set(holds_excluded FALSE)
    foreach(ex IN LISTS excluded)
      string(FIND "${ex}" "${CMAKE_SOURCE_DIR}/${dir}/" at)
      if(at EQUAL 0)
        set(holds_excluded TRUE)
      endif()
    endforeach()
    if(holds_excluded)
      _shelfpack_mirror("${CMAKE_SOURCE_DIR}/${dir}" "${tree}/${spelled}" "${excluded}")
    else()
      file(MAKE_DIRECTORY "${parent}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${dir}" "${tree}/${spelled}" SYMBOLIC)
    endif()
  endforeach()
  foreach(ex IN LISTS excluded)
    list(FILTER sources EXCLUDE REGEX "^${ex}/")
  endforeach()
  if(NOT sources)
    # A layer with no sources yet still gets an object so it links like the others.
    set(stub "${CMAKE_BINARY_DIR}/generated/${name}_empty.cpp")
    file(WRITE "${stub}" "// This layer has no sources yet.\n")
    set(sources "${stub}")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${tree}")
  target_link_libraries(${name} PUBLIC ${L_DEPS})
  set(SHELFPACK_LAYERS ${SHELFPACK_LAYERS} ${name} PARENT_SCOPE)
endfunction()

# shelfpack_layer_probe(<name> LAYER <layer> INCLUDE <header> [REACHES])
# A test that compiles one line, `#include "<header>"`, with exactly the include path that <layer>'s own sources
# get. Without REACHES it passes only when the header is not found (a header of a layer above); with REACHES,
# only when it compiles (the probe itself works).
function(shelfpack_layer_probe name)
  cmake_parse_arguments(P "REACHES" "LAYER;INCLUDE" "" ${ARGN})
  set(probe "${CMAKE_BINARY_DIR}/layer-probes/${name}.cpp")
  file(WRITE "${probe}" "#include \"${P_INCLUDE}\"\n")
  set(dirs "$<FILTER:$<TARGET_PROPERTY:${P_LAYER},INCLUDE_DIRECTORIES>,EXCLUDE,^/usr/include/?$>")
  add_test(NAME layer_probe.${name}
    COMMAND "${CMAKE_CXX_COMPILER}" -std=c++20 -fsyntax-only "$<$<BOOL:${dirs}>:-I$<JOIN:${dirs},;-I>>" "${probe}"
    COMMAND_EXPAND_LISTS)
  if(P_REACHES)
    return()
  endif()
  string(REPLACE "." "\\." escaped "${P_INCLUDE}")
  set_tests_properties(layer_probe.${name} PROPERTIES
    PASS_REGULAR_EXPRESSION "fatal error: ${escaped}: No such file or directory")
endfunction()

# One test program per folder of tests/, every test registered with CTest.
function(shelfpack_tests name)
  cmake_parse_arguments(T "" "LABEL" "DIRS;DEPS;ENV" ${ARGN})
  set(sources)
  foreach(dir IN LISTS T_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${T_ENV}" TIMEOUT 120 LABELS "${T_LABEL}")
endfunction()

