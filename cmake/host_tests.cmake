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
# each test, put the driver's services back as they start (EngineStartFresh, which has the front
# end's GuiStartFresh and the update's ZoFlashStartFresh do the same for theirs), and the board's
# drivers start afresh when they are installed. A program that truly needed a machine of its own
# for each test would be listed here, to run each test in a process of its own; none does.
# (fuzz_test, whose targets start the system too, is made by tests/fuzz/rules.cmake and runs each
# target alone.)
set(tests_in_own_processes)

# The two programs that take longest, which would leave the others' cores idle at the end of a
# parallel run, are cut into slices that run side by side: each slice is one process that runs
# every fourth test of the program, so they still show that no test leans on another's leftovers.
set(tests_in_slices gui_setup_test faults_test)
set(test_slices 4)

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
  elseif(name IN_LIST tests_in_slices)
    math(EXPR last_slice "${test_slices} - 1")
    foreach(slice RANGE ${last_slice})
      add_test(NAME ${name}/${slice} COMMAND ${name} --gtest_brief=1)
      set_tests_properties(
        ${name}/${slice}
        PROPERTIES ENVIRONMENT
                   "UBSAN_OPTIONS=print_stacktrace=1;GTEST_TOTAL_SHARDS=${test_slices};GTEST_SHARD_INDEX=${slice}")
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    # So that a finding of UBSan, like ASan's, shows the test that it came from.
    set_tests_properties(${name} PROPERTIES ENVIRONMENT UBSAN_OPTIONS=print_stacktrace=1)
  endif()
endforeach()
