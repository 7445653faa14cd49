// The front end's one call into the update layer above it.
#pragma once

// Opens the ZO Flash tool.
void ZoFlashStart();
