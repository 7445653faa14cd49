"""My Favorite and search: questions collected or found anywhere are edited where they are shown."""

from harness.setup_user import DIALOG

SEARCH_RESULTS = (95, 226, 945, 672)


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
