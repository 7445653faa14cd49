# A signed capsule of a later release goes on the default USB stick, so that an update can be tried
# out of the box. (The flasher module itself is built with the other images.)
set(VORN_STICK_CAPSULE_VERSION 1900 CACHE STRING "The release of the capsule on the default USB stick")
set(VORN_STICK_CAPSULE_DATE 03/16/2020 CACHE STRING "Its build date, MM/DD/YYYY")

if(VORN_FIRMWARE)
  if(EXISTS ${CAPSULE_PRIVATE_KEY} OR NOT VORN_CAPSULE_PUBLIC_KEY)
    set(name Z990M-ACE-VORN-${VORN_STICK_CAPSULE_VERSION}.CAP)
    set(capsule ${PROJECT_BINARY_DIR}/${name})
    add_custom_command(OUTPUT ${capsule}
        COMMAND ${PYTHON} ${TOOLS}/make-capsule ${GENERATED}/volume.txt ${CAPSULE_PRIVATE_KEY}
                ${capsule} --version ${VORN_STICK_CAPSULE_VERSION} --date ${VORN_STICK_CAPSULE_DATE}
        DEPENDS ${TOOLS}/make-capsule ${TOOL_MODULES} ${PROJECT_BINARY_DIR}/VornSetup.fv)
    vorn_stick_file(${name} ${capsule})
  endif()
else()
  # The host tests check signatures on one made the same way.
  set(capsule ${PROJECT_BINARY_DIR}/signed_test.cap)
  add_custom_command(OUTPUT ${capsule}
      COMMAND ${PYTHON} ${TOOLS}/make-capsule ${GENERATED}/volume.txt ${CAPSULE_PRIVATE_KEY}
              ${capsule}
      DEPENDS ${TOOLS}/make-capsule ${TOOL_MODULES} ${PROJECT_BINARY_DIR}/VornSetup.fv)
  add_custom_target(signed_test_capsule ALL DEPENDS ${capsule})
endif()
