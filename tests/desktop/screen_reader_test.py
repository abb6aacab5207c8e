#!/usr/bin/python3
"""What a screen reader reads of the running program over AT-SPI.

Runs under with_window_manager.sh --accessibility (its own X server, window manager and
session bus): starts the program, finds it on the accessibility bus as a screen reader
does, reads the names and roles of the main window's controls and of its menu, and
follows the focus events while the keyboard moves the focus between the fields.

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


def main():
    program = sys.argv[1]
    process = subprocess.Popen([program], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    focus_events = []

    def on_focus(event):
        if event.detail1 == 1:
            try:
                focus_events.append((event.source.get_name(), role_name(event.source)))
            except GLib.Error:
                pass

    listener = Atspi.EventListener.new(on_focus)
    listener.register("object:state-changed:focused")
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

        # The controls by name, each with the role a screen reader announces.
        seen = {}
        for node in walk(frame):
            name = node.get_name()
            if name:
                seen.setdefault(name, set()).add(role_name(node))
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
            ("Подсказка", {"label", "static"}),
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

        # The focus, moved by the keyboard: the program starts in the first input; Down
        # goes to the second, Up back to the first. Each move is announced.
        def focused_on(name):
            return lambda: any(n == name for n, _ in focus_events)

        # The first input has the focus when the window opens; the event may have gone
        # before the listener saw the program, so the state is read as well.
        first = next((n for n in walk(frame) if n.get_name() == "Первое число"), None)
        if first is None or not first.get_state_set().contains(Atspi.StateType.FOCUSED):
            wait_until(focused_on("Первое число"), "the first input is announced as focused")
        # The keys go where the X server has its input focus: on the main window once the
        # window manager has given it the focus.
        def x_output(*args):
            return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.split()

        def keyboard_on_main_window():
            main_window = x_output("search", "--all", "--pid", str(process.pid), "--name", "^Зелмарин$")
            return bool(main_window) and x_output("getwindowfocus") == main_window[:1]

        if not wait_until(keyboard_on_main_window, "the X server gives the main window the keyboard"):
            return
        for keysym, name in (("Down", "Второе число"), ("Up", "Первое число"), ("Down", "Второе число")):
            focus_events.clear()
            subprocess.run(["xdotool", "key", keysym], check=True)
            if wait_until(focused_on(name), f"{keysym} announces the focus on {name!r}"):
                role = next(r for n, r in focus_events if n == name)
                print(f"focus: {keysym} -> {name!r} ({role})", flush=True)
    finally:
        listener.deregister("object:state-changed:focused")
        process.terminate()
        try:
            process.wait(timeout=STALL_GUARD)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


if __name__ == "__main__":
    main()
    if failures:
        print(f"{len(failures)} failure(s)")
        sys.exit(1)
    print("the screen reader reads the program as expected")
