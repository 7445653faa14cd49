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

# Each program runs once, all its tests in one process, and prints only what failed, by the test's
# name. A test that leaves state behind makes a later one fail there: give that state an owner, or
# have the test's fixture put it back.
#
# Each test begins with a freshly loaded image: the driver's entry, and the test program before
# each test, put the engine's services back as they start (EngineStartFresh), and the board's
# drivers start afresh when they are installed. These programs still run each test in a process of
# its own, because state that is not yet given an owner carries over from one test to the next.
# Found so far: gui/'s image cache (runtime) and an edit box test's neighbour (controls); the
# others are not traced yet: likely the screen stack and setup session for the screens, and, from
# one round of --gtest_repeat to the next, the board's sensors or the fake pool's high-water mark
# (board_forms, engine_core_hii, faults). Take a program off the list once it
# runs whole, also with --gtest_shuffle and --gtest_repeat=2. (fuzz_test, whose targets start the
# system too, is made by tests/fuzz/rules.cmake and runs each target alone.)
set(tests_in_own_processes
    board_forms_test
    engine_core_boot_test
    engine_core_hii_test
    engine_core_post_test
    engine_forms_test
    faults_test
    gui_setup_test
    gui_toolkit_controls_test
    gui_toolkit_runtime_test
    update_zoflash_test)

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
  if(name IN_LIST tests_in_own_processes)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    # So that a finding of UBSan, like ASan's, shows the test that it came from.
    set_tests_properties(${name} PROPERTIES ENVIRONMENT UBSAN_OPTIONS=print_stacktrace=1)
  endif()
endforeach()
