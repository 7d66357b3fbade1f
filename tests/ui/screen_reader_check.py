#!/usr/bin/python3
"""Reads Varnel's window over AT-SPI, as a screen reader does, and drives it
with real key presses and clicks through xdotool.

Usage: screen_reader_check.py WINDOW_ID [range|bank|art]
With range, a range is made and ended on the strip of the window that the
first check left. With bank, the window is bank_window's, and the bank is
checked. With art, the window was started with --art and the art and source
of screen_reader_test.sh, and the art view is checked. Needs DISPLAY and the
session bus of scripts/x-session.sh's start_screen_reader_bus, with Varnel
started on them. Prints each fault and ends with status 1 if there was any."""

import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

window_id = sys.argv[1]
part = sys.argv[2] if len(sys.argv) > 2 else "window"
faults = []


def check(condition, what):
    if not condition:
        faults.append(what)
    return condition


def pump(until, seconds=10.0):
    """Runs the main loop, through which AT-SPI's events arrive, until
    until() holds or the time is up."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    # A tick, so that the loop wakes to look at the clock when nothing comes.
    tick = GLib.timeout_add(50, lambda: True)
    try:
        while not until():
            if time.monotonic() > deadline:
                return False
            context.iteration(True)
        return True
    finally:
        GLib.source_remove(tick)


def descendants(accessible):
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is not None:
            yield child
            yield from descendants(child)


def states(accessible):
    return accessible.get_state_set()


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def click(x, y):
    xdotool("mousemove", "--window", window_id, str(x), str(y), "click", "1")


# Events, as a reader hears them: Qt sends a value change as the value's
# property change, newer toolkits also as object:value-changed.
heard = []


def on_event(event):
    heard.append((event.type, event.source, event.detail1))


listener = Atspi.EventListener.new(on_event)
for kind in ("object:property-change:accessible-value", "object:value-changed", "object:state-changed:focused",
             "object:state-changed:selected", "object:selection-changed",
             "object:property-change:accessible-name", "object:property-change:accessible-description"):
    listener.register(kind)

application = None


def find_application():
    global application
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        candidate = desktop.get_child_at_index(i)
        if candidate is not None and (candidate.get_name() or "").lower() == "varnel":
            application = candidate
    return application is not None


if not pump(find_application):
    sys.exit("no application named Varnel on the AT-SPI bus")
# Every question goes to the program, not to a copy that events keep.
application.set_cache_mask(Atspi.Cache.NONE)


def controls():
    """Every accessible of the application by its name, the first of each."""
    named = {}
    for accessible in descendants(application):
        named.setdefault(accessible.get_name(), accessible)
    return named


def last_focus():
    focused = [source.get_name() for kind, source, gained in heard if kind.endswith("focused") and gained]
    return focused[-1] if focused else None


def focus_settles_on(name):
    """Whether the focus events end on name: the last one that comes, not
    merely one on the way."""
    if not pump(lambda: last_focus() == name, 5):
        return False
    # Anything Qt sends after it is on the bus well within this.
    count = len(heard)
    pump(lambda: len(heard) > count, 0.5)
    return last_focus() == name


def check_window():
    """The window at start: its controls, and the strip of one palette."""
    named = controls()

    windows = [application.get_child_at_index(i).get_name() for i in range(application.get_child_count())]
    check(windows == ["Varnel 0.1"], f"windows: {windows}")

    for name, label in (("Red", "Red:"), ("Green", "Green:"), ("Blue", "Blue:")):
        slider = named.get(name)
        if not check(slider is not None, f"no control named {name}"):
            continue
        check(slider.get_role_name() == "slider", f"{name} is a {slider.get_role_name()}")
        if check("Value" in slider.get_interfaces(), f"{name} has no value"):
            got = (slider.get_minimum_value(), slider.get_maximum_value(), slider.get_current_value())
            check(got == (0, 31, 0), f"{name}: minimum, maximum, value {got}")
        labels = [
            relation.get_target(i).get_name()
            for relation in slider.get_relation_set()
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY
            for i in range(relation.get_n_targets())
        ]
        check(labels == [label], f"{name} labelled by {labels}")

    preview = named.get("Preview colour")
    if check(preview is not None, "no preview"):
        check(preview.get_role_name() == "image", f"the preview is a {preview.get_role_name()}")
        description = preview.get_description()
        check(description == "red 0, green 0, blue 0 (#000000)", f"preview says {description!r}")

    strip = named.get("Palette")
    items = []
    if check(strip is not None, "no palette strip"):
        check(strip.get_role_name() == "list", f"the strip is a {strip.get_role_name()}")
        check(strip.get_description() == "Entry 0, $0000", f"the strip says {strip.get_description()!r}")
        items = [strip.get_child_at_index(i) for i in range(strip.get_child_count())]
        check(len(items) == 16, f"the strip has {len(items)} items")
        for i, item in enumerate(items):
            check(item.get_role_name() == "list item", f"item {i} is a {item.get_role_name()}")
            check(item.get_name() == f"Entry {i}, $0000", f"item {i} is named {item.get_name()!r}")
            selected = states(item).contains(Atspi.StateType.SELECTED)
            check(selected == (i == 0), f"item {i} selected: {selected}")

    about = named.get("About")
    if check(about is not None, "no about text"):
        check(about.get_role_name() == "label", f"the about text is a {about.get_role_name()}")
        check(not states(about).contains(Atspi.StateType.EDITABLE), "the about text is editable")
        check(about.get_description() == "Varnel, https://varnel.example", f"about says {about.get_description()!r}")

    red = named.get("Red")
    if red is not None and preview is not None:
        # The red thumb takes the focus and keeps the value; Right then adds one.
        click(90, 24)
        heard.clear()
        xdotool("key", "Right")
        if check(
            pump(lambda: any(kind.endswith("value") or kind.endswith("value-changed")
                             for kind, source, _ in heard if source.get_name() == "Red")),
            f"no value change of Red after Right; heard {[kind for kind, _, _ in heard]}",
        ):
            check(red.get_current_value() == 1, "Red's value after Right")
            check(preview.get_description() == "red 12, green 4, blue 4 (#0C0404)",
                  f"preview after Right says {preview.get_description()!r}")
            check(items and items[0].get_name() == "Entry 0, $4000", f"item 0 after Right: {items[0].get_name()!r}")

    if len(items) == 16:
        # A click on swatch 3 gives the strip the keys; the focus goes to the item
        # clicked, with no word of the one selected before.
        heard.clear()
        click(10 + 32 * 3 + 15, 186)
        check(focus_settles_on("Entry 3, $0000"), f"focus after the click went to {last_focus()!r}")
        others = {source.get_name() for kind, source, gained in heard
                  if kind.endswith("focused") and gained and source.get_role_name() == "list item"}
        check(others == {"Entry 3, $0000"}, f"the click told of the items {sorted(others)}")
        heard.clear()
        xdotool("key", "Right")
        check(focus_settles_on("Entry 4, $0000"), f"focus after Right went to {last_focus()!r}")
        check(states(items[4]).contains(Atspi.StateType.SELECTED), "item 4 not selected after Right")
        check(states(items[4]).contains(Atspi.StateType.FOCUSED), "item 4 not focused after Right")
        check(not states(items[3]).contains(Atspi.StateType.SELECTED), "item 3 still selected after Right")

        # Into the strip from either side: the listing after it, the word before.
        for away, back in (("Tab", "shift+Tab"), ("shift+Tab", "Tab")):
            xdotool("key", away)
            check(pump(lambda: not states(items[4]).contains(Atspi.StateType.FOCUSED), 5),
                  f"item 4 still focused after {away}")
            heard.clear()
            xdotool("key", back)
            check(focus_settles_on("Entry 4, $0000"), f"focus after {away}, {back} went to {last_focus()!r}")


def check_bank():
    """The window with a bank of 16 palettes (bank_window): the bank is a
    list of them, the current one selected and, with the keys, focused."""
    named = controls()
    bank = named.get("Palettes")
    if not check(bank is not None, "no bank named Palettes"):
        return
    check(bank.get_role_name() == "list", f"the bank is a {bank.get_role_name()}")
    check(bank.get_description() == "Palette 0 ($00), title_screen", f"the bank says {bank.get_description()!r}")
    rows = [bank.get_child_at_index(i) for i in range(bank.get_child_count())]
    if not check(len(rows) == 16, f"the bank has {len(rows)} rows"):
        return
    for i, name in ((0, "Palette 0 ($00), title_screen"), (2, "Palette 2 ($02)"),
                    (4, "Palette 4 ($04), level1_sky"), (10, "Palette 10 ($0A)")):
        check(rows[i].get_name() == name, f"row {i} is named {rows[i].get_name()!r}")
    for i, row in enumerate(rows):
        check(row.get_role_name() == "list item", f"row {i} is a {row.get_role_name()}")
        selected = states(row).contains(Atspi.StateType.SELECTED)
        check(selected == (i == 0), f"row {i} selected: {selected}")

    # A click on palette 3's swatch 5 gives the bank the keys, on that row.
    heard.clear()
    click(533 + 36 + 11 * 5 + 5, 10 + 16 * 3 + 8)
    check(focus_settles_on("Palette 3 ($03)"), f"focus after the click went to {last_focus()!r}")
    strip = named.get("Palette")
    if check(strip is not None, "no palette strip"):
        check(strip.get_description().startswith("Entry 5, $"), f"the strip says {strip.get_description()!r}")
    heard.clear()
    xdotool("key", "Down")
    check(focus_settles_on("Palette 4 ($04), level1_sky"), f"focus after Down went to {last_focus()!r}")
    check(states(rows[4]).contains(Atspi.StateType.SELECTED), "row 4 not selected after Down")
    check(states(rows[4]).contains(Atspi.StateType.FOCUSED), "row 4 not focused after Down")
    check(not states(rows[3]).contains(Atspi.StateType.SELECTED), "row 3 still selected after Down")

    # Into the bank from either side: the listing after it, the strip before.
    for away, back in (("Tab", "shift+Tab"), ("shift+Tab", "Tab")):
        xdotool("key", away)
        check(pump(lambda: not states(rows[4]).contains(Atspi.StateType.FOCUSED), 5),
              f"row 4 still focused after {away}")
        heard.clear()
        xdotool("key", back)
        check(focus_settles_on("Palette 4 ($04), level1_sky"), f"focus after {away}, {back} went to {last_focus()!r}")

    heard.clear()
    xdotool("key", "ctrl+Next")
    check(focus_settles_on("Palette 5 ($05), level1_ground"), f"focus after Ctrl+Page Down went to {last_focus()!r}")
    check(bank.get_description() == "Palette 5 ($05), level1_ground", f"the bank says {bank.get_description()!r}")


def selected_items(items):
    return [i for i, item in enumerate(items) if states(item).contains(Atspi.StateType.SELECTED)]


def heard_selected(items):
    """The items that the selection events since heard.clear() told of, and
    whether each was then selected: the last word on each."""
    told = {}
    for kind, source, selected in heard:
        if kind == "object:state-changed:selected" and source in items:
            told[items.index(source)] = bool(selected)
    return told


def check_range():
    """A range of three entries made with Shift+Right on the strip, as a
    reader hears it, and a plain Right that ends it."""
    strip = controls().get("Palette")
    if not check(strip is not None, "no palette strip"):
        return
    check(states(strip).contains(Atspi.StateType.MULTISELECTABLE), "the strip is not multiselectable")
    items = [strip.get_child_at_index(i) for i in range(strip.get_child_count())]
    if not check(len(items) == 16, f"the strip has {len(items)} items"):
        return
    click(10 + 32 * 2 + 15, 186)
    check(pump(lambda: states(items[2]).contains(Atspi.StateType.FOCUSED), 5), "item 2 not focused after a click")

    heard.clear()
    xdotool("key", "shift+Right")
    xdotool("key", "shift+Right")
    check(pump(lambda: selected_items(items) == [2, 3, 4], 5),
          f"after Shift+Right twice the items selected are {selected_items(items)}")
    check(pump(lambda: heard_selected(items) == {3: True, 4: True}, 5),
          f"after Shift+Right twice the reader heard of {heard_selected(items)}")
    check(states(items[4]).contains(Atspi.StateType.FOCUSED), "item 4 not focused at the range's end")
    check(strip.get_description() == "Entry 4, $0000; entries 2 to 4 selected",
          f"the strip says {strip.get_description()!r}")
    # The toolkit's bridge offers the Selection interface from Qt 6.5 on.
    if "Selection" in strip.get_interfaces():
        chosen = [strip.get_selected_child(i).get_name() for i in range(strip.get_n_selected_children())]
        check(chosen == [f"Entry {i}, $0000" for i in (2, 3, 4)], f"the strip's selected children: {chosen}")

    heard.clear()
    xdotool("key", "Right")
    check(pump(lambda: selected_items(items) == [5], 5),
          f"after a plain Right the items selected are {selected_items(items)}")
    # Each entry that leaves is told of: a reader keeps what it was told.
    expected = {2: False, 3: False, 4: False, 5: True}
    check(pump(lambda: heard_selected(items) == expected, 5),
          f"after a plain Right the reader heard of {heard_selected(items)}")
    check(strip.get_description() == "Entry 5, $0000", f"the strip says {strip.get_description()!r}")


def told_since_clear(accessible, kind):
    return any(k == kind and source == accessible for k, source, _ in heard)


def check_art():
    """The art view of 16 x 2 pixels, index x + 16 y, beside a palette of
    entry i $0111 times i: the keys move its cursor, which the canvas and
    the status line tell, and Space picks the entry."""
    windows = {application.get_child_at_index(i).get_name(): application.get_child_at_index(i)
               for i in range(application.get_child_count())}
    check(sorted(windows) == ["art.png – Varnel", "art.s – Varnel 0.1"], f"windows: {sorted(windows)}")
    view = windows.get("art.png – Varnel")
    if not check(view is not None, "no art view"):
        return
    inside = list(descendants(view))
    canvas = next((a for a in inside if a.get_name() == "Art"), None)
    status = next((a for a in inside if a.get_role_name() == "status bar"), None)
    if not check(canvas is not None, "no canvas named Art") or not check(status is not None, "no status bar"):
        return
    check(canvas.get_role_name() == "canvas", f"the art is a {canvas.get_role_name()}")
    check(status.get_description() == "The pixel under the pointer or the cursor",
          f"the status line is described as {status.get_description()!r}")
    for accessible in inside:
        if states(accessible).contains(Atspi.StateType.FOCUSABLE) and accessible.get_role_name() != "filler":
            check(accessible.get_name(), f"a focusable {accessible.get_role_name()} without a name")

    canvas.grab_focus()
    check(pump(lambda: states(canvas).contains(Atspi.StateType.FOCUSED), 5), "the canvas did not take the focus")
    start = "x 0, y 0: index 0, palette 0 entry 0, transparent"
    check(status.get_name() == start, f"the status line says {status.get_name()!r}")
    check(canvas.get_description() == start, f"the canvas says {canvas.get_description()!r}")

    for key, told in (("Right", "x 1, y 0: index 1, palette 0 entry 1, $0111"),
                      ("Down", "x 1, y 1: index 17, palette 0 entry 1, $0111"),
                      ("Right", "x 2, y 1: index 18, palette 0 entry 2, $0222")):
        heard.clear()
        xdotool("key", key)
        if not check(pump(lambda: status.get_name() == told, 5),
                     f"after {key} the status line says {status.get_name()!r}, not {told!r}"):
            return
        check(canvas.get_description() == told, f"after {key} the canvas says {canvas.get_description()!r}")
        # The status line's new name, and the focused canvas's description,
        # which a reader speaks.
        check(pump(lambda: told_since_clear(status, "object:property-change:accessible-name"), 5),
              f"no name change of the status line after {key}")
        check(pump(lambda: told_since_clear(canvas, "object:property-change:accessible-description"), 5),
              f"no description change of the canvas after {key}")

    word = controls().get("Colour word")
    if not check(word is not None, "no colour word field"):
        return
    shown = lambda: Atspi.Text.get_text(word, 0, Atspi.Text.get_character_count(word))  # noqa: E731
    xdotool("key", "space")
    check(pump(lambda: shown() == "$0222", 5), f"after Space the word field shows {shown()!r}")
    strip = controls().get("Palette")
    if strip is not None:
        check(strip.get_description() == "Entry 2, $0222", f"after Space the strip says {strip.get_description()!r}")


if part == "bank":
    check_bank()
elif part == "range":
    check_range()
elif part == "art":
    check_art()
else:
    check_window()

for fault in faults:
    print(fault, file=sys.stderr)
sys.exit(1 if faults else 0)
