# Each source here is one benchmark: forms_scaling.cpp becomes bench/forms_scaling. They print their
# figures and are not part of any test run, because a busy computer would fail them.
function(vorn_benchmarks folder)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  foreach(source IN LISTS sources)
    cmake_path(GET source STEM name)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE program board fake)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
    add_dependencies(${name} generated_headers)
  endforeach()
endfunction()

if(NOT VORN_FIRMWARE)
  vorn_benchmarks(${CMAKE_CURRENT_LIST_DIR})
endif()
