"""The sample form as a screen reader reads it: through the accessibility bus (AT-SPI), with the
bus's own client library (pyatspi), from another process. Run on a private desktop:
    run_in_session.py --accessibility -- python3 screen_reader.py path/to/tamlor_form

Each field: its role, its name (the label whose buddy it is), its text, caret and selection, its
states; the events of a typed key; the calendar popup's day cells, named by their dates; and a
field that a saved form loads read-only (saved and loaded through the form's own file dialogs)."""

import datetime
import json
import os
import subprocess
import sys
import time
import unittest

import pyatspi
from gi.repository import GLib

PATIENCE_SECONDS = 20
FORM = None  # the sample form's program, from the command line


def wait_for(what, condition):
    deadline = time.monotonic() + PATIENCE_SECONDS
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(f"never saw {what} within {PATIENCE_SECONDS} seconds")


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def descendants(node):
    for child in children(node):
        if child is None:
            continue
        yield child
        yield from descendants(child)


def states(node):
    return {pyatspi.stateToString(state) for state in node.getState().getStates()}


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, timeout=PATIENCE_SECONDS)


def korean_long_date(day):
    weekdays = "월화수목금토일"
    return f"{day.year}년 {day.month}월 {day.day}일 {weekdays[day.weekday()]}요일"


# The fields of the sample form: the label's text, the style's text before anything is typed
# (None: the date field shows today), whether it is multi-line.
FIELDS = [
    ("고객명", "", False),
    ("비고", "", True),
    ("사업자등록번호", "   -  -     ", False),
    ("전화번호", "   -    -    ", False),
    ("금액", "0.00", False),
    ("거래일자", None, False),
]


class ScreenReader(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.form = subprocess.Popen([FORM])
        desktop = pyatspi.Registry.getDesktop(0)

        def application():
            for app in children(desktop):
                if app is not None and app.name == "Tamlor" and app.childCount:
                    return app
            return None

        cls.app = wait_for("the form on the accessibility bus", application)
        cls.window = wait_for("the form's window", lambda: next(
            (w for w in children(cls.app) if w is not None and w.name.startswith("거래 입력")), None))
        cls.focus_form()
        wait_for("a focused field", lambda: any("focused" in states(n) for n in cls.fields().values()))

    @staticmethod
    def focus_form():
        # What a window manager does when the form opens or a popup over it goes: the form's window
        # takes the keyboard.
        xdotool("search", "--sync", "--onlyvisible", "--name", "거래 입력", "windowfocus", "--sync")

    @classmethod
    def tearDownClass(cls):
        cls.form.terminate()
        cls.form.wait(timeout=PATIENCE_SECONDS)

    @classmethod
    def fields(cls):
        texts = [n for n in descendants(cls.window) if n.getRole() == pyatspi.ROLE_TEXT]
        return {n.name: n for n in texts}

    def field(self, label):
        found = self.fields()
        self.assertIn(label, found, f"no text named {label!r}; the texts are named {sorted(found)}")
        return found[label]

    def listen(self, event_types, action, enough):
        """Events of the given types while action runs, until enough(events) or the patience ends."""
        events = []

        def heard(event):
            events.append((event.type, event.source, event.detail1, event.detail2, event.any_data))
            if enough(events):
                pyatspi.Registry.stop()

        pyatspi.Registry.registerEventListener(heard, *event_types)
        GLib.timeout_add(50, lambda: action() and False)
        GLib.timeout_add(PATIENCE_SECONDS * 1000, lambda: pyatspi.Registry.stop() and False)
        pyatspi.Registry.start()
        pyatspi.Registry.deregisterEventListener(heard, *event_types)
        return events

    def test_1_each_field_reads_as_a_named_text(self):
        for label, text, multi_line in FIELDS:
            with self.subTest(field=label):
                node = self.field(label)
                self.assertEqual(node.getRoleName(), "text")
                content = node.queryText()
                shown = content.getText(0, -1)
                if text is None:
                    datetime.date.fromisoformat(shown)  # today, in the field's yyyy-mm-dd
                else:
                    self.assertEqual(shown, text)
                self.assertEqual(content.characterCount, len(shown))
                have = states(node)
                self.assertTrue({"editable", "enabled", "focusable", "sensitive", "showing"} <= have, have)
                self.assertNotIn("read only", have)
                self.assertEqual("multi line" in have, multi_line)

    def test_2_the_first_field_has_the_focus_alone(self):
        focused = [label for label, _, _ in FIELDS if "focused" in states(self.field(label))]
        self.assertEqual(focused, ["고객명"])
        content = self.field("고객명").queryText()
        self.assertEqual(content.caretOffset, 0)
        self.assertEqual(content.getNSelections(), 0)

    def test_3_a_typed_key_tells_the_text_and_the_caret(self):
        name = self.field("고객명")
        events = self.listen(["object:text-changed", "object:text-caret-moved"], lambda: xdotool("key", "b"),
                             lambda heard: any(e[0] == "object:text-caret-moved" and e[2] == 1 for e in heard))
        inserted = [e for e in events if e[0].startswith("object:text-changed:insert")]
        moved = [e for e in events if e[0] == "object:text-caret-moved"]
        self.assertEqual([(e[2], e[3], e[4]) for e in inserted], [(0, 1, "b")])
        self.assertTrue(all(e[1] == name for e in inserted + moved))
        self.assertEqual([e[2] for e in moved][-1:], [1])
        content = name.queryText()
        self.assertEqual(content.getText(0, -1), "b")
        self.assertEqual(content.caretOffset, 1)

    def test_4_a_selection_is_read_with_its_offsets(self):
        name = self.field("고객명")
        xdotool("key", "c", "shift+Left")
        content = wait_for("a selection", lambda: name.queryText() if name.queryText().getNSelections() else None)
        self.assertEqual(content.getText(0, -1), "bc")
        self.assertEqual(tuple(content.getSelection(0)), (1, 2))
        self.assertEqual(content.caretOffset, 1)

    def test_5_the_calendar_names_its_days_by_date(self):
        date_field = self.field("거래일자")
        shown = datetime.date.fromisoformat(date_field.queryText().getText(0, -1))
        date_field.queryComponent().grabFocus()
        wait_for("the date field's focus", lambda: "focused" in states(date_field))
        xdotool("key", "F4")

        def popup_days():
            for window in children(self.app):
                if window is None or window == self.window:
                    continue
                tables = [n for n in descendants(window) if n.getRole() == pyatspi.ROLE_TABLE and
                          any(c is not None and c.getRole() == pyatspi.ROLE_TABLE_CELL for c in children(n))]
                if tables:
                    return tables[0]
            return None

        days = wait_for("the calendar popup's day table", popup_days)
        popup = days
        while popup.parent is not None and popup.parent != self.app:
            popup = popup.parent
        self.assertEqual(popup.name, "달력")
        cells = [c for c in children(days) if c.getRole() == pyatspi.ROLE_TABLE_CELL]
        names = [c.name for c in cells]
        self.assertEqual(len(set(names)), len(names), "two day cells read the same")
        self.assertIn(korean_long_date(shown), names)
        selected = [c.name for c in cells if "selected" in states(c)]
        self.assertEqual(selected, [korean_long_date(shown)])
        self.assertEqual(days.name, f"{shown.year}년 {shown.month}월")
        first_of_month = shown.replace(day=1)
        self.assertIn(korean_long_date(first_of_month), names)
        # The view's own header row is hidden: its places count, but nothing of it shows.
        headers = [c.name for c in children(days)
                   if c.getRole() == pyatspi.ROLE_TABLE_COLUMN_HEADER and "showing" in states(c)]
        self.assertTrue(all(c is not None for c in children(days)), "a child of the day table is missing")
        self.assertEqual(sorted(headers), sorted("일월화수목금토"))
        buttons = {n.name for n in descendants(days.parent) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON}
        self.assertTrue({"이전 달", "다음 달"} <= buttons, buttons)
        xdotool("key", "Escape")

    def use_file_dialog(self, button_name, path):
        """Presses one of the form's buttons with the keyboard and answers its file dialog."""
        button = next(n for n in descendants(self.window)
                      if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == button_name)
        self.focus_form()
        button.queryComponent().grabFocus()
        wait_for(f"the focus on {button_name}", lambda: "focused" in states(button))
        xdotool("key", "space")

        def file_name_edit():
            for window in children(self.app):
                if window is None or window == self.window or window.name != button_name:
                    continue
                edits = [n for n in descendants(window) if n.getRole() == pyatspi.ROLE_TEXT and "focused" in states(n)]
                if edits:
                    return edits[0]
            return None

        edit = wait_for(f"the {button_name} dialog's file name", file_name_edit)
        edit.queryEditableText().setTextContents(path)
        wait_for("the file name typed", lambda: edit.queryText().getText(0, -1) == path)
        xdotool("key", "Return")
        wait_for(f"the {button_name} dialog closed",
                 lambda: all(w is None or w.name != button_name or "showing" not in states(w) for w in children(self.app)))

    def test_6_a_field_loaded_read_only_reads_as_read_only(self):
        path = os.path.join(os.environ.get("XDG_RUNTIME_DIR", "/tmp"), "form.json")
        self.use_file_dialog("저장", path)
        with open(path, encoding="utf-8") as file:
            form = json.load(file)
        name = next(c for c in form["controls"] if c["name"] == "customerName")
        name["properties"].append({"key": "ReadOnly", "kind": "Boolean", "value": True})
        with open(path, "w", encoding="utf-8") as file:
            json.dump(form, file, ensure_ascii=False)
        self.use_file_dialog("불러오기", path)

        have = wait_for("the name field read-only", lambda: (lambda s: s if "read only" in s else None)(
            states(self.field("고객명"))))
        self.assertNotIn("editable", have)
        self.assertIn("editable", states(self.field("비고")))
        self.assertNotIn("read only", states(self.field("비고")))


if __name__ == "__main__":
    if len(sys.argv) < 2 or not os.access(sys.argv[1], os.X_OK):
        sys.exit("usage: screen_reader.py path/to/tamlor_form")
    FORM = sys.argv.pop(1)
    unittest.main(verbosity=2)
