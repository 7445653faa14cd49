// The ACPI Boot Graphics Resource Table, by which the operating system keeps the logo on screen.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/owners.h"

struct BootGraphicsResourceTable {
  char signature[4];
  uint32_t length;
  uint8_t revision;
  uint8_t checksum;
  char oem_id[6];
  char oem_table_id[8];
  uint32_t oem_revision;
  char creator_id[4];
  uint32_t creator_revision;
  uint16_t version;
  uint8_t status;
  uint8_t image_type;
  uint64_t image_address;
  uint32_t image_x;
  uint32_t image_y;
};
static_assert(sizeof(BootGraphicsResourceTable) == 56);
static_assert(offsetof(BootGraphicsResourceTable, status) == 38);
static_assert(offsetof(BootGraphicsResourceTable, image_address) == 40);

BootGraphicsResourceTable BgrtBuildTable(const uint8_t* bmp, size_t x, size_t y, bool displayed);

// Publishes `bmp` as the logo that was drawn at x, y.
void BgrtInstall(PagePtr bmp, size_t x, size_t y, bool displayed);

// To be called whenever the logo is drawn over.
void BgrtMarkNotDisplayed();

void BgrtUninstall();
