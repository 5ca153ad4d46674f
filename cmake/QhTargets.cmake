# One static library per layer; sources are globbed so that adding a class needs no list edit.
function(qh_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
  # g++ 12 at -O3 reports false overlaps inside std::string concatenation (its bug 105329).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(QH_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# qh_library(NAME DIRS dir... DEPS dep...) : DIRS relative to src/
function(qh_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(d ${ARG_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  if(NOT srcs)
    # A layer that has no sources yet is still a real library, so that links stay uniform.
    set(placeholder ${CMAKE_BINARY_DIR}/placeholders/${name}.cpp)
    file(WRITE ${placeholder} "// ${name} has no sources yet\n")
    set(srcs ${placeholder})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  qh_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY QH_LAYER_LIBRARIES ${name})
endfunction()

# qh_test(NAME DIRS dir... DEPS dep...) : DIRS relative to tests/; one executable per group.
function(qh_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(d ${ARG_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} qh_testsupport GTest::gtest GTest::gmock)
  qh_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    # One variable per property: a ';' inside a property value does not survive discovery.
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy"
               ENVIRONMENT_MODIFICATION "QUERNHOLLOW_DATA_DIR=set:${CMAKE_BINARY_DIR}/testdata/${name}")
endfunction()
