#!/usr/bin/python3
"""The journal in a folder synced by a real Syncthing: two instances on this machine, each with
its own home and folder, talking only to each other on 127.0.0.1 (discovery, relays and NAT
off), and a copy of the program in each folder (the program's windows and wiring, driven by
"crash_saver serve" commands on its stdin).

    syncthing_test.py SERVE_PROGRAM [SCENARIO...]

Scenarios: paused-saves, delete-and-save, alternate-saves, other-names (all when none is
named). Exit status
77 when syncthing is not installed or does not start at all (the test is then skipped).
Every process is started and ended here, by its id, also when a check fails.
"""

import copy
import json
import os
import queue
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import xml.etree.ElementTree as ET

SKIP = 77
FOLDER_ID = "zirna"
LIST = "ZirnaCards.txt"
failures = []
started_at = time.monotonic()


def log(text):
    print(f"[{time.monotonic() - started_at:6.2f}s] {text}", flush=True)


def fail(message):
    log("FAIL: " + message)
    failures.append(message)


def check(condition, message):
    if not condition:
        fail(message)
    return condition


def wait_for(what, probe, timeout=20.0, interval=0.05):
    """probe() until it gives a true value; None (and a failure) after the timeout."""
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            fail(f"timed out after {timeout:.0f} s waiting for {what}")
            return None
        time.sleep(interval)


def die_with_parent():
    """In the child before exec: ended when this test ends, however it ends."""
    try:
        import ctypes
        ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    except (OSError, AttributeError):
        pass


class ScenarioTimeout(Exception):
    pass


def on_alarm(signum, frame):
    raise ScenarioTimeout("the scenario took longer than its bound")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def running(pid):
    """Whether the process runs (one that ended but is not yet reaped does not)."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            stat = f.read()
    except OSError:
        return False
    return stat[stat.rindex(")") + 2] != "Z"


def end_process(pid, grace=5.0):
    """Ends one process this test started: TERM, then KILL after the grace time."""
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    end = time.monotonic() + grace
    while time.monotonic() < end:
        if not running(pid):
            return
        time.sleep(0.05)
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def children_of(pid):
    """The processes whose parent is pid (read from /proc)."""
    children = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        # The name in parentheses may hold spaces: the fields after its ")" are fixed.
        if int(stat[stat.rindex(")") + 2:].split()[1]) == pid:
            children.append(int(entry))
    return children


class Syncthing:
    """One instance: its home, its folder, its ports."""

    def __init__(self, root, name):
        self.name = name
        self.home = os.path.join(root, name + "-home")
        self.folder = os.path.join(root, name + "-folder")
        os.makedirs(os.path.join(self.folder, ".stfolder"))
        self.listen_port = free_port()
        self.gui_port = free_port()
        self.process = None
        self.inner = []  # the inner child process(es) of the monitor process
        subprocess.run(["syncthing", "generate", "--home=" + self.home, "--no-default-folder",
                        "--skip-port-probing"], check=True, capture_output=True, timeout=60,
                       env=self.env())
        self.config = os.path.join(self.home, "config.xml")
        tree = ET.parse(self.config)
        self.device_id = tree.getroot().find("device").get("id")
        self.api_key = tree.getroot().find("gui/apikey").text

    def env(self):
        env = dict(os.environ)
        env.update(STNOUPGRADE="1", STNORESTART="1", HOME=self.home, STNODEFAULTFOLDER="1")
        return env

    def configure(self, other):
        tree = ET.parse(self.config)
        root = tree.getroot()
        options = root.find("options")
        settings = {
            "listenAddress": f"tcp://127.0.0.1:{self.listen_port}",
            "globalAnnounceEnabled": "false", "localAnnounceEnabled": "false",
            "relaysEnabled": "false", "natEnabled": "false", "crashReportingEnabled": "false",
            "urAccepted": "-1", "startBrowser": "false", "autoUpgradeIntervalH": "0",
            "reconnectionIntervalS": "1",
        }
        for key, value in settings.items():
            options.find(key).text = value
        root.find("gui/address").text = f"127.0.0.1:{self.gui_port}"
        device = ET.SubElement(root, "device", id=other.device_id, name=other.name,
                               compression="metadata", introducer="false",
                               skipIntroductionRemovals="false", introducedBy="")
        ET.SubElement(device, "address").text = f"tcp://127.0.0.1:{other.listen_port}"
        ET.SubElement(device, "paused").text = "false"
        # The folder from Syncthing's own defaults (a missing setting is not its default: a
        # folder without maxConflicts keeps no conflict copies at all).
        folder = copy.deepcopy(root.find("defaults/folder"))
        folder.attrib.update(id=FOLDER_ID, label=FOLDER_ID, path=self.folder, type="sendreceive",
                             rescanIntervalS="10", fsWatcherEnabled="true", fsWatcherDelayS="1")
        for d in folder.findall("device"):
            folder.remove(d)
        for d in (self.device_id, other.device_id):
            device_of_folder = ET.SubElement(folder, "device", id=d, introducedBy="")
            ET.SubElement(device_of_folder, "encryptionPassword")
        root.append(folder)
        root.remove(root.find("defaults"))
        tree.write(self.config)

    def start(self):
        self.log = open(os.path.join(self.home, "syncthing.log"), "w")
        self.process = subprocess.Popen(
            ["syncthing", "serve", "--home=" + self.home, "--no-browser", "--no-restart",
             "--no-upgrade"], stdout=self.log, stderr=subprocess.STDOUT, env=self.env(),
            preexec_fn=die_with_parent)

    def stop(self):
        if not self.process:
            return
        # The monitor runs the real instance as its child: both are ended, by their ids.
        self.inner = children_of(self.process.pid) or self.inner
        for pid in self.inner:
            end_process(pid)
        end_process(self.process.pid)
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            pass
        self.process = None
        self.log.close()

    def rest(self, path, method="GET"):
        request = urllib.request.Request(f"http://127.0.0.1:{self.gui_port}{path}", method=method,
                                         headers={"X-API-Key": self.api_key})
        with urllib.request.urlopen(request, timeout=5) as answer:
            body = answer.read()
        return json.loads(body) if body.strip() else None

    def answering(self):
        try:
            ok = self.rest("/rest/system/ping").get("ping") == "pong"
        except OSError:
            return False
        if ok and not self.inner:
            self.inner = children_of(self.process.pid)
        return ok

    def connected(self, other):
        try:
            return self.rest("/rest/system/connections")["connections"][other.device_id]["connected"]
        except (OSError, KeyError):
            return False

    def pause(self, other):
        self.rest(f"/rest/system/pause?device={other.device_id}", "POST")

    def resume(self, other):
        self.rest(f"/rest/system/resume?device={other.device_id}", "POST")

    def folder_errors(self):
        return self.rest(f"/rest/folder/errors?folder={FOLDER_ID}").get("errors") or []

    def disk_events(self):
        """Syncthing's record of files changed in the folders (made, changed, deleted)."""
        return [e["data"] for e in self.rest("/rest/events/disk?since=0&timeout=0") or []]

    def path(self, name):
        return os.path.join(self.folder, name)

    def names(self):
        return sorted(n for n in os.listdir(self.folder) if n != ".stfolder")

    def conflicts(self, suffix=".txt"):
        return [n for n in self.names() if ".sync-conflict-" in n and n.endswith(suffix)]

    def journal(self):
        try:
            with open(self.path(LIST), "rb") as f:
                return f.read()
        except FileNotFoundError:
            return None


class Program:
    """One copy of the program in a folder, driven through its stdin and stdout."""

    def __init__(self, serve, folder, root, name):
        self.name = name
        env = dict(os.environ)
        runtime = os.path.join(root, name + "-runtime")
        os.mkdir(runtime, 0o700)
        env.update(QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime, HOME=folder)
        self.process = subprocess.Popen([serve, "serve"], cwd=folder, env=env,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True, bufsize=1, preexec_fn=die_with_parent)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        if self.reply(60) != "ready":
            raise RuntimeError(f"the program in {folder} did not start")

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def reply(self, timeout=30):
        try:
            return self.lines.get(timeout=timeout)
        except queue.Empty:
            return None

    def run(self, command, timeout=30):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        answer = self.reply(timeout)
        if answer is None:
            raise RuntimeError(f"{self.name}: no answer to {command!r}")
        return answer

    def view(self):
        return self.run("view").split("\t")[1:]

    def offer(self):
        """The open merge window: (copy name, [(ticked, side, deleted here, line)]) or None."""
        parts = self.run("offer").split("\t")
        if parts[0] == "none":
            return None
        rows = []
        for row in parts[2:]:
            flags, line = row.split(" ", 1)
            rows.append((flags[0] == "1", flags[1], flags[2] == "d", line))
        return parts[1], rows

    def stop(self):
        if not self.process:
            return
        try:
            self.process.stdin.write("quit\n")
            self.process.stdin.flush()
            self.process.wait(timeout=10)
        except (OSError, subprocess.TimeoutExpired):
            end_process(self.process.pid)
            self.process.wait(timeout=5)
        self.process = None


def saved(answer, what):
    check(answer == "ok", f"{what}: {answer}")


class Pair:
    """Two synced folders with a program in each; everything ended on exit."""

    def __init__(self, serve):
        self.root = tempfile.mkdtemp(prefix="zirna-sync-")
        self.a = Syncthing(self.root, "a")
        self.b = Syncthing(self.root, "b")
        self.a.configure(self.b)
        self.b.configure(self.a)
        self.programs = []
        self.serve = serve

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        for p in self.programs:
            p.stop()
        for s in (self.a, self.b):
            s.stop()
        shutil.rmtree(self.root, ignore_errors=True)
        return False

    def start(self):
        t = time.monotonic()
        self.a.start()
        self.b.start()
        end = time.monotonic() + 30
        while not (self.a.answering() and self.b.answering()):
            if time.monotonic() > end or self.a.process.poll() is not None or \
                    self.b.process.poll() is not None:
                return False
            time.sleep(0.05)
        log(f"both instances answer after {time.monotonic() - t:.2f} s")
        if not wait_for("the instances to connect",
                        lambda: self.a.connected(self.b) and self.b.connected(self.a), 60):
            return True
        log(f"connected after {time.monotonic() - t:.2f} s")
        self.pa = Program(self.serve, self.a.folder, self.root, "A")
        self.pb = Program(self.serve, self.b.folder, self.root, "B")
        self.programs = [self.pa, self.pb]
        for p in self.programs:
            check(p.run("show") == "ok", f"{p.name}: the list window opens")
        return True

    def same_journal(self):
        ja, jb = self.a.journal(), self.b.journal()
        return ja is not None and ja == jb and ja

    def pause(self):
        self.a.pause(self.b)
        wait_for("the connection to pause",
                 lambda: not self.a.connected(self.b) and not self.b.connected(self.a), 10)

    def resume(self):
        t = time.monotonic()
        self.a.resume(self.b)
        # Mostly back within a tenth of a second, yet now and then Syncthing only dials again
        # after more than 20 s (seen once in a loaded run): the wait allows for its backoff.
        wait_for("the connection to come back",
                 lambda: self.a.connected(self.b) and self.b.connected(self.a), 60)
        log(f"connected again after {time.monotonic() - t:.2f} s")
        return t


def lines_of(data):
    return data.decode("utf-8").split("\r\n")[:-1] if data else []


def remarks_of(lines):
    """The remark of each saved line (the tests' remarks are single words)."""
    out = []
    for line in lines:
        if "(" in line and ")" in line:
            out.append(line[line.rindex("(") + 1:line.rindex(")")])
    return out


def wait_offer(program, timeout=20):
    return wait_for(f"{program.name} to offer a merge", program.offer, timeout)


def merge_until_done(program):
    """Presses "Samenvoegen"; a list that changed meanwhile is shown anew and merged again."""
    for _ in range(5):
        offer = wait_offer(program)
        if not offer:
            return None
        answer = program.run("merge")
        if answer == "ok":
            return offer
        log(f"{program.name}: merge answered {answer!r}; offered anew")
    fail(f"{program.name}: the merge never went through")
    return None


def settle(pair):
    """Both folders the same journal, no conflict copy of it left, no open offer."""
    t = time.monotonic()
    wait_for("both folders to hold the same journal and no conflict copy",
             lambda: pair.same_journal() and not pair.a.conflicts() and not pair.b.conflicts(), 30)
    log(f"settled after {time.monotonic() - t:.2f} s")


def paused_saves(pair):
    """Both save while paused: the conflict copy is offered and merged; nothing lost."""
    saved(pair.pa.run("save first"), "A saves")
    wait_for("the first line to reach B", lambda: pair.same_journal(), 20)
    pair.pause()
    saved(pair.pa.run("save fromA"), "A saves while paused")
    saved(pair.pb.run("save fromB"), "B saves while paused")
    t = pair.resume()
    copy = wait_for("a conflict copy of the journal",
                    lambda: pair.a.conflicts() or pair.b.conflicts(), 20)
    log(f"conflict copy {copy} {time.monotonic() - t:.2f} s after the resume")
    offer = merge_until_done(pair.pa)
    if offer:
        name, rows = offer
        check(all(r[0] and not r[2] for r in rows), f"every offered line ticked: {rows}")
        check(sorted(remarks_of([r[3] for r in rows])) == ["fromA", "fromB"],
              f"the lines of both sides offered: {rows}")
    settle(pair)
    remarks = remarks_of(lines_of(pair.a.journal()))
    check(sorted(remarks) == ["first", "fromA", "fromB"], f"every line once: {remarks}")
    wait_for("both lists to show the merged journal",
             lambda: all(sorted(remarks_of(p.view())) == ["first", "fromA", "fromB"]
                         for p in pair.programs), 10)
    wait_for("B's offer to be withdrawn once the copy is gone", lambda: not pair.pb.offer(), 10)


def delete_and_save(pair):
    """A deletes a line, B saves one, while paused: the delete is offered as "hier gewist"."""
    for word in ("one", "two"):
        saved(pair.pa.run("save " + word), "A saves")
    wait_for("both lines to reach B", lambda: len(lines_of(pair.b.journal())) == 2, 20)
    wait_for("B's list to follow", lambda: len(pair.pb.view()) == 2, 10)
    pair.pause()
    answer = pair.pa.run("deleteat 0")
    check(answer.startswith("ok") and "(one)" in answer, f"A deletes: {answer}")
    saved(pair.pb.run("save three"), "B saves while paused")
    t = pair.resume()
    wait_for("a conflict copy of the journal", lambda: pair.a.conflicts() or pair.b.conflicts(), 20)
    log(f"conflict copy {time.monotonic() - t:.2f} s after the resume")
    offer = merge_until_done(pair.pa)
    if offer:
        rows = {remarks_of([r[3]])[0]: r for r in offer[1]}
        check("one" in rows and not rows["one"][0] and rows["one"][2],
              f"the deleted line offered as deleted here, unticked: {offer[1]}")
        check("three" in rows and rows["three"][0] and not rows["three"][2],
              f"B's line offered, ticked: {offer[1]}")
    settle(pair)
    remarks = remarks_of(lines_of(pair.a.journal()))
    check(sorted(remarks) == ["three", "two"], f"the save kept, the delete held: {remarks}")


def alternate_saves(pair):
    """Saves in turn while connected: no conflict copy of the journal, no sync error; the
    other side's list follows; a conflict copy of the backup is cleaned up unasked."""
    expected = []
    for round_ in range(3):
        for me, other, folder in ((pair.pa, pair.pb, pair.b), (pair.pb, pair.pa, pair.a)):
            word = f"{me.name}{round_}"
            t = time.monotonic()
            saved(me.run("save " + word), f"{me.name} saves")
            expected.append(word)
            wait_for(f"{word} to reach the other folder",
                     lambda: remarks_of(lines_of(folder.journal())) == expected, 20)
            arrived = time.monotonic() - t
            wait_for(f"{other.name}'s list to follow",
                     lambda: remarks_of(other.view()) == expected, 10)
            log(f"{word}: in the other folder after {arrived:.2f} s, "
                f"in its list after {time.monotonic() - t:.2f} s")
    check(not pair.a.conflicts() and not pair.b.conflicts(),
          f"no conflict copy of the journal: {pair.a.names()} {pair.b.names()}")
    # Both backups changed while paused, each differently, as two saves within the watcher
    # delay leave them: Syncthing keeps one and makes a conflict copy of the other.
    pair.pause()
    for s in (pair.a, pair.b):
        with open(s.path("ZirnaCards.bak"), "ab") as f:
            f.write(f"14.Feb.24 (backup {s.name}) / 01 02 03\r\n".encode())
    t = pair.resume()
    seen = wait_for("a conflict copy of the backup in Syncthing's record of local changes",
                    lambda: [e for s in (pair.a, pair.b) for e in s.disk_events()
                             if ".sync-conflict-" in e.get("path", "") and
                             e["path"].endswith(".bak")], 20)
    if seen:
        log(f"the backup's conflict copy: {sorted(set((e['path'], e['action']) for e in seen))}, "
            f"{time.monotonic() - t:.2f} s after the resume")
    wait_for("no conflict copy of the backup left",
             lambda: not pair.a.conflicts(".bak") and not pair.b.conflicts(".bak"), 30)
    log(f"no backup conflict copy left {time.monotonic() - t:.2f} s after the resume")
    settle(pair)
    for p in pair.programs:
        check(p.offer() is None, f"{p.name}: no question about the backup's copy")
        check(p.run("messages") == "ok", f"{p.name}: no message")
    check(remarks_of(lines_of(pair.a.journal())) == expected, "every save once, in order")
    for s in (pair.a, pair.b):
        errors = s.folder_errors()
        check(not errors, f"{s.name}: no sync errors: {errors}")


def other_names(pair):
    """The other tools' conflict names, laid beside the journal while both programs run: each
    copy of the journal offered and joined, the backup's copies removed unasked, in both
    folders."""
    saved(pair.pa.run("save base"), "A saves")
    wait_for("the line to reach B", lambda: pair.same_journal(), 20)
    base = pair.a.journal()
    copies = {"ZirnaCards (conflicted copy 2026-12-15 101010).txt": "nextcloud",
              "ZirnaCards_conflict-20261215-101010.txt": "owncloud",
              "ZirnaCards (Laptop (1) conflicted copy 2026-12-15) (1).txt": "dropbox"}
    own = ["ZirnaCards (Anna's conflicted copy 2026-12-15).bak",
           "ZirnaCards.txt_conflict-20261215-101010.lock",
           "ZirnaCards (conflicted copy 2026-12-15 101011).bak"]
    for name, word in copies.items():
        with open(pair.a.path(name), "wb") as f:
            f.write(base + f"14.Feb.24 ({word}) / 01 02 03\r\n".encode())
    for name in own:
        with open(pair.a.path(name), "wb") as f:
            f.write(base)
    offered = []
    for _ in copies:
        offer = merge_until_done(pair.pa)
        if not offer:
            break
        offered.append(offer[0])
    check(sorted(offered) == sorted(copies), f"each copy offered once: {offered}")
    laid = list(copies) + own
    wait_for("no laid copy left in either folder, the same journal in both",
             lambda: pair.same_journal() and
             not any(os.path.exists(s.path(n)) for s in (pair.a, pair.b) for n in laid), 30)
    remarks = remarks_of(lines_of(pair.a.journal()))
    check(sorted(remarks) == sorted(["base"] + list(copies.values())), f"every line once: {remarks}")
    check(pair.pa.run("messages") == "ok", "A: no message")


SCENARIOS = {"paused-saves": paused_saves, "delete-and-save": delete_and_save,
             "alternate-saves": alternate_saves, "other-names": other_names}


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    if shutil.which("syncthing") is None:
        print("SKIP: syncthing is not installed (Debian package syncthing)")
        return SKIP
    serve = os.path.abspath(sys.argv[1])
    # Ended from outside (ctest's timeout): the processes are still ended by the exits below.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    signal.signal(signal.SIGALRM, on_alarm)
    names = sys.argv[2:] or list(SCENARIOS)
    for name in names:
        log(f"--- {name}")
        with Pair(serve) as pair:
            if not pair.start():
                if name == names[0]:
                    print("SKIP: syncthing does not start here")
                    return SKIP
                fail("syncthing did not start")
                continue
            signal.alarm(150)
            try:
                SCENARIOS[name](pair)
            except Exception as e:  # a program that died or hung: reported, then cleaned up
                fail(f"{name}: {type(e).__name__}: {e}")
            finally:
                signal.alarm(0)
    if failures:
        print(f"{len(failures)} failure(s)")
        return 1
    log("all scenarios passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
