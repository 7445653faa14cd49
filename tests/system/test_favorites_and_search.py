"""My Favorite and search: questions collected or found anywhere are edited where they are shown."""

from harness.setup_user import DIALOG, FOCUS_BAR_LIGHT, FOCUS_BAR_X, PROMPTS, is_cyan

SEARCH_RESULTS = (95, 226, 945, 672)
TREE = (143, 122, 612, 638)
FAVOURITES = (624, 122, 1006, 479)
# The x of the zone at an entry's right end that removes it.
REMOVE_X = 986
# White bars over the tree's panel (24, 27, 32): a third of white for the focus, a fifth for the pointer.
FOCUS_BAR = (101, 103, 106)
HOVER_BAR = (70, 73, 77)


def near(colour, expected, tolerance=2):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def test_a_favourite_is_edited_from_its_tab_and_both_hold_after_the_reset(setup):
    setup.enter_advanced_mode()
    setup.press("f3")
    setup.wait_for("Setup Tree Map")
    # The tree of Main opens with the focus on its first question, System Date.
    setup.press("down", "down", "down", "ret")
    setup.press("esc")

    setup.open_tab("My Favorites")
    setup.enter_value("Asset Tag", "fav-1")
    setup.press("f10")
    setup.wait_for("Asset Tag [Desktop]->[fav-1]", DIALOG)
    setup.machine.press("ret")

    setup.enter_from_post()
    setup.to_advanced_mode()
    setup.open_tab("My Favorites")
    setup.go_to("Asset Tag")
    assert setup.shows_value("Asset Tag", "fav-1")


def test_a_search_hit_is_edited_in_place_and_listed_for_the_save(setup):
    setup.enter_advanced_mode()
    setup.press("f9")
    setup.wait_for("Search")
    setup.type("cpu")
    setup.press("ret")
    hit = setup.wait_for("CPU Power Phases", SEARCH_RESULTS)
    setup.click(770, hit.centre[1])
    setup.click_text("All Phases")
    setup.click_text("Exit")
    setup.wait_for("ZoMode(F7)")

    setup.press("f10")
    setup.wait_for("CPU Power Phases [Auto]->[All Phases]", DIALOG)
    setup.machine.press("ret")
    setup.enter_from_post()
    setup.to_advanced_mode()
    setup.open_tab("Tuning")
    setup.go_to("CPU Power Phases")
    assert setup.shows_value("CPU Power Phases", "All Phases")


def test_the_tree_map_bars_the_focused_row_light_and_the_hovered_row_fainter(setup):
    setup.enter_advanced_mode()
    setup.press("f3")
    # The tree of Main opens with the focus on its first question.
    date = setup.wait_for("System Date", TREE)
    hovered = setup.wait_for("System Time", TREE)
    setup._act(lambda: setup.machine.move_pointer(300, hovered.centre[1]))
    screen = setup.machine.screenshot()
    # Right of the texts, and clear of the pointer.
    assert near(screen.getpixel((500, date.centre[1])), FOCUS_BAR), screen.getpixel((500, date.centre[1]))
    assert near(screen.getpixel((500, hovered.centre[1])), HOVER_BAR), screen.getpixel((500, hovered.centre[1]))


def test_f4_opens_an_entry_clicked_after_two_others_were_removed(setup):
    # An entry with the focus has a ground of its own behind its text alone, so the entries are
    # looked for as parts of lines.
    def entry(prompt):
        return setup.find(prompt, FAVOURITES, whole=False)

    setup.enter_advanced_mode()
    setup.press("f3")
    setup.wait_for("Setup Tree Map")
    for prompt in ("Tuning Mode", "Memory Frequency"):
        setup.click(REMOVE_X, setup.machine.wait_until(lambda: entry(prompt), prompt).centre[1])
        setup.machine.wait_until(lambda: not entry(prompt), f"{prompt} to go")
    setup.click_text("Fast Boot", FAVOURITES)
    assert is_cyan(entry("Fast Boot").colour), "the entry has not got the focus"

    setup.press("f4")
    setup.wait_until_gone("Setup Tree Map")
    row = setup.wait_for("Fast Boot", PROMPTS)
    bar = setup.machine.screenshot().getpixel((FOCUS_BAR_X, row.centre[1]))
    assert min(bar) > FOCUS_BAR_LIGHT, "the question has not got the focus"
