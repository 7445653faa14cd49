# The fixture's stand-ins for the front end come first on the command line, and so win.
if(NOT VORN_FIRMWARE)
  cmake_language(DEFER CALL target_link_options engine_forms_test PRIVATE
                 LINKER:--allow-multiple-definition)
endif()
