# Debian's own Python, because another one on the PATH would lack Debian's modules.
set(PYTHON /usr/bin/python3 -B)
set(TOOLS ${PROJECT_SOURCE_DIR}/tools)
file(GLOB TOOL_MODULES CONFIGURE_DEPENDS ${TOOLS}/lib/*.py)

# Generated files go here; it is on the include path.
set(GENERATED ${PROJECT_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${GENERATED})
include_directories(${PROJECT_SOURCE_DIR} ${GENERATED})

add_custom_target(generated_headers)

# Has generated files made before anything is compiled.
function(vorn_generated_headers name)
  add_custom_target(${name} DEPENDS ${ARGN})
  add_dependencies(generated_headers ${name})
endfunction()

function(vorn_sources result)
  list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

# A static library of every source file below FOLDERS.
function(vorn_layer name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "FOLDERS;LINKS" ${ARGN})
  vorn_sources(sources ${ARG_FOLDERS})
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX ${ARG_EXCLUDE})
  endif()
  file(CONFIGURE OUTPUT ${GENERATED}/empty.cpp CONTENT "")
  add_library(${name} STATIC ${sources} ${GENERATED}/empty.cpp)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  set_target_properties(${name} PROPERTIES OPTIMIZE_DEPENDENCIES ON)
  add_dependencies(${name} generated_headers)
endfunction()

# Compiles PATH/NAME.forms into a target, whose sources can then include "PATH/NAME.forms.h".
function(vorn_forms target source)
  cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
  set(base ${GENERATED}/${source})
  file(GLOB compiler CONFIGURE_DEPENDS ${TOOLS}/lib/forms/*.py)
  add_custom_command(OUTPUT ${base}.h ${base}.cpp ${base}.data DEPFILE ${base}.d
      COMMAND ${PYTHON} ${TOOLS}/compile-forms ${GENERATED} ${PROJECT_SOURCE_DIR} ${source}
      DEPENDS ${TOOLS}/compile-forms ${TOOL_MODULES} ${compiler})
  target_sources(${target} PRIVATE ${base}.h ${base}.cpp)
endfunction()

# Puts a file into the firmware volume:
#
#   vorn_volume_file(GUID freeform|driver|application SECTION...)
#
# A section is raw=FILE, pe32=FILE, or SUBTYPE-GUID=FILE for a free-form one. Naming a GUID again
# adds sections to its file.
function(vorn_volume_file guid type)
  foreach(section IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY VOLUME_SECTIONS "${guid} ${type} ${section}")
  endforeach()
endfunction()

# Puts a file on the default USB stick, as `destination` (such as EFI/BOOT/BOOTX64.EFI).
function(vorn_stick_file destination source)
  set(copy ${PROJECT_BINARY_DIR}/stick/${destination})
  add_custom_command(OUTPUT ${copy} DEPENDS ${source}
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy})
  string(MAKE_C_IDENTIFIER "stick_${destination}" target)
  add_custom_target(${target} ALL DEPENDS ${copy})
endfunction()

set(DRIVER_FILE_GUID 3D7C52A8-6E19-4B07-9F4A-C85B21E06D93)
