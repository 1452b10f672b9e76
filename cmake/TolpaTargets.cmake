# Helpers that give every top folder the same shape: one static library, one test executable.

# tolpa_library(<name> [DEPS <targets>...]): a static library from every source under the folder.
function(tolpa_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# tolpa_tests(<library>): tests/<library>/**/*.cpp as one GoogleTest executable, registered with CTest.
function(tolpa_tests lib)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${lib}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${lib}Tests ${sources})
  target_link_libraries(${lib}Tests PRIVATE ${lib} TestSupport GTest::gtest GTest::gmock)
  add_dependencies(${lib}Tests tolpa_assets)
  gtest_discover_tests(${lib}Tests
    WORKING_DIRECTORY "${PROJECT_BINARY_DIR}"
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TOLPA_ASSETS=${PROJECT_BINARY_DIR}/assets;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
