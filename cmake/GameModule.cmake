# Each top-level folder is one library built from every source below it, so adding a file needs no
# edit here; a folder is a module, and its include root is the repository root ("engine/core/Time.h").
function(add_game_library NAME DIR)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${DIR}/*.cpp)
  add_library(${NAME} STATIC ${sources})
  target_include_directories(${NAME} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# One test executable per module folder under tests/, each test registered with CTest and a timeout.
function(add_game_test NAME)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${NAME} ${ARG_SOURCES})
  target_link_libraries(${NAME} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  gtest_discover_tests(${NAME} PROPERTIES TIMEOUT ${ARG_TIMEOUT} DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endfunction()
