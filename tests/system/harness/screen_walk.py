"""A walk through every screen of setup in one language, as a user at the keyboard would take it.

It finds its way by keys, by places that no language moves, and by the texts that the chosen
language shows, looked up by name. Each screen is kept as a picture named after it, so that the
folders of the languages line up; a screen that looks like the one before it where a new one was
expected is a fault of the walk, and is listed.

    walk = ScreenWalk(machine, "de-DE", folder)
    walk.run()
    assert not walk.faults
"""

import re
import time

import numpy

from harness.machine import same_picture
from harness.setup_user import DIALOG, PAGE, PROMPTS, RESTING_PLACE, RESTLESS, TABS, SetupUser
from harness.texts import Texts, page_tree

BOOT_TIMEOUT = ("BootTimeout", "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9")
NETWORK_STACK = ("NetworkStackVar", "D1405D16-7AFC-4695-BB12-41459D3695A2")
LOGO_SECONDS = 5
LOGO_AND_HINT = [(307, 171, 716, 416), (0, 689, 1024, 708)]
SETUP_ENTERED = r"status: progress 0x03050007"
HAND_OFF = r"board: hand-off"

# Places that no language moves: the clock, and the globe at the left of the language button.
CLOCK = (130, 57)
LANGUAGE_GLOBE = (222, 55)
# Beside every popup, where a click answers nothing but closing it.
NOWHERE = (20, 740)

# ZO Mode's readings, which change by themselves too: the processor's temperature and its chart,
# the voltage and the board's temperature, the fans' speeds.
ZO_MODE_READINGS = [(328, 118, 518, 198), (542, 110, 726, 195), (60, 500, 200, 635)]
# A screen that the walk opens differs from the one before in more pixels than this, and a screen
# that stayed, with a clock on it that went on (the system time on Main), in fewer. The closest
# neighbours, two questions of one size or two short pages, differ in some 1,300 pixels; a second
# of the system time changes about 60, a new hour 600.
LEAST_NEW_PIXELS = 800

# How long a screen may take to show what the walk waits for. A busy computer slows the emulated
# one, so this is long; a walk that finds its way never waits it out.
SCREEN_SECONDS = 30
SETTLE_SECONDS = 1.5
# A page has no more rows than this; a search for a row that is not there stops after them.
MOST_ROWS = 40
# Typed into search: a word that the board's prompts hold in every language.
SEARCH_WORD = "usb"

# The hot keys' dialogs: the key, the name of a string that it shows, the picture's name.
# F8's boot menu is ZO Mode's alone, and F1, F2 and Esc's question are Advanced Mode's.
BOTH_MODES_DIALOGS = [("f5", "kLoadOptimizedQuestion", "load-defaults"),
                      ("f10", "kSaveAndResetQuestion", "save-summary")]
ZO_MODE_DIALOGS = [*BOTH_MODES_DIALOGS, ("f8", "kBootMenuPopupTitle", "popup-boot-menu")]
ADVANCED_MODE_DIALOGS = [("f1", "kGeneralHelpTitle", "help"),
                         ("f2", "kLoadPreviousQuestion", "previous-values"),
                         *BOTH_MODES_DIALOGS,
                         ("esc", "kExitWithoutSavingQuestion", "exit-without-saving")]
ASSET_TAG = "Studio"
# Advanced Mode opens on Main, the second tab.
OPENING_TAB = 1


def slug(name):
    """"DramTiming" -> "dram-timing"."""
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])", "-", name).lower()


class WalkFault(AssertionError):
    pass


class ScreenWalk:
    def __init__(self, machine, language, folder=None):
        self.machine = machine
        self.setup = SetupUser(machine)
        self.texts = Texts(language)
        self.language = language
        self.folder = folder
        self.shots = []  # the names, in the walk's order
        self.skipped = []  # (name, why) of screens that this machine does not offer
        self.faults = []  # (name, what) of the walk's way: a screen missed or not reached
        self.english_left = []  # (name, what) of screens that show English in another language
        self._last = None
        self._tab = OPENING_TAB

    # Looking

    def s(self, name):
        return self.texts.string(name)

    def f(self, english):
        return self.texts.form(english)

    def _masked(self, picture):
        pixels = numpy.array(picture)
        for left, top, right, bottom in [*RESTLESS, *ZO_MODE_READINGS]:
            pixels[top:bottom, left:right] = 0
        return pixels

    def changed_pixels(self, first, second):
        """How many pixels differ, but for those that change by themselves."""
        return int(numpy.any(self._masked(first) != self._masked(second), axis=2).sum())

    def settle(self):
        """Until the picture holds still but for the clock and readings; ZO Mode's readings move
        everywhere, so after a while the walk takes what it has."""
        deadline = time.monotonic() + SETTLE_SECONDS
        first = self._masked(self.machine.screenshot())
        while time.monotonic() < deadline:
            time.sleep(0.25)
            second = self._masked(self.machine.screenshot())
            if numpy.array_equal(first, second):
                return
            first = second

    def wait_for(self, text, area=None, whole=True):
        return self.machine.wait_until(lambda: self.setup.find(text, area, whole),
                                       f'"{text}" on the screen', SCREEN_SECONDS)

    def wait_until_gone(self, text, area=None, whole=True):
        self.machine.wait_until(lambda: not self.setup.find(text, area, whole), f'"{text}" to go',
                                SCREEN_SECONDS)

    def shot(self, name):
        """Keeps the screen as NAME.png. Every screen that the walk keeps was opened by the step
        before, so it must differ from the one kept before it."""
        self.settle()
        picture = self.machine.screenshot()
        if self._last is not None:
            changed = self.changed_pixels(picture, self._last)
            if changed < LEAST_NEW_PIXELS:
                self.faults.append((name, f"the screen before it, but for {changed} pixels"))
        self._last = picture
        self.shots.append(name)
        if self.folder:
            picture.save(self.folder / f"{name}.png")
        return picture

    # Moving

    def press(self, *keys):
        self.setup.press(*keys)

    def close(self, text, area=None, key="esc"):
        """Closes what shows the text, and waits until it has gone."""
        self.press(key)
        self.wait_until_gone(text, area)

    def open_tab(self, title):
        """Left or Right, towards the tab; the row of tabs does not wrap around."""
        tabs = [tab for tab, _, _ in page_tree()]
        wanted = tabs.index(title)
        self.setup.step_to(self.f(title), "left" if wanted < self._tab else "right", TABS)
        self._tab = wanted

    def find_row(self, prompt):
        """Moves the focus to the row of the page in view, or returns None when the page does not
        show it. Like SetupUser.go_to, but it gives up at the page's end."""
        setup = self.setup
        from_top = False
        for _ in range(MOST_ROWS):
            screen, row, lit = setup.row_and_focus(prompt)
            if row and row.centre[1] in lit:
                return row
            if row and lit:
                setup.press("up" if row.top < lit[0] else "down")
                continue
            if not from_top:
                setup.press("home")
                from_top = True
                continue
            before = self._masked(screen)
            setup.press("down")
            if numpy.array_equal(self._masked(self.machine.screenshot()), before):
                return None
        return None

    # The walk

    def run(self):
        self.power_on()
        self.zo_mode()
        self.advanced_mode()
        self.zo_flash()
        self.boot_menu()

    def power_on(self):
        machine = self.machine
        machine.variables.set_language(self.language)
        machine.variables.set(*BOOT_TIMEOUT, LOGO_SECONDS.to_bytes(2, "little"))
        # With the network stack on, ZO Flash goes straight to its internet page.
        machine.variables.set(*NETWORK_STACK, bytes([1, 0, 0, 0, 0, 0, 0, 0]))
        machine.start()
        machine.wait_for_log(HAND_OFF)
        machine.wait_for_screen(
            lambda screen: all(screen.crop(box).getbbox() for box in LOGO_AND_HINT),
            "the logo and the key hint")
        time.sleep(0.5)
        self.shot("power-on")
        self._enter_setup()

    def _enter_setup(self):
        def has_entered():
            self.machine.press("delete")
            time.sleep(0.1)
            return self.machine.find_in_log(SETUP_ENTERED)

        self.machine.wait_until(has_entered, "setup to be entered")
        self.wait_for(self.s("kFaqButton"))
        self.setup.put_pointer_away()

    def zo_mode(self):
        self.shot("zo-mode")
        self.top_bar("zo-mode")
        self.hot_key_dialogs("zo-mode", ZO_MODE_DIALOGS)

    def top_bar(self, mode):
        """The popups of the bar at the top, which both modes share."""
        setup = self.setup
        setup.click(*CLOCK)
        self.wait_for(self.s("kDateTimeTitle"))
        self.shot(f"{mode}-popup-date-time")
        self.close(self.s("kDateTimeTitle"))

        other = "Español" if self.language != "es-ES" else "Français"
        setup.click(*LANGUAGE_GLOBE)
        self.wait_for(other)
        self.shot(f"{mode}-popup-language")
        setup.click(*NOWHERE)
        self.wait_until_gone(other)

        self.press("f4")
        self.wait_for(self.s("kLightingOff"))
        self.shot(f"{mode}-popup-led")
        self.close(self.s("kLightingOff"))

    def hot_key_dialogs(self, mode, dialogs):
        """The dialogs that a hot key opens, and Esc's question."""
        for key, title, name in dialogs:
            self.press(key)
            self.wait_for(self.s(title), DIALOG, whole=False)
            self.shot(f"{mode}-{name}")
            self.close(self.s(title), DIALOG)

    def advanced_mode(self):
        self.press("f7")
        self.wait_for(self.s("kZoModeButton"))
        for title, form, pages in page_tree():
            self.open_tab(title)
            self.shot(f"advanced-{slug(form)}")
            self.sub_pages(f"advanced-{slug(form)}", pages)
            if extra := getattr(self, f"_on_{slug(form).replace('-', '_')}", None):
                extra()
        self.windows()
        self.top_bar("advanced")
        self.hot_key_dialogs("advanced", ADVANCED_MODE_DIALOGS)
        self.screenshot_message()

    def sub_pages(self, parent, pages):
        for prompt, form, conditional, below in pages:
            name = f"{parent}-{slug(form)}"
            text = self.f(prompt)
            row = self.find_row(text)
            if row is None:
                if not conditional:
                    self.faults.append((name, f'no row "{text}" on {parent}'))
                else:
                    self.skipped.append((name, "hidden on this machine"))
                continue
            before = self.machine.screenshot()
            self.press("ret")
            self.machine.wait_until(lambda: not same_picture(self.machine.screenshot(), before),
                                    f"{name} to open", SCREEN_SECONDS)
            self.shot(name)
            self.sub_pages(name, below)
            self.press("esc")
            self.wait_for(text, PROMPTS)

    # What the tabs hold besides their pages

    def open_row(self, text, name, area=DIALOG, shows=None):
        """Enter on a row of the page in view, which opens a popup; keeps it and closes it."""
        if self.find_row(text) is None:
            raise WalkFault(f'no row "{text}" for {name}')
        before = self.machine.screenshot()
        self.press("ret")
        if shows:
            self.wait_for(shows, area, whole=False)
        else:
            self.machine.wait_until(lambda: not same_picture(self.machine.screenshot(), before),
                                    f"{name} to open", SCREEN_SECONDS)
        self.shot(name)
        self.press("esc")
        self.settle()

    def _on_main(self):
        """The date picker, the password popup, and a change for the save summary to list."""
        self.open_tab("Main")
        self.setup.click_value(self.f("System Date"), offset=30)
        self.wait_for(self.s("kPickerSet"), PAGE)
        self.shot("advanced-main-popup-date")
        self.close(self.s("kPickerSet"), PAGE)

        if self.find_row(self.f("Security")) is None:
            raise WalkFault("no security page on Main")
        self.press("ret")
        self.wait_for(self.f("Set Administrator Password"), PROMPTS)
        self.open_row(self.f("Set Administrator Password"), "advanced-main-security-popup-password",
                      shows=self.s("kCreateNewPassword"))
        self.press("esc")
        self.wait_for(self.f("Asset Tag"), PROMPTS)

        if self.find_row(self.f("Asset Tag")) is None:
            raise WalkFault("no asset tag on Main")
        self.setup.type(ASSET_TAG)
        self.press("ret")
        self.press("f10")
        self.wait_for(self.s("kSaveAndResetQuestion"), DIALOG)
        self.shot("advanced-save-summary-changed")
        self.close(self.s("kSaveAndResetQuestion"), DIALOG)
        self.setup.click_text(self.s("kLastModifiedButton"))
        self.wait_for(self.s("kLastModifiedTitle"), DIALOG)
        self.shot("advanced-dialog-last-modified")
        self.close(self.s("kLastModifiedTitle"), DIALOG)

    def _on_tuning(self):
        self.open_row(self.f("CPU Power Phases"), "advanced-tuning-popup-options")

    def _on_boot(self):
        first = self.f("Boot Option #%d").replace("%d", "1")
        self.open_row(first, "advanced-boot-popup-boot-option")

    def _on_tool(self):
        """The user profile page, the box that asks for a new file's name, the message that says
        where it went, and the question on leaving."""
        if self.find_row(self.f("User Profile")) is None:
            raise WalkFault("no user profile on Tool")
        self.press("ret")
        self.wait_for(self.s("kProfileSaveButton"))
        self.shot("user-profile")
        # F2 asks for the new file's name, then says where the settings went.
        self.press("f2")
        self.wait_for(self.s("kProfileSaveQuestion"), DIALOG, whole=False)
        self.shot("user-profile-popup-text-input")
        self.setup.click_text(self.s("kOk"), DIALOG)
        self.wait_for(self.s("kProfileSaved"), DIALOG)
        self.shot("user-profile-message-saved")
        self.close(self.s("kProfileSaved"), DIALOG, key="ret")
        self.press("esc")
        self.wait_for(self.s("kProfileExitQuestion"), DIALOG)
        self.shot("user-profile-question-exit")
        self.setup.click_text(self.s("kYes"), DIALOG)
        self.wait_for(self.s("kZoModeButton"))

    def _on_exit(self):
        self.open_row(self.f("Save Changes & Reset"), "advanced-exit-question-save-reset")

    def windows(self):
        """The screens that open over Advanced Mode: My Favorite, XiFan and search."""
        self.press("f3")
        self.wait_for(self.s("kSetupTreeMap"))
        self.shot("my-favorite")
        self.close(self.s("kSetupTreeMap"))

        self.press("f6")
        self.wait_for(self.s("kXiFanOptimizeAll"))
        self.shot("xifan")
        self.close(self.s("kXiFanOptimizeAll"))

        self.press("f9")
        self.wait_for(self.s("kSearchExit"))
        self.shot("search")
        self.setup.type(SEARCH_WORD)
        self.press("ret")
        self.shot("search-results")
        self.setup.click_text(self.s("kSearchExit"))
        self.wait_for(self.s("kZoModeButton"))

    def screenshot_message(self):
        """F12 asks for a drive, then says in a message box where the picture went."""
        self.press("f12")
        self.wait_for(self.s("kScreenshotSelectDrive"), DIALOG)
        self.shot("popup-screenshot-drive")
        self.setup.click_text("fs0:\\ [USB", DIALOG, whole=False)
        self.wait_for(self.s("kScreenshotSaved"), DIALOG)
        self.shot("message-screenshot-saved")
        self.close(self.s("kScreenshotSaved"), DIALOG, key="ret")

    def zo_flash(self):
        """The tool asks how to update; over the internet it asks how to connect."""
        # The top bar's popups left the focus there, where Left and Right do not change tabs.
        self.setup.click_text(self.f("Tool"), TABS)
        if self.find_row(self.f("ZO Flash")) is None:
            raise WalkFault("no ZO Flash on Tool")
        self.press("ret")
        self.wait_for(self.s("kZoFlashMethodPrompt"), DIALOG)
        self.shot("zo-flash-method")
        self.press("down", "ret", "ret")
        self.wait_for(self.s("kZoFlashSelectConnection"))
        self.shot("zo-flash-internet")
        self.press("esc")  # Back to the tool's own page, of the drives and their files.
        self.shot("zo-flash")
        self.press("esc")
        self.wait_for(self.s("kZoFlashLeaveQuestion"), DIALOG)
        self.shot("zo-flash-question-leave")
        self.press("ret")
        self.wait_for(self.s("kZoModeButton"))

    def boot_menu(self):
        """After a reset, F8 at the logo opens the boot menu. A title in English where another
        language was chosen is a fault, and the walk keeps the picture all the same."""
        self.machine.reset()
        self.open_boot_menu()
        self.shot("boot-menu")
        if not self.setup.find(self.s("kBootMenuTitle")):
            english = self.texts.english("kBootMenuTitle")
            self.english_left.append(("boot-menu", f'the title is "{english}"'))

    def open_boot_menu(self):
        """F8 during the power-on under way, until the menu shows its title in the language or
        in English."""
        titles = {self.s("kBootMenuTitle"), self.texts.english("kBootMenuTitle")}

        def has_opened():
            self.machine.press("f8")
            time.sleep(0.1)
            return any(self.setup.find(title) for title in titles)

        self.machine.wait_for_log(HAND_OFF)
        self.machine.wait_until(has_opened, "the boot menu", SCREEN_SECONDS * 4)
        self.machine.move_pointer(*RESTING_PLACE)  # A reset brings it back to the middle.
