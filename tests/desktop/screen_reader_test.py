#!/usr/bin/python3
"""What a screen reader reads of the running program over AT-SPI.

Runs under with_window_manager.sh --accessibility (its own X server, window manager and
session bus): starts the program, finds it on the accessibility bus as a screen reader
does, reads the names and roles of the main window's controls and of its menu, follows
the focus events while the keyboard moves the focus between the fields, and then, as a
screen-reader user would, works through a running calculation and a two-operand one:
the waiting operator, the hint under the mouse and whether each input is active and the
result fresh, read from the events and texts that the program puts on the bus. Every
step prints what it announced ("heard: ...").

    screen_reader_test.py PROGRAM

Exit code 0 when everything reads as expected, 1 otherwise, 77 (skipped) without the
AT-SPI client library.
"""

import subprocess
import sys
import time

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
except (ImportError, ValueError) as missing:
    print(f"the AT-SPI client library is missing ({missing}): skipped")
    sys.exit(77)

# Guard against a stall only: a condition that never comes true fails after this long.
STALL_GUARD = 30.0

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, flush=True)


def pump():
    """Lets the client library handle what the bus delivered."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_until(condition, what):
    start = time.monotonic()
    while True:
        pump()
        value = condition()
        if value:
            return value
        if time.monotonic() - start > STALL_GUARD:
            fail("stalled waiting until " + what)
            return None
        time.sleep(0.02)


def children(node):
    try:
        return [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except GLib.Error:
        return []


def walk(node):
    yield node
    for child in children(node):
        if child is not None:
            yield from walk(child)


def find_program(pid):
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except GLib.Error:
            continue
    return None


def role_name(node):
    return node.get_role_name()


def states(node):
    return {state.value_nick for state in node.get_state_set().get_states()}


def text_of(node):
    """The node's text interface's whole text; None without one."""
    if "Text" not in node.get_interfaces():
        return None
    return Atspi.Text.get_text(node, 0, -1)


class Announcements:
    """What the program announces on the bus, in order, as a screen reader hears it: the
    focus moving to an object (its name, role and description), a change of an object's
    name or description, and text put into an object."""

    KINDS = (
        "object:state-changed:focused",
        "object:property-change:accessible-name",
        "object:property-change:accessible-description",
        "object:text-changed:insert",
    )

    def __init__(self):
        self.heard = []
        self.listener = Atspi.EventListener.new(self._on_event)
        for kind in self.KINDS:
            self.listener.register(kind)

    def close(self):
        for kind in self.KINDS:
            self.listener.deregister(kind)

    def _on_event(self, event):
        try:
            source = event.source
            if event.type == "object:state-changed:focused":
                if event.detail1 != 1:
                    return
                said = ("focus", source.get_name(), role_name(source), source.get_description())
            elif event.type.endswith("accessible-name"):
                said = ("name", source.get_name(), role_name(source), None)
            elif event.type.endswith("accessible-description"):
                said = ("description", source.get_name(), role_name(source), source.get_description())
            else:
                said = ("text", source.get_name(), role_name(source), event.any_data)
        except GLib.Error:
            return
        self.heard.append(said)

    def clear(self):
        pump()
        self.heard.clear()

    def find(self, kind, name_start, detail=None):
        """The first announcement of `kind` by an object whose name starts with
        `name_start` (and whose description or text starts with `detail`)."""
        for said in self.heard:
            if said[0] == kind and (said[1] or "").startswith(name_start):
                if detail is None or (said[3] or "").startswith(detail):
                    return said
        return None

    def print(self, step):
        for kind, name, role, detail in self.heard:
            shown = f"{kind}: {name!r} ({role})"
            if detail:
                shown += f" {detail!r}"
            print(f"heard after {step}: {shown}", flush=True)


def main():
    program = sys.argv[1]
    # The listener is on the bus before the program starts, as a screen reader is: the
    # program learns at its start which events anyone listens to and sends only those, so
    # a listener registered while it starts may go unheard by it.
    heard = Announcements()
    pump()
    process = subprocess.Popen([program], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    try:
        app = wait_until(lambda: find_program(process.pid), "the program is on the accessibility bus")
        if app is None:
            return
        frame = wait_until(
            lambda: next((w for w in children(app) if w is not None and w.get_name() == "Калькулятор Зелмарин"), None),
            "the main window is on the bus by its name")
        if frame is None:
            return
        if role_name(frame) != "frame":
            fail(f"the main window is read as {role_name(frame)!r}, not as a frame")

        def node(name_start):
            return next((n for n in walk(frame) if (n.get_name() or "").startswith(name_start)), None)

        # The controls by name, each with the role a screen reader announces. The waiting
        # operator and the hint strip are named by what they show, "нет" while empty.
        seen = {}
        for n in walk(frame):
            name = n.get_name()
            if name:
                seen.setdefault(name, set()).add(role_name(n))
        expected = [
            ("Первое число", {"text", "entry"}),
            ("Второе число", {"text", "entry"}),
            ("Результат", {"text", "entry"}),
            ("Операция", {"combo box"}),
            ("Вычислить", {"push button", "button"}),
            ("Очистить первое число", {"push button", "button"}),
            ("Очистить второе число", {"push button", "button"}),
            ("Сменить знак первого числа", {"push button", "button"}),
            ("Запомнить результат", {"push button", "button"}),
            ("Ожидающая операция: нет", {"label"}),
            ("Подсказка: нет", {"status bar"}),
            ("Главное меню", {"menu bar"}),
            ("Доп. функции", {"menu item", "menu"}),
            ("Справка", {"menu", "popup menu", "menu item"}),
            ("Выход", {"menu item", "menu"}),
        ]
        for name, roles in expected:
            if name not in seen:
                fail(f"no control named {name!r} in the main window")
            elif not seen[name] & roles:
                fail(f"{name!r} is read as {sorted(seen[name])}, expected one of {sorted(roles)}")
            else:
                print(f"read: {name!r} as {sorted(seen[name] & roles)[0]}", flush=True)

        # The submenu "?" with its two items, as the bus shows it.
        help_menu = next((n for n in walk(frame) if n.get_name() == "Справка"), None)
        if help_menu is not None:
            items = {n.get_name() for n in walk(help_menu)}
            for item in ("Помощь", "О программе"):
                if item not in items:
                    fail(f"the menu 'Справка' lacks the item {item!r} (has {sorted(items)})")

        # The result field can be read and not typed into.
        result = node("Результат")
        if result is not None:
            if "editable" in states(result) or "read-only" not in states(result):
                fail(f"the result field reads as {sorted(states(result))}: it is read-only, not editable")
            if "EditableText" in result.get_interfaces():
                fail("the result field offers editing")

        # The first input has the focus when the window opens; the event may have gone
        # before the listener saw the program, so the state is read as well.
        first = node("Первое число")
        if first is None or not first.get_state_set().contains(Atspi.StateType.FOCUSED):
            wait_until(lambda: heard.find("focus", "Первое число"), "the first input is announced as focused")
        # The keys go where the X server has its input focus: on the main window once the
        # window manager has given it the focus.
        def x_output(*args):
            return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.split()

        def keyboard_on_main_window():
            main_window = x_output("search", "--all", "--pid", str(process.pid), "--name", "^Зелмарин$")
            return bool(main_window) and x_output("getwindowfocus") == main_window[:1]

        if not wait_until(keyboard_on_main_window, "the X server gives the main window the keyboard"):
            return

        def press(keys):
            """Types `keys` (xdotool key names), the announcements heard so far forgotten."""
            heard.clear()
            subprocess.run(["xdotool", "key", *keys], check=True)

        # The focus, moved by the keyboard: Down goes to the second input, Up back to the
        # first. Each move is announced, with the input's description telling that the
        # input it reaches is now the active one (white) and the other is not (grey).
        for keysym, name, other in (("Down", "Второе число", "Первое число"), ("Up", "Первое число", "Второе число"),
                                    ("Down", "Второе число", "Первое число")):
            press([keysym])
            said = wait_until(lambda: heard.find("focus", name), f"{keysym} announces the focus on {name!r}")
            if said:
                print(f"focus: {keysym} -> {name!r} ({said[2]})", flush=True)
            wait_until(lambda: (node(name).get_description() or "").startswith("Активное поле"),
                       f"{name!r} is described as the active input after {keysym}")
            wait_until(lambda: (node(other).get_description() or "").startswith("Неактивное поле"),
                       f"{other!r} is described as not active after {keysym}")
            heard.print(keysym)

        running_calculation(heard, node, press)
        two_operand_calculation(heard, node, press)
        hint_under_the_mouse(heard, node)
    finally:
        heard.close()
        process.terminate()
        try:
            process.wait(timeout=STALL_GUARD)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def running_calculation(heard, node, press):
    """12 + 3 * 4 Enter in the first input: the waiting operator is announced when it
    appears, by the label's name and text, while the focus stays in the input."""
    press(["Up"])
    wait_until(lambda: heard.find("focus", "Первое число"), "Up announces the first input")
    heard.print("Up")
    # (keys, the operator's name then, the label's text then, the input's text then)
    steps = [
        (["1", "2", "plus"], "Ожидающая операция: сложение", "+", "12"),
        (["3", "asterisk"], "Ожидающая операция: умножение", "*", "15"),
        (["4", "Return"], "Ожидающая операция: нет", "", "60"),
    ]
    for keys, name, shown, number in steps:
        step = " ".join(keys)
        press(keys)
        if wait_until(lambda: heard.find("name", name), f"{step} announces the operator as {name!r}"):
            label = node("Ожидающая операция")
            if text_of(label) != shown:
                fail(f"after {step} the operator's text is {text_of(label)!r}, expected {shown!r}")
            if shown:
                wait_until(lambda: heard.find("text", "Ожидающая операция", shown),
                           f"after {step} the operator's text {shown!r} is announced")
        wait_until(lambda: text_of(node("Первое число")) == number, f"the first input shows {number} after {step}")
        if heard.find("focus", ""):
            fail(f"{step} moved the focus: {heard.find('focus', '')}")
        heard.print(step)


def two_operand_calculation(heard, node, press):
    """60, Enter, "-", 2, Enter: the result is announced with its field's focus and its
    description telling that it is fresh; an input changed afterwards makes it stale."""
    steps = [
        # (keys, the object announced as focused, what its description begins with)
        (["Return"], "Операция", None),
        (["minus"], "Второе число", "Активное поле"),
        (["2", "Return"], "Результат", "Актуален"),
    ]
    for keys, name, described in steps:
        step = " ".join(keys)
        press(keys)
        said = wait_until(lambda: heard.find("focus", name), f"{step} announces the focus on {name!r}")
        if said and described and not (said[3] or "").startswith(described):
            # The description may change just after the focus: read it as it stands.
            wait_until(lambda: (node(name).get_description() or "").startswith(described),
                       f"{name!r} is described as {described!r} after {step}")
        heard.print(step)
    result = node("Результат")
    if text_of(result) != "58":
        fail(f"60 - 2 gives {text_of(result)!r} in the result field, not '58'")
    # Up goes back to the second input; a digit typed there makes the result stale, and
    # the result's description says so, announced as a change of it.
    press(["Up"])
    wait_until(lambda: heard.find("focus", "Второе число"), "Up in the result announces the second input")
    heard.print("Up")
    press(["5"])
    if wait_until(lambda: heard.find("description", "Результат", "Устарел"),
                  "a changed input announces the result as stale"):
        if not (result.get_description() or "").startswith("Устарел"):
            fail(f"the stale result is described as {result.get_description()!r}")
    heard.print("5")


def hint_under_the_mouse(heard, node):
    """The mouse over the first row's "C": the hint strip's new text is announced."""
    button = node("Очистить первое число")
    box = button.get_extents(Atspi.CoordType.SCREEN)
    heard.clear()
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2)], check=True)
    hint = "Сброс значения (клавиша ПРОБЕЛ очищает только окно ввода)"
    if wait_until(lambda: heard.find("name", "Подсказка: " + hint), "the hint over 'C' is announced"):
        strip = node("Подсказка")
        if text_of(strip) != hint:
            fail(f"the hint strip's text is {text_of(strip)!r}")
    heard.print("the mouse over 'C'")


if __name__ == "__main__":
    main()
    if failures:
        print(f"{len(failures)} failure(s)")
        sys.exit(1)
    print("the screen reader reads the program as expected")
