if(VORN_FIRMWARE)
  vorn_image(DemoPayload application SOURCES ${CMAKE_CURRENT_LIST_DIR}/images/demo_payload.cpp
             LINKS board)
  vorn_stick_file(EFI/BOOT/BOOTX64.EFI ${PROJECT_BINARY_DIR}/DemoPayload.efi)
  add_dependencies(stick_EFI_BOOT_BOOTX64_EFI DemoPayload)
endif()
