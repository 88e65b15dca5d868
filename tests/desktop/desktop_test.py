#!/usr/bin/env python3
"""The window as a person uses it, on a real X server with a window manager.

Starts Xvfb and openbox, runs the real trazel binary and drives it only with the
mouse and the keyboard (xdotool), reading window places and sizes from the X
server, frame included. Every step starts a fresh trazel; a screenshot of each
moment goes to the output folder, so that a failure can be looked at.

To add a case: write a function `def step_name(t):` that uses the helpers of `T`,
then add it to STEPS at the bottom. Positions in the main window are client
pixels, picture positions are picture pixels (see T.click_picture).

The step "start-up under load" starts trazel a few times while 2 x nproc processes
compile and write to disk; to be sure of the start-up places, run it 20 times:
  desktop_test.py --trazel ... --trace ... --samples ... --output ... \
      --load-starts 20 "under load"
"""

import argparse
import math
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import traceback

SCREEN = (1280, 1024)
WAIT_SECONDS = 30  # the longest wait for any one thing, on a busy machine too


class StepFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise StepFailed(message)


def wait_for(what, probe, seconds=WAIT_SECONDS):
    """Polls probe until it gives something true, and gives that; fails after seconds."""
    deadline = time.monotonic() + seconds
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise StepFailed(f"timed out after {seconds} s waiting for {what}")
        time.sleep(0.05)


# ---------------------------------------------------------------------------
# The X server, the window manager and the windows they show


class Desktop:
    """Xvfb on a free display, with openbox managing its windows."""

    def __init__(self, log_folder):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + WAIT_SECONDS
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                raise RuntimeError("Xvfb did not start (is the xvfb package installed?)")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb")
        with open(os.path.join(log_folder, "openbox.log"), "w") as log:
            self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=log, stderr=log)
        try:
            wait_for("openbox to manage the screen",
                     lambda: "window id" in self.run(["xprop", "-root",
                                                      "_NET_SUPPORTING_WM_CHECK"]))
        except StepFailed as failure:
            self.close()
            raise RuntimeError(f"{failure}; see {log_folder}/openbox.log")

    def run(self, command, check_rc=True):
        done = subprocess.run(command, env=self.env, capture_output=True, text=True,
                              timeout=WAIT_SECONDS)
        if check_rc and done.returncode != 0:
            raise StepFailed(f"{' '.join(command)} failed: {done.stderr.strip()}")
        return done.stdout

    def close(self):
        for process in (self.wm, self.xvfb):
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


class Window:
    """A top-level window as the X server and the window manager see it."""

    def __init__(self, desktop, wid):
        self.desktop = desktop
        self.wid = wid

    def name(self):
        return self.desktop.run(["xdotool", "getwindowname", str(self.wid)], False).strip()

    def kind(self):
        """NORMAL for a main window, DIALOG for a dialog or a message box."""
        text = self.desktop.run(["xprop", "-id", str(self.wid), "_NET_WM_WINDOW_TYPE"], False)
        found = re.search(r"_NET_WM_WINDOW_TYPE_(\w+)", text)
        return found.group(1) if found else None

    def client(self):
        """(left, top, width, height) of the client area on the screen."""
        info = self.desktop.run(["xwininfo", "-id", str(self.wid)])
        field = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
                field("Width"), field("Height"))

    def frame_extents(self):
        """(left, right, top, bottom), or None while the window manager has not framed it."""
        text = self.desktop.run(["xprop", "-id", str(self.wid), "_NET_FRAME_EXTENTS"])
        numbers = re.findall(r"\d+", text.partition("=")[2])
        return tuple(int(n) for n in numbers) if len(numbers) == 4 else None

    def outer(self):
        """(left, top, width, height) with the frame and the caption."""
        extents = wait_for(f"the frame of '{self.name()}'", self.frame_extents)
        left, right, top, bottom = extents
        x, y, width, height = self.client()
        return (x - left, y - top, width + left + right, height + top + bottom)

    def screen_point(self, x, y):
        left, top, _, _ = self.client()
        return left + x, top + y


# ---------------------------------------------------------------------------
# A busy machine: processes that compile and write to disk


LOAD_SOURCE = """#include <map>
#include <regex>
#include <string>
int main() {
  std::map<std::string, std::regex> rules{{"a", std::regex("a+b*")}};
  return static_cast<int>(rules.size());
}
"""


class Load:
    """As many busy processes as asked, half compiling and half writing to disk, until
    the block ends or the time runs out, whichever comes first; all ended after."""

    def __init__(self, folder, count, seconds):
        self.folder = os.path.join(folder, "load")
        self.count = count
        self.seconds = seconds
        self.processes = []

    def __enter__(self):
        os.makedirs(self.folder, exist_ok=True)
        source = os.path.join(self.folder, "busy.cpp")
        with open(source, "w") as file:
            file.write(LOAD_SOURCE)
        compile_loop = f"while :; do c++ -O2 -c -o /dev/null {source}; done"
        try:
            for number in range(self.count):
                data = os.path.join(self.folder, f"data-{number}")
                write_loop = (f"while :; do dd if=/dev/zero of={data} bs=1M count=64 "
                              f"conv=fsync status=none; done")
                # In a session of its own, so that its children end with it.
                self.processes.append(subprocess.Popen(
                    ["timeout", "-s", "KILL", str(self.seconds), "sh", "-c",
                     compile_loop if number % 2 == 0 else write_loop],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                    start_new_session=True))
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *_):
        for process in self.processes:
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            process.wait()
        self.processes = []
        shutil.rmtree(self.folder, ignore_errors=True)


# ---------------------------------------------------------------------------
# One step: a fresh trazel on the shared desktop


class T:
    def __init__(self, desktop, paths, folder):
        self.desktop = desktop
        self.paths = paths
        self.folder = folder
        self.shots = 0
        self.app = None
        self.main = None
        self.starts = 0
        self.work = tempfile.mkdtemp(prefix="trazel-desktop-")

    # --- the program

    def start(self, *arguments, env=None):
        """Starts trazel in the step's own folder, in the C locale unless env says
        otherwise, and waits for its main window, framed and settled."""
        environment = dict(self.desktop.env, LC_ALL="C.UTF-8",
                           XDG_CONFIG_HOME=os.path.join(self.work, "config"))
        environment.update(env or {})
        self.stderr_path = os.path.join(self.folder, f"trazel-{self.starts}.stderr")
        self.starts += 1
        with open(self.stderr_path, "w") as stderr:
            self.app = subprocess.Popen([self.paths.trazel, *arguments], env=environment,
                                        cwd=self.work, stdout=subprocess.DEVNULL, stderr=stderr)
        self.main = self.wait_for_window(
            "the main window 'Trazel'", lambda w: w.name() == "Trazel" and w.kind() == "NORMAL")
        self.wait_until_settled(self.main)

    def stderr(self):
        with open(self.stderr_path) as file:
            return file.read().strip()

    def windows(self):
        """The visible top-level windows of the program: its windows, dialogs and popups."""
        if self.app is None or self.app.poll() is not None:
            return []
        out = self.desktop.run(["xdotool", "search", "--onlyvisible", "--pid",
                                str(self.app.pid)], False)
        return [Window(self.desktop, int(w)) for w in out.split()]

    def wait_for_window(self, what, matches):
        def found():
            check(self.app.poll() is None,
                  f"trazel ended (exit {self.app.returncode}) while waiting for {what}: "
                  f"{self.stderr()}")
            return next((w for w in self.windows() if matches(w)), None)
        return wait_for(what, found)

    def window_opened_by(self, action, what):
        """Does the action, then waits for a window of the program that was not
        there before it (a dialog, a box)."""
        known = {w.wid for w in self.windows()}
        action()
        return self.wait_for_window(what, lambda w: w.wid not in known)

    def wait_until_gone(self, window, what):
        wait_for(what, lambda: window.wid not in {w.wid for w in self.windows()})

    def wait_until_settled(self, window):
        """Framed by the window manager, and its place and size no longer changing."""
        window.outer()
        last = None
        def steady():
            nonlocal last
            now = (window.client(), window.frame_extents())
            same = now == last
            last = now
            return same
        wait_for(f"'{window.name()}' to settle", lambda: steady() and steady())

    def wait_until_active(self, window):
        wait_for(f"'{window.name()}' to take the keyboard",
                 lambda: self.desktop.run(["xdotool", "getactivewindow"], False).strip()
                 == str(window.wid))

    def close_main_window(self):
        """Closes the main window as its close button does; trazel must end with 0."""
        self.desktop.run(["wmctrl", "-i", "-c", hex(self.main.wid)])
        try:
            rc = self.app.wait(timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            raise StepFailed("trazel did not end after its main window was closed")
        check(rc == 0, f"trazel ended with {rc}: {self.stderr()}")

    def stop_app(self):
        if self.app is not None and self.app.poll() is None:
            self.app.kill()
            self.app.wait()

    def stop(self):
        self.stop_app()
        shutil.rmtree(self.work, ignore_errors=True)

    # --- a person's hands and eyes

    def click(self, window, x, y, button=1, repeat=1):
        """Clicks at client pixel (x, y) of the window."""
        sx, sy = window.screen_point(x, y)
        # (--sync would wait for ever when the pointer is there already.)
        self.desktop.run(["xdotool", "mousemove", str(sx), str(sy)])
        wait_for(f"the pointer at {sx},{sy}",
                 lambda: f"x:{sx} y:{sy} " in self.desktop.run(["xdotool", "getmouselocation"]))
        self.desktop.run(["xdotool", "click", "--repeat", str(repeat), "--delay", "60",
                          str(button)])

    def click_control(self, left, top, width, height, window=None):
        """Clicks the middle of a control at its client place."""
        self.click(window or self.main, left + width // 2, top + height // 2)

    def click_picture(self, x, y):
        """Clicks picture pixel (x, y): the picture's (0, 0) is client pixel (5, 5)."""
        self.click(self.main, 5 + x, 5 + y)

    def move(self, window, x, y):
        sx, sy = window.screen_point(x, y)
        self.desktop.run(["xdotool", "mousemove", str(sx), str(sy)])
        wait_for(f"the pointer at {sx},{sy}",
                 lambda: f"x:{sx} y:{sy} " in self.desktop.run(["xdotool", "getmouselocation"]))

    def wheel(self, notches, across=False):
        """Turns the wheel down under the pointer, with shift held to scroll across."""
        turn = ["click", "--repeat", str(notches), "--delay", "15", "5"]
        self.desktop.run(["xdotool", *(["keydown", "shift", *turn, "keyup", "shift"]
                                       if across else turn)])

    def find_on_screen(self, rgb, leftmost=False):
        """Client pixel of the main window where the colour shows: the middle of its
        pixels, or the leftmost of them (the middle one of that column)."""
        shot = self.path("screen.ppm")
        self.desktop.run(["import", "-window", "root", "-depth", "8", shot])
        width, pixels = read_ppm(shot)
        found = []
        at = pixels.find(rgb)
        while at != -1:
            if at % 3 == 0:
                found.append(((at // 3) % width, (at // 3) // width))
            at = pixels.find(rgb, at + 1)
        check(found, f"colour #{rgb.hex()} is not on the screen")
        if leftmost:
            left = min(x for x, _ in found)
            column = sorted(y for x, y in found if x == left)
            sx, sy = left, column[len(column) // 2]
        else:
            sx = sum(x for x, _ in found) // len(found)
            sy = sum(y for _, y in found) // len(found)
        left, top, _, _ = self.main.client()
        return sx - left, sy - top

    def type(self, text):
        self.desktop.run(["xdotool", "type", "--delay", "5", text])

    def key(self, *keys):
        self.desktop.run(["xdotool", "key", *keys])

    def type_into_dialog(self, open_it, what, text):
        """Opens a dialog, waits for it to take the keyboard, types, presses Enter."""
        dialog = self.window_opened_by(open_it, what)
        self.wait_until_active(dialog)
        self.shot(what)
        self.type(text)
        self.key("Return")
        self.wait_until_gone(dialog, f"{what} to close after Enter")
        return dialog

    def message_box_text(self, box):
        """The caption and text of a message box: a click on its text (right of the
        icon, on the first line), Ctrl+A, Ctrl+C."""
        self.wait_until_active(box)
        # An empty clipboard first; xclip keeps it until the box takes it over.
        subprocess.Popen(["xclip", "-selection", "clipboard", "-i", "/dev/null"],
                         env=self.desktop.env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL).wait(timeout=WAIT_SECONDS)
        self.click(box, 75, 17)
        self.key("ctrl+a", "ctrl+c")
        text = wait_for("the box's text on the clipboard",
                        lambda: self.desktop.run(["xclip", "-selection", "clipboard", "-o"],
                                                 False))
        return box.name(), text

    def screen_pixel(self, sx, sy):
        out = self.desktop.run(["import", "-window", "root", "-crop", f"1x1+{sx}+{sy}",
                                "-depth", "8", "txt:-"])
        return re.search(r"#([0-9A-F]{6})", out).group(1)

    def shot(self, what):
        self.shots += 1
        name = re.sub(r"[^a-z0-9]+", "-", what.lower()).strip("-")
        self.desktop.run(["import", "-window", "root",
                          os.path.join(self.folder, f"{self.shots:02d}-{name}.png")])

    # --- facts about files

    def sample(self, name):
        return os.path.join(self.paths.samples, name)

    def path(self, name):
        return os.path.join(self.work, name)


def file_pixel(path, x, y):
    out = subprocess.run(["convert", path, "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-"],
                         capture_output=True, text=True, check=True).stdout
    return re.search(r"#([0-9A-F]{6})", out).group(1)


def read_ppm(path):
    """(width, the RGB bytes) of a binary PPM file with 8-bit samples."""
    with open(path, "rb") as file:
        data = file.read()
    found = re.match(rb"P6\s+(?:#.*\s+)*(\d+)\s+(\d+)\s+(\d+)\s", data)
    check(found and found.group(3) == b"255", f"{path} is no 8-bit PPM")
    return int(found.group(1)), data[found.end():]


def picture_size(path):
    out = subprocess.run(["identify", "-format", "%w %h", path],
                         capture_output=True, text=True, check=True).stdout
    width, height = out.split()
    return int(width), int(height)


# ---------------------------------------------------------------------------
# The main window's controls at their designed client places, and what loading does

IMAGEN = (184, 8, 89, 25)
REFERENCIAS = (184, 40, 89, 25)
PROCESAR = (184, 152, 89, 25)
DX_BOX = (248, 72, 25, 21)
DY_BOX = (248, 96, 25, 21)
ACEPTAR = (312, 144, 75, 25)
START_PLACE = (192, 119, 287, 226)


def beside_picture(control, picture_width):
    """A panel control's place once a picture this wide is loaded: 5 px right of it."""
    left, top, width, height = control
    return (left - IMAGEN[0] + picture_width + 10, top, width, height)


def expect_outer(t, window, expected, what):
    outer = window.outer()
    check(outer == expected, f"{what}: outer place and size {outer}, expected {expected}")


def expect_picture_shown(t, path, points):
    """The picture's pixels at the given picture positions come on the screen, 1:1: a busy
    machine may paint them a moment after the load has returned."""
    for x, y in points:
        in_file = file_pixel(path, x, y)
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            on_screen = t.screen_pixel(*t.main.screen_point(5 + x, 5 + y))
            if on_screen == in_file or time.monotonic() > deadline:
                break
            time.sleep(0.05)
        check(on_screen == in_file,
              f"picture pixel ({x}, {y}) shows #{on_screen}, the file has #{in_file}")


def choose_in_imagen(t, path, imagen=IMAGEN):
    """"Imagen", the full path typed into the open dialog, Enter."""
    t.type_into_dialog(lambda: t.click_control(*imagen), "the open dialog of Imagen", path)


def expect_loaded(t, path):
    """The window fits the picture as loading makes it, and shows it: the picture's size
    plus the panel's, and never too short for the whole panel, "Procesar" at its foot."""
    width, height = picture_size(path)
    _, _, top, bottom = wait_for("the main window's frame", t.main.frame_extents)
    panel_foot = PROCESAR[1] + PROCESAR[3] + IMAGEN[1]
    size = (width + 114, max(height + 60, panel_foot + top + bottom))
    wait_for("the window to fit the picture", lambda: t.main.outer()[2:] == size)
    t.wait_until_settled(t.main)
    expect_outer(t, t.main, (192, 119) + size, "after loading")
    expect_picture_shown(t, path, [(0, 0), (width - 1, height - 1), (width // 2, height // 2)])


def expect_error_box(t, message, action):
    """The error box comes up with the message; OK (Enter) closes it."""
    box = t.wait_for_window(f"the error box after {action}",
                            lambda w: w.name() == "Trazel" and w.kind() == "DIALOG")
    t.wait_until_settled(box)
    t.shot("error box")
    caption, text = t.message_box_text(box)
    check(caption == "Trazel", f"error box caption {caption!r}, expected 'Trazel'")
    check(text == message, f"error box text {text!r}, expected {message!r}")
    t.key("Return")
    t.wait_until_gone(box, "the error box to close on OK")


def set_edit(t, box, text):
    t.click_control(*box)
    t.key("ctrl+a")
    t.type(text)


def digitize(t, picture, picks, values, output, save=None):
    """The whole job on a loaded picture: "Referencias", the three picks, the four
    values, "Procesar", the output name typed into the save dialog, Enter.

    picks: (upper, lower, start) in picture pixels; values: {"dx": "10", ...}.
    A picture larger than the screen needs scrolling before each pick: give
    click_pick for that case (it gets the picture pixel and clicks it).
    save: what the user does in the save dialog instead, given the action that opens it.
    """
    width, _ = picture_size(picture)
    t.click_control(*beside_picture(REFERENCIAS, width))
    for number, (x, y) in enumerate(picks, 1):
        t.click_picture(x, y)
        # Each pick leaves a yellow marker: a click that something else took (a
        # popup left over from the open dialog) leaves none.
        screen = t.main.screen_point(5 + x, 5 + y)
        try:
            wait_for(f"the marker of pick {number}",
                     lambda: t.screen_pixel(*screen) == "FFFF00", seconds=5)
        except StepFailed:
            raise StepFailed(f"pick {number} at ({x}, {y}) drew no marker: the clicks after "
                             f"the open dialog did not reach the window")
        finally:
            t.shot(f"pick {number}")
    boxes = {"dx": DX_BOX, "dy": DY_BOX}
    for name, text in values.items():
        set_edit(t, beside_picture(boxes[name], width), text)
    t.shot("picked")
    procesar = lambda: t.click_control(*beside_picture(PROCESAR, width))
    if save is None:
        t.type_into_dialog(procesar, "the save dialog after Procesar", output)
    else:
        save(procesar)
    wait_for(f"{output} to be written", lambda: os.path.exists(output))
    t.shot("traced")


def engine_output(t, picture, picks, values, name):
    """What trazel-trace writes for the same picture and picks."""
    upper, lower, start = picks
    output = t.path(name)
    command = [t.paths.trace, "--upper", "%d,%d" % upper, "--lower", "%d,%d" % lower,
               "--start", "%d,%d" % start, "--separator", ".", "-o", output, picture]
    for option, text in values.items():
        command[1:1] = [f"--{option}", text]
    subprocess.run(command, check=True, capture_output=True, timeout=WAIT_SECONDS)
    with open(output, "rb") as file:
        return file.read()


def expect_engine_list(t, picture, output, what):
    """The file the window wrote is the smooth sample's list as trazel-trace writes it."""
    with open(output, "rb") as file:
        written = file.read()
    expected = engine_output(t, picture, SMOOTH_PICKS, SMOOTH_VALUES, "engine.txt")
    check(len(expected) > 0, "the engine found no point: the picks do not suit the sample")
    lines = written.count(b"\n"), expected.count(b"\n")
    check(written == expected, f"{what} the window wrote {lines[0]} lines, the engine "
          f"{lines[1]}:\n{written[:200]!r}\n{expected[:200]!r}")


# ---------------------------------------------------------------------------
# The steps


def start_up_and_credits(t):
    """The main window at its start place, the credits window centred by its outer size."""
    t.start()
    t.shot("started")
    expect_outer(t, t.main, START_PLACE, "the main window at start")
    # The window's background right of the buttons, where no control lies.
    t.click(t.main, 279, 60, repeat=2)
    credits = t.wait_for_window("the credits window",
                                lambda w: w.name() == "Créditos  -  Trazels")
    t.wait_until_settled(credits)
    t.shot("credits")
    _, _, width, height = credits.client()
    check((width, height) == (416, 177), f"credits client size {(width, height)}")
    outer = credits.outer()
    centred = ((SCREEN[0] - outer[2]) // 2, (SCREEN[1] - outer[3]) // 2)
    check(outer[:2] == centred, f"credits outer top left {outer[:2]}, centred is {centred}")
    t.click_control(*ACEPTAR, window=credits)
    t.wait_until_gone(credits, "the credits window to hide on Aceptar")
    t.shot("credits hidden")
    t.close_main_window()


def step_start_up_and_credits(t):
    start_up_and_credits(t)


def step_start_up_under_load(t):
    """The same places while the machine compiles and writes to disk: the window manager
    then frames the windows late, after the program has placed them once."""
    starts = t.paths.load_starts
    with Load(t.work, 2 * os.cpu_count(), seconds=60 * starts):
        for number in range(1, starts + 1):
            try:
                start_up_and_credits(t)
            except StepFailed as failure:
                raise StepFailed(f"start {number} of {starts} under load: {failure}")
            finally:
                t.stop_app()
    print(f"      {starts} of {starts} starts under load placed both windows")


# The first sample chart and the clicks its README names.
SMOOTH = "smooth_curve.bmp"
SMOOTH_PICKS = ((50, 30), (370, 270), (58, 139))
SMOOTH_VALUES = {"dx": "10", "dy": "8"}


def start_with_the_smooth_sample(t):
    """Starts trazel and loads the smooth sample through "Imagen"; gives its path."""
    t.start()
    picture = t.sample(SMOOTH)
    choose_in_imagen(t, picture)
    expect_loaded(t, picture)
    return picture


def step_whole_job(t):
    picture = start_with_the_smooth_sample(t)
    t.shot("loaded")
    output = t.path("window.txt")
    digitize(t, picture, SMOOTH_PICKS, SMOOTH_VALUES, output)
    expect_engine_list(t, picture, output, "after the whole job")
    # Nothing of the save dialog outlives it: a double-click on the background, right
    # of the panel, reaches the window and shows the credits.
    width, _ = picture_size(picture)
    t.click(t.main, width + 105, 60, repeat=2)
    t.wait_for_window("the credits window after the save dialog",
                      lambda w: w.name() == "Créditos  -  Trazels")
    t.close_main_window()


def step_procesar_again_after_a_failed_save(t):
    """A save into a missing folder fails; "Procesar" again writes the whole list."""
    picture = start_with_the_smooth_sample(t)
    width, _ = picture_size(picture)
    procesar = lambda: t.click_control(*beside_picture(PROCESAR, width))
    t.click_control(*beside_picture(REFERENCIAS, width))
    for x, y in SMOOTH_PICKS:
        t.click_picture(x, y)
    boxes = {"dx": DX_BOX, "dy": DY_BOX}
    for name, text in SMOOTH_VALUES.items():
        set_edit(t, beside_picture(boxes[name], width), text)
    missing = t.path("missing/window.txt")
    t.type_into_dialog(procesar, "the save dialog of the failing save", missing)
    expect_error_box(t, f"Cannot create file {missing}.", "a save into a missing folder")
    t.shot("after the failed save")
    # The dialog proposes the name that failed: the new one replaces it.
    output = t.path("window.txt")
    dialog = t.window_opened_by(procesar, "the save dialog of Procesar again")
    t.wait_until_active(dialog)
    t.key("ctrl+a")
    t.type(output)
    t.key("Return")
    t.wait_until_gone(dialog, "the save dialog to close after Enter")
    wait_for(f"{output} to be written", lambda: os.path.exists(output))
    t.shot("traced again")
    expect_engine_list(t, picture, output, "after Procesar again")
    t.close_main_window()


def step_name_typed_over_a_file_of_the_save_list(t):
    """A file chosen in the save dialog's list, then another name typed: the typed one is
    written, the chosen one is neither asked about nor replaced."""
    picture = start_with_the_smooth_sample(t)
    folder = t.path("lista")
    os.makedirs(folder)
    chosen = os.path.join(folder, "aa.txt")
    with open(chosen, "wb") as file:
        file.write(b"kept\r\n")
    output = os.path.join(folder, "nuevo.txt")

    def save(procesar):
        dialog = t.window_opened_by(procesar, "the save dialog")
        t.wait_until_active(dialog)
        t.type(folder)
        t.key("Return")  # into the folder
        time.sleep(0.5)
        # Back into the file list, its first file chosen with the space bar as a click
        # chooses it (its name fills the name box), forward into the name box, where the
        # new name replaces the chosen one.
        t.key("shift+Tab")
        t.key("Home")
        t.key("space")
        time.sleep(0.3)
        t.shot("aa.txt chosen in the list")
        t.key("Tab")
        t.key("ctrl+a")
        t.type("nuevo.txt")
        t.shot("nuevo.txt typed over it")
        t.key("Return")
        t.wait_until_gone(dialog, "the save dialog to close after Enter")

    digitize(t, picture, SMOOTH_PICKS, SMOOTH_VALUES, output, save=save)
    with open(chosen, "rb") as file:
        check(file.read() == b"kept\r\n", "the file chosen in the list was written over")
    expect_engine_list(t, picture, output, "under the typed name")
    t.close_main_window()


def step_pick_corrected_with_referencias(t):
    """A first pick made by mistake on the curve, then "Referencias" again: the trace finds
    every point, the one under the abandoned marker too."""
    picture = start_with_the_smooth_sample(t)
    width, _ = picture_size(picture)
    t.click_control(*beside_picture(REFERENCIAS, width))
    t.click_picture(150, 79)
    screen = t.main.screen_point(5 + 150, 5 + 79)
    wait_for("the marker of the mistaken pick",
             lambda: t.screen_pixel(*screen) == "FFFF00", seconds=5)
    t.shot("mistaken pick")
    output = t.path("window.txt")
    digitize(t, picture, SMOOTH_PICKS, SMOOTH_VALUES, output)
    expect_engine_list(t, picture, output, "after the corrected pick")
    t.close_main_window()


def step_short_pictures_show_the_whole_panel(t):
    """Pictures shorter than the panel: the window still shows "Procesar" whole."""
    t.start()
    imagen = IMAGEN
    for width, height in ((147, 110), (1, 1)):
        path = t.path(f"short_{width}x{height}.bmp")
        subprocess.run(["convert", "-size", f"{width}x{height}", "xc:orange", "-type",
                        "TrueColor", f"BMP3:{path}"], check=True)
        choose_in_imagen(t, path, imagen)
        expect_loaded(t, path)
        t.shot(f"a {width} x {height} picture")
        _, _, _, client_height = t.main.client()
        foot = PROCESAR[1] + PROCESAR[3]
        check(client_height > foot, f"a {width} x {height} picture leaves {client_height} px "
              f"of window, \"Procesar\" ends at {foot}")
        imagen = beside_picture(IMAGEN, width)
    t.close_main_window()


def step_folder_typed_in_the_open_dialog(t):
    """A folder typed into the open dialog and Enter, then the picture's name: it loads, and
    the next click reaches the picture (no list of names left over the window)."""
    t.start()
    folder = t.path("charts")
    os.makedirs(folder)
    for number in range(50):
        open(os.path.join(folder, f"c{number:02d}.bmp"), "wb").close()
    picture = os.path.join(folder, "chart.bmp")
    subprocess.run(["convert", "-size", "160x120", "xc:white", "-type", "TrueColor",
                    f"BMP3:{picture}"], check=True)
    dialog = t.window_opened_by(lambda: t.click_control(*IMAGEN), "the open dialog")
    t.wait_until_active(dialog)
    t.type(folder)
    t.key("Return")
    time.sleep(1)
    t.shot("the folder entered")
    t.key("ctrl+a")  # the folder's path stays in the name box
    t.type("chart.bmp")
    t.key("Return")
    t.wait_until_gone(dialog, "the open dialog to close after Enter")
    expect_loaded(t, picture)
    t.click_control(*beside_picture(REFERENCIAS, 160))
    t.click_picture(80, 60)
    screen = t.main.screen_point(5 + 80, 5 + 60)
    wait_for("the marker of the first pick", lambda: t.screen_pixel(*screen) == "FFFF00",
             seconds=5)
    t.close_main_window()


def step_loading_into_a_maximized_window(t):
    """Maximized, the window keeps its place and size when a picture is loaded."""
    t.start()
    t.desktop.run(["wmctrl", "-i", "-r", hex(t.main.wid), "-b", "add,maximized_vert,maximized_horz"])
    wait_for("the window to be maximized",
             lambda: "_NET_WM_STATE_MAXIMIZED_HORZ" in x_property(t, t.main, "_NET_WM_STATE"))
    t.wait_until_settled(t.main)
    maximized = t.main.outer()
    picture = t.sample(SMOOTH)
    choose_in_imagen(t, picture)
    time.sleep(1)
    t.wait_until_settled(t.main)
    t.shot("loaded while maximized")
    check("_NET_WM_STATE_MAXIMIZED_HORZ" in x_property(t, t.main, "_NET_WM_STATE"),
          "the window is no longer maximized after loading")
    check(t.main.outer() == maximized, f"loading moved the maximized window from {maximized} "
          f"to {t.main.outer()}")
    expect_picture_shown(t, picture, [(0, 0), (399, 299)])
    t.close_main_window()


def step_failed_load(t):
    picture = start_with_the_smooth_sample(t)
    jpeg = t.path("chart.jpg")
    subprocess.run(["convert", "-size", "40x30", "xc:red", jpeg], check=True)
    choose_in_imagen(t, jpeg, beside_picture(IMAGEN, picture_size(picture)[0]))
    expect_error_box(t, "Bitmap image is not valid.", "choosing a JPEG")
    t.shot("after the failed load")
    # A failed load changes nothing: the window keeps its size, its picture and the
    # panel beside the picture, where "Imagen" still opens the dialog.
    width, height = picture_size(picture)
    expect_outer(t, t.main, (192, 119, width + 114, height + 60), "after the failed load")
    expect_picture_shown(t, picture, [(0, 0), (width - 1, height - 1), (width // 2, height // 2)])
    dialog = t.window_opened_by(lambda: t.click_control(*beside_picture(IMAGEN, width)),
                                "the open dialog, from Imagen beside the picture")
    t.wait_until_active(dialog)
    t.key("Escape")
    t.wait_until_gone(dialog, "the open dialog to close on Escape")
    t.close_main_window()


def step_file_on_the_command_line(t):
    picture = t.sample(SMOOTH)
    local = t.path(SMOOTH)
    shutil.copy(picture, local)
    # A name relative to the folder trazel starts in.
    t.start(SMOOTH)
    expect_loaded(t, local)
    t.shot("loaded from the command line")
    t.close_main_window()

    missing = t.path("missing.bmp")
    t.start(missing)
    expect_error_box(t, f"Cannot open file {missing}.", "a missing file on the command line")
    t.wait_until_settled(t.main)
    expect_outer(t, t.main, START_PLACE, "after a missing file on the command line")
    t.close_main_window()


def step_command_line_errors(t):
    """Without a display: the answers come before any window."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    cases = [
        # arguments, exit status, text expected on standard output or error
        (["--help"], 0, "stdout", "Usage: trazel [PICTURE]"),
        (["--version"], 0, "stdout", "trazel 2.0"),
        (["a.bmp", "b.bmp"], 2, "stderr", "trazel: one PICTURE only, not 'b.bmp' as well"),
        (["--frobnicate"], 2, "stderr", "trazel: unknown option '--frobnicate'"),
        (["-platform", "xcb"], 2, "stderr", "trazel: unknown option '-platform'"),
    ]
    for arguments, status, stream, text in cases:
        done = subprocess.run([t.paths.trazel, *arguments], env=env, capture_output=True,
                              text=True, timeout=WAIT_SECONDS)
        shown = done.stdout if stream == "stdout" else done.stderr
        check(done.returncode == status,
              f"trazel {' '.join(arguments)}: exit {done.returncode}, expected {status}")
        check(shown.startswith(text),
              f"trazel {' '.join(arguments)}: {stream} {shown!r} does not begin {text!r}")
        if status == 2:
            check(shown.count("\n") == 1, f"trazel {' '.join(arguments)}: not one line")


# --- keys, the credits window with the window manager, the error box, the open dialog


def x_property(t, window, name):
    """A window property's value as xprop shows it, without the property's name."""
    text = t.desktop.run(["xprop", "-id", str(window.wid), name], False)
    return re.sub(r"^\S+\(\w+\)\s*(= )?", "", text.strip()) if "(" in text else ""


def map_state(t, window):
    info = t.desktop.run(["xwininfo", "-id", str(window.wid)], False)
    found = re.search(r"Map State:\s+(\w+)", info)
    return found.group(1) if found else None


def double_click_background(t):
    # The window's background right of the buttons, where no control lies.
    t.click(t.main, 279, 60, repeat=2)


def step_credits_with_the_window_manager(t):
    t.start()
    double_click_background(t)
    credits = t.wait_for_window("the credits window",
                                lambda w: w.name() == "Créditos  -  Trazels")
    t.wait_until_settled(credits)
    # A dialog of the main window, above it, offering neither minimize nor maximize.
    check(credits.kind() == "DIALOG", f"credits window type {credits.kind()}")
    transient = re.findall(r"0x[0-9a-f]+", x_property(t, credits, "WM_TRANSIENT_FOR"))
    check(transient and int(transient[0], 16) == t.main.wid,
          f"credits window transient for {transient}, not the main window")
    check("_NET_WM_STATE_ABOVE" in x_property(t, credits, "_NET_WM_STATE"),
          "the credits window does not stay on top")
    motif = [int(n, 16) for n in re.findall(r"0x[0-9a-f]+|\d+",
                                            x_property(t, credits, "_MOTIF_WM_HINTS"))]
    check(len(motif) >= 3, f"no frame hints: {motif}")
    functions, decorations = motif[1], motif[2]
    check(functions & (0x08 | 0x10) == 0 and decorations & (0x20 | 0x40) == 0,
          f"frame hints offer minimize or maximize: functions {functions:#x}, "
          f"decorations {decorations:#x}")
    check(functions & 0x20 and decorations & 0x10, "frame hints lack close or the system menu")

    # Minimized (openbox takes the main window down with its dialog), then the main
    # window back and a double-click: the credits window is on the screen again.
    t.desktop.run(["xdotool", "windowminimize", str(credits.wid)])
    wait_for("the credits window to be minimized", lambda: map_state(t, credits) == "IsUnMapped")
    t.shot("credits minimized")
    t.desktop.run(["wmctrl", "-i", "-a", hex(t.main.wid)])
    wait_for("the main window back", lambda: map_state(t, t.main) == "IsViewable")
    t.wait_until_settled(t.main)
    double_click_background(t)
    wait_for("the credits window shown again", lambda: map_state(t, credits) == "IsViewable")
    check("window state: Normal" in x_property(t, credits, "WM_STATE"),
          "the credits window is not in its normal state")
    stacking = re.findall(r"0x[0-9a-f]+", t.desktop.run(["xprop", "-root",
                                                         "_NET_CLIENT_LIST_STACKING"]))
    order = [int(w, 16) for w in stacking]
    check(order.index(credits.wid) > order.index(t.main.wid),
          "the credits window lies below the main window")
    t.shot("credits back")

    # Hidden and shown again several times: it comes back every time.
    for _ in range(2):
        t.click_control(*ACEPTAR, window=credits)
        t.wait_until_gone(credits, "the credits window to hide on Aceptar")
        double_click_background(t)
        wait_for("the credits window shown again", lambda: map_state(t, credits) == "IsViewable")
    # Escape closes it as "Aceptar" does.
    t.wait_until_active(credits)
    t.key("Escape")
    t.wait_until_gone(credits, "the credits window to hide on Escape")
    t.close_main_window()


def step_dialogs_over_the_credits_window(t):
    """The credits window stays on top, yet the open dialog comes up usable: the credits
    window steps aside while it shows, and is back at its place after."""
    t.start()
    double_click_background(t)
    credits = t.wait_for_window("the credits window",
                                lambda w: w.name() == "Créditos  -  Trazels")
    t.wait_until_settled(credits)
    place = credits.outer()
    dialog = t.window_opened_by(lambda: t.click_control(*IMAGEN), "the open dialog")
    t.wait_until_active(dialog)
    t.shot("the open dialog with the credits window up")
    check(map_state(t, credits) == "IsUnMapped",
          "the credits window stays over the open dialog")
    t.key("Escape")
    t.wait_until_gone(dialog, "the open dialog to close on Escape")
    wait_for("the credits window back", lambda: map_state(t, credits) == "IsViewable")
    t.wait_until_settled(credits)
    check(credits.outer() == place, f"the credits window came back at {credits.outer()}, "
          f"not at {place}")
    t.shot("the credits window back")
    t.close_main_window()


def step_open_dialog_in_view(t):
    """The window at its start place is smaller than the open dialog: the dialog comes up
    whole in the middle of the screen, not pushed into the screen's corner."""
    t.start()
    dialog = t.window_opened_by(lambda: t.click_control(*IMAGEN), "the open dialog")
    t.wait_until_active(dialog)
    t.wait_until_settled(dialog)
    t.shot("the open dialog of the window at its start")
    main, outer = t.main.outer(), dialog.outer()
    check(main[2] < outer[2] or main[3] < outer[3],
          f"the window {main} is no smaller than the dialog {outer}")
    middle = (outer[0] + outer[2] // 2, outer[1] + outer[3] // 2)
    check(abs(middle[0] - SCREEN[0] // 2) <= 4 and abs(middle[1] - SCREEN[1] // 2) <= 4,
          f"the open dialog came up at {outer}, its middle {middle} off the screen's")
    t.key("Escape")
    t.wait_until_gone(dialog, "the open dialog to close on Escape")
    t.close_main_window()


def step_enter_presses_the_focused_button(t):
    t.start()
    t.wait_until_active(t.main)
    picture = t.sample(SMOOTH)
    # "Imagen" has the focus at start: Enter opens its dialog.
    t.type_into_dialog(lambda: t.key("Return"), "the open dialog after Enter on Imagen", picture)
    expect_loaded(t, picture)
    t.wait_until_active(t.main)
    # Tab to "Referencias", Enter; the picks; the focus stays on the button.
    t.key("Tab", "Return")
    for x, y in SMOOTH_PICKS:
        t.click_picture(x, y)
    t.shot("picked after Enter on Referencias")
    # Tab through dX, dY and tol to "Procesar"; the keypad's Enter presses it.
    output = t.path("keys.txt")
    t.type_into_dialog(lambda: t.key("Tab", "Tab", "Tab", "Tab", "KP_Enter"),
                       "the save dialog after Enter on Procesar", output)
    wait_for(f"{output} to be written", lambda: os.path.exists(output))
    with open(output, "rb") as file:
        written = file.read()
    defaults = {"dx": "11", "dy": "5"}
    expected = engine_output(t, picture, SMOOTH_PICKS, defaults, "engine.txt")
    check(written == expected, f"the window wrote {len(written)} bytes, the engine "
          f"{len(expected)}")

    # "Aceptar", the only button of the credits window, has its focus when it shows.
    double_click_background(t)
    credits = t.wait_for_window("the credits window",
                                lambda w: w.name() == "Créditos  -  Trazels")
    t.wait_until_active(credits)
    t.key("Return")
    t.wait_until_gone(credits, "the credits window to hide on Enter")
    t.close_main_window()


def expect_box_over_main_with_the_keyboard(t, what):
    """The error box: a dialog of the main window, over it, with the keyboard without
    any click; Enter closes it."""
    box = t.wait_for_window(f"the error box after {what}",
                            lambda w: w.name() == "Trazel" and w.kind() == "DIALOG")
    t.wait_until_settled(box)
    t.shot(f"error box after {what}")
    t.wait_until_active(box)
    transient = re.findall(r"0x[0-9a-f]+", x_property(t, box, "WM_TRANSIENT_FOR"))
    check(transient and int(transient[0], 16) == t.main.wid,
          f"error box after {what}: transient for {transient}, not the main window")
    bx, by, bw, bh = box.outer()
    mx, my, mw, mh = t.main.outer()
    # Centred across; down, the toolkit centres it before the frame is known.
    check(abs(bx + bw // 2 - (mx + mw // 2)) <= 2 and my <= by and by + bh <= my + mh,
          f"error box after {what} at {(bx, by, bw, bh)}, not centred over the main "
          f"window at {(mx, my, mw, mh)}")
    t.key("Return")
    t.wait_until_gone(box, f"the error box after {what} to close on Enter")


def step_error_box_over_the_main_window(t):
    picture = start_with_the_smooth_sample(t)
    width, _ = picture_size(picture)
    # The main window away from the middle of the screen, where a lost box would go.
    t.desktop.run(["xdotool", "windowmove", str(t.main.wid), "40", "60"])
    t.wait_until_settled(t.main)
    for attempt in range(3):
        choose_in_imagen(t, t.path("missing.bmp"), beside_picture(IMAGEN, width))
        expect_box_over_main_with_the_keyboard(t, f"a missing file, {attempt + 1}")
    # A failure without a dialog before it: a number that does not read.
    t.click_control(*beside_picture(REFERENCIAS, width))
    for x, y in SMOOTH_PICKS:
        t.click_picture(x, y)
    set_edit(t, beside_picture(DX_BOX, width), "abc")
    t.click_control(*beside_picture(PROCESAR, width))
    expect_box_over_main_with_the_keyboard(t, "a bad number")
    t.close_main_window()


def step_typed_path_in_the_open_dialog(t):
    t.start()
    # Folders of many files, so that the list is still being read while typing.
    for folder in ("one", "two"):
        os.makedirs(t.path(folder))
        for number in range(400):
            open(t.path(f"{folder}/f{number:03d}.bmp"), "wb").close()
    pictures = []
    for folder, colour in (("one", "magenta"), ("two", "cyan")):
        path = t.path(f"{folder}/chart.bmp")
        subprocess.run(["convert", "-size", "120x90", f"xc:{colour}", "-type", "TrueColor",
                        f"BMP3:{path}"], check=True)
        pictures.append(path)
    imagen = IMAGEN
    for attempt in range(6):
        picture = pictures[attempt % 2]
        # The dialog opens with the last name selected: typed over, then Enter at once.
        t.type_into_dialog(lambda: t.click_control(*imagen),
                           f"the open dialog, attempt {attempt + 1}", picture)
        expect_loaded(t, picture)
        imagen = beside_picture(IMAGEN, 120)
    t.close_main_window()


def step_preview_of_the_last_file(t):
    t.start()
    picture = t.path("chart.bmp")
    subprocess.run(["convert", "-size", "120x90", "xc:magenta", "-type", "TrueColor",
                    f"BMP3:{picture}"], check=True)
    choose_in_imagen(t, picture)
    expect_loaded(t, picture)
    dialog = t.window_opened_by(lambda: t.click_control(*beside_picture(IMAGEN, 120)),
                                "the open dialog with the last file")
    t.wait_until_settled(dialog)
    t.shot("open dialog with the last file")
    def magenta_shown():
        shot = os.path.join(t.folder, "dialog.png")
        t.desktop.run(["import", "-window", str(dialog.wid), shot])
        colours = subprocess.run(["convert", shot, "-format", "%c", "histogram:info:-"],
                                 capture_output=True, text=True, check=True).stdout
        found = re.search(r"^\s*(\d+):.*#FF00FF\b", colours, re.MULTILINE)
        return found and int(found.group(1)) > 1000
    wait_for("the preview of the last file", magenta_shown, seconds=5)
    t.key("Escape")
    t.wait_until_gone(dialog, "the open dialog to close on Escape")
    t.close_main_window()


# A scan larger than the 1280 x 1024 screen: a frame with a mark on each reference
# corner and a curve near the lower-right corner, so that scrolling is needed.
LARGE_SIZE = (4000, 3000)
LARGE_REFERENCES = ((100, 100), (3900, 2900))
MARK = b"\xff\x00\xff"
CURVE = b"\x00\x00\xff"
# The window takes the screen; the picture area is the rest beside the panel.
LARGE_AREA_WIDTH = SCREEN[0] - 114


def write_large_scan(path):
    """Writes the scan as a 24-bit bitmap; gives the curve's first pixel (the start point)."""
    width, height = LARGE_SIZE
    rows = [bytearray(b"\xff" * (3 * width)) for _ in range(height)]

    def put(x, y, rgb):
        rows[y][3 * x:3 * x + 3] = rgb[::-1]  # BGR

    (left, top), (right, bottom) = LARGE_REFERENCES
    for x in range(left, right + 1):
        put(x, top, b"\0\0\0")
        put(x, bottom, b"\0\0\0")
    for y in range(top, bottom + 1):
        put(left, y, b"\0\0\0")
        put(right, y, b"\0\0\0")
    for cx, cy in LARGE_REFERENCES:
        for y in range(cy - 2, cy + 3):
            for x in range(cx - 2, cx + 3):
                put(x, y, MARK)
    curve = lambda x: round(2500 + 150 * math.sin((x - 2900) / 120))
    # Three rows thick, so that every column of the trace finds it.
    for x in range(2900, 3851):
        for dy in (-1, 0, 1):
            put(x, curve(x) + dy, CURVE)
    pixels = 3 * width * height
    with open(path, "wb") as file:
        file.write(b"BM" + struct.pack("<IHHI", 54 + pixels, 0, 0, 54))
        file.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, pixels, 2835, 2835,
                               0, 0))
        for row in reversed(rows):
            file.write(row)
    return 2900, curve(2900)


def step_large_picture(t):
    picture = t.path("scan.bmp")
    start = write_large_scan(picture)
    t.start()
    choose_in_imagen(t, picture)
    wait_for("the window to take the screen", lambda: t.main.outer()[2:] == SCREEN)
    t.wait_until_settled(t.main)
    expect_outer(t, t.main, (0, 0, *SCREEN), "with a picture larger than the screen")
    t.shot("loaded")
    _, _, client_width, _ = t.main.client()
    procesar = beside_picture(PROCESAR, LARGE_AREA_WIDTH)
    check(procesar[0] + procesar[2] <= client_width, "Procesar lies beyond the window")

    # Each pick where the eye finds it on the screen, scrolling to reach it.
    t.click_control(*beside_picture(REFERENCIAS, LARGE_AREA_WIDTH))
    t.click(t.main, *t.find_on_screen(MARK))
    t.shot("pick 1")
    t.move(t.main, 600, 500)  # over the picture's white
    t.wheel(60)
    t.wheel(60, across=True)
    t.shot("scrolled to the lower-right corner")
    t.click(t.main, *t.find_on_screen(MARK))
    t.shot("pick 2")
    t.move(t.main, 600, 500)
    t.click(t.main, *t.find_on_screen(CURVE, leftmost=True))
    t.shot("pick 3")
    output = t.path("window.txt")
    t.type_into_dialog(lambda: t.click_control(*procesar), "the save dialog after Procesar",
                       output)
    wait_for(f"{output} to be written", lambda: os.path.exists(output))
    t.shot("traced")
    with open(output, "rb") as file:
        written = file.read()
    expected = engine_output(t, picture, (*LARGE_REFERENCES, start), {}, "engine.txt")
    check(expected.count(b"\n") > 100, "the engine found too few points on the scan")
    check(written == expected, f"the window wrote {len(written)} bytes that differ from "
          f"the engine's {len(expected)}:\n{written[:200]!r}\n{expected[:200]!r}")
    t.close_main_window()


STEPS = [
    ("start-up and credits", step_start_up_and_credits),
    ("start-up under load", step_start_up_under_load),
    ("the whole job", step_whole_job),
    ("Procesar again after a failed save", step_procesar_again_after_a_failed_save),
    ("a name typed over a file of the save list", step_name_typed_over_a_file_of_the_save_list),
    ("a pick corrected with Referencias", step_pick_corrected_with_referencias),
    ("short pictures show the whole panel", step_short_pictures_show_the_whole_panel),
    ("a folder typed in the open dialog", step_folder_typed_in_the_open_dialog),
    ("loading into a maximized window", step_loading_into_a_maximized_window),
    ("a failed load", step_failed_load),
    ("a file on the command line", step_file_on_the_command_line),
    ("command-line errors", step_command_line_errors),
    ("credits window with the window manager", step_credits_with_the_window_manager),
    ("dialogs over the credits window", step_dialogs_over_the_credits_window),
    ("the open dialog in view", step_open_dialog_in_view),
    ("Enter presses the focused button", step_enter_presses_the_focused_button),
    ("error box over the main window", step_error_box_over_the_main_window),
    ("typed path in the open dialog", step_typed_path_in_the_open_dialog),
    ("preview of the last file", step_preview_of_the_last_file),
    ("a picture larger than the screen", step_large_picture),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--trazel", required=True, help="the trazel program")
    parser.add_argument("--trace", required=True, help="the trazel-trace program")
    parser.add_argument("--samples", required=True, help="the folder of sample charts")
    parser.add_argument("--output", required=True, help="the folder for the screenshots")
    parser.add_argument("--load-starts", type=int, default=3,
                        help="how many starts the step under load makes (20 to be sure)")
    parser.add_argument("only", nargs="*", help="run only steps whose names contain these")
    paths = parser.parse_args()
    for name in ("trazel", "trace", "samples", "output"):
        setattr(paths, name, os.path.abspath(getattr(paths, name)))

    shutil.rmtree(paths.output, ignore_errors=True)
    os.makedirs(paths.output)
    desktop = Desktop(paths.output)
    failures = []
    try:
        for number, (name, step) in enumerate(STEPS, 1):
            if paths.only and not any(word in name for word in paths.only):
                continue
            folder = os.path.join(paths.output, f"{number:02d}-{name.replace(' ', '-')}")
            os.makedirs(folder)
            t = T(desktop, paths, folder)
            began = time.monotonic()
            try:
                step(t)
                print(f"PASS  {name} ({time.monotonic() - began:.1f} s)")
            except Exception as failure:  # every step runs, whatever the one before did
                t.shot("failure")
                detail = (str(failure) if isinstance(failure, StepFailed)
                          else traceback.format_exc())
                failures.append(name)
                print(f"FAIL  {name}: {detail}\n      screenshots: {folder}")
            finally:
                t.stop()
    finally:
        desktop.close()
    if failures:
        print(f"{len(failures)} step(s) failed: {', '.join(failures)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
