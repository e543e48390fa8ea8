# One static library per layer, its sources gathered from its folders.
# A layer with no sources yet becomes an interface library so the layers above it still link.
function(shelfpack_layer name)
  cmake_parse_arguments(L "" "" "DIRS;EXCLUDE;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(ex IN LISTS L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${CMAKE_SOURCE_DIR}/${ex}")
  endforeach()
  # Layers are linked whole, so components and hooks that register themselves from static initializers
  # are never dropped by the linker.
  set(deps ${L_DEPS})
  if(NOT sources)
    # An empty layer still gets an object so it can be linked like the others.
    set(stub "${CMAKE_BINARY_DIR}/generated/${name}_empty.cpp")
    file(WRITE "${stub}" "// This layer has no sources yet.\n")
    set(sources "${stub}")
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${deps})
  set(SHELFPACK_LAYERS ${SHELFPACK_LAYERS} ${name} PARENT_SCOPE)
endfunction()

# Links layers whole into an executable.
function(shelfpack_link_layers target)
  set(objs)
  foreach(layer IN LISTS ARGN)
    list(APPEND objs "$<TARGET_FILE:${layer}>")
    add_dependencies(${target} ${layer})
  endforeach()
  # The archives once as a whole, then once more normally (the transitive link order is kept).
  target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${objs} "LINKER:--no-whole-archive")
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# One test program per folder of tests/, every test registered with CTest.
function(shelfpack_tests name)
  cmake_parse_arguments(T "" "" "DIRS;DEPS;ENV" ${ARGN})
  set(sources)
  foreach(dir IN LISTS T_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  set(layers)
  set(others)
  foreach(dep IN LISTS T_DEPS)
    if(dep IN_LIST SHELFPACK_LAYERS)
      list(APPEND layers ${dep})
    else()
      list(APPEND others ${dep})
    endif()
  endforeach()
  shelfpack_link_layers(${name} ${layers})
  target_link_libraries(${name} PRIVATE testsupport ${others} GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${T_ENV}" TIMEOUT 120)
endfunction()
