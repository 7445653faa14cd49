// The entry point, and the life of static objects.

#include <vector>

#include "platform/runtime/image_main.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/loaded_image.h"

using Routine = void (*)();

// Made by the linker: a placeholder, the constructors from last to first, then null.
extern "C" Routine __CTOR_LIST__[];

namespace {

struct ExitRoutine {
  Routine run;
  ExitRoutine* next;
};

ExitRoutine* exit_routines;

void ConstructStatics() {
  size_t count = 0;
  while (__CTOR_LIST__[count + 1]) ++count;
  for (; count > 0; --count) __CTOR_LIST__[count]();
}

void DestroyStatics() {
  while (ExitRoutine* routine = exit_routines) {
    exit_routines = routine->next;
    routine->run();
    delete routine;
  }
}

bool IsApplication() {
  const auto* image = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(gImageHandle);
  return image && image->ImageCodeType == EfiLoaderCode;
}

}  // namespace

// The compiler registers each static object's destructor here.
extern "C" int atexit(Routine routine) {
  exit_routines = new ExitRoutine{routine, exit_routines};
  return 0;
}

extern "C" EFI_STATUS ImageStart(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  BindServices(image, system_table);
  ConstructStatics();
  const EFI_STATUS status = ImageMain();
  if (EFI_ERROR(status) || IsApplication()) DestroyStatics();
  return status;
}
