"""A full disk and a read-only folder while the new kinds of input arrive: an answer of the routing service (its
exchange folder is on another disk, as a share of the communication box is), the replay being recorded, and the Data
page's exports to its zip archives. Nothing may be lost or half written, and each tells what went wrong."""

import os
import shutil
import subprocess
import time
import zipfile

from console import BIN, snapshot, user_rows
from peers import await_text, console_routes, failed_answers, routing_request
from trials import FailingDisk, Mount, Trial, kept_rows

MOVE_FAILED = "Error when moving request file from pellmast."
REPLAY_RECORD = 20


def kept_files(trial, before, after, what):
    """No file changes, but for the replay files: a record falls due each minute, and a disk that is full can still
    take it where the file's last block has room. They must keep what they had and hold whole records."""
    for name, content in before.items():
        if name.startswith("Replay/") and content is not None and after[name] is not None:
            trial.expect(after[name].startswith(content) and len(after[name]) % REPLAY_RECORD == 0,
                         f"{what}: {name} lost records or holds a torn one")
        else:
            trial.expect(after[name] == content, f"{what}: {name} changed")


def whole_zip(path):
    try:
        with zipfile.ZipFile(path) as archive:
            return archive.testzip() is None
    except (OSError, zipfile.BadZipFile):
        return False


def exports_on(trial, folder, what, rounds=3):
    """The Data page's work on a folder that cannot be written: it must end by itself, and no archive that it reports
    written may be anything but whole."""
    environment = dict(os.environ, KESTROVA_HOME=folder, QT_QPA_PLATFORM="offscreen")
    try:
        done = subprocess.run([os.path.join(BIN, "archivework"), folder, "--work", "7", str(rounds)], env=environment,
                              capture_output=True, text=True, timeout=120)
    except subprocess.TimeoutExpired:
        return trial.fault(f"{what}: the Data page's work hung")
    trial.expect(done.returncode >= 0, f"{what}: the Data page's work ended with signal {-done.returncode}")
    exported = [line.split(" ", 1)[1] for line in done.stdout.splitlines() if line.startswith("exported ")]
    for path in exported:
        trial.expect(whole_zip(path), f"{what}: {path} was reported written but is not whole")
    half = [name for name in os.listdir(os.path.join(folder, "Data")) if name.endswith(".zip")
            and not whole_zip(os.path.join(folder, "Data", name))]
    trial.expect(not half, f"{what}: archives left half written: {half}")
    trial.note(f"{what}: the Data page's work ended with {done.returncode}, {len(exported)} archives reported written"
               + (f"; it said: {done.stderr.strip().splitlines()[-1]}" if done.stderr.strip() else ""))


def inputs_trial(work, report, display, kind):
    trial = Trial(work, kind, report, display)
    full = kind == "full-disk-inputs"
    # A tmpfs cannot be made read-only while files are open to write on it: the read-only disk is an ext4 that turns
    # read-only on an error, and is checked and mounted again before the console starts on it once more.
    mount = Mount(os.path.join(work, kind + "-mount"), 64) if full else FailingDisk(os.path.join(work, kind + "-mount"),
                                                                                    64)
    exchange = os.path.join(work, kind + "-exchange")
    os.makedirs(exchange, exist_ok=True)

    def harm():
        mount.fill() if full else mount.fail()

    def mend(console):
        if full:
            mount.empty()
            return
        console.kill()
        mount.repair()
        trial.start(console)

    def set_up(console):
        with open(console.path("SWRouting.ini"), "wb") as file:
            file.write(b"[Settings]\r\nEnabled=1\r\nPellmastDir=%s\r\n" % exchange.encode())

    service = None
    try:
        console = trial.console(set_up, folder=os.path.join(mount.path, "console"))
        # The Data page's work has a folder of its own on the same disk: the console holds the lock of its own.
        data_page = os.path.join(mount.path, "data-page")
        shutil.copytree(console.folder, data_page)
        subprocess.run([os.path.join(BIN, "archivework"), data_page, "--work", "3", "4"],
                       env=dict(os.environ, KESTROVA_HOME=data_page, QT_QPA_PLATFORM="offscreen"),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        page_rows = user_rows(data_page)
        request = routing_request(console, exchange)
        if not trial.start(console):
            return trial.finish(console)
        # A minute of sailing first, so that the replay has its records of this start.
        time.sleep(62)
        rows, files = user_rows(console.folder), snapshot(console.folder)
        routes = len(console_routes(console))
        # What the trial itself wrote (SWRouting.ini, the settings it set) is not synced as the program's saves are: a
        # check of the failed disk could take it away.
        os.sync()
        harm()
        trial.note("the console's disk " + ("filled" if kind == "full-disk-inputs" else "made read-only"))
        service = subprocess.Popen([os.path.join(BIN, "routingservice"), "--folder", exchange, "--poll", "200",
                                    "--lifetime", "300"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shown = await_text(trial, console, "answer", [MOVE_FAILED], 60)
        trial.expect(shown == MOVE_FAILED, f"an answer arriving: \"{MOVE_FAILED}\" was not shown")
        trial.note(f"a routing answer arriving: " + (f"\"{shown}\"" if shown else "nothing shown"))
        # A replay minute falls due meanwhile: the replay file must not change, nor any other.
        time.sleep(50)
        trial.alive(console, "a replay minute on the disk")
        kept_files(trial, files, snapshot(console.folder), "while nothing could be written")
        kept_rows(trial, rows, user_rows(console.folder), "while nothing could be written")
        trial.expect(os.path.exists(os.path.join(exchange, request + ".rsp")) or
                     os.path.exists(console.path(f"Routing/{request}.rsp")), "the routing answer is gone")
        for name in os.listdir(console.path("Routing")) if os.path.isdir(console.path("Routing")) else ():
            trial.expect(not name.startswith(request) or name == "requests.txt",
                         f"Routing/{name} was written while nothing could be")
        exports_on(trial, data_page, "the Data page's exports while nothing could be written")
        kept_rows(trial, page_rows, user_rows(data_page), "after the exports")

        if full:
            mend(console)
            trial.note(f"mended: {trial.answer_boxes(console)} boxes answered")
        else:
            trial.note(f"{trial.answer_boxes(console)} boxes answered")
            mend(console)
        deadline = time.monotonic() + 90
        while time.monotonic() < deadline and trial.alive(console, "the disk mended"):
            if len(console_routes(console)) > routes:
                break
            time.sleep(3)
        if not trial.expect(len(console_routes(console)) > routes,
                            "the routing answer was not taken once the disk mended"):
            listed = {folder: sorted(os.listdir(folder)) for folder in (exchange, console.path("Routing"))
                      if os.path.isdir(folder)}
            with open(console.path("Routing/requests.txt"), "rb") as file:
                trial.note(f"the answer not taken: {listed}; awaited {file.read()!r}; the screen: "
                           f"{trial.save_screen(console, 'not-taken')}")
        trial.expect(not failed_answers(console), "the routing answer was put aside")
        trial.note("mended: the routing answer came in as a route" if len(console_routes(console)) > routes else
                   "mended: no route came of the answer")
        exports_on(trial, data_page, "the Data page's exports once mended", rounds=2)
        return trial.finish(console)
    finally:
        if service:
            service.kill()
            service.wait()
        mount.close()


def full_disk_inputs(work, report, display=None):
    return inputs_trial(work, report, display, "full-disk-inputs")


def read_only_inputs(work, report, display=None):
    return inputs_trial(work, report, display, "read-only-inputs")


TRIALS = {
    "full-disk-inputs": full_disk_inputs,
    "read-only-inputs": read_only_inputs,
}
