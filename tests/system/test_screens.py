"""Every screen of setup is reached in other languages than English, by the same walk that
`make screenshots` takes, and each one that the walk opens shows something new.

Two languages run by default, one with long words and one without spaces;
VORN_SCREEN_LANGUAGES=all (or a comma-separated list) walks others."""

import os

import pytest

from harness.screen_walk import HAND_OFF, ScreenWalk
from harness.texts import LANGUAGES

ASKED = os.environ.get("VORN_SCREEN_LANGUAGES", "de-DE,ja-JP")
WALKED = LANGUAGES if ASKED == "all" else ASKED.split(",")


@pytest.mark.parametrize("language", WALKED)
def test_the_walk_reaches_every_screen_and_each_is_new(machine, language):
    walk = ScreenWalk(machine, language)
    walk.run()
    assert not walk.faults, "\n".join(f"{name}: {what}" for name, what in walk.faults)
    assert {"power-on", "zo-mode", "advanced-boot", "search-results", "boot-menu"} <= set(walk.shots)


@pytest.mark.parametrize("language", WALKED)
def test_the_boot_menu_after_a_reset_keeps_the_language(machine, language):
    walk = ScreenWalk(machine, language)
    machine.variables.set_language(language)
    machine.start()
    machine.wait_for_log(HAND_OFF)
    machine.reset()
    walk.open_boot_menu()
    assert walk.setup.find(walk.s("kBootMenuTitle"))
