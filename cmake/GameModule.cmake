# Every module folder holds a CMakeLists.txt with one game_module() call naming the modules it uses;
# its target links exactly those, so a reader knows from a file's path what it may include, and
# scripts/check-modules fails the tests when an include crosses to a module that is not declared or
# when the declared modules form a cycle or reach up a layer (scripts/module-layers.txt). A module is
# built from the sources of its own folder and of its detail/ folder, which holds the helpers no other
# module may include; any other subfolder with a CMakeLists.txt of its own is another module.
#
#   game_module(USES engine/core engine/platform
#               PRIVATE_LIBS Boost::headers      # outside libraries only this module's sources see
#               PUBLIC_LIBS nlohmann_json::nlohmann_json)
#   game_module(EXECUTABLE game USES ...)        # an executable instead of a library
#   game_module(EXECUTABLE game WINDOW_EXECUTABLE game-window USES ...)
#                                                # the same sources twice: `game` without the window
#                                                # build's modules (GAME_WINDOW=0), so a headless start
#                                                # maps no SDL or OpenGL; `game-window` with them (=1)
#   game_module(DESKTOP USES ...)                # window-build only: kept out of all_modules, so the
#                                                # headless tests and benchmarks never link it
#
# The target of folder a/b is named a_b (game_module_target() gives it).
function(game_module_target DIR OUT)
  string(REPLACE "/" "_" name "${DIR}")
  set(${OUT} ${name} PARENT_SCOPE)
endfunction()

function(game_module)
  cmake_parse_arguments(ARG "DESKTOP" "EXECUTABLE;WINDOW_EXECUTABLE" "USES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  game_module_target(${dir} name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/detail/*.cpp)
  set(deps)
  set(desktop_deps)
  foreach(use ${ARG_USES})
    game_module_target(${use} dep)
    if(use IN_LIST GAME_DESKTOP_MODULES)
      # A headless-only build leaves the window build's modules out of whatever declares them.
      if(GAME_WINDOW)
        list(APPEND desktop_deps ${dep})
      endif()
    else()
      list(APPEND deps ${dep})
    endif()
  endforeach()

  if(ARG_EXECUTABLE)
    set(executables ${name} ${ARG_EXECUTABLE})
    if(ARG_WINDOW_EXECUTABLE)
      if(GAME_WINDOW)
        list(APPEND executables ${name}_window ${ARG_WINDOW_EXECUTABLE})
      endif()
    else()
      list(APPEND deps ${desktop_deps})
    endif()
    while(executables)
      list(POP_FRONT executables target output)
      add_executable(${target} ${sources})
      set_target_properties(${target} PROPERTIES OUTPUT_NAME ${output}
                            RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
      target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
      target_link_libraries(${target} PRIVATE ${deps} ${ARG_PUBLIC_LIBS} ${ARG_PRIVATE_LIBS})
    endwhile()
    if(ARG_WINDOW_EXECUTABLE AND GAME_WINDOW)
      target_link_libraries(${name}_window PRIVATE ${desktop_deps})
      target_compile_definitions(${name} PRIVATE GAME_WINDOW=0
                                 GAME_WINDOW_EXECUTABLE="${ARG_WINDOW_EXECUTABLE}")
      target_compile_definitions(${name}_window PRIVATE GAME_WINDOW=1)
      # Whoever builds the game gets the program it hands a window to.
      add_dependencies(${name} ${name}_window)
    elseif(ARG_WINDOW_EXECUTABLE)
      target_compile_definitions(${name} PRIVATE GAME_WINDOW=0)
    endif()
    return()
  endif()

  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${deps} ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  else()
    # Headers only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${deps} ${ARG_PUBLIC_LIBS})
  endif()
  if(NOT ARG_DESKTOP)
    set_property(GLOBAL APPEND PROPERTY GAME_LIBRARY_MODULES ${name})
  endif()
endfunction()

# One test executable per module folder under tests/, each test registered with CTest and a timeout.
function(add_game_test NAME)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${NAME} ${ARG_SOURCES})
  target_link_libraries(${NAME} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  # Every test file reads GoogleTest's headers, about a second of each file's compile in the sanitizer
  # build; the first test executable precompiles them once and every other one reuses that copy (they
  # share their flags), which a two-core CI machine feels across a hundred test files.
  get_property(pch_owner GLOBAL PROPERTY GAME_TEST_PCH_OWNER)
  if(pch_owner)
    target_precompile_headers(${NAME} REUSE_FROM ${pch_owner})
  else()
    target_precompile_headers(${NAME} PRIVATE <gtest/gtest.h>)
    set_property(GLOBAL PROPERTY GAME_TEST_PCH_OWNER ${NAME})
  endif()
  gtest_discover_tests(${NAME} PROPERTIES TIMEOUT ${ARG_TIMEOUT} DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endfunction()
