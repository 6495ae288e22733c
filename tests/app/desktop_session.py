#!/usr/bin/python3
"""The real program in a real desktop session, read and driven from outside through AT-SPI, as
a screen reader reads it.

    desktop_session.py accessibility PROGRAM   X server (Xvfb): the names of the cards and
                                               boxes, the Tab order of every window
    desktop_session.py wayland PROGRAM         headless Wayland compositor (weston), no X:
                                               the main window shows, copies, the list opens
    desktop_session.py wayland-seat PROGRAM    headless Wayland compositor with a seat (sway)
                                               and a virtual keyboard (wtype): text and picture
                                               reach the clipboard as another program reads it,
                                               the list opens

Runs under its own session bus (dbus-run-session), which starts the accessibility bus when
the program asks for it. Exit status 77 when a tool is missing (the test is then skipped).
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
failures = []


def fail(message):
    print("FAIL: " + message, flush=True)
    failures.append(message)


def need(tool, package):
    if shutil.which(tool) is None:
        print(f"SKIP: {tool} is not installed (Debian package {package})")
        sys.exit(SKIP)


def wait_for(what, probe, timeout=30.0, interval=0.1):
    """probe() until it gives a true value; None after the timeout."""
    end = time.monotonic() + timeout
    while True:
        try:
            value = probe()
        except Exception:  # an object that went away while it was read
            value = None
        if value:
            return value
        if time.monotonic() > end:
            print(f"timed out waiting for {what}", flush=True)
            return None
        time.sleep(interval)


class Session:
    """A display server, the program on it, and its accessibility tree."""

    def __init__(self, program, kind):
        self.program = os.path.abspath(program)
        self.kind = kind
        self.work = tempfile.mkdtemp(prefix="zirna-desktop-")
        self.runtime = os.path.join(self.work, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.home = os.path.join(self.work, "home")
        os.mkdir(self.home)
        self.processes = []
        self.cleanup = []  # further folders to remove
        self.env = dict(os.environ)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"):
            self.env.pop(name, None)
        self.env.update(XDG_RUNTIME_DIR=self.runtime, HOME=self.home,
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                        LC_ALL="C.UTF-8")

    # --- display servers -------------------------------------------------------------------
    def write_journal(self):
        """The test journal in the session's home folder, where the program opens it."""
        with open(os.path.join(self.home, "ZirnaCards.txt"), "w", newline="") as f:
            f.write(JOURNAL)

    def start_xvfb(self):
        # A display number of its own, tried until one is free: other tests on this machine run
        # servers too, and "-displayfd" alone can hand out a number another server answers.
        import random
        for _ in range(20):
            number = random.randrange(200, 900)
            socket = f"/tmp/.X11-unix/X{number}"
            if os.path.exists(socket) or os.path.exists(f"/tmp/.X{number}-lock"):
                continue
            xvfb = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x1024x24",
                                     "-nolisten", "tcp"], stdout=subprocess.DEVNULL,
                                    stderr=open(os.path.join(self.work, "xvfb.log"), "w"))
            env = dict(self.env, DISPLAY=f":{number}")
            answers = lambda: subprocess.run(["xdotool", "getdisplaygeometry"], env=env,
                                             capture_output=True).returncode == 0
            if wait_for("Xvfb", lambda: xvfb.poll() is not None or answers(), 20) \
                    and xvfb.poll() is None:
                self.processes.append(xvfb)
                self.env["DISPLAY"] = f":{number}"
                self.env["QT_QPA_PLATFORM"] = "xcb"
                return
            xvfb.kill()
            xvfb.wait()
        raise SystemExit("FAIL: Xvfb did not start")

    def start_weston(self):
        socket = "zirna-wayland"
        log = open(os.path.join(self.work, "weston.log"), "w")
        weston = subprocess.Popen(["weston", "--backend=headless-backend.so", "--socket=" + socket,
                                   "--no-config", "--idle-time=0"],
                                  env=self.env, stdout=log, stderr=subprocess.STDOUT)
        self.processes.append(weston)
        if not wait_for("the compositor's socket",
                        lambda: os.path.exists(os.path.join(self.runtime, socket)), 20):
            print(open(os.path.join(self.work, "weston.log")).read())
            raise SystemExit("FAIL: weston did not start")
        self.env["WAYLAND_DISPLAY"] = socket
        # What a Wayland desktop sets, and nothing that points to X.
        self.env["XDG_SESSION_TYPE"] = "wayland"

    def start_sway(self):
        """A compositor with a seat, headless: sway, and on its seat a virtual keyboard (wtype)
        that stays for the whole session. sway will not run as root; then it runs as nobody,
        in a folder of its own that the program reaches by the socket's full path."""
        folder = tempfile.mkdtemp(prefix="zirna-sway-")
        self.cleanup.append(folder)
        config = os.path.join(folder, "config")
        with open(config, "w") as f:
            f.write("xwayland disable\noutput HEADLESS-1 resolution 1280x1024\n")
        command = ["env", "XDG_RUNTIME_DIR=" + folder, "HOME=" + folder, "WLR_BACKENDS=headless",
                   "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman", "sway", "-c", config]
        if os.geteuid() == 0:
            need("runuser", "util-linux")
            os.chmod(config, 0o644)
            shutil.chown(folder, "nobody")
            command = ["runuser", "-u", "nobody", "--"] + command
        log = open(os.path.join(self.work, "sway.log"), "w")
        env = {k: v for k, v in self.env.items() if k not in ("XDG_RUNTIME_DIR", "HOME")}
        sway = subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT)
        self.processes.append(sway)
        socket = os.path.join(folder, "wayland-1")
        if not wait_for("the compositor's socket", lambda: os.path.exists(socket), 20):
            print(open(os.path.join(self.work, "sway.log")).read())
            raise SystemExit("FAIL: sway did not start")
        self.env["WAYLAND_DISPLAY"] = socket
        self.env["XDG_SESSION_TYPE"] = "wayland"
        # A seat without a keyboard gives no window the keyboard, and a compositor hands the
        # clipboard only to the window that has it. Each wtype is a keyboard with a keymap of
        # its own, which Qt takes from the first: this one types what the test types later
        # (Alt+K, before the program runs) and then stays.
        self.processes.append(subprocess.Popen(self.ALT_K + ["-s", "600000"], env=self.env))

    ALT_K = ["wtype", "-M", "alt", "k", "-m", "alt"]

    def clipboard(self, kind):
        """What the clipboard holds of this type, as another program reads it; None when
        nothing of it."""
        r = subprocess.run(["wl-paste", "--no-newline", "--type", kind], env=self.env,
                           capture_output=True, timeout=10)
        return r.stdout if r.returncode == 0 else None

    # --- the program -------------------------------------------------------------------------
    def start_program(self, extra_env=None):
        env = dict(self.env)
        env.update(extra_env or {})
        self.log_path = os.path.join(self.work, "program.log")
        for attempt in (1, 2):
            self.app_process = subprocess.Popen([self.program], cwd=self.home, env=env,
                                                stdout=open(self.log_path, "w"),
                                                stderr=subprocess.STDOUT)
            self.processes.append(self.app_process)
            # On a busy machine a fresh X server now and then refuses the first client; the
            # program then says it cannot reach the screen. Once more before failing.
            try:
                self.app_process.wait(3)
            except subprocess.TimeoutExpired:
                break
            if attempt == 1 and "niet bereiken" in self.log():
                print("the program could not reach the screen; starting it once more")
                continue
            break
        os.environ["DISPLAY"] = self.env.get("DISPLAY", "")
        import pyatspi  # after the bus exists
        self.atspi = pyatspi
        self.app = wait_for("the program on the accessibility bus", self._find_app, 60)
        if self.app is None:
            print(self.log())
            raise SystemExit("FAIL: the program did not appear on the accessibility bus")

    def log(self):
        with open(self.log_path, errors="replace") as f:
            return f.read()

    def _find_app(self):
        if self.app_process.poll() is not None:
            print(self.log())
            for name in ("xvfb.log", "weston.log"):
                path = os.path.join(self.work, name)
                if os.path.exists(path):
                    print(name + ":", open(path, errors="replace").read()[-2000:])
            raise SystemExit("FAIL: the program ended, status %d" % self.app_process.returncode)
        desktop = self.atspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "ZirnaCards":
                return app
        return None

    def close(self):
        for p in reversed(self.processes):
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        for folder in [self.work] + self.cleanup:
            shutil.rmtree(folder, ignore_errors=True)

    # --- the accessibility tree --------------------------------------------------------------
    def window(self, title, timeout=20):
        """The program's window with this title (a pattern), once it is showing."""
        def probe():
            for i in range(self.app.childCount):
                w = self.app.getChildAtIndex(i)
                if w is not None and re.fullmatch(title, w.name or "") and \
                        w.getState().contains(self.atspi.STATE_SHOWING):
                    return w
            return None
        w = wait_for("window " + title, probe, timeout)
        if w is None:
            names = [self.app.getChildAtIndex(i).name for i in range(self.app.childCount)]
            raise SystemExit(f"FAIL: no window {title} on screen (windows: {names})")
        return w

    def showing(self, root):
        """Every object under root that is on screen, in tree order."""
        found = []

        def walk(node):
            for i in range(node.childCount):
                child = node.getChildAtIndex(i)
                if child is None or not child.getState().contains(self.atspi.STATE_SHOWING):
                    continue
                found.append(child)
                walk(child)
        walk(root)
        return found

    def of_role(self, root, role):
        return [o for o in self.showing(root) if o.getRoleName() == role]

    def named(self, root, name, role=None):
        for o in self.showing(root):
            if o.name == name and (role is None or o.getRoleName() == role):
                return o
        return None

    def press(self, root, name):
        """Presses the button with this accessible name, as a screen reader user would."""
        button = wait_for("button " + name, lambda: self.named(root, name, "push button"), 10)
        if button is None:
            raise SystemExit(f"FAIL: no button \"{name}\" in {root.name}")
        action = button.queryAction()
        for i in range(action.nActions):
            if action.getName(i) in ("Press", "press", "click"):
                try:
                    action.doAction(i)
                except Exception as e:
                    # A button that opens a message box answers only when the box closes.
                    if "reply" not in str(e):
                        raise
                return
        raise SystemExit(f"FAIL: the button \"{name}\" cannot be pressed")

    def focused(self, root):
        """The object with the focus; in a box with an edit field, the field, which is what a
        screen reader announces."""
        def has_focus(o):
            if not o.getState().contains(self.atspi.STATE_FOCUSED):
                return False
            # Qt marks the current cell of every table and list focused, whether the view has
            # the focus or not: a cell counts only while its view has it.
            if o.getRoleName() in ("table cell", "list item"):
                view = o.parent
                return view is not None and view.getState().contains(self.atspi.STATE_FOCUSED)
            return True
        focused = [o for o in self.showing(root) if has_focus(o)]
        named = [o for o in focused if o.name]
        return (named or focused or [None])[-1]

    def dialog_text(self, timeout=20, other_than=None):
        """The text of the message box the program shows now (one whose text is not
        other_than), and the box."""
        def probe():
            for i in range(self.app.childCount):
                w = self.app.getChildAtIndex(i)
                if w is not None and w.getRoleName() in ("dialog", "alert") and \
                        w.getState().contains(self.atspi.STATE_SHOWING):
                    texts = [o.name for o in self.showing(w) if o.getRoleName() == "label" and o.name]
                    if texts and " ".join(texts) != other_than:
                        return w, " ".join(texts)
            return None
        return wait_for("a message box", probe, timeout)


def describe(o):
    return f"{o.getRoleName()} \"{o.name}\""


# --- accessibility ---------------------------------------------------------------------------
CARD_NAME = re.compile(r"(0[1-9]|[1-6][0-9]|7[0-2])\) \S.*")


def check_card_pictures(s, window, count, what):
    """The window shows count card pictures, each named by its card (number and label) as the
    label under it says, its hint as description. Gives their names in tree order."""
    pictures = s.of_role(window, "image")
    names = [p.name for p in pictures]
    print(f"{what}: {len(pictures)} pictures: {names}")
    if len(pictures) != count:
        fail(f"{what}: {len(pictures)} card pictures on screen, expected {count}")
    labels = {o.name for o in s.of_role(window, "label")}
    for p in pictures:
        if not CARD_NAME.fullmatch(p.name or ""):
            fail(f"{what}: a card picture is named \"{p.name}\", not by its card")
        elif p.name not in labels:
            fail(f"{what}: the picture \"{p.name}\" is not the card its label shows")
        hint = p.description or ""
        if len(hint.splitlines()) < 2 or hint.strip() == "---":
            fail(f"{what}: the picture \"{p.name}\" has no hint as description: \"{hint}\"")
    return names


def plain(text):
    """Text without the invisible direction marks the list wraps its remarks in."""
    return re.sub("[\u2066-\u2069]", "", text or "")


def stop_name(s, o):
    """The name a screen reader gives a Tab stop: a table or list by its own name (the focus is
    on its current cell); a combo box, which Qt names by the text it shows, by the label it is
    labelled by."""
    role = o.getRoleName()
    if role in ("table cell", "list item") and o.parent is not None and o.parent.name:
        return plain(o.parent.name)
    if role == "combo box":
        for relation in o.getRelationSet():
            if relation.getRelationType() == s.atspi.RELATION_LABELLED_BY and relation.getNTargets():
                return plain(relation.getTarget(0).name).rstrip(":")
    return plain(o.name)


def walk_tab_order(s, window, expected, what, key_window):
    """Presses Tab until the focus comes round: the ring of stops must be expected (their
    names, in order), each on screen. The walk may start outside the ring (in a control that is
    no tab stop, such as the list), but must reach it: Tab never stays put (no trap)."""
    start = wait_for(f"the focus in {what}", lambda: s.focused(window), 10)
    if start is None:
        fail(f"{what}: nothing has the focus")
        return
    stops = [stop_name(s, start)]
    for _ in range(len(expected or []) + 20):
        subprocess.run(["xdotool", "key", "--window", key_window, "Tab"], env=s.env, check=True)
        previous = stops[-1]
        now = wait_for(f"the focus to move in {what}",
                       lambda: (lambda f: f if f is not None and stop_name(s, f) != previous else None)(
                           s.focused(window)), 5)
        if now is None:
            focused = [describe(o) for o in s.showing(window)
                       if o.getState().contains(s.atspi.STATE_FOCUSED)]
            fail(f"{what}: Tab does not move the focus from \"{previous}\" (a trap); "
                 f"focused now: {focused}")
            return
        if not now.getState().contains(s.atspi.STATE_SHOWING):
            fail(f"{what}: the focus went to {describe(now)}, which is not on screen")
        name = stop_name(s, now)
        if name in stops:
            ring = stops[stops.index(name):]
            break
        stops.append(name)
    else:
        fail(f"{what}: Tab never comes round: {stops}")
        return
    print(f"{what}: Tab from \"{stops[0]}\" goes round {ring}")
    if expected is None:
        return
    def same(name, want):
        return name.startswith(want[:-1]) if want.endswith("…") else name == want
    i = next((k for k, want in enumerate(expected) if same(ring[0], want)), -1)
    turned = expected[i:] + expected[:i] if i >= 0 else []
    if len(ring) != len(expected) or not all(map(same, ring, turned)):
        fail(f"{what}: Tab goes round {ring}, expected {expected} (stops: {stops})")


def x_window(s, title):
    """Gives the X window with this exact title the keyboard (there is no window manager)."""
    pattern = "^" + re.sub(r"[^A-Za-z0-9 ]", ".", title) + "$"
    out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", pattern],
                         env=s.env, capture_output=True, text=True, timeout=20).stdout.split()
    if not out:
        raise SystemExit(f"FAIL: no X window {title}")
    subprocess.run(["xdotool", "windowfocus", "--sync", out[0]], env=s.env, check=True)
    return out[0]


MAIN_TITLE = r"Zirna DagKaarten vs \d+\.\d+"
NINE_TITLE = r"9-Kaart Kruis\+Vierkant"

# A list file of one line of each kind, in the home folder the program starts in.
JOURNAL = ("14.feb.24 (mijn vraag) / 05 12 40\r\n"
           "15.feb.24 *(lijn) / 01 02 03 04 05\r\n"
           "16.feb.24 #(vierkant) / 01 02 03 04 05 06 07 08 09\r\n")

# What Tab visits in each window, by accessible name, in order. Buttons that the layout keeps out
# of the Tab order (Rnd, Basisvenster, "*", the list's buttons above and below the list) are
# reached by their keys and by a screen reader's own navigation.
TAB_ORDER = {
    "main window": ["Kaartkeuze 1", "Kaartkeuze 2", "Kaartkeuze 3", "Open Lijst", "Bewaar",
                    "3 Kaartjes", "Lijn van 5", "9 Vierkant"],
    "nine-card window": [f"Vak {n}" for n in range(1, 10)] + [
        "Open Lijst", "Kopieer Tekst", "Bewaar", "<< Lijn van 5: terug naar de Lijn van 5", "Zirna: volgorde volgens Zirna"],
    "three-card window": ["Kaartnummer 1", "Kaartnummer 2", "Kaartnummer 3", "Naar Lijn van 5",
                          "Open Lijst", "Kopieer Tekst", "Bewaar"],
    "line of five": [f"Kaartnummer {n}" for n in range(1, 6)] + [
        "Naar 3 Dagkaartjes", "Naar 9-Kaart Kruislegging", "Open Lijst", "Kopieer Tekst", "Bewaar"],
    "list window": ["Herstel", "Bewerk Opm.: bewerk de opmerking", "Kies Legging", "Sluit", "Toon 3-Legging",
                    "Toon 5-Legging", "Toon 9-Legging"],
    "help window": ["Helptekst", "Sluiten"],
    # The chart's name goes on with the bar that is current; a name ending in "…" is a start.
    "card statistics": ["Hoe vaak elke kaart getrokken is.…", "Kaartnummer",
                        "Plaatsen per soort legging", "Kaarten in dezelfde leggingen",
                        "Laatste leggingen met deze kaart", "De kaarten die het vaakst kwamen",
                        "Kopieer", "Sluit", "Periode"],
}


def accessibility(program):
    need("Xvfb", "xvfb")
    need("xdotool", "xdotool")
    s = Session(program, "x11")
    try:
        s.write_journal()
        s.start_xvfb()
        s.start_program()
        main = s.window(MAIN_TITLE)

        # The day spread: ten cards named by their cards, the Magic Card not among them.
        check_card_pictures(s, main, 10, "day spread")
        # The choice boxes say which box they are, whatever card they hold.
        texts = s.of_role(main, "text")
        for i in (1, 2, 3):
            if not any(t.name == f"Kaartkeuze {i}" for t in texts):
                fail(f"no edit field named \"Kaartkeuze {i}\": {[describe(t) for t in texts]}")
        # A choice box is named by its label, its card the value a screen reader reads with it.
        boxes = s.of_role(main, "combo box")
        for i in (1, 2, 3):
            box = next((b for b in boxes if b.name == f"Kaartkeuze {i}"), None)
            if box is None:
                fail(f"no choice box named \"Kaartkeuze {i}\": {[describe(b) for b in boxes]}")
        # The buttons Tab passes by announce their keys; a name begins with the caption.
        rnd = s.named(main, "Rnd: trek de kaarten", "push button")
        if rnd is None:
            fail("no button named \"Rnd: trek de kaarten\"")
        else:
            action = rnd.queryAction()
            keys = [action.getKeyBinding(i) for i in range(action.nActions)]
            if not any(re.search(r"alt\+r|<alt>r", k or "", re.I) for k in keys):
                fail(f"\"Rnd\" announces no Alt+R: {keys}")
        walk(s, main, "main window")
        # F1 opens the help, as "?" does.
        subprocess.run(["xdotool", "key", "--window", x_window(s, main.name), "F1"], env=s.env,
                       check=True)
        walk(s, s.window("Help Info"), "help window")

        # The nine-card window, as its button opens it: nine cards, nine named boxes.
        s.press(main, "9 Vierkant")
        nine = s.window(NINE_TITLE)
        check_card_pictures(s, nine, 9, "nine-card spread")
        for n in range(1, 10):
            if s.named(nine, f"Vak {n}", "text") is None:
                fail(f"nine-card window: no number box named \"Vak {n}\"")
        walk(s, nine, "nine-card window")
        # A control Tab passes by has its key: Alt+L narrows the square to the cross and back.
        nine_x = x_window(s, nine.name)
        for count in (5, 9):
            subprocess.run(["xdotool", "key", "--window", nine_x, "alt+l"], env=s.env, check=True)
            if not wait_for(f"{count} cards after Alt+L",
                            lambda: len(s.of_role(nine, "image")) == count, 10):
                fail(f"Alt+L does not switch the nine-card window to {count} cards")
        s.press(nine, "Basisvenster")
        main = s.window(MAIN_TITLE)

        s.press(main, "3 Kaartjes")
        three = s.window("3 Dagkaartjes")
        check_card_pictures(s, three, 3, "three-card spread")
        walk(s, three, "three-card window")
        s.press(three, "Naar Lijn van 5")
        five = s.window("Lijn van 5")
        check_card_pictures(s, five, 5, "line of five")
        walk(s, five, "line of five")
        s.press(five, "Naar 9-Kaart Kruislegging")
        cross = s.window(NINE_TITLE)
        check_card_pictures(s, cross, 5, "cross of five")

        # The list: its lines read as they are shown, its path named; then its Tab order.
        s.press(cross, "Open Lijst")
        journal = s.window("ZirnaCards.txt")
        lines = s.named(journal, "Bewaarde leggingen")
        if lines is None:
            fail("the list has no object named \"Bewaarde leggingen\"")
        else:
            path = os.path.join(s.home, "ZirnaCards.txt")
            if path not in (lines.description or ""):
                fail(f"the list does not name its file {path}: \"{lines.description}\"")
            cells = [o.name for o in s.showing(lines) if o.getRoleName() in ("table cell", "list item")]
            print("list lines:", cells)
            marked = [c for c in cells if re.search("[\u200e\u200f\u202a-\u202e\u2066-\u2069]", c or "")]
            if marked:
                fail(f"list lines are read with formatting marks: {marked!r}")
            if plain(JOURNAL.splitlines()[2]) not in map(plain, cells):
                fail(f"the nine-card line is not read as shown: {cells}")
        walk(s, journal, "list window")
        # After a search the keyboard lays a found line out: Ctrl+F, the search, Up, Enter.
        list_x = x_window(s, journal.name)
        subprocess.run(["xdotool", "key", "--window", list_x, "ctrl+f"], env=s.env, check=True)
        subprocess.run(["xdotool", "type", "--window", list_x, "vierkant"], env=s.env, check=True)
        subprocess.run(["xdotool", "key", "--window", list_x, "Up", "Return"], env=s.env, check=True)
        cross = s.window(NINE_TITLE)
        if not wait_for("the found square laid out", lambda: s.named(cross, "Vak 9", "text") and
                        s.named(cross, "Vak 9", "text").queryText().getText(0, -1) == "9", 10):
            fail("the line found was not laid out by Up and Enter in the find field: "
                 f"{[describe(o) for o in s.of_role(journal, 'text') + s.of_role(journal, 'label')]} "
                 f"{[describe(o) for o in s.of_role(cross, 'text')]}")

        # Ctrl+I opens the card statistics from the list.
        subprocess.run(["xdotool", "key", "--window", x_window(s, journal.name), "ctrl+i"],
                       env=s.env, check=True)
        walk(s, s.window("Kaartstatistiek"), "card statistics")

        # Every window of the program is a window to a screen reader, none a "filler".
        for i in range(s.app.childCount):
            w = s.app.getChildAtIndex(i)
            if w is not None and w.getState().contains(s.atspi.STATE_SHOWING) and \
                    w.getRoleName() not in ("frame", "window", "dialog"):
                fail(f"the window \"{w.name}\" has the role {w.getRoleName()}")
    finally:
        s.close()


def walk(s, window, what):
    key_window = x_window(s, window.name)
    walk_tab_order(s, window, TAB_ORDER.get(what), what, key_window)


# --- Wayland ---------------------------------------------------------------------------------
def copy_picture(s, main, expected):
    """Presses "*" in the main window, answers its question about the Magic Card with OK and
    checks what the program then says; gives that."""
    s.press(main, "Kopieer afbeelding naar klembord")
    question = s.dialog_text()
    if question is None or "Verborgen Kaart" not in question[1]:
        fail(f"no question about the Magic Card: {question}")
    else:
        s.press(question[0], "OK")
    told = s.dialog_text(other_than=question and question[1])
    if told is None or told[1] != expected:
        fail(f"after the picture copy the program says {told and told[1]!r}, expected {expected!r}")
    else:
        s.press(told[0], "OK")
    return told and told[1]


def check_list_opens(s, main, what):
    """"Open Lijst" shows the list window with the journal's three lines."""
    s.press(main, "Open Lijst")
    journal = s.window("ZirnaCards.txt")
    lines = s.named(journal, "Bewaarde leggingen")
    cells = [plain(o.name) for o in s.showing(lines)] if lines is not None else []
    if len([c for c in cells if re.match(r"\d\d\.\w+\.\d\d ", c)]) != 3:
        fail(f"the list {what} does not show the journal's three lines: {cells}")


def wayland(program):
    need("weston", "weston")
    s = Session(program, "wayland")
    try:
        s.write_journal()
        s.start_weston()
        s.start_program({"WAYLAND_DEBUG": "client"})
        if re.search(r"Could not (find|load) the Qt platform plugin", s.log()):
            fail("Qt could not load its Wayland plug-in")
        main = s.window(MAIN_TITLE)
        # The compositor got the window: a toplevel with the main window's title, drawn.
        if not wait_for("the main window reaching the compositor", lambda: re.search(
                r'xdg_toplevel@\d+\.set_title\("Zirna DagKaarten vs [^"]*"\)', s.log()) and
                re.search(r"wl_surface@\d+\.attach\(wl_buffer@\d+", s.log()), 20):
            fail("the main window never reached the compositor as a drawn toplevel")
        check_card_pictures(s, main, 10, "day spread on Wayland")

        # The copy text, then the picture. A compositor gives the clipboard only to a client of
        # a seat (keyboard, mouse); a headless one has none, so the program must say that the
        # picture was not copied, and claim success only where there is a seat.
        has_seat = re.search(r'global\(\d+, "wl_seat"', s.log()) is not None
        s.press(main, "Kopieer")
        told = copy_picture(s, main, "Afbeelding is gekopieerd naar Klembord." if has_seat else
                            "De afbeelding kon niet naar het Klembord worden gekopieerd.")
        print(f"seat: {has_seat}; the program says: {told}")
        if s.app_process.poll() is not None:
            fail("the program ended during the copies")

        check_list_opens(s, main, "on Wayland")
        if not wait_for("the list reaching the compositor", lambda: re.search(
                r'xdg_toplevel@\d+\.set_title\("ZirnaCards\.txt"\)', s.log()), 10):
            fail("the list window never reached the compositor")
        print("Wayland: main window shown, copies made, list open")
    finally:
        if failures:
            print("\n".join(line for line in s.log().splitlines()
                            if not line.startswith("[") and "wl_" not in line)[-3000:])
        s.close()


def png_size(data):
    """Width and height of PNG bytes, None for anything else."""
    if data is None or len(data) < 24 or data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")


def wayland_seat(program):
    """On a compositor with a seat, the copies reach the clipboard as another program reads it."""
    for tool, package in (("sway", "sway"), ("wtype", "wtype"), ("wl-paste", "wl-clipboard")):
        need(tool, package)
    s = Session(program, "wayland")
    try:
        s.write_journal()
        s.start_sway()
        s.start_program()
        main = s.window(MAIN_TITLE)
        cards = check_card_pictures(s, main, 10, "day spread on a seat")

        # Alt+K: the spread as text. The window may get the keyboard a moment after it shows;
        # a key typed before that goes nowhere, so it is typed again.
        text = None
        for _ in range(5):
            subprocess.run(Session.ALT_K, env=s.env, check=True, timeout=10)
            text = wait_for("the text on the clipboard", lambda: (lambda b: b if b and b.startswith(
                "Mijn Zirna kaartjes voor ".encode()) else None)(s.clipboard("text/plain;charset=utf-8")), 3)
            if text is not None:
                break
        if text is None:
            fail(f"Alt+K put no spread text on the clipboard: {s.clipboard('text/plain')!r}")
        else:
            missing = [c for c in cards if c.encode() not in text]
            if missing:
                fail(f"the copied text lacks the cards {missing}: {text!r}")

        # "*": the window as a picture, after the question about the Magic Card.
        copy_picture(s, main, "Afbeelding is gekopieerd naar Klembord.")
        size = wait_for("a picture on the clipboard", lambda: png_size(s.clipboard("image/png")), 10)
        print(f"picture on the clipboard: {size}")
        if size != (456, 652):
            fail(f"the clipboard's picture is {size}, expected the window's 456 x 652 without the top rows")

        check_list_opens(s, main, "on a seat")
        print("Wayland with a seat: text and picture on the clipboard, list open")
    finally:
        if failures:
            print(s.log()[-3000:])
        s.close()


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("accessibility", "wayland", "wayland-seat"):
        raise SystemExit(__doc__)
    # A session bus of its own, so that the accessibility bus it starts is this test's alone.
    if os.environ.get("ZIRNA_OWN_SESSION_BUS") != "1":
        need("dbus-run-session", "dbus")
        os.environ["ZIRNA_OWN_SESSION_BUS"] = "1"
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable] + sys.argv)
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        print("SKIP: pyatspi is not installed (Debian package python3-pyatspi)")
        sys.exit(SKIP)
    {"accessibility": accessibility, "wayland": wayland,
     "wayland-seat": wayland_seat}[sys.argv[1]](sys.argv[2])
    if failures:
        print(f"{len(failures)} failure(s)")
        sys.exit(1)
    print("OK")


if __name__ == "__main__":
    main()
