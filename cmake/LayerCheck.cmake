# Each layer's library, all of it, linked into a program with nothing but the libraries it declares:
# a symbol it uses from a layer it does not declare (an include that reaches upward, say) is then an
# undefined reference and the build fails, where the game's own link would have hidden it.
set(qh_layer_check_main ${CMAKE_BINARY_DIR}/layer_check/main.cpp)
file(WRITE ${qh_layer_check_main} "int main() { return 0; }\n")
get_property(qh_layers GLOBAL PROPERTY QH_LAYER_LIBRARIES)
foreach(layer ${qh_layers})
  add_executable(layer_check_${layer} ${qh_layer_check_main})
  target_link_libraries(layer_check_${layer} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
  target_link_options(layer_check_${layer} PRIVATE -Wl,--no-undefined)
  set_target_properties(layer_check_${layer} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layer_check)
endforeach()
