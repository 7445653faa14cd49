"""Works the graphical setup through the keyboard, the tablet and the screen, and nothing else.

    def test_fast_boot(setup):
        setup.enter_advanced_mode()
        setup.open_tab("Boot")
        setup.choose("Fast Boot", "Enabled")
        setup.press("f10")
        setup.click_text("Ok", DIALOG)
"""

import time

import numpy

from harness.machine import TIMEOUT
from harness.screen_text import ScreenText

# Areas of the screen: left, top, right, bottom.
TABS = (0, 81, 837, 111)
PAGE = (0, 111, 837, 577)
PROMPTS = (0, 111, 548, 577)
HELP = (40, 584, 837, 694)
DIALOG = (0, 229, 1024, 640)
# These change by themselves: the clock, and the hardware monitor.
RESTLESS = [(0, 40, 200, 77), (844, 111, 1024, 694)]

VALUE_LEFT, VALUE_RIGHT = 554, 812
# Clear of every control, and at the edge of the bar that marks the row with the focus.
RESTING_PLACE = (1010, 20)
FOCUS_BAR_X = 4
FOCUS_BAR_LIGHT = 80

# How long an input may take to show, and how long the picture must then hold still. A busy
# computer slows the emulated one: a key that shows after the wait is over would be overtaken.
REACTION_SECONDS = 6
STILL_SECONDS = 0.3


def is_cyan(colour):
    """The colour of a text that has the focus."""
    red, green, blue = colour
    return red < green / 2 and blue > 150


def is_grayed(colour):
    return max(colour) < 140


class SetupUser:
    def __init__(self, machine):
        self.machine = machine

    # Getting in

    def enter(self, **start):
        """Powers on, with the arguments of Machine.start, and opens setup."""
        self.machine.start(**start)
        self.enter_from_post()

    def enter_from_post(self):
        """Presses Del during the power-on that is under way, or the one after the coming reset."""
        self.machine.wait_for_log("board: hand-off")

        def has_entered():
            self.machine.press("delete")
            time.sleep(0.1)
            return self.machine.find_in_log("status: progress 0x03050007")

        self.machine.wait_until(has_entered, "setup to be entered")
        self.wait_for("Search on FAQ")
        self.put_pointer_away()

    def enter_advanced_mode(self, **start):
        self.enter(**start)
        self.to_advanced_mode()

    def to_advanced_mode(self):
        if not self.find("ZoMode(F7)"):
            self.press("f7")
            self.wait_for("ZoMode(F7)")

    # Looking

    def find(self, text, area=None, whole=True):
        """Where a text is on the screen now, or None. Of a wrapped text, ask for part of a line."""
        return ScreenText(self.machine.screenshot(), area).find(text, whole)

    def find_all(self, text, area=None, whole=True):
        return ScreenText(self.machine.screenshot(), area).find_all(text, whole)

    def wait_for(self, text, area=None, whole=True):
        return self.machine.wait_until(lambda: self.find(text, area, whole), f'"{text}" on the screen')

    def wait_until_gone(self, text, area=None, whole=True):
        self.machine.wait_until(lambda: not self.find(text, area, whole), f'"{text}" to go')

    def _picture(self):
        picture = numpy.array(self.machine.screenshot())
        for left, top, right, bottom in RESTLESS:
            picture[top:bottom, left:right] = 0
        return picture

    def _act(self, action):
        """Setup drops keys that arrive together, so each input waits for its effect to show."""
        before = self._picture()
        action()
        deadline = time.monotonic() + REACTION_SECONDS
        while time.monotonic() < deadline:
            last = self._picture()
            if not numpy.array_equal(last, before):
                time.sleep(STILL_SECONDS)
                if numpy.array_equal(self._picture(), last):
                    return

    def wait_until_settled(self):
        """Until the picture, but for the parts that change by themselves, holds still."""
        def still():
            first = self._picture()
            time.sleep(STILL_SECONDS)
            return numpy.array_equal(first, self._picture())

        self.machine.wait_until(still, "the screen to hold still")

    # Keyboard and pointer

    def press(self, *keys):
        for key in keys:
            self._act(lambda: self.machine.press(key))

    def answer(self, key, reply="ret"):
        """A hot key that asks first: waits for its question before replying."""
        self.press(key)
        self.wait_for("Ok", DIALOG)
        self.press(reply)

    def type(self, text):
        for character in text:
            self._act(lambda: self.machine.type(character))

    def click(self, x, y, button="left"):
        """Takes the pointer away afterwards, so that it covers no text."""
        self._act(lambda: self.machine.move_pointer(x, y))
        self._act(lambda: self.machine.click(x, y, button))
        self.put_pointer_away()

    def move_pointer(self, x, y):
        self._act(lambda: self.machine.move_pointer(x, y))

    def put_pointer_away(self):
        self.move_pointer(*RESTING_PLACE)

    def click_text(self, text, area=None, whole=True):
        self.click(*self.wait_for(text, area, whole).centre)

    def step_to(self, text, key, area=None):
        """Presses the key until the text has the focus, which shows it in cyan."""
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            if any(is_cyan(found.colour) for found in self.find_all(text, area)):
                return
            self.press(key)
        raise AssertionError(f'the focus never reached "{text}"')

    # The pages of Advanced Mode, by keyboard. Rows are named by their prompt.

    def open_tab(self, title):
        self.step_to(title, "right", TABS)

    def go_to(self, prompt):
        """Returns where the prompt is."""
        from_top = False
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            _, row, lit = self.row_and_focus(prompt)
            if row and row.centre[1] in lit:
                return row
            if row and lit:
                self.press("up" if row.top < lit[0] else "down")
            else:
                self.press("down" if from_top else "home")
                from_top = True
        raise AssertionError(f'the focus never reached "{prompt}"')

    def row_and_focus(self, prompt):
        """The screen, where the prompt's row is in it or None, and the lines of the page that the
        focus bar lights."""
        screen = self.machine.screenshot()
        row = ScreenText(screen, PROMPTS).find(prompt)
        lit = [y for y in range(PAGE[1], PAGE[3])
               if min(screen.getpixel((FOCUS_BAR_X, y))) > FOCUS_BAR_LIGHT]
        return screen, row, lit

    def activate(self, prompt):
        """Enter on a link, an action or a switch."""
        self.go_to(prompt)
        self.press("ret")

    def choose(self, prompt, option):
        row = self.go_to(prompt)
        self.press("ret", "home")
        self.step_to(option, "down", (row.right, PAGE[1], VALUE_RIGHT, PAGE[3]))
        self.press("ret")

    def enter_value(self, prompt, text):
        """The first character replaces what the box holds."""
        self.go_to(prompt)
        self.type(text)
        self.press("ret")

    def row(self, prompt):
        """Where the prompt of a row in view is, or None."""
        return self.find(prompt, PROMPTS)

    def value_area(self, prompt):
        row = self.wait_for(prompt, PROMPTS)
        return row.right, row.centre[1] - 12, VALUE_RIGHT, row.centre[1] + 12

    def shows_value(self, prompt, text):
        return self.find(text, self.value_area(prompt), whole=False) is not None

    def click_value(self, prompt, offset=100):
        self.click(VALUE_LEFT + offset, self.wait_for(prompt, PROMPTS).centre[1])

    def turn_wheel(self, prompt, notches, offset=100):
        """Over the value of a row; positive notches turn the wheel up."""
        x, y = VALUE_LEFT + offset, self.wait_for(prompt, PROMPTS).centre[1]
        for _ in range(abs(notches)):
            self._act(lambda: self.machine.click(x, y, "wheel-up" if notches > 0 else "wheel-down"))
        self.put_pointer_away()
