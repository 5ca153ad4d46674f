# The game as a web page: quernhollow.js/.wasm/.data beside our own page, manifest, icons and
# service worker, all in build/<preset>/site (serve that directory).
set(site ${CMAKE_BINARY_DIR}/site)
set(page ${PROJECT_SOURCE_DIR}/src/backend/web/page)
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set_target_properties(quernhollow PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site})
target_link_libraries(quernhollow PRIVATE qh_backend_web)
target_link_options(quernhollow PRIVATE ${QH_WEB_LINK_COMMON}
  -sENVIRONMENT=web -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sINITIAL_MEMORY=67108864
  -sEXPORTED_RUNTIME_METHODS=['FS','ccall'] -lidbfs.js
  --pre-js ${page}/pre.js --js-library ${page}/pixel_ratio.js --preload-file ${font}@${font})
set_property(TARGET quernhollow APPEND PROPERTY LINK_DEPENDS ${page}/pre.js ${page}/pixel_ratio.js ${font})

# The home-screen icons, painted by our own code (run under node).
add_executable(quernhollow-icons ${CMAKE_CURRENT_LIST_DIR}/PaintIcons.cpp)
target_link_libraries(quernhollow-icons PRIVATE qh_engine)
qh_warnings(quernhollow-icons)
qh_web_node_program(quernhollow-icons)
add_custom_command(OUTPUT ${site}/icon-192.png ${site}/icon-512.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
  COMMAND /usr/bin/node --no-experimental-fetch $<TARGET_FILE:quernhollow-icons> ${site}
  DEPENDS quernhollow-icons VERBATIM)

# The service worker's cache is named after the build's files, so a new build replaces it.
set(page_files index.html page.js manifest.webmanifest sw.js)
set(page_outputs)
foreach(f ${page_files})
  add_custom_command(OUTPUT ${site}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${page}/${f} ${site}/${f}
    DEPENDS ${page}/${f} VERBATIM)
  list(APPEND page_outputs ${site}/${f})
endforeach()
add_custom_command(OUTPUT ${site}/build-id.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${site} -P ${CMAKE_CURRENT_LIST_DIR}/BuildId.cmake
  DEPENDS quernhollow ${page_outputs} ${site}/icon-192.png VERBATIM)
add_custom_target(quernhollow-site ALL DEPENDS ${page_outputs} ${site}/icon-192.png ${site}/icon-512.png
  ${site}/build-id.js)
