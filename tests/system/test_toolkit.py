"""The GUI toolkit on the real display, keyboard and tablet, by way of a sample page."""

import re

import pytest

ROW_FOCUS = (0x0C, 0x46, 0x4B)
LIST_TOP = 110
ROW_HEIGHT = 44
ROWS_SHOWN = 14
CHOICE_X = 800


def row_middle(place):
    return LIST_TOP + place * ROW_HEIGHT + ROW_HEIGHT // 2


def wait_for_highlight(machine, place):
    """Waits until the row at that place of the viewport, and no other, is lit."""
    def lit_places(screen):
        return [p for p in range(ROWS_SHOWN) if screen.getpixel((600, row_middle(p))) == ROW_FOCUS]

    return machine.wait_for_screen(lambda screen: lit_places(screen) == [place],
                                   f"the highlight at place {place}")


@pytest.fixture
def page(machine):
    machine.start(guest="toolkit_screen").wait_for_log("the page is shown")
    return machine


def test_the_page_follows_the_keys_and_the_tablet(page):
    screen = wait_for_highlight(page, 0)
    for left in 40, 360, 680:
        assert len(screen.crop((left, 40, left + 32, 72)).getcolors(1024)) > 4, "a picture"
        assert len(screen.crop((left + 44, 36, left + 314, 76)).getcolors(1024)) > 50, "a title"

    page.press("down")
    page.wait_for_log("row 1 has the focus")
    wait_for_highlight(page, 1)
    page.press("end")
    page.wait_for_log("row 39 has the focus")
    wait_for_highlight(page, ROWS_SHOWN - 1)

    page.click(CHOICE_X, row_middle(2), "wheel-up")
    page.wait_for_log("row 38 has the focus")
    page.click(CHOICE_X, row_middle(2))
    page.wait_for_log("row 28 has the focus")
    wait_for_highlight(page, 2)
    page.click(CHOICE_X, row_middle(2) + 60)
    page.wait_for_log("row 28 chose option 1")


def test_drawing_keeps_within_its_budget(page):
    took = {name: int(us) for name, us in re.findall(r"^(.+) takes (\d+) us", page.log(), re.M)}
    blends = {name: us / took["blend"] for name, us in took.items()}
    assert blends["cursor move"] < 1
    assert blends["focus move"] < 5
    assert blends["page turn"] < 25
    assert blends["build and show"] < 100
