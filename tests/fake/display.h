// The graphics output device and its frame buffer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/uefi/protocols/graphics_output.h"

namespace fake {

struct Resolution {
  uint32_t width = 0;
  uint32_t height = 0;
};

struct GraphicsDevice {
  size_t Width() const { return info.HorizontalResolution; }
  size_t Height() const { return info.VerticalResolution; }

  // As 0xRRGGBB.
  uint32_t Pixel(size_t x, size_t y) const;
  size_t CountPixels(uint32_t rgb) const;

  // Replaces the list of modes and switches to one of them.
  void SetModes(std::vector<Resolution> resolutions, uint32_t current = 0);

  // For looking at what a test has drawn.
  bool SavePng(const std::string& path) const;

  // Called after each Blt that wrote to the screen, with the area that it wrote.
  std::function<void(size_t width, size_t height)> after_write;

  std::vector<Resolution> modes;
  std::vector<uint32_t> pixels;  // Rows top-down.
  size_t pixels_written = 0;     // By every Blt so far.
  EFI_HANDLE handle = nullptr;
  EFI_GRAPHICS_OUTPUT_MODE_INFORMATION info = {};
  EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE mode = {};
  EFI_GRAPHICS_OUTPUT_PROTOCOL protocol = {};
};

// It offers 640x480, 800x600 and 1024x768, and starts in the last.
GraphicsDevice& Display();

// For a machine that was started without one. Without `on_device` it goes on a handle of its own,
// with no device path, as a console splitter's would.
void InstallDisplay(bool on_device = true);

}  // namespace fake
