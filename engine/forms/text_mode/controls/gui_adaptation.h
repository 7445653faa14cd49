#pragma once

// A member of HOOK_SETUP_INIT: fits the date, time and numeric controls to the graphical setup, by
// rewriting their methods tables.
void DateTimeAdaptForGui();
