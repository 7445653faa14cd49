# Fonts: one family that covers all nine languages, cut down to the characters in use.
find_file(FONT_COLLECTION wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(fonts ${GENERATED}/fonts)

# The list changes only with the set of characters, so most edits of a text leave the fonts alone.
file(GLOB_RECURSE text_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*.strings ${PROJECT_SOURCE_DIR}/board/*.strings
     ${PROJECT_SOURCE_DIR}/board/forms/*)
list(APPEND text_files ${TOOLS}/lib/hii.py)  # The names of the languages.
add_custom_command(OUTPUT ${fonts}/characters.txt
                   COMMAND ${PYTHON} ${TOOLS}/collect-characters ${fonts}/characters.txt ${text_files}
                   DEPENDS ${TOOLS}/collect-characters ${text_files})

# The GUIDs are those of platform/vendor/font_files.h.
set(styles regular bold monospace)
set(guids 10131007-9EDD-469F-A07A-6D875C1FF85F 5C617E2E-B148-41C2-A6BA-886BC6A09420
          F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1)
foreach(style guid IN ZIP_LISTS styles guids)
  add_custom_command(OUTPUT ${fonts}/${style}.ttf
                     COMMAND ${PYTHON} ${TOOLS}/subset-font ${style} ${FONT_COLLECTION}
                             ${fonts}/${style}.ttf ${fonts}/characters.txt
                     DEPENDS ${TOOLS}/subset-font ${fonts}/characters.txt)
  vorn_volume_file(${guid} freeform raw=${fonts}/${style}.ttf)
endforeach()

add_custom_command(OUTPUT ${fonts}/embedded.inc
                   COMMAND ${PYTHON} ${TOOLS}/subset-font embedded ${FONT_COLLECTION} ${fonts}/embedded.inc
                   DEPENDS ${TOOLS}/subset-font)
vorn_generated_headers(embedded_font ${fonts}/embedded.inc)
