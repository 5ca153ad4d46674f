# The browser build (Emscripten, see scripts/web.sh): GL is the browser's WebGL 2 through
# <GLES3/gl3.h>, the libraries come from the sysroot the script builds.
set(QH_GL_LIBS "")
# Emscripten ignores exceptions by default: no catch would ever catch.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# libc++ 13 offers only <experimental/coroutine>, which Clang 14 reports as deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# There is no libstb for wasm: compile the implementations the game uses from the same headers.
file(WRITE ${CMAKE_BINARY_DIR}/stb_implementations.c
     "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n"
     "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_truetype.h>\n")
add_library(qh_stb_implementations STATIC ${CMAKE_BINARY_DIR}/stb_implementations.c)
target_include_directories(qh_stb_implementations PRIVATE ${STB_INCLUDE_DIRS})
set_property(TARGET PkgConfig::STB APPEND PROPERTY INTERFACE_LINK_LIBRARIES qh_stb_implementations)

# A sysroot built with the turbojpeg library alone installs only its static target.
if(NOT TARGET libjpeg-turbo::turbojpeg AND TARGET libjpeg-turbo::turbojpeg-static)
  add_library(libjpeg-turbo::turbojpeg ALIAS libjpeg-turbo::turbojpeg-static)
endif()

set(QH_WEB_DIR ${PROJECT_SOURCE_DIR}/src/backend/web)
# Library functions SDL's JavaScript calls but Emscripten 3.1.6 leaves out; given through a
# response file because CMake would take the '$' of an inline flag for its own.
file(WRITE ${CMAKE_BINARY_DIR}/web_library_funcs.rsp
     "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']\n")
set(QH_WEB_LINK_COMMON "-sALLOW_MEMORY_GROWTH=1" "@${CMAKE_BINARY_DIR}/web_library_funcs.rsp")

# Programs run under node (the tests, the icon painter) see the host's files and environment.
function(qh_web_node_program target)
  target_link_options(${target} PRIVATE ${QH_WEB_LINK_COMMON} -sNODERAWFS=1 -sENVIRONMENT=node
                      --pre-js ${QH_WEB_DIR}/node_env.js)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${QH_WEB_DIR}/node_env.js)
endfunction()

# GoogleTest from Debian's googletest sources, under the names find_package(GTest) gives.
function(qh_web_googletest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(t gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${t})
      add_library(GTest::${t} ALIAS ${t})
    endif()
  endforeach()
endfunction()
