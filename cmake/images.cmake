# PE32+ images, in the firmware build only.

vorn_sources(runtime_sources platform/runtime)
add_library(runtime OBJECT ${runtime_sources})
# Or the compiler would turn the loop in memset into a call of memset.
target_compile_options(runtime PRIVATE -fno-builtin -fno-tree-loop-distribute-patterns)

# The group stays open to the end of the command, so that the archives' order does not matter.
set(CMAKE_CXX_LINK_EXECUTABLE "<CMAKE_CXX_COMPILER> <LINK_FLAGS> <OBJECTS> -o <TARGET> \
-Wl,--start-group <LINK_LIBRARIES> -lstdc++ -lgcc -Wl,--end-group")

# Builds `name`.efi, which starts at ImageMain (platform/runtime/image_main.h):
#
#   vorn_image(name application|driver SOURCES ... [LINKS ...] [FOLDER below the build folder])
function(vorn_image name kind)
  cmake_parse_arguments(ARG "" "FOLDER" "SOURCES;LINKS" ${ARGN})
  set(subsystem_application 10)
  set(subsystem_driver 11)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE runtime ${ARG_LINKS} platform)
  target_link_options(${name} PRIVATE -nostdlib -static -s
      "LINKER:--subsystem,${subsystem_${kind}},-e,ImageStart,--image-base,0,--dynamicbase"
      "LINKER:--gc-sections,--no-insert-timestamp,--disable-auto-import"
      "LINKER:-Map,${PROJECT_BINARY_DIR}/${ARG_FOLDER}/${name}.map")
  set_target_properties(${name} PROPERTIES SUFFIX .efi
                        RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${ARG_FOLDER})
  add_dependencies(${name} generated_headers)
  add_custom_command(TARGET ${name} POST_BUILD
                     COMMAND ${PYTHON} ${TOOLS}/check-image $<TARGET_FILE:${name}>)
endfunction()

# The firmware publishes a PE resource of type "HII" as the image's package list.
file(CONFIGURE OUTPUT ${GENERATED}/strings.rc CONTENT "1 HII \"strings.hii\"\n")
add_custom_command(OUTPUT ${GENERATED}/strings.o DEPENDS ${GENERATED}/strings.hii
                   COMMAND x86_64-w64-mingw32-windres strings.rc strings.o
                   WORKING_DIRECTORY ${GENERATED})

# The platform starts the volume's drivers in the order of the volume. The flasher module is the
# board's, and goes first: its start is part of the board's, over before the setup driver's begins.
vorn_image(FlasherModule driver SOURCES board/images/flasher.cpp LINKS board)
vorn_volume_file(97AF1D95-203C-42DE-8D6B-D13EB7E5A55A driver
                 pe32=${PROJECT_BINARY_DIR}/FlasherModule.efi)
set_property(GLOBAL APPEND PROPERTY VOLUME_TARGETS FlasherModule)

vorn_image(VornSetup driver SOURCES main.cpp ${GENERATED}/strings.o LINKS program)
vorn_volume_file(${DRIVER_FILE_GUID} driver pe32=${PROJECT_BINARY_DIR}/VornSetup.efi)
set_property(GLOBAL APPEND PROPERTY VOLUME_TARGETS VornSetup)

vorn_image(BoardLoader application SOURCES board/images/loader.cpp LINKS board)

# The system tests' own programs: one application for each folder.
file(GLOB guests CONFIGURE_DEPENDS LIST_DIRECTORIES true tests/system/guests/*)
add_custom_target(guests)
foreach(folder IN LISTS guests)
  if(IS_DIRECTORY ${folder})
    cmake_path(GET folder FILENAME guest)
    vorn_sources(sources ${folder})
    vorn_image(${guest} application FOLDER guests SOURCES ${sources} LINKS program board)
    file(GLOB form_sources CONFIGURE_DEPENDS ${folder}/*.forms)
    foreach(form_source IN LISTS form_sources)
      vorn_forms(${guest} ${form_source})
    endforeach()
    set_target_properties(${guest} PROPERTIES EXCLUDE_FROM_ALL ON)
    add_dependencies(guests ${guest})
  endif()
endforeach()
