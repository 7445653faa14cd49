// The date and time controls.
#pragma once

// A member of HOOK_SETUP_INIT: fits the date, time and numeric controls to the graphical setup.
void DateTimeAdaptForGui();
