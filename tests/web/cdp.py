# Drives headless Chromium over the DevTools protocol on --remote-debugging-pipe (fd 3 in, fd 4 out,
# NUL-separated JSON), plus a small static file server for the web build. Standard library only.
# Used by run_web_tests.py; on its own: `with Browser() as b: tab = b.new_tab(); tab.navigate(url)`.

import base64
import fcntl
import functools
import http.server
import json
import os
import queue
import shutil
import signal
import sys
import tempfile
import threading
import time
import urllib.parse

CHROMIUM_FLAGS = [
    "--headless=new",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--enable-webgl",
    "--ignore-gpu-blocklist",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-quic",
    "--disable-default-apps",
    "--remote-debugging-pipe",
    "--window-size=1280,720",
]

VIEWPORT = (1280, 720)  # CSS pixels of every tab's page, the window size above
COMMAND_TIMEOUT_S = 30.0
CONSOLE_TAIL = 60


class DriverError(Exception):
    """A browser, protocol or page failure; `tab` is the tab it happened in, when there is one."""

    def __init__(self, message, tab=None):
        super().__init__(message)
        self.tab = tab


class ProtocolError(DriverError):
    """The browser answered a command with an error."""


class JSError(DriverError):
    """The page's JavaScript threw while evaluating an expression."""


def find_chromium():
    """The browser to run: $PARKYARD_CHROMIUM, else chromium (or a close relative) on PATH."""
    override = os.environ.get("PARKYARD_CHROMIUM")
    if override:
        if not os.access(override, os.X_OK):
            raise DriverError(f"PARKYARD_CHROMIUM={override} is not an executable file")
        return override
    for name in ("chromium", "chromium-browser", "google-chrome", "chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise DriverError("no chromium on PATH; install it (scripts/setup.sh) or set PARKYARD_CHROMIUM")


def _high_fd(fd):
    """A close-on-exec copy of fd numbered 10 or above, so the dup2 onto 3 and 4 cannot clobber it."""
    copy = fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 10)
    os.close(fd)
    return copy


class Browser:
    """One headless Chromium with a fresh profile kept for its whole life (storage survives tabs)."""

    def __init__(self, executable=None, extra_flags=(), verbose=False):
        self.executable = executable or find_chromium()
        self.extra_flags = list(extra_flags)
        self.verbose = verbose
        self.pid = None
        self._reaped = False
        self.profile_dir = None
        self.tabs = []
        self._next_id = 0
        self._id_lock = threading.Lock()
        self._write_lock = threading.Lock()
        self._pending = {}  # command id -> (session id, queue of its one answer)
        self._sessions = {}  # session id -> Tab
        self._browser_listeners = []  # callables(message) for events without a session
        self._closed = threading.Event()
        self._reader = None
        self._to_browser = None
        self._from_browser = None

    # --- life cycle ---------------------------------------------------------------------------------

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, exc_type, exc, tb):
        if isinstance(exc, Exception):
            self.print_console_tails(getattr(exc, "tab", None))
        self.stop()
        return False

    def start(self):
        self.profile_dir = tempfile.mkdtemp(prefix="parkyard-chromium-")
        cmd_read, cmd_write = os.pipe()
        ans_read, ans_write = os.pipe()
        cmd_read, ans_write = _high_fd(cmd_read), _high_fd(ans_write)
        args = [self.executable, *CHROMIUM_FLAGS, f"--user-data-dir={self.profile_dir}"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium refuses to start its sandbox as root
        args += self.extra_flags
        args.append("about:blank")
        log_path = os.path.join(self.profile_dir, "chromium.log")
        actions = [
            (os.POSIX_SPAWN_OPEN, 0, "/dev/null", os.O_RDONLY, 0),
            (os.POSIX_SPAWN_OPEN, 1, log_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644),
            (os.POSIX_SPAWN_DUP2, 1, 2),
            (os.POSIX_SPAWN_DUP2, cmd_read, 3),
            (os.POSIX_SPAWN_DUP2, ans_write, 4),
        ]
        try:
            # posix_spawn rather than Popen: Popen cannot place a pipe on a chosen fd without a
            # preexec_fn, which is unsafe once the file server's threads are running.
            self.pid = os.posix_spawn(self.executable, args, os.environ, file_actions=actions, setsid=True)
        except OSError as error:
            for fd in (cmd_write, ans_read):
                os.close(fd)
            shutil.rmtree(self.profile_dir, ignore_errors=True)
            self.profile_dir = None
            raise DriverError(f"cannot start {self.executable}: {error}") from None
        finally:
            os.close(cmd_read)
            os.close(ans_write)
        self._to_browser = cmd_write
        self._from_browser = ans_read
        self._reader = threading.Thread(target=self._read_loop, name="cdp-reader", daemon=True)
        self._reader.start()
        try:
            version = self.send("Browser.getVersion", timeout=COMMAND_TIMEOUT_S)
        except DriverError as error:
            log = self.log_tail()
            self.stop()
            raise DriverError(f"chromium did not answer on the debugging pipe: {error}\n{log}") from None
        if self.verbose:
            print(f"cdp: {version.get('product')} (pid {self.pid})", flush=True)
        return self

    def stop(self):
        """Ends the browser and every helper it started (politely, then by force) and removes its
        profile. Safe to call twice."""
        if self.pid is not None:
            if not self._closed.is_set():
                try:
                    self.send("Browser.close", timeout=5)
                except DriverError:
                    pass
            for sig, grace in ((None, 5), (signal.SIGTERM, 3), (signal.SIGKILL, 5)):
                if sig is not None:
                    self._signal_group(sig)
                if self._wait_gone(grace):
                    break
            self._reaped = False
            self.pid = None
        for fd in (self._to_browser, self._from_browser):
            if fd is not None:
                try:
                    os.close(fd)
                except OSError:
                    pass
        self._to_browser = self._from_browser = None
        if self.profile_dir:
            shutil.rmtree(self.profile_dir, ignore_errors=True)
            if os.path.exists(self.profile_dir):
                print(f"cdp: could not remove {self.profile_dir}", file=sys.stderr)
            self.profile_dir = None

    def _signal_group(self, sig):
        try:
            os.killpg(self.pid, sig)  # setsid=True made the browser its group's leader
        except (ProcessLookupError, PermissionError):
            pass

    def _wait_gone(self, timeout):
        """Waits until the browser has exited and no helper of its group (renderers, GPU, storage)
        is still running: one that outlived it could write into the profile while it is removed."""
        deadline = time.monotonic() + timeout
        while True:
            if not self._reaped:
                try:
                    self._reaped = os.waitpid(self.pid, os.WNOHANG)[0] != 0
                except ChildProcessError:
                    self._reaped = True
            if self._reaped and not self._group_members():
                return True
            if time.monotonic() >= deadline:
                return False
            time.sleep(0.05)

    def _group_members(self):
        """Live (not yet dead) processes in the browser's process group."""
        members = []
        try:
            entries = os.listdir("/proc")
        except OSError:
            return members
        for entry in entries:
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/stat") as f:
                    stat = f.read()
            except OSError:
                continue
            state, _ppid, pgrp = stat[stat.rindex(")") + 2 :].split()[:3]
            if int(pgrp) == self.pid and state not in ("Z", "X"):
                members.append(int(entry))
        return members

    def log_tail(self, lines=30):
        if not self.profile_dir:
            return ""
        try:
            with open(os.path.join(self.profile_dir, "chromium.log"), errors="replace") as f:
                tail = f.read().splitlines()[-lines:]
        except OSError:
            return ""
        return "chromium's own output:\n" + "\n".join("  " + line for line in tail)

    def print_console_tails(self, tab=None):
        for t in [tab] if tab is not None else self.tabs:
            t.print_console_tail()

    # --- protocol -----------------------------------------------------------------------------------

    def send(self, method, params=None, session_id=None, timeout=COMMAND_TIMEOUT_S, tab=None):
        """Sends one command and waits for its answer; returns the result object."""
        if self._closed.is_set():
            raise DriverError(f"{method}: the browser has gone", tab)
        with self._id_lock:
            self._next_id += 1
            msg_id = self._next_id
        answer = queue.Queue(maxsize=1)
        self._pending[msg_id] = (session_id, answer)
        message = {"id": msg_id, "method": method, "params": params or {}}
        if session_id:
            message["sessionId"] = session_id
        data = json.dumps(message).encode() + b"\0"
        try:
            with self._write_lock:
                view = memoryview(data)
                while view:
                    written = os.write(self._to_browser, view)
                    view = view[written:]
            try:
                reply = answer.get(timeout=timeout)
            except queue.Empty:
                raise DriverError(f"{method}: no answer within {timeout:.0f} s", tab) from None
        except OSError as error:
            raise DriverError(f"{method}: the debugging pipe failed: {error}", tab) from None
        finally:
            self._pending.pop(msg_id, None)
        if reply is None:
            raise DriverError(f"{method}: the browser closed the pipe", tab)
        if "error" in reply:
            err = reply["error"]
            raise ProtocolError(f"{method}: {err.get('message')} {err.get('data', '')}".rstrip(), tab)
        return reply.get("result", {})

    def _read_loop(self):
        buffer = bytearray()
        try:
            while True:
                chunk = os.read(self._from_browser, 1 << 16)
                if not chunk:
                    break
                buffer += chunk
                if b"\0" not in chunk:
                    continue  # a long message (a screenshot) comes in many reads
                *messages, rest = bytes(buffer).split(b"\0")
                buffer = bytearray(rest)
                for raw in messages:
                    if raw:
                        self._dispatch(json.loads(raw))
        except (OSError, TypeError, ValueError) as error:
            if self.pid is not None:
                print(f"cdp: reader stopped: {error}", file=sys.stderr)
        finally:
            self._closed.set()
            for _, answer in list(self._pending.values()):
                answer.put(None)

    def _fail_pending(self, session_id, why):
        """Answers the commands still waiting on a session that will never answer them."""
        for msg_id, (session, answer) in list(self._pending.items()):
            if session == session_id and answer.empty():
                answer.put({"id": msg_id, "error": {"message": why}})

    def _dispatch(self, message):
        if "id" in message:
            pending = self._pending.get(message["id"])
            if pending is not None:
                pending[1].put(message)
            return
        if message.get("method") == "Target.detachedFromTarget":
            gone = self._sessions.get(message["params"].get("sessionId"))
            if gone is not None:
                gone._lost("its target went away")
        session = self._sessions.get(message.get("sessionId"))
        if session is not None:
            session._on_event(message)
        else:
            for listener in list(self._browser_listeners):
                listener(message)

    # --- tabs ---------------------------------------------------------------------------------------

    def new_tab(self, url="about:blank", name=None, viewport=VIEWPORT):
        """Opens a tab on a flat session with Page, Runtime and console collection enabled."""
        target_id = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session_id = self.send("Target.attachToTarget", {"targetId": target_id, "flatten": True})["sessionId"]
        tab = Tab(self, target_id, session_id, name or f"tab{len(self.tabs) + 1}")
        self._sessions[session_id] = tab
        self.tabs.append(tab)
        tab.send("Inspector.enable")  # for Inspector.targetCrashed
        # A headless window keeps room for browser furniture it never draws (1280x720 gives a
        # 1280x633 page); pin the page itself to the full size.
        width, height = viewport
        metrics = {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False}
        tab.send("Emulation.setDeviceMetricsOverride", metrics)
        tab.send("Page.enable")
        tab.send("Runtime.enable")
        if url != "about:blank":
            tab.navigate(url)
        return tab

    def watch_workers(self, on_attached):
        """Attaches to every service worker the browser starts, holding it until on_attached(worker)
        has run, so a worker's own fetches (its install-time caching) can be watched from the start."""

        def listener(message):
            if message.get("method") != "Target.attachedToTarget":
                return
            info = message["params"]["targetInfo"]
            if info.get("type") != "service_worker":
                return  # the tabs this driver opens itself are announced here too
            worker = Tab(self, info["targetId"], message["params"]["sessionId"], f"worker {info.get('url')}")
            self._sessions[worker.session_id] = worker
            # The callback sends commands, which this reader thread would have to answer itself.
            threading.Thread(target=self._start_worker, args=(worker, on_attached), daemon=True).start()

        self._browser_listeners.append(listener)
        self.send(
            "Target.setAutoAttach",
            {
                "autoAttach": True,
                "waitForDebuggerOnStart": True,
                "flatten": True,
                "filter": [{"type": "service_worker", "exclude": False}],
            },
        )

    def _start_worker(self, worker, on_attached):
        try:
            on_attached(worker)
        except DriverError as error:
            print(f"cdp: watching {worker.name} failed: {error}", file=sys.stderr)
        finally:
            try:
                worker.send("Runtime.runIfWaitingForDebugger")
            except DriverError:
                pass


# Keys for Tab.press: key -> (code, Windows key code, text typed).
KEYS = {
    "Enter": ("Enter", 13, "\r"),
    "Escape": ("Escape", 27, ""),
    "Backspace": ("Backspace", 8, ""),
    "Tab": ("Tab", 9, ""),
    " ": ("Space", 32, " "),
    "ArrowLeft": ("ArrowLeft", 37, ""),
    "ArrowUp": ("ArrowUp", 38, ""),
    "ArrowRight": ("ArrowRight", 39, ""),
    "ArrowDown": ("ArrowDown", 40, ""),
}


def _key_description(key):
    if key in KEYS:
        return KEYS[key]
    if len(key) == 1 and key.isalnum():
        upper = key.upper()
        return ("Key" + upper if key.isalpha() else "Digit" + key), ord(upper), key
    raise DriverError(f"press: no key description for {key!r}")


class Tab:
    """One page (or worker) session: commands, its events, and the console lines it printed."""

    def __init__(self, browser, target_id, session_id, name):
        self.browser = browser
        self.target_id = target_id
        self.session_id = session_id
        self.name = name
        self.console = []  # "console.log: …", "exception: …" lines, oldest first
        self.exceptions = []  # the exception lines alone
        self.closed = False
        self.lost = None  # why the page is gone (a crash), once it is
        self._events = []
        self._events_changed = threading.Condition()
        self._listeners = []

    def send(self, method, params=None, timeout=COMMAND_TIMEOUT_S):
        if self.closed:
            raise DriverError(f"{self.name}: {method} on a closed tab", self)
        if self.lost:
            raise DriverError(f"{self.name}: {method}: the page is gone: {self.lost}", self)
        return self.browser.send(method, params, self.session_id, timeout, tab=self)

    # --- events -------------------------------------------------------------------------------------

    def _on_event(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(_remote_text(arg) for arg in params.get("args", []))
            self.console.append(f"console.{params.get('type')}: {text}")
        elif method == "Inspector.targetCrashed":
            self._lost("the page crashed")
        elif method == "Runtime.exceptionThrown":
            line = "exception: " + _exception_text(params.get("exceptionDetails", {}))
            self.console.append(line)
            self.exceptions.append(line)
        for listener in list(self._listeners):
            listener(method, params)
        with self._events_changed:
            self._events.append((method, params))
            self._events_changed.notify_all()

    def _lost(self, why):
        if self.closed or self.lost:
            return
        self.lost = why
        self.console.append(f"lost: {why}")
        self.browser._fail_pending(self.session_id, f"the page is gone: {why}")
        with self._events_changed:
            self._events_changed.notify_all()

    def on(self, listener):
        """Calls listener(method, params) for every later event of this session (on the reader thread)."""
        self._listeners.append(listener)

    def event_mark(self):
        """A position in this tab's event list; wait_event looks only at events after it."""
        with self._events_changed:
            return len(self._events)

    def wait_event(self, method, since, timeout, what=None):
        deadline = time.monotonic() + timeout
        with self._events_changed:
            index = since
            while True:
                while index < len(self._events):
                    if self._events[index][0] == method:
                        return self._events[index][1]
                    index += 1
                left = deadline - time.monotonic()
                if self.lost:
                    raise DriverError(f"{self.name}: waiting for {what or method}: {self.lost}", self)
                if left <= 0 or self.browser._closed.is_set():
                    what = what or method
                    raise DriverError(f"{self.name}: {what} did not happen within {timeout:g} s", self)
                self._events_changed.wait(min(left, 0.5))

    def print_console_tail(self, lines=CONSOLE_TAIL):
        tail = self.console[-lines:]
        print(f"--- {self.name}: last {len(tail)} of {len(self.console)} console lines", file=sys.stderr)
        for line in tail:
            print("  " + line, file=sys.stderr)
        sys.stderr.flush()

    # --- pages --------------------------------------------------------------------------------------

    def navigate(self, url, timeout=60):
        """Loads url and waits for its load event."""
        mark = self.event_mark()
        result = self.send("Page.navigate", {"url": url}, timeout=timeout)
        if result.get("errorText"):
            raise DriverError(f"{self.name}: navigating to {url} failed: {result['errorText']}", self)
        self.wait_event("Page.loadEventFired", mark, timeout, f"the load of {url}")

    def reload(self, timeout=60):
        mark = self.event_mark()
        self.send("Page.reload", {"ignoreCache": False}, timeout=timeout)
        self.wait_event("Page.loadEventFired", mark, timeout, "the reload")

    def close(self):
        if self.closed:
            return
        self.closed = True
        try:
            self.browser.send("Target.closeTarget", {"targetId": self.target_id}, tab=self)
        finally:
            self.browser._sessions.pop(self.session_id, None)

    def evaluate(self, expression, await_promise=True, timeout=COMMAND_TIMEOUT_S):
        """The value of a JavaScript expression (awaited when it is a Promise), as JSON data."""
        params = {
            "expression": expression,
            "awaitPromise": await_promise,
            "returnByValue": True,
            "userGesture": True,
            "timeout": int(timeout * 1000),
        }
        result = self.send("Runtime.evaluate", params, timeout=timeout + 5)
        if "exceptionDetails" in result:
            text = _exception_text(result["exceptionDetails"])
            raise JSError(f"{self.name}: evaluating `{_short(expression)}` threw: {text}", self)
        value = result.get("result", {})
        if value.get("type") == "undefined":
            return None
        return value.get("value")

    def wait_for(self, expression, timeout, interval=0.1, what=None):
        """Polls a JavaScript condition until it is truthy; returns its value. While a page is still
        loading the expression may throw or its context may vanish: that is retried, and the last
        such error is part of the timeout's message."""
        deadline = time.monotonic() + timeout
        last_error = None
        while True:
            try:
                value = self.evaluate(expression, timeout=max(1.0, min(10.0, deadline - time.monotonic())))
                if value:
                    return value
                last_error = None
            except (JSError, ProtocolError) as error:
                if self.lost:
                    raise
                last_error = error
            except DriverError as error:
                if self.browser._closed.is_set() or self.lost or self.closed:
                    raise
                last_error = error
            if time.monotonic() >= deadline:
                why = f" (last error: {last_error})" if last_error else ""
                what = what or _short(expression)
                raise DriverError(f"{self.name}: {what} not true within {timeout:g} s{why}", self)
            time.sleep(interval)

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", {"format": "png"}, timeout=60)["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        return path

    # --- input --------------------------------------------------------------------------------------

    def enable_touch(self):
        """Makes the page a touch device with five touch points; the mouse stays a mouse."""
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.send("Emulation.setEmitTouchEventsForMouse", {"enabled": False})

    def touch(self, type, points):
        """One touch event: type is touchStart, touchMove, touchEnd or touchCancel; points is a list
        of (x, y, id) in CSS pixels, every finger that is down after the event. The browser turns new
        ids into presses, moved ones into moves and missing ones into releases; touchEnd takes []."""
        touch_points = [
            {"x": x, "y": y, "id": finger, "radiusX": 4, "radiusY": 4, "force": 1} for x, y, finger in points
        ]
        self.send("Input.dispatchTouchEvent", {"type": type, "touchPoints": touch_points})

    def mouse(self, type, x, y, button="left", buttons=None, click_count=1):
        """One mouse event: type is mousePressed, mouseReleased, mouseMoved or mouseWheel."""
        if buttons is None:
            buttons = 1 if type == "mousePressed" else 0
        if type == "mouseMoved":
            button = "none"
        params = {"type": type, "x": x, "y": y, "button": button, "buttons": buttons}
        params["clickCount"] = click_count
        self.send("Input.dispatchMouseEvent", params)

    def click(self, x, y):
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y)
        self.mouse("mouseReleased", x, y)

    def key(self, type, key):
        """One key event: type is keyDown or keyUp; key as in KeyboardEvent.key ("a", "Enter", …)."""
        code, key_code, text = _key_description(key)
        params = {"type": type, "key": key, "code": code, "windowsVirtualKeyCode": key_code}
        if type == "keyDown" and text:
            params["text"] = text
        self.send("Input.dispatchKeyEvent", params)

    def press(self, key, hold_s=0.0):
        self.key("keyDown", key)
        if hold_s:
            time.sleep(hold_s)
        self.key("keyUp", key)


def _remote_text(arg):
    if "value" in arg:
        value = arg["value"]
        return value if isinstance(value, str) else json.dumps(value)
    preview = arg.get("preview")
    if preview and preview.get("properties") is not None:
        is_array = preview.get("subtype") == "array"
        fields = [
            p.get("value", p.get("type")) if is_array else f"{p['name']}: {p.get('value', p.get('type'))}"
            for p in preview["properties"]
        ]
        text = ", ".join(fields + (["…"] if preview.get("overflow") else []))
        return f"[{text}]" if is_array else f"{{{text}}}"
    return arg.get("description") or arg.get("unserializableValue") or arg.get("type", "?")


def _exception_text(details):
    exception = details.get("exception") or {}
    text = exception.get("description") or details.get("text") or "unknown exception"
    where = details.get("url")
    if where and where not in text:
        text += f" ({where}:{details.get('lineNumber', 0) + 1})"
    return text


def _short(text, limit=120):
    text = " ".join(text.split())
    return text if len(text) <= limit else text[: limit - 1] + "…"


# --- the file server --------------------------------------------------------------------------------

MIME_TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".mjs": "text/javascript",
    ".webmanifest": "application/manifest+json",
    ".data": "application/octet-stream",
    ".html": "text/html",
    ".json": "application/json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".txt": "text/plain",
}


def resolve_url_path(root, mounts, url_path):
    """The file path a URL path names: under the first mount whose prefix it starts with, else under
    root. Dots and empty parts are dropped, so nothing outside those folders is reachable."""
    for prefix, folder in mounts.items():
        if url_path.startswith(prefix):
            root, url_path = folder, url_path[len(prefix) - 1 :]
            break
    parts = [p for p in urllib.parse.unquote(url_path).split("/") if p not in ("", ".", "..")]
    return os.path.join(root, *parts)


class _SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **MIME_TYPES}
    mounts = {}  # URL prefix ("/scripts/") -> folder, set per server

    def translate_path(self, path):
        return resolve_url_path(self.directory, self.mounts, urllib.parse.urlsplit(path).path)

    def end_headers(self):
        # Every run must see the files as built now, not as a cache kept them.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


class _QuietServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # The browser drops connections it no longer needs (a reload cuts a download short).
        if not isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            super().handle_error(request, client_address)


class SiteServer:
    """Serves a folder on 127.0.0.1 at a free port, in threads of this process; `mounts` maps extra
    URL prefixes to other folders. Use as a context manager; `url(path)` gives an address on it."""

    def __init__(self, root, mounts=None):
        self.root = os.path.abspath(root)
        self.mounts = {prefix: os.path.abspath(folder) for prefix, folder in (mounts or {}).items()}
        handler = type("Handler", (_SiteHandler,), {"mounts": self.mounts})
        self.httpd = _QuietServer(("127.0.0.1", 0), functools.partial(handler, directory=self.root))
        self.port = self.httpd.server_address[1]
        self._thread = threading.Thread(target=self.httpd.serve_forever, name="site-server", daemon=True)

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self.httpd.shutdown()
        self.httpd.server_close()
        return False

    @property
    def origin(self):
        return f"http://127.0.0.1:{self.port}"

    def url(self, path):
        return f"{self.origin}/{path.lstrip('/')}"

    def local_path(self, url_path):
        """The file a URL path of this server maps to (None when it maps to no file)."""
        path = resolve_url_path(self.root, self.mounts, url_path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        return path if os.path.isfile(path) else None
