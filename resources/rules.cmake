set(here ${CMAKE_CURRENT_LIST_DIR})

# Strings: a header of ids for each topic, and one HII package list of them all.
file(GLOB string_files CONFIGURE_DEPENDS ${here}/strings/*.strings)
list(TRANSFORM string_files REPLACE ".*/(.*)\\.strings" "${GENERATED}/strings/\\1.h"
     OUTPUT_VARIABLE string_headers)
add_custom_command(OUTPUT ${GENERATED}/strings.hii BYPRODUCTS ${string_headers}
                   COMMAND ${PYTHON} ${TOOLS}/compile-strings ${GENERATED} ${string_files}
                   DEPENDS ${TOOLS}/compile-strings ${TOOL_MODULES} ${string_files})
vorn_generated_headers(strings ${GENERATED}/strings.hii)

# Pictures: a header of ids, and one pack of them that the board's image store serves, decoded into
# the kit's pixels already (and one of the PNG files they were decoded from, for the tests). A
# picture that names strings is drawn in each of their languages.
file(GLOB_RECURSE picture_files CONFIGURE_DEPENDS ${here}/pictures/*.svg)
set(manifest ${here}/pictures/manifest.txt)
add_custom_command(OUTPUT ${GENERATED}/pictures.pack
                   BYPRODUCTS ${GENERATED}/pictures.h ${GENERATED}/pictures-png.pack
                   COMMAND ${PYTHON} ${TOOLS}/render-pictures ${manifest} ${GENERATED} ${string_files}
                   DEPENDS ${TOOLS}/render-pictures ${TOOL_MODULES} ${manifest} ${picture_files}
                           ${string_files})
vorn_generated_headers(pictures ${GENERATED}/pictures.pack)
vorn_volume_file(A4F1C9E3-27B8-4D56-8E0A-93D7652BC418 freeform raw=${GENERATED}/pictures.pack)
