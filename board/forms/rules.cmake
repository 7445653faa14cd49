# The forms go into the board; the tables compiled from them go beside the driver's image.
set(compiled ${GENERATED}/board/forms/board.forms)
vorn_forms(board ${CMAKE_CURRENT_LIST_DIR}/board.forms)
vorn_generated_headers(board_forms ${compiled}.h)
vorn_volume_file(${DRIVER_FILE_GUID} driver FE612B72-203C-47B1-8560-A66D946EB371=${compiled}.data)
