# The power-on pictures, each in the volume file that platform/vendor/logo_files.h names.
function(vorn_logo name guid)
  set(svg ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}.svg)
  set(bmp ${GENERATED}/${name}.bmp)
  add_custom_command(OUTPUT ${bmp} DEPENDS ${TOOLS}/render-logo ${svg}
                     COMMAND ${PYTHON} ${TOOLS}/render-logo ${svg} ${bmp})
  vorn_volume_file(${guid} freeform raw=${bmp})
endfunction()

vorn_logo(boot_logo 7BB28B99-61BB-11D5-9A5D-0090273FC14D)
vorn_logo(text_logo 63819805-67BB-46EF-AA8D-1524A19A01E4)
vorn_logo(uhd_key_hint 88EAB212-C64F-4DE0-B83C-0DBE614EEACC)
