#!/usr/bin/env python3
# Checks the web build in headless Chromium (load, a scripted level, progress across reloads, two-finger
# touch) and prints its BENCH figures. Run from the repository root after the web build:
#   python3 tests/web/run_web_tests.py [--site build/web/site] [--out build/web/test-output] [--bench-out F]

import argparse
import base64
import gzip
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS_DIR = os.path.join(HERE, "scripts")

# The touch check's two drives, each with two fingers down at once, found on screen by their widget
# paths (parkyard.widgetCentre). With the steer buttons (the default control type), the gas pedal and
# the right steer button are held together; with the wheel (CAR_HANDLE_CONTROL 1, stored by its
# setup script), the gas pedal is held while the other finger takes the wheel above its hub and turns
# it clockwise. `while_down` lines must hold with both fingers down, `after` lines once lifted;
# `grows` names values printed before and while down that must have grown (the car moved, the wheel
# turned).
TOUCH_DRIVES = [
    {
        "name": "buttons",
        "setup": "touch_buttons.txt",
        "fingers": ["gasButton", "steerRightButton"],
        "turn": None,
        "while_down": ["expect MobileInputManager.isThrottlePressing true",
                       "expect MobileInputManager.isRightSteerPressing true"],
        "after": ["expect MobileInputManager.isThrottlePressing false",
                  "expect MobileInputManager.isRightSteerPressing false"],
        "grows": ["MobileInputManager.mobile_steerInput", "MobileInputManager.mobile_throttleInput"],
    },
    {
        "name": "wheel",
        "setup": "touch_wheel.txt",
        "fingers": ["gasButton", "steeringWheel"],
        # the wheel finger starts this far above the hub and sweeps to its right (fractions of the canvas height)
        "turn": {"above": 0.09, "right": 0.17, "steps": 12},
        "while_down": ["expect MobileInputManager.isThrottlePressing true",
                       "expect SteeringWheel.steeringWheelPressed true"],
        "after": ["expect MobileInputManager.isThrottlePressing false",
                  "expect SteeringWheel.steeringWheelPressed false"],
        "grows": ["SteeringWheel.input", "MobileInputManager.mobile_throttleInput"],
    },
]
TOUCH_HOLD_S = 1.5

# the AI car's drives: the page fetches them once the menu shows, and the offline worker caches them
DEFERRED_PREFIX = "records."

# The checks' pages: every frame of a script is drawn by the software rasteriser, so a smaller page
# keeps a two-core machine's run short (the frame benchmark keeps the desktop's 1280x720).
CHECK_VIEWPORT = (800, 450)

LOAD_TIMEOUT_S = 60
WORKER_TIMEOUT_S = 30  # how long the first visit waits for the page's service worker to take over
SCRIPT_TIMEOUT_S = 600
BENCH_TIMEOUT_S = 180

# Records every scene the page names, in order, however briefly it lasts: the checks read this
# instead of hoping a poll lands on a short splash.
SCENE_RECORDER = """
(() => {
  const seen = (window.__parkyardScenes = []);
  const look = () => {
    const scene = window.parkyard && window.parkyard.scene;
    if (scene && scene !== seen[seen.length - 1]) seen.push(scene);
  };
  setInterval(look, 5);
  document.addEventListener('DOMContentLoaded', look);
})();
"""


class CheckFailed(cdp.DriverError):
    pass


class Run:
    """What the checks share: the browser, the server, the output folder and the figures so far."""

    def __init__(self, browser, server, out, scripts=SCRIPTS_DIR, verbose=False):
        self.scripts = scripts
        self.verbose = verbose
        self.browser = browser
        self.server = server
        self.out = out
        self.screenshots = []
        self.figures = []  # (name, value, unit)

    def page_url(self, **query):
        return self.server.url("index.html") + "?" + urllib.parse.urlencode(query, safe="/")

    def open_tab(self, name):
        tab = self.browser.new_tab(name=name, viewport=CHECK_VIEWPORT)
        tab.send("Page.addScriptToEvaluateOnNewDocument", {"source": SCENE_RECORDER})
        return tab

    def screenshot(self, tab, name):
        self.screenshots.append(tab.screenshot(os.path.join(self.out, name)))

    def copy_shot(self, tab, name):
        """Copies a picture the page's script wrote into /shots out as shot_<name>, when it is there."""
        data = tab.evaluate(f"parkyard.readFile({json.dumps('/shots/' + name)})")
        if data:
            self.save_file("shot_" + name, base64.b64decode(data))

    def save_file(self, name, data):
        path = os.path.join(self.out, name)
        with open(path, "wb") as f:
            f.write(data)
        self.screenshots.append(path)


def passed(name, detail=""):
    print(f"ok   {name}" + (f": {detail}" if detail else ""), flush=True)


# --- helpers over the page's parkyard object -------------------------------------------------------------


def wait_for_scene(tab, scene, timeout):
    try:
        seen = f"window.__parkyardScenes.includes({json.dumps(scene)})"
        tab.wait_for(seen, timeout, what=f'scene "{scene}"')
    except cdp.DriverError as error:
        if tab.lost or tab.closed:
            raise
        seen = tab.evaluate("window.__parkyardScenes || null")
        ready = tab.evaluate("!!(window.parkyard && parkyard.marks && parkyard.marks.ready)")
        message = f"{error}; scenes so far: {seen}, program started: {ready}; {page_state(tab)}"
        raise CheckFailed(message, tab) from None


def scene_history(tab):
    return tab.evaluate("window.__parkyardScenes || []")


def page_state(tab):
    """A line on where the page is, for a timeout's message: scene, frames, the program's last lines."""
    if tab.lost or tab.closed:
        return "the page is gone"
    try:
        state = tab.evaluate(
            "window.parkyard ? { scene: parkyard.scene, frames: parkyard.frames,"
            " log: (parkyard.log || []).slice(-20) } : null"
        )
    except cdp.DriverError as error:
        return f"its state is unreadable ({error})"
    if not state:
        return "the page has no parkyard object"
    log = state.get("log") or []
    lines = _indented(log) if log else "  (nothing)"
    frames = state.get("frames", "?")
    return f"scene {state.get('scene')!r}, {frames} frames; the program's last lines:\n{lines}"


def wait_for_exit(tab, timeout=SCRIPT_TIMEOUT_S):
    """The exit status of the page's script run; fails with the program's log unless it is 0."""
    try:
        ended = "window.parkyard && parkyard.exitStatus !== undefined"
        tab.wait_for(ended, timeout, what="the end of the script run")
    except cdp.DriverError as error:
        raise CheckFailed(f"{error}; {page_state(tab)}", tab) from None
    status = tab.evaluate("parkyard.exitStatus")
    if status != 0:
        log = tab.evaluate("parkyard.log") or []
        meaning = {1: "an expectation failed", 2: "the script is wrong"}.get(status, "unknown status")
        lines = _indented(log[-200:])
        message = f"the script run ended with {status} ({meaning}); the program printed:\n{lines}"
        raise CheckFailed(message, tab)


def inspect(tab, line):
    """Runs one console line in the running game: (code, output), code 0 when it held."""
    if not tab.evaluate("typeof (window.parkyard && parkyard.inspect) === 'function'"):
        raise CheckFailed("parkyard.inspect is missing", tab)
    # The code is looked at, not awaited: a code that is itself a Promise is a fault of the page's,
    # and awaiting it could hang.
    answer = tab.evaluate(
        f"Promise.resolve(parkyard.inspect({json.dumps(line)})).then((a) => a && typeof a === 'object'"
        " ? { code: a.code, output: String(a.output),"
        "     kind: a.code instanceof Promise ? 'a Promise' : typeof a.code }"
        " : { kind: 'no answer' })"
    )
    if answer.get("kind") != "number":
        kind, output = answer.get("kind"), answer.get("output")
        message = f"parkyard.inspect({json.dumps(line)}): its code is {kind}, not a number ({output!r})"
        raise CheckFailed(message, tab)
    return answer["code"], answer.get("output", "")


def require_expectations(tab, lines, when):
    for line in lines:
        code, output = inspect(tab, line)
        if code != 0:
            raise CheckFailed(f"{when}: `{line}` did not hold ({code}): {output}", tab)


def canvas_rect(tab):
    rect = tab.evaluate(
        "(() => { const c = document.getElementById('canvas') || document.querySelector('canvas');"
        " if (!c) return null; const r = c.getBoundingClientRect();"
        " return [r.left, r.top, r.width, r.height]; })()"
    )
    if not rect or rect[2] <= 0 or rect[3] <= 0:
        raise CheckFailed(f"the page has no visible canvas (rect {rect})", tab)
    return rect


def widget_point(tab, path):
    """The CSS pixel point at the middle of a widget on screen."""
    centre = tab.evaluate(f"parkyard.widgetCentre({json.dumps(path)})")
    if not centre or not all(isinstance(centre.get(k), (int, float)) for k in ("x", "y")):
        raise CheckFailed(f"parkyard.widgetCentre({path!r}) gave {centre!r}, not a point", tab)
    return centre["x"], centre["y"]


def printed_number(tab, field):
    """The value of TYPE.FIELD as the console prints it."""
    code, output = inspect(tab, f"print {field}")
    try:
        return float(output.strip().rsplit("=", 1)[1])
    except (IndexError, ValueError):
        raise CheckFailed(f"`print {field}` gave ({code}) {output!r}, not a number", tab) from None


# --- the checks -----------------------------------------------------------------------------------------


def check_load(run):
    """The page reaches the menu through the splash, with no JavaScript exception; gives the first
    load's size (every file the page and its service worker fetched, gzipped) and the time to the menu."""
    tab = run.open_tab("load")
    fetched = {}  # URL -> HTTP status or failure, from the page and from any service worker
    requests = {}  # request id -> URL

    def record(method, params):
        if method == "Network.requestWillBeSent":
            requests[params["requestId"]] = params["request"]["url"]
        elif method == "Network.responseReceived":
            response = params["response"]
            fetched.setdefault(response["url"], response["status"])
        elif method == "Network.loadingFailed" and not params.get("canceled"):
            url = requests.get(params["requestId"], params["requestId"])
            fetched.setdefault(url, f"failed: {params.get('errorText')}")

    tab.on(record)
    tab.send("Network.enable")

    def watch_worker(worker):
        worker.on(record)
        worker.send("Network.enable")

    run.browser.watch_workers(watch_worker)
    tab.navigate(run.page_url(adverts="off"), timeout=LOAD_TIMEOUT_S)
    wait_for_scene(tab, "splash", LOAD_TIMEOUT_S)
    wait_for_scene(tab, "2_MainMenu", LOAD_TIMEOUT_S)
    tab.wait_for("parkyard.marks && parkyard.marks.menu", LOAD_TIMEOUT_S, what="parkyard.marks.menu")
    history = scene_history(tab)
    if history.index("splash") > history.index("2_MainMenu"):
        raise CheckFailed(f"the menu came before the splash: scenes {history}", tab)
    time.sleep(1.0)
    run.screenshot(tab, "menu.png")
    # What a service worker fetches as it installs is part of the first visit too: give the page
    # time to register one and let it finish.
    try:
        tab.wait_for(
            "navigator.serviceWorker.getRegistration()"
            ".then((r) => !!(r && r.active && r.active.state === 'activated'))",
            WORKER_TIMEOUT_S,
            interval=0.5,
            what="an active service worker",
        )
        worker = "service worker active"
    except cdp.DriverError:
        if tab.lost:
            raise
        worker = f"no service worker within {WORKER_TIMEOUT_S} s"
    if tab.exceptions:
        raise CheckFailed("JavaScript threw while loading:\n" + _indented(tab.exceptions), tab)

    missing = [f"{url} ({status})" for url, status in fetched.items() if not _fetch_ok(url, status)]
    if missing:
        raise CheckFailed("files the page asked for did not load:\n" + _indented(missing), tab)
    total, files = first_load_bytes(run.server, fetched)
    menu_ms = tab.evaluate("parkyard.marks.menu")
    run.figures.append(("web.first_load_mb", f"{total / 1e6:.2f}", "MB goal <= 15"))
    # what the menu waits for: the first visit less what the page fetches once the menu shows
    before_menu = sum(size for path, size in files if not os.path.basename(path).startswith(DEFERRED_PREFIX))
    run.figures.append(("web.menu_load_mb", f"{before_menu / 1e6:.2f}", "MB"))
    run.figures.append(("web.start_s", f"{menu_ms / 1000:.2f}", "s"))
    if run.verbose:
        for path, size in files:
            print(f"     first load: {os.path.relpath(path, run.server.root)} {size / 1e3:.1f} kB gzipped")
    scenes = " -> ".join(history)
    size = f"{len(files)} files, {total / 1e6:.2f} MB gzipped"
    passed("load", f"scenes {scenes}, menu at {menu_ms / 1000:.2f} s; {size}; {worker}")
    tab.close()


def _indented(lines):
    return "\n".join("  " + line for line in lines)


def _fetch_ok(url, status):
    if isinstance(status, int) and status < 400:
        return True
    return urllib.parse.urlsplit(str(url)).path == "/favicon.ico"  # asked for by the browser, not the page


def first_load_bytes(server, fetched):
    """Sum of the gzip -9 sizes of the site's files behind the fetched URLs of this server, and
    each (path, size)."""
    paths = set()
    for url in fetched:
        parts = urllib.parse.urlsplit(str(url))
        if f"{parts.scheme}://{parts.netloc}" != server.origin:
            continue
        path = server.local_path(parts.path)
        if path:
            paths.add(path)
    sizes = []
    for path in sorted(paths):
        with open(path, "rb") as f:
            sizes.append((path, len(gzip.compress(f.read(), compresslevel=9, mtime=0))))
    return sum(size for _, size in sizes), sizes


def check_play(run):
    """A console script plays a level in the page; its screenshots are copied out. Returns the tab,
    which the reload check goes on in."""
    tab = run.open_tab("play")
    tab.navigate(run.page_url(script="scripts/play_level.txt", adverts="off"), timeout=LOAD_TIMEOUT_S)
    wait_for_exit(tab)
    if not tab.evaluate("typeof parkyard.listFiles === 'function'"):
        raise CheckFailed("parkyard.listFiles is missing", tab)
    names = tab.evaluate("parkyard.listFiles('/shots')") or []
    if not names:
        raise CheckFailed("the script took no screenshots into /shots", tab)
    for name in names:
        data = tab.evaluate(f"parkyard.readFile({json.dumps('/shots/' + name)})")
        if data is None:
            raise CheckFailed(f"parkyard.readFile gave nothing for /shots/{name}, which listFiles named", tab)
        run.save_file("shot_" + os.path.basename(name), base64.b64decode(data))
    run.screenshot(tab, "play_end.png")
    tab.evaluate("parkyard.persisted()", timeout=30)
    passed("play", f"exit 0, {len(names)} screenshots from the script")
    return tab


def check_ai_race(run):
    """The AI race: the page fetches the AI car's drives once the menu shows, and the AI car of level 1
    replays one of them over the finish line."""
    tab = run.open_tab("ai race")
    tab.navigate(run.page_url(script="scripts/ai_race.txt", adverts="off"), timeout=LOAD_TIMEOUT_S)
    wait_for_exit(tab)
    run.copy_shot(tab, "ai_race.png")
    passed("ai race", "the AI car's drives loaded after the menu, and it drives level 1")
    tab.close()


def check_reload(run, tab):
    """Progress stored by the play check is there after a reload in the same tab and in a new tab."""
    url = run.page_url(script="scripts/after_reload.txt", adverts="off")
    tab.navigate(url, timeout=LOAD_TIMEOUT_S)
    wait_for_exit(tab)
    passed("reload", "progress kept in the same tab")
    tab.close()
    tab = run.open_tab("reopen")
    tab.navigate(url, timeout=LOAD_TIMEOUT_S)
    wait_for_exit(tab)
    passed("reopen", "progress kept after its tab was closed")
    tab.close()


def check_touch(run):
    """Two fingers at once, with each control type: gas held while the other finger steers."""
    for drive in TOUCH_DRIVES:
        tab = run.open_tab("touch " + drive["name"])
        tab.navigate(run.page_url(script="scripts/" + drive["setup"], adverts="off"), timeout=LOAD_TIMEOUT_S)
        wait_for_exit(tab)
        tab.evaluate("parkyard.persisted()", timeout=30)
        tab.navigate(run.page_url(mode="beginner", level="1", adverts="off"), timeout=LOAD_TIMEOUT_S)
        wait_for_scene(tab, "3_Gameplay", LOAD_TIMEOUT_S)
        time.sleep(2.0)
        tab.enable_touch()
        before = {field: printed_number(tab, field) for field in drive["grows"]}
        points = [widget_point(tab, path) for path in drive["fingers"]]
        turn = drive["turn"]
        if turn:
            height = canvas_rect(tab)[3]
            hub = points[1]
            points[1] = (hub[0], hub[1] - turn["above"] * height)
        start = time.monotonic()
        tab.touch("touchStart", [(*points[0], 1), (*points[1], 2)])
        try:
            if turn:
                for step in range(1, turn["steps"] + 1):
                    time.sleep(0.04)
                    t = step / turn["steps"]
                    to = (points[1][0] + t * turn["right"] * height, points[1][1] + t * turn["above"] * height)
                    tab.touch("touchMove", [(*points[0], 1), (*to, 2)])
            time.sleep(max(0.0, TOUCH_HOLD_S - (time.monotonic() - start)))
            run.screenshot(tab, f"touch_{drive['name']}.png")
            require_expectations(tab, drive["while_down"], "with both fingers down")
            during = {field: printed_number(tab, field) for field in drive["grows"]}
        finally:
            tab.touch("touchEnd", [])
        time.sleep(0.3)
        require_expectations(tab, drive["after"], "after both fingers lifted")
        for field in drive["grows"]:
            if not during[field] > before[field]:
                raise CheckFailed(f"{field} was {before[field]} and still {during[field]} with both fingers down", tab)
        grown = ", ".join(f"{f.split('.')[-1]} {before[f]:g} -> {during[f]:g}" for f in drive["grows"])
        passed("touch", f"{drive['name']}: {' + '.join(drive['fingers'])} held together; {grown}")
        tab.close()


def check_mouse_and_keys(run):
    """The mouse and the keyboard work as on the desktop: a click opens the settings, Escape leaves them."""
    tab = run.open_tab("mouse")
    tab.navigate(run.page_url(adverts="off"), timeout=LOAD_TIMEOUT_S)
    wait_for_scene(tab, "2_MainMenu", LOAD_TIMEOUT_S)
    time.sleep(1.5)
    require_expectations(tab, ["expect MainMenuManager.menuActiveUIPanel mainPanel"], "on the menu")
    tab.click(*widget_point(tab, "Show_SettingsPanel"))
    time.sleep(0.5)
    require_expectations(tab, ["expect MainMenuManager.menuActiveUIPanel settingsPanel"], "after a click on SETTINGS")
    tab.press("Escape", hold_s=0.1)
    time.sleep(0.5)
    require_expectations(tab, ["expect MainMenuManager.menuActiveUIPanel mainPanel"], "after Escape")
    passed("mouse and keys", "a click on SETTINGS opens them, Escape goes back")
    tab.close()


# Run before the page's own scripts: a browser that keeps no IndexedDB for the page (as some private
# windows do).
NO_INDEXEDDB = "Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => undefined });"


def check_storage_refused(run):
    """A browser that refuses the page any storage: the player is told once the game is up, the game
    goes on, and nothing is copied over what the browser may still hold."""
    tab = run.open_tab("storage")
    tab.send("Page.addScriptToEvaluateOnNewDocument", {"source": NO_INDEXEDDB})
    tab.navigate(run.page_url(script="scripts/storage_refused.txt", adverts="off"), timeout=LOAD_TIMEOUT_S)
    wait_for_exit(tab)
    run.copy_shot(tab, "storage_refused.png")
    passed("storage", "a refused storage is told on screen, and the game goes on with its values")
    tab.close()


# The frame benchmark: the same console script (scripts/frame_bench.txt, `time 600`) on the busiest
# expert level in the browser and in the desktop program, both drawn by Mesa's llvmpipe (the browser's
# WebGL through ANGLE on EGL, the desktop window through SDL's offscreen EGL driver), at the same
# 1280x720 and at quality level 0 (a fresh profile) and at the top level.
BENCH_RASTERISER_FLAGS = ["--use-angle=gl-egl"]
FRAME_TIME_LINE = re.compile(r"time: (\d+) frames, mean ([0-9.]+) ms, median ([0-9.]+) ms")
QUALITIES = [("level0", None), ("ultra", "quality_ultra.txt")]


def _frame_time(lines, where):
    for line in reversed(lines):
        match = FRAME_TIME_LINE.search(line)
        if match:
            return float(match.group(3))
    raise CheckFailed(f"{where} printed no frame time:\n" + _indented(lines[-30:]))


def browser_frame_ms(server, level, setup=None, flags=BENCH_RASTERISER_FLAGS, phone=False):
    """Median frame ms of the frame script on an expert level in a fresh browser. `phone` gives the
    page a phone's landscape screen (844x390 at twice the pixels, touch) and a CPU four times slower."""
    with cdp.Browser(extra_flags=flags) as browser:
        tab = browser.new_tab(name="bench")
        if setup:
            tab.navigate(f"{server.url('index.html')}?script=scripts/{setup}&adverts=off", timeout=LOAD_TIMEOUT_S)
            wait_for_exit(tab)
            tab.evaluate("parkyard.persisted()", timeout=30)
        if phone:
            tab.send("Emulation.setDeviceMetricsOverride",
                     {"width": 844, "height": 390, "deviceScaleFactor": 2, "mobile": True,
                      "screenOrientation": {"type": "landscapePrimary", "angle": 90}})
            tab.send("Emulation.setCPUThrottlingRate", {"rate": 4})
        query = urllib.parse.urlencode({"script": "scripts/frame_bench.txt", "mode": "expert", "level": level,
                                        "adverts": "off"}, safe="/")
        tab.navigate(f"{server.url('index.html')}?{query}", timeout=LOAD_TIMEOUT_S)
        wait_for_exit(tab, BENCH_TIMEOUT_S)
        renderer = tab.evaluate("(() => { const g = document.createElement('canvas').getContext('webgl2');"
                                " const e = g && g.getExtension('WEBGL_debug_renderer_info');"
                                " return e ? g.getParameter(e.UNMASKED_RENDERER_WEBGL) : '?'; })()")
        return _frame_time(tab.evaluate("parkyard.log") or [], "the browser"), renderer


def native_frame_ms(program, level, setup=None):
    """Median frame ms of the same script in the desktop program's window, on a fresh data folder."""
    with tempfile.TemporaryDirectory(prefix="parkyard-bench-") as data:
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        env.pop("DISPLAY", None)
        common = [program, "--data-dir", data, "--adverts", "off"]
        if setup:
            subprocess.run([*common, "--headless", "--script", os.path.join(SCRIPTS_DIR, setup)], env=env,
                           check=True, capture_output=True, timeout=120)
        run = subprocess.run([*common, "--verbose", "--mode", "expert", "--level", str(level), "--script",
                              os.path.join(SCRIPTS_DIR, "frame_bench.txt")], env=env, capture_output=True,
                             text=True, timeout=BENCH_TIMEOUT_S)
        lines = (run.stdout + run.stderr).splitlines()
        renderer = next((line.split(" on ", 1)[-1] for line in lines if line.startswith("Window: ")), "?")
        return _frame_time(lines, "the desktop program"), renderer


def frame_bench(site, level, native):
    figures = []
    ratios = []
    with cdp.SiteServer(site, {"/scripts/": SCRIPTS_DIR}) as server:
        for name, setup in QUALITIES:
            browser_ms, browser_gl = browser_frame_ms(server, level, setup)
            native_ms, native_gl = native_frame_ms(native, level, setup)
            print(f"     expert {level}, quality {name}: browser {browser_ms:.2f} ms ({browser_gl}), "
                  f"desktop {native_ms:.2f} ms ({native_gl})", flush=True)
            ratios.append(browser_ms / native_ms)
            figures.append((f"web.frame_ratio_{name}", f"{browser_ms / native_ms:.2f}", "x"))
            figures.append((f"web.browser_frame_ms_{name}", f"{browser_ms:.2f}", "ms"))
        # level 0 on a phone's screen and a phone-class CPU, through the page's usual rasteriser
        phone_ms, phone_gl = browser_frame_ms(server, level, None, flags=[], phone=True)
        print(f"     expert {level}, quality level0 on a phone-sized page, CPU slowed 4x: {phone_ms:.2f} ms "
              f"({phone_gl})", flush=True)
        figures.append(("web.phone_level0_frame_ms", f"{phone_ms:.2f}", "ms goal <= 16.7"))
    # the figure is the worse of the two qualities
    figures.insert(0, ("web.frame_ratio", f"{max(ratios):.2f}", "x goal <= 2"))
    return figures


# --- the runner -----------------------------------------------------------------------------------------


def report_figures(figures, bench_out):
    lines = [f"BENCH {name} {value} {unit}" for name, value, unit in figures]
    for line in lines:
        print(line, flush=True)
    if bench_out and lines:
        with open(bench_out, "a") as f:
            f.write("\n".join(lines) + "\n")


def main(argv=None):
    parser = argparse.ArgumentParser(description="Checks the web build in headless Chromium.")
    parser.add_argument("--site", default="build/web/site", help="the built site folder")
    parser.add_argument("--out", default="build/web/test-output", help="where screenshots go")
    parser.add_argument("--bench-out", help="a file to append the BENCH lines to")
    parser.add_argument("--scripts", default=SCRIPTS_DIR, help="the folder served as /scripts/")
    parser.add_argument("--verbose", action="store_true", help="also list the files of the first load")
    parser.add_argument(
        "--frame-bench", metavar="LEVEL", help="measure only the frame time of this expert level (no checks)"
    )
    parser.add_argument("--native", default="build/release/app/parkyard",
                        help="the desktop program the frame benchmark compares with")
    args = parser.parse_args(argv)

    if not os.path.isfile(os.path.join(args.site, "index.html")):
        print(f"FAIL: {args.site}/index.html is missing; build the web version first", file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    # A CI timeout ends us with SIGTERM: unwind, so the browser and its profile go with us.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    if args.frame_bench is not None:
        try:
            report_figures(frame_bench(args.site, args.frame_bench, args.native), args.bench_out)
            return 0
        except (cdp.DriverError, subprocess.SubprocessError) as error:
            print(f"FAIL frame bench: {error}", file=sys.stderr, flush=True)
            return 1
    step = "start"
    run = None
    status = 0
    try:
        with cdp.SiteServer(args.site, {"/scripts/": args.scripts}) as server, cdp.Browser() as browser:
            run = Run(browser, server, args.out, args.scripts, args.verbose)
            step = "load"
            check_load(run)
            step = "play"
            tab = check_play(run)
            step = "reload"
            check_reload(run, tab)
            step = "touch"
            check_touch(run)
            step = "ai race"
            check_ai_race(run)
            step = "mouse and keys"
            check_mouse_and_keys(run)
            step = "storage"
            check_storage_refused(run)
    except cdp.DriverError as error:
        print(f"FAIL {step}: {error}", file=sys.stderr, flush=True)
        status = 1
    if run is not None:
        print("screenshots written:" if run.screenshots else "no screenshots written")
        for path in run.screenshots:
            print(f"  {path}")
        report_figures(run.figures, args.bench_out)  # what was measured holds even if a later check failed
    return status


if __name__ == "__main__":
    sys.exit(main())
