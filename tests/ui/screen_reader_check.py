#!/usr/bin/python3
"""Reads Varnel's window over AT-SPI, as a screen reader does, and drives it
with real key presses and clicks through xdotool.

Usage: screen_reader_check.py WINDOW_ID
Needs DISPLAY and the session bus of scripts/x-session.sh's
start_screen_reader_bus, with Varnel started on them. Prints each fault and
ends with status 1 if there was any."""

import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

window_id = sys.argv[1]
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
for kind in ("object:property-change:accessible-value", "object:value-changed", "object:state-changed:focused"):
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

named = {}
for accessible in descendants(application):
    named.setdefault(accessible.get_name(), accessible)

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


def last_focus():
    focused = [source.get_name() for kind, source, gained in heard if kind.endswith("focused") and gained]
    return focused[-1] if focused else None


if len(items) == 16:
    # A click on swatch 3 gives the strip the keys; the focus goes to the item.
    heard.clear()
    click(10 + 32 * 3 + 15, 186)
    check(pump(lambda: last_focus() == "Entry 3, $0000", 5), f"focus after the click went to {last_focus()!r}")
    heard.clear()
    xdotool("key", "Right")
    check(pump(lambda: last_focus() == "Entry 4, $0000", 5), f"focus after Right went to {last_focus()!r}")
    check(states(items[4]).contains(Atspi.StateType.SELECTED), "item 4 not selected after Right")
    check(states(items[4]).contains(Atspi.StateType.FOCUSED), "item 4 not focused after Right")
    check(not states(items[3]).contains(Atspi.StateType.SELECTED), "item 3 still selected after Right")

for fault in faults:
    print(fault, file=sys.stderr)
sys.exit(1 if faults else 0)
