find_package(GTest REQUIRED)
include(GoogleTest)
enable_testing()

# Whole-screen tests spend their time in the pixel loops.
target_compile_options(kit PRIVATE -O2)

vorn_layer(fake FOLDERS tests/fake LINKS platform)
vorn_layer(support FOLDERS tests/support LINKS program board fake GTest::gmock)
target_compile_definitions(fake PUBLIC VORN_BUILD_DIR="${PROJECT_BINARY_DIR}"
                                       VORN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                       VORN_VERSION_SETTING="${VORN_VERSION}")

# Each folder of tests/unit is one program: tests/unit/engine/core is engine_core_test.
file(GLOB_RECURSE folders CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/tests/unit
     tests/unit/*_test.cpp)
list(TRANSFORM folders REPLACE "/[^/]*$" "")
list(REMOVE_DUPLICATES folders)
foreach(folder IN LISTS folders)
  string(REPLACE "/" "_" name "${folder}_test")
  file(GLOB sources CONFIGURE_DEPENDS tests/unit/${folder}/*.cpp)
  add_executable(${name} ${sources})
  file(GLOB form_sources CONFIGURE_DEPENDS tests/unit/${folder}/*.forms)
  foreach(form_source IN LISTS form_sources)
    vorn_forms(${name} ${form_source})
  endforeach()
  target_link_libraries(${name} PRIVATE support)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  add_dependencies(${name} volume)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endforeach()
