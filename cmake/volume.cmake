# Packs what vorn_volume_file has collected. The host build's volume lacks only the PE images.

get_property(sections GLOBAL PROPERTY VOLUME_SECTIONS)
get_property(targets GLOBAL PROPERTY VOLUME_TARGETS)
list(JOIN sections "\n" manifest)
file(CONFIGURE OUTPUT ${GENERATED}/volume.txt CONTENT "${manifest}\n")
list(TRANSFORM sections REPLACE "^[^=]*=" "" OUTPUT_VARIABLE inputs)

set(VOLUME ${PROJECT_BINARY_DIR}/VornSetup.fv)
add_custom_command(OUTPUT ${VOLUME}
                   COMMAND ${PYTHON} ${TOOLS}/pack-volume ${GENERATED}/volume.txt ${VOLUME}
                   DEPENDS ${TOOLS}/pack-volume ${TOOL_MODULES} ${GENERATED}/volume.txt ${inputs}
                           ${targets})
add_custom_target(volume ALL DEPENDS ${VOLUME})
add_dependencies(volume generated_headers)
