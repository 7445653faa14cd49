# The key that firmware images must be signed with. Without one given, the build makes a pair in
# its own folder; a private key never goes into the source tree.
set(VORN_CAPSULE_PUBLIC_KEY "" CACHE FILEPATH
    "The public key (PEM) that the board checks firmware images with; empty: one made in the build")
set(VORN_CAPSULE_PRIVATE_KEY "" CACHE FILEPATH
    "The private key (PEM) that signs the capsule on the default USB stick")

if(VORN_CAPSULE_PUBLIC_KEY)
  set(CAPSULE_PUBLIC_KEY ${VORN_CAPSULE_PUBLIC_KEY})
  set(CAPSULE_PRIVATE_KEY ${VORN_CAPSULE_PRIVATE_KEY})
  set(make_missing 0)
else()
  set(CAPSULE_PUBLIC_KEY ${PROJECT_BINARY_DIR}/keys/capsule.pub.pem)
  set(CAPSULE_PRIVATE_KEY ${PROJECT_BINARY_DIR}/keys/capsule.pem)
  set(make_missing 1)
endif()

execute_process(COMMAND ${PYTHON} ${TOOLS}/capsule-key ${CAPSULE_PRIVATE_KEY} ${CAPSULE_PUBLIC_KEY}
                        ${GENERATED}/capsule_key.h ${make_missing}
                RESULT_VARIABLE key_result)
if(NOT key_result EQUAL 0)
  message(FATAL_ERROR "The capsule key cannot be made or read")
endif()
