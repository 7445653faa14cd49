# Unlike the guests, these are drivers: they stay in memory when their entry returns.
if(VORN_FIRMWARE)
  vorn_image(post_probe driver FOLDER guests SOURCES ${CMAKE_CURRENT_LIST_DIR}/post_probe.cpp
             LINKS board)
endif()
