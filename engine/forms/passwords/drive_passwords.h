// The passwords of hard disks.
#pragma once

// Freezes the security state of every drive, once, so that no booted program can change it.
void HddSecPollInterfaces();
