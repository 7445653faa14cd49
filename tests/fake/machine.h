// A small UEFI machine inside the test process. Including this header gives all of it.
//
//   fake::PowerOn();                        // LibSystemTable, LibBootServices, LibRuntimeServices
//   and gImageHandle now work fake::Keyboard().Press(SCAN_F2); fake::Task post([] { PostHandOff();
//   });  // for code that loops, resets or never returns post.RunFor(500);
#pragma once

#include "platform/uefi/services.h"
#include "tests/fake/clock.h"
#include "tests/fake/console.h"
#include "tests/fake/display.h"
#include "tests/fake/faults.h"
#include "tests/fake/file_system.h"
#include "tests/fake/firmware_volume.h"
#include "tests/fake/hardware.h"
#include "tests/fake/hii.h"
#include "tests/fake/images.h"
#include "tests/fake/inspect.h"
#include "tests/fake/runtime.h"
#include "tests/fake/task.h"

namespace fake {

// The devices that are there from the start. Each of the others has an Install function.
struct Equipment {
  bool console = true;
  bool keyboard = true;
  bool display = true;
  bool hii = true;
};

// Starts a new machine and binds the global service pointers to it. It stays on until the process
// ends, so that static objects can still close their events.
void PowerOn(const Equipment& equipment = {});

// Starts again with nothing but the non-volatile variables and the real-time clock. The program's
// own globals are, of course, not reset.
void Reboot(const Equipment& equipment = {});

}  // namespace fake
