"""Finds texts in a screenshot, by drawing them in the product's fonts and looking for the picture."""

import functools
from typing import NamedTuple

import freetype
import numpy

from lib.machine_state import BUILD

# The type that the screens use, the commonest first.
STYLES = [("regular", 14), ("regular", 18), ("regular", 13), ("regular", 12), ("regular", 16),
          ("bold", 14), ("regular", 15), ("monospace", 12), ("regular", 24), ("regular", 20)]
LOAD_FLAGS = (freetype.FT_LOAD_RENDER | freetype.FT_LOAD_NO_BITMAP | freetype.FT_LOAD_TARGET_LIGHT
              | freetype.FT_LOAD_NO_AUTOHINT)

# A text that is there matches almost perfectly; one that differs in a single digit does not.
ROUGH_MATCH = 0.8
EXACT_MATCH = 0.97
# Wider than a space, so that a whole text is not taken for the start or the end of a longer one.
CLEARANCE = 8


class Found(NamedTuple):
    left: int
    top: int
    right: int
    bottom: int
    colour: tuple

    @property
    def centre(self):
        return (self.left + self.right) // 2, (self.top + self.bottom) // 2


@functools.cache
def _face(font):
    return freetype.Face(str(BUILD / "generated" / "fonts" / f"{font}.ttf"))


@functools.cache
def _draw(text, font, size, margin):
    """The text's coverage, cut to its ink and the margin, and where each character starts."""
    face = _face(font)
    face.set_char_size(0, size * 64)
    canvas = numpy.zeros((3 * size, (len(text) + 2) * size + 2 * margin))
    pen, starts = size + margin, []
    for character in text:
        face.load_char(character, LOAD_FLAGS)
        glyph, bitmap = face.glyph, face.glyph.bitmap
        ink = numpy.array(bitmap.buffer).reshape(bitmap.rows, bitmap.pitch)[:, :bitmap.width] / 255
        top, left = 2 * size - glyph.bitmap_top, pen + glyph.bitmap_left
        under = canvas[top:top + bitmap.rows, left:left + bitmap.width]
        under += ink * (1 - under)
        starts.append(pen)
        pen += (glyph.advance.x + 32) // 64
    rows, columns = canvas.any(axis=1).nonzero()[0], canvas.any(axis=0).nonzero()[0]
    left = columns[0] - margin
    return (canvas[rows[0]:rows[-1] + 1, left:columns[-1] + 1 + margin],
            [max(start - left, 0) for start in starts])


def _window_sums(values, height, width):
    total = numpy.pad(values.cumsum(0).cumsum(1), ((1, 0), (1, 0)))
    return (total[height:, width:] - total[:-height, width:] - total[height:, :-width]
            + total[:-height, :-width])


def _matches_exactly(patch, template, starts):
    """Whether the patch is the template in some colour on some ground, character by character."""
    slope, ground = numpy.polyfit(template.ravel(), patch.ravel(), 1)
    error = ((patch - ground) / slope - template) ** 2
    edges = [0, *starts[1:], template.shape[1]]
    return all(error[:, a:b].mean() < (1 - EXACT_MATCH) / 4 for a, b in zip(edges, edges[1:]) if b > a)


class ScreenText:
    """One screenshot, or the part (left, top, right, bottom) of it."""

    def __init__(self, image, area=None):
        self.origin = area[:2] if area else (0, 0)
        self.pixels = numpy.asarray(image.crop(area) if area else image, dtype=float)
        self.light = self.pixels.sum(axis=2)
        self.spectrum = numpy.fft.rfft2(self.light)

    def find_all(self, text, whole=True):
        """From the top down. Unless `whole`, the text may be part of a longer line."""
        for font, size in STYLES:
            if found := self._find(*_draw(text, font, size, CLEARANCE if whole else 0), whole):
                return found
        return []

    def find(self, text, whole=True):
        return next(iter(self.find_all(text, whole)), None)

    def _find(self, template, starts, whole):
        height, width = template.shape
        if height > self.light.shape[0] or width > self.light.shape[1]:
            return []
        centred = template - template.mean()
        products = numpy.fft.irfft2(self.spectrum * numpy.fft.rfft2(centred, self.light.shape).conj(),
                                    self.light.shape)
        sums = _window_sums(self.light, height, width)
        spread = _window_sums(self.light ** 2, height, width) - sums ** 2 / template.size
        score = (products[:sums.shape[0], :sums.shape[1]]
                 / numpy.sqrt(numpy.maximum(spread, template.size) * (centred ** 2).sum()))

        found = []
        margin = CLEARANCE if whole else 0
        for top, left in numpy.argwhere(abs(score) > ROUGH_MATCH).tolist():
            window = numpy.s_[top:top + height, left:left + width]
            if _matches_exactly(self.light[window], template, starts):
                colour = self.pixels[window].reshape(-1, 3)[template.argmax()]
                x, y = left + self.origin[0], top + self.origin[1]
                found.append(Found(x + margin, y, x + width - margin, y + height,
                                   tuple(int(channel) for channel in colour)))
        return found
