"""Setup passwords: set in the popup, asked at the next power-on, and never stored as text."""

import time

from harness.setup_user import DIALOG

ADMINISTRATOR, USER = "Boss42", "User42"
PROMPT = r"status: progress 0x03051006"
EVERY_ATTEMPT_FAILED = r"status: error 0x03051001"
SETUP_PASSWORDS = "ZANKUVSetup"


def open_security(setup):
    setup.open_tab("Main")
    setup.activate("Security")


def set_password(setup, prompt, text, current=None):
    setup.activate(prompt)
    setup.wait_for("Create New Password", DIALOG)
    for field in ([current] if current else []) + [text, text]:
        setup.type(field)
        setup.press("ret")
    setup.click_text("Ok", DIALOG)
    setup.wait_until_gone("Create New Password", DIALOG)


def save_and_reset(setup):
    setup.press("f10")
    setup.wait_for("Save configuration and reset?", DIALOG)
    setup.machine.press("ret")


def answer_prompt(machine, *attempts):
    """Types each attempt; a refused one is acknowledged with Enter."""
    machine.wait_for_log(PROMPT)
    machine.wait_until_still()
    for number, text in enumerate(attempts):
        machine.type_seen(text)
        machine.press_seen("ret")
        if number + 1 < len(attempts):
            machine.wait_until_still()
            machine.press_seen("ret")
            machine.wait_until_still()


def holds_text(machine, text):
    stored = machine.state.variables.read_bytes()
    return any(form.encode("utf-16-le") in stored for form in (text, text.upper()))


def test_a_password_is_asked_at_power_on_and_outlives_the_defaults(setup):
    setup.enter_advanced_mode()
    open_security(setup)
    set_password(setup, "Set Administrator Password", ADMINISTRATOR)
    set_password(setup, "Set User Password", USER)
    save_and_reset(setup)

    machine = setup.machine
    answer_prompt(machine, "guess", ADMINISTRATOR.lower())
    assert not holds_text(machine, ADMINISTRATOR) and not holds_text(machine, USER)
    setup.enter_from_post()
    setup.to_advanced_mode()
    setup.answer("f5")
    save_and_reset(setup)

    # The defaults left both passwords. The user's boots, but never opens setup.
    answer_prompt(machine, USER.upper())
    machine.press("delete")
    machine.wait_for_log(r"payload: waiting for a key")
    assert not machine.find_in_log(r"status: progress 0x03050007")

    machine.reset()
    answer_prompt(machine, ADMINISTRATOR)
    setup.enter_from_post()
    setup.to_advanced_mode()
    open_security(setup)
    set_password(setup, "Set Administrator Password", "", current=ADMINISTRATOR)
    setup.wait_for("Clear Old Password. Continue?", DIALOG)
    setup.click_text("Ok", DIALOG)
    set_password(setup, "Set User Password", "", current=USER)
    setup.wait_for("Clear Old Password. Continue?", DIALOG)
    setup.click_text("Ok", DIALOG)
    save_and_reset(setup)

    setup.enter_from_post()
    assert not machine.find_in_log(PROMPT)
    assert machine.variables.get(SETUP_PASSWORDS)[:80] == bytes(80)


def test_three_wrong_passwords_never_boot(setup):
    setup.enter_advanced_mode()
    open_security(setup)
    set_password(setup, "Set Administrator Password", ADMINISTRATOR)
    set_password(setup, "Set User Password", USER)
    save_and_reset(setup)

    machine = setup.machine
    answer_prompt(machine, "one", "two", "three")
    machine.wait_for_log(EVERY_ATTEMPT_FAILED)
    machine.type(ADMINISTRATOR)
    machine.press("ret")
    time.sleep(5)
    assert not machine.find_in_log(r"board: hand-off")
