"""A small client of the DevTools protocol: Debian's chromium started headless on a scratch
profile, one page, commands and the events they cause, and a static server for a folder on
127.0.0.1. Only what the browser test needs."""

import base64
import functools
import http.server
import json
import os
import shutil
import signal
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket


def find_chromium():
    """The browser: $CHROMIUM if set, else the first chromium on PATH; None without one."""
    named = os.environ.get("CHROMIUM")
    if named:
        return named
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(
        http.server.SimpleHTTPRequestHandler.extensions_map,
        **{".wasm": "application/wasm", ".js": "text/javascript", ".hlp": "application/octet-stream",
           ".webmanifest": "application/manifest+json"},
    )

    def log_message(self, *args):
        pass


class StaticServer:
    """The folder served on 127.0.0.1 (or another loopback address, a site of its own to the
    browser), on a free port (or the one given), until closed."""

    def __init__(self, folder, port=0, host="127.0.0.1"):
        handler = functools.partial(QuietHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer((host, port), handler)
        self.port = self.httpd.server_address[1]
        self.url = "http://%s:%d/" % (host, self.httpd.server_address[1])
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def _end_on_signal(signum, frame):
    raise SystemExit(128 + signum)


class Browser:
    """Headless chromium with one page, driven over its DevTools socket. The browser and every
    process it starts run in a process group of their own, ended whole by close(), also when
    starting fails or the test is told to stop (SIGTERM, SIGHUP)."""

    def __init__(self, executable, width=1000, height=800):
        for signum in (signal.SIGTERM, signal.SIGHUP):
            if signal.getsignal(signum) == signal.SIG_DFL:
                signal.signal(signum, _end_on_signal)
        self.process = None
        self.ws = None
        self.profile = tempfile.mkdtemp(prefix="tarnwick-chromium-")
        try:
            self._start(executable, width, height)
        except BaseException:
            self.close()
            raise
        self.next_id = 0
        self.events = []
        self.console = []

    def _start(self, executable, width, height):
        args = [
            executable,
            "--headless",
            "--disable-gpu",
            "--disable-quic",
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--disable-extensions",
            "--mute-audio",
            "--user-data-dir=" + self.profile,
            "--remote-debugging-port=0",
            "--window-size=%d,%d" % (width, height),
        ]
        # Chromium's own sandbox refuses to start as root; users run it unprivileged.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.append("--no-sandbox")
        args.append("about:blank")
        self.process = subprocess.Popen(
            args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True,
        )
        port = self._wait_for_port()
        self.endpoint = "http://127.0.0.1:%d" % port
        page = None
        deadline = time.time() + 30
        while page is None and time.time() < deadline:
            with urllib.request.urlopen(self.endpoint + "/json/list") as r:
                targets = json.load(r)
            page = next((t for t in targets if t.get("type") == "page"), None)
            if page is None:
                time.sleep(0.1)
        if page is None:
            raise RuntimeError("chromium opened no page")
        # No Origin header: a browser of any version takes such a client, whereas one that checks
        # origins (as some releases do without --remote-allow-origins) refuses the one that
        # websocket-client sends by default with 403.
        self.ws = websocket.create_connection(
            page["webSocketDebuggerUrl"], timeout=60, suppress_origin=True
        )

    def _wait_for_port(self):
        path = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while time.time() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError("chromium ended at once (status %d)" % self.process.returncode)
            try:
                with open(path) as f:
                    line = f.readline().strip()
                if line:
                    return int(line)
            except (OSError, ValueError):
                pass
            time.sleep(0.05)
        raise RuntimeError("chromium opened no DevTools port")

    def _take(self, message):
        if message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"].get("args", [])
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))
        else:
            self.events.append(message)

    def send(self, method, **params):
        self.next_id += 1
        mine = self.next_id
        self.ws.send(json.dumps({"id": mine, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == mine:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self._take(message)

    def evaluate(self, expression, await_promise=False):
        result = self.send(
            "Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=await_promise
        )
        if "exceptionDetails" in result:
            raise RuntimeError("page: %s" % result["exceptionDetails"].get("exception", {}).get("description", result["exceptionDetails"]))
        return result["result"].get("value")

    def wait_for(self, expression, timeout=30, interval=0.02):
        """Polls the expression until it is truthy; its value, or None at the timeout."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(interval)
        return None

    def canvas_png(self, selector):
        """The canvas's own pixels (not the page's scaled view) as PNG bytes."""
        url = self.evaluate("document.querySelector(%s).toDataURL('image/png')" % json.dumps(selector))
        return base64.b64decode(url.split(",", 1)[1])

    def close(self):
        """Ends the browser and what it started; waits until none of them is left."""
        if self.ws is not None:
            try:
                self.ws.close()
            except Exception:
                pass
            self.ws = None
        if self.process is not None:
            group = self.process.pid
            for signum, grace in ((signal.SIGTERM, 10), (signal.SIGKILL, 10)):
                try:
                    os.killpg(group, signum)
                except ProcessLookupError:
                    break
                try:
                    self.process.wait(grace)
                except subprocess.TimeoutExpired:
                    continue
                if _group_ended(group, grace):
                    break
            self.process = None
        shutil.rmtree(self.profile, ignore_errors=True)


def _group_ended(group, seconds):
    """Whether every process of the group has ended within the time."""
    deadline = time.time() + seconds
    while True:
        try:
            os.killpg(group, 0)
        except ProcessLookupError:
            return True
        except PermissionError:
            pass
        if time.time() >= deadline:
            return False
        time.sleep(0.05)
