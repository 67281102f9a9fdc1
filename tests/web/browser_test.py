#!/usr/bin/env python3
"""The page in a real browser: headless chromium over the DevTools protocol, the page served
from build-web/dist/ on 127.0.0.1, driven as a pupil does. Load it and see the About box;
Escape; hover Austria and see it lit; click Andorra and see its details; OK; the About box
again; a test of one question, chosen in the selection dialog and answered; the choice kept
across a reload; "?europe=2026" in the address, and Kosovo lit on today's map; the browser's
languages choosing the program's, and "?language=el". The canvas is compared with the desktop's
golden pictures pixel for pixel. Each scenario is a function of its own (SCENARIOS, in the
order run).
Also measures the times to the first frame and to the map, and the processor time at rest.

Usage: browser_test.py [DIST] [--figures FILE]
Exits 77 (skipped) without a chromium; 1 when a check fails, leaving the canvases it saw in
DIST/../browser-test/.
"""

import argparse
import io
import json
import os
import shutil
import statistics
import sys
import tempfile
import time

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import cdp  # noqa: E402

CANVAS = "#tarnwick-screen"
GOLDEN = os.path.join(ROOT, "tests", "golden")


def read_places():
    places = {}
    with open(os.path.join(HERE, "places.txt")) as f:
        for line in f:
            if line.startswith("#") or ":" not in line:
                continue
            name, numbers = line.split(":", 1)
            places[name.strip()] = [int(n) for n in numbers.split()]
    return places


def golden(name):
    return Image.open(os.path.join(GOLDEN, name + ".png")).convert("RGB")


def differing(a, b, box=None):
    """Pixels that differ between two pictures (in the box only, when given); a size that
    differs counts every pixel."""
    if box:
        a, b = a.crop(box), b.crop(box)
    if a.size != b.size:
        return a.size[0] * a.size[1]
    pa, pb = a.tobytes(), b.tobytes()
    return sum(1 for i in range(0, len(pa), 3) if pa[i:i + 3] != pb[i:i + 3])


# Records, at every frame the page presents, whether the map shows: the probe pixels (left and
# right of the About box, away from the countries the test lights) have the map's colours.
PROBE = """
(function () {
  var probes = %s;
  window.tarnwickMapAt = null;
  window.addEventListener('tarnwick-present', function () {
    if (window.tarnwickMapAt !== null) return;
    var c = document.querySelector('%s').getContext('2d');
    for (var i = 0; i < probes.length; i++) {
      var p = probes[i], d = c.getImageData(p[0], p[1], 1, 1).data;
      if (d[0] !== p[2] || d[1] !== p[3] || d[2] !== p[4]) return;
    }
    window.tarnwickMapAt = performance.now();
  });
})();
"""

# Every file the browser's storage holds for the page (each IndexedDB that stores files): its
# key and its text, or null for a folder.
STORAGE = """
(async function () {
  var files = {};
  for (var d of await indexedDB.databases()) {
    var db = await new Promise(function (ok, fail) {
      var r = indexedDB.open(d.name); r.onsuccess = function () { ok(r.result); }; r.onerror = fail;
    });
    if (db.objectStoreNames.contains('FILE_DATA')) {
      await new Promise(function (ok) {
        var all = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
        all.onsuccess = function () {
          var cursor = all.result;
          if (!cursor) return ok();
          var contents = cursor.value.contents;
          files[String(cursor.key)] = contents ? new TextDecoder().decode(contents) : null;
          cursor.continue();
        };
      });
    }
    db.close();
  }
  return files;
})()
"""


def stored_file(files, name):
    """The text of the stored file of that name, or None."""
    texts = [text for key, text in files.items() if key.endswith("/" + name) and text is not None]
    return texts[0] if texts else None


def process_tree_ticks(root_pid):
    """User and system clock ticks of a process and each of its descendants, by process."""
    children, ticks = {}, {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(entry))
        ticks[int(entry)] = int(fields[11]) + int(fields[12])
    tree, todo = {}, [root_pid]
    while todo:
        pid = todo.pop()
        tree[pid] = ticks.get(pid, 0)
        todo += children.get(pid, [])
    return tree


def cpu_percent(pid, seconds):
    """The processor time the process tree took over the next seconds, in percent of one core;
    processes that came or went meanwhile count for the time both samples saw them."""
    before, t0 = process_tree_ticks(pid), time.time()
    time.sleep(seconds)
    after, t1 = process_tree_ticks(pid), time.time()
    ticks = sum(after[p] - before[p] for p in after if p in before)
    return round(100.0 * ticks / os.sysconf("SC_CLK_TCK") / (t1 - t0), 2)


class Page:
    def __init__(self, browser, places):
        self.b = browser
        self.places = places

    def canvas(self):
        return Image.open(io.BytesIO(self.b.canvas_png(CANVAS))).convert("RGB")

    def open(self, url=None, timeout=30):
        """Navigates to the address (None: reloads), and returns once the new page is there,
        so that nothing after it reads the page that was."""
        self.b.evaluate("window.tarnwickLeft = true")
        if url is None:
            self.b.send("Page.reload")
        else:
            self.b.send("Page.navigate", url=url)
        return self.b.wait_for("!window.tarnwickLeft && document.readyState !== 'loading'", timeout)

    def settle(self, timeout=30):
        """Waits until the program sleeps with nothing due."""
        return self.b.wait_for(
            "typeof Module === 'object' && !!Module.isResting && Module.isResting()", timeout
        )

    def page_point(self, x, y):
        r = self.b.evaluate(
            "(function(){var r=document.querySelector('%s').getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];})()" % CANVAS
        )
        w, h = self.b.evaluate("[document.querySelector('%s').width, document.querySelector('%s').height]" % (CANVAS, CANVAS))
        return r[0] + (x + 0.5) * r[2] / w, r[1] + (y + 0.5) * r[3] / h

    def move(self, name_or_point):
        x, y = self.point(name_or_point)
        px, py = self.page_point(x, y)
        self.b.send("Input.dispatchMouseEvent", type="mouseMoved", x=px, y=py)
        return px, py

    def press(self, point, kind):
        px, py = self.page_point(*self.point(point))
        self.b.send("Input.dispatchMouseEvent", type=kind, x=px, y=py, button="left", clickCount=1)

    def click(self, point):
        self.move(point)
        self.press(point, "mousePressed")
        self.press(point, "mouseReleased")

    def touch(self, kind, point=None):
        """A finger: "touchStart" or "touchMove" at the point, "touchEnd" lifts it."""
        points = []
        if point is not None:
            px, py = self.page_point(*self.point(point))
            points = [{"x": px, "y": py, "id": 1}]
        self.b.send("Input.dispatchTouchEvent", type=kind, touchPoints=points)
        # The browser hands a finger's moves on at the next frame.
        self.b.evaluate("new Promise(function (done) { requestAnimationFrame(function () {"
                        " requestAnimationFrame(done); }); })", await_promise=True)

    def tap(self, point):
        self.touch("touchStart", point)
        self.touch("touchEnd")

    def key(self, name, code):
        for kind in ("rawKeyDown", "keyUp"):
            self.b.send(
                "Input.dispatchKeyEvent", type=kind, key=name, code=name,
                windowsVirtualKeyCode=code, nativeVirtualKeyCode=code,
            )

    def point(self, p):
        return tuple(self.places[p]) if isinstance(p, str) else p


class Checks:
    def __init__(self, keep):
        self.passed = self.failed = 0
        self.keep = keep

    def check(self, ok, what, picture=None):
        if ok:
            self.passed += 1
            print("ok - " + what)
        else:
            self.failed += 1
            print("FAIL - " + what)
            if picture is not None:
                os.makedirs(self.keep, exist_ok=True)
                name = "".join(c if c.isalnum() else "_" for c in what)[:60] + ".png"
                picture.save(os.path.join(self.keep, name))
                print("       the canvas is in " + os.path.join(self.keep, name))
        return ok


class Run:
    """What the scenarios share: the browser and its page, the server, the checks and figures,
    the places and the map's probe pixels. Each scenario starts where the one before it left
    the page."""

    def __init__(self, browser, server, dist, places, checks, probes):
        self.b = browser
        self.server = server
        self.dist = dist
        self.page = Page(browser, places)
        self.places = places
        self.check = checks.check
        self.figures = {}
        self.probes = probes
        self.map_austria = golden("screen_map_austria")

    def map_shows(self, shot):
        return all(shot.getpixel((p[0], p[1])) == tuple(p[2:]) for p in self.probes)


def load_and_about(t):
    """Load: the About box shows, with its own pixels as on the desktop; Escape: the map."""
    b, page = t.b, t.page
    page.open(t.server.url)
    settled = page.settle(60)
    t.figures["first_frame_ms"] = b.evaluate("tarnwickTimes.firstFrame")
    t.figures["about_at_rest_ms"] = b.evaluate("Module.restingSince()")
    shot = page.canvas()
    about_box = tuple(t.places["box About"])
    t.check(settled and shot.size == (640, 466), "the page loads and the program rests", shot)
    t.check(differing(shot, golden("screen_about"), about_box) == 0,
            "the About box shows as on the desktop", shot)
    t.check(b.evaluate("Module.soundsPlayed()") == 0,
            "nothing sounds before the first gesture on the page")
    kept = b.evaluate("Module.keptFolders()")
    t.check(len(kept) == 1, "the storage the page read back while the program loaded is the "
            "program's settings folder: %r" % kept)

    escape_at = b.evaluate("performance.now()")
    page.key("Escape", 27)
    page.settle()
    map_at = b.wait_for("window.tarnwickMapAt", 10)
    t.check(map_at is not None, "Escape closes the About box and the map shows", page.canvas())
    if map_at:
        t.figures["escape_to_map_ms"] = map_at - escape_at
        t.figures["navigation_to_map_ms"] = map_at

    # The About box over the map, as the desktop's picture has it.
    page.click("button about")
    page.settle()
    shot = page.canvas()
    n = differing(shot, golden("screen_about"))
    t.check(n == 0, "the about button shows the About box as on the desktop (%d differ)" % n, shot)
    page.key("Escape", 27)
    page.settle()


def hover_and_details(t):
    """Hover: Austria lit, the whole screen as on the desktop; a click on Andorra: its details;
    OK: the map again."""
    b, page = t.b, t.page
    page.move("country Austria")
    page.settle()
    shot = page.canvas()
    n = differing(shot, t.map_austria)
    t.check(n == 0, "hovering Austria lights it as on the desktop (%d pixels differ)" % n, shot)

    page.click("country Andorra")
    page.settle()
    shot = page.canvas()
    n = differing(shot, golden("screen_details_andorra"))
    t.check(n == 0, "a click on Andorra shows its details as on the desktop (%d differ)" % n, shot)
    t.check(b.evaluate("Module.soundsPlayed()") > 0, "after a key on the page the sounds play")

    # OK: the map again, the sea under the resting pointer (where the button was) lit, and
    # once the pointer leaves the map for the bar, the plain map.
    page.click("details OK")
    page.settle()
    sea_lit = page.canvas().getpixel(page.point("details OK")) == (255, 0, 0)
    page.move("button start test")
    page.settle()
    shot = page.canvas()
    t.check(sea_lit and differing(shot, golden("screen_details_andorra")) > 0 and t.map_shows(shot),
            "OK closes the details, the sea under the pointer lit until it leaves the map", shot)


def one_question_test(t):
    """A test of one country question: the selection dialog, the other boxes unchecked, the
    slider to its left end, OK; the choice in the browser's storage; the answer and the score."""
    b, page = t.b, t.page
    writes = b.evaluate("Module.storageWrites()")
    t.check(writes == 0, "nothing was written before a choice (%d writes)" % writes)
    page.click("button start test")
    page.settle()
    for box in ("check water", "check capitals", "check language", "check money"):
        page.click(box)
        page.settle()
    page.move("drag thumb")
    page.press("drag thumb", "mousePressed")
    page.move("drag end")
    page.press("drag end", "mouseReleased")
    page.settle()
    t.dialog = page.canvas()
    page.click("button OK")
    page.settle()
    # Each of the seven keys is written as on the desktop, and every write reaches the storage
    # before the program goes on.
    stored = stored_file(b.evaluate(STORAGE, await_promise=True), "Tarnwick.ini")
    t.check(
        stored == "[SessionInfo]\nIncludeCountries=1\nIncludeWaterAreas=0\nIncludeCapitals=0\n"
        "IncludeLargestCity=1\nIncludeMonitaryUnit=0\nIncludeLanguage=0\n"
        "TotalQuestionsRequested=1\n",
        "OK writes the choice to the browser's storage at once: %r" % stored,
    )
    t.figures["storage_writes_for_one_choice"] = b.evaluate("Module.storageWrites()") - writes
    asking = page.canvas()
    # The answer: a click on a country, right or wrong; then the score.
    page.click("country Austria")
    page.settle(30)
    score = page.canvas()
    t.check(differing(score, asking) > 1000, "the answer is judged and the score shows", score)
    page.key("Enter", 13)
    page.settle()
    t.check(differing(page.canvas(), score) > 1000, "Enter closes the score", page.canvas())


def choice_kept_across_reload(t):
    """A reload: the storage still holds the choice, and the dialog opens on it."""
    b, page = t.b, t.page
    page.open()
    page.settle(60)
    files = b.evaluate(STORAGE, await_promise=True)
    stored = stored_file(files, "Tarnwick.ini")
    t.check(stored is not None and "TotalQuestionsRequested=1" in stored,
            "the choice is kept across a reload")
    keys = sorted(files)
    t.check(not [k for k in keys if ".tmp" in k],
            "no half-written file is left in the storage: %r" % keys)
    page.key("Escape", 27)
    page.settle()
    page.click("button start test")
    page.settle()
    again = page.canvas()
    dialog_box = (0, 200, 640, 466)
    t.check(differing(again, t.dialog, dialog_box) == 0,
            "after the reload the selection dialog shows one question", again)
    page.key("Escape", 27)
    page.settle()


def help_file(t):
    """The help file, served beside the page: F1 opens the viewer on its contents, and a link
    of the contents opens its topic."""
    page = t.page
    page.key("F1", 112)
    page.settle()
    help_shown = page.canvas()
    page.click((114, 299))  # "Using the keyboard"
    page.settle()
    topic = page.canvas()
    t.check(differing(help_shown, t.map_austria) > 10000 and differing(topic, help_shown) > 1000,
            "F1 opens the help file served beside the page, and its links", topic)
    page.key("Escape", 27)
    page.settle()


def ax_nodes(t):
    """The page's accessibility tree, as a screen reader gets it: (role, name) of each node
    that is not ignored."""
    nodes = t.b.send("Accessibility.getFullAXTree")["nodes"]
    out = []
    for n in nodes:
        if n.get("ignored"):
            continue
        out.append((n.get("role", {}).get("value", ""), n.get("name", {}).get("value", "")))
    return out


def live_text(t):
    """What the polite live region says now, read from the accessibility tree."""
    b = t.b
    doc = b.send("DOM.getDocument")["root"]["nodeId"]
    node = b.send("DOM.querySelector", nodeId=doc, selector="#tarnwick-live")["nodeId"]
    tree = b.send("Accessibility.getPartialAXTree", nodeId=node, fetchRelatives=False)["nodes"]
    live = [n for n in tree if n.get("role", {}).get("value") == "status"]
    props = {p["name"]: p["value"].get("value") for p in live[0].get("properties", [])} if live else {}
    text = b.evaluate("document.getElementById('tarnwick-live').textContent")
    return text if props.get("live") == "polite" else None


def press_spoken(t, role, name):
    """A screen reader's press on the page's control of that role and name."""
    t.b.evaluate(
        "(function(){var all=document.querySelectorAll('#tarnwick-windows %s');"
        "for (var i=0;i<all.length;i++) if ((all[i].getAttribute('aria-label')||all[i].textContent)===%s)"
        "{all[i].focus(); all[i].click(); return true;} return false;})()"
        % ({"button": "button", "checkbox": "input[type=checkbox]"}[role], json.dumps(name)))
    t.page.settle()


def screen_reader(t):
    """What a screen reader hears and operates, from the page's accessibility tree: the live
    region for a hover, a prompt, a verdict and the score; the selection dialog as a dialog
    with its boxes, slider and buttons, operated from the tree."""
    b, page = t.b, t.page
    b.send("Accessibility.enable")
    b.send("DOM.enable")
    page.move("country Austria")
    page.settle()
    hover = live_text(t)
    t.figures["spoken_hover"] = hover
    t.check(hover == "Austria - Click left button for details",
            "a hover is said in the polite live region: %r" % hover)
    page.move((5, 200))
    page.settle()
    press_spoken(t, "button", "start test")
    nodes = ax_nodes(t)
    dialog = [n for n in nodes if n[0] == "dialog"]
    t.figures["spoken_dialog"] = [n for n in nodes if n[0] in
                                  ("dialog", "region", "checkbox", "slider", "button")]
    t.check(dialog == [("dialog", "Select Which Questions To Include")]
            and nodes.count(("checkbox", "Include Country Location Questions")) == 1
            and ("slider", "Number of questions to ask:") in nodes and ("button", "OK") in nodes,
            "the selection dialog is a dialog of boxes (each said once), a slider and buttons: %r"
            % dialog)
    t.figures["spoken_dialog_opening"] = live_text(t)
    # The count to 2 through the tree's slider, then OK.
    b.evaluate("(function(){var s=document.querySelector('#tarnwick-windows input[type=range]');"
               "s.focus(); s.value=2; s.dispatchEvent(new Event('change'));})()")
    page.settle()
    count = b.evaluate("document.querySelector('#tarnwick-windows input[type=range]').value")
    t.check(count == "2", "the slider in the tree sets the count (%r)" % count)
    b.evaluate("(function(){var s=document.querySelector('#tarnwick-windows input[type=range]');"
               "s.value=1; s.dispatchEvent(new Event('change'));})()")
    page.settle()
    press_spoken(t, "button", "OK")
    prompt = live_text(t)
    t.figures["spoken_prompt"] = prompt
    t.check(bool(prompt) and prompt.startswith(("Locate", "Where", "What", "Which", "Click")),
            "the question is said whole as it is typed out: %r" % prompt)
    page.click("country Austria")
    verdict = b.wait_for("(function(){var t=document.getElementById('tarnwick-live').textContent;"
                         "return (t==='Right'||t==='Wrong') && t;})()", 10)
    t.figures["spoken_verdict"] = verdict
    t.check(verdict in ("Right", "Wrong"), "the verdict is said: %r" % verdict)
    page.settle(30)
    score = live_text(t)
    t.figures["spoken_score"] = score
    t.check(bool(score) and score.startswith("Test Completed. ") and "Country questions" in score,
            "the end and the score are said: %r" % score)
    shown = page.canvas()
    press_spoken(t, "button", "OK")
    t.check(not [n for n in ax_nodes(t) if n[0] == "dialog"]
            and differing(page.canvas(), shown, tuple(t.places["box About"])) > 1000,
            "the score's OK in the tree closes it", page.canvas())
    # The help as a dialog whose links lead to their topics.
    page.key("F1", 112)
    page.settle()
    press_spoken(t, "button", "Using the keyboard")
    dialogs = [n for n in ax_nodes(t) if n[0] == "dialog"]
    t.check(dialogs == [("dialog", "Tarnwick Help - Using the keyboard")],
            "the help is a dialog whose links lead to their topics: %r" % dialogs)
    press_spoken(t, "button", "Close")
    b.send("Accessibility.disable")


def answer_one_question(t, what):
    """From the map: "start test", OK on the choice of one question kept from before, a click
    on Austria, the score; Enter closes it. True when each step showed."""
    page = t.page
    page.click("button start test")
    page.settle()
    page.key("Enter", 13)
    page.settle()
    asking = page.canvas()
    page.click("country Austria")
    page.settle(30)
    score = page.canvas()
    judged = differing(score, asking) > 1000
    page.key("Enter", 13)
    page.settle()
    closed = t.map_shows(page.canvas())
    t.check(judged and closed, what, score)


def offline(t):
    """After one visit the page starts with the network gone and a test of one question runs
    to its score; a new build, once it is served, is the page at the next start."""
    b, page = t.b, t.page
    # A visit in German first: its catalogue is kept as it is fetched.
    page.open(t.server.url + "?language=de")
    page.settle(60)
    page.open(t.server.url)
    page.settle(60)
    page.key("Escape", 27)
    page.settle()
    kept = b.evaluate("navigator.serviceWorker.ready.then(function (r) { return !!r.active; })",
                      await_promise=True)
    controlled = b.wait_for("!!navigator.serviceWorker.controller", 10)
    names = b.evaluate("caches.keys()", await_promise=True)
    t.check(kept and controlled and len(names) == 1 and names[0].startswith("tarnwick-"),
            "after one visit the page is kept, in a cache named by the build: %r" % names)
    t.server.close()
    page.open()
    started = page.settle(60)
    shot = page.canvas()
    t.check(started and differing(shot, golden("screen_about"), tuple(t.places["box About"])) == 0,
            "with the network gone the page starts", shot)
    page.key("Escape", 27)
    page.settle()
    answer_one_question(t, "with the network gone a test of one question runs to its score")
    page.key("F1", 112)
    page.settle()
    t.check(differing(page.canvas(), t.map_austria) > 10000,
            "with the network gone the help opens", page.canvas())
    page.key("Escape", 27)
    page.settle()

    # A new build on the same address: its worker takes over, and the next start is the new
    # page; the old build's cache is gone.
    newer = tempfile.mkdtemp(prefix="tarnwick-newer-")
    try:
        dist = os.path.join(newer, "dist")
        shutil.copytree(t.dist, dist)
        for name, old, new in (("index.html", "<title>Tarnwick</title>",
                                "<title>Tarnwick</title><meta name=\"build\" content=\"newer\">"),
                               ("sw.js", "var BUILD = 'tarnwick-", "var BUILD = 'tarnwick-newer-")):
            path = os.path.join(dist, name)
            with open(path) as f:
                text = f.read()
            with open(path, "w") as f:
                f.write(text.replace(old, new, 1))
        t.server = cdp.StaticServer(dist, t.server.port)
        page.open()
        page.settle(60)
        # The new worker fills its cache, then drops the old one as it takes over.
        taken, deadline = False, time.time() + 60
        while not taken and time.time() < deadline:
            names = b.evaluate("caches.keys()", await_promise=True)
            taken = len(names) == 1 and "newer" in names[0]
            time.sleep(0.1)
        page.open()
        page.settle(60)
        shown = b.evaluate("!!document.querySelector('meta[name=build][content=newer]')")
        t.check(taken and shown, "a new build served is taken at the next start (%r, %r)"
                % (taken, shown))
        german = b.evaluate("caches.keys().then(function (n) { return caches.open(n[0]); })"
                            ".then(function (c) { return c.match('catalogues/de.mo'); })"
                            ".then(function (r) { return !!r; })", await_promise=True)
        t.check(german, "the new build keeps the catalogue the old one had fetched")
        page.key("Escape", 27)
        page.settle()
    finally:
        t.server.close()
        t.server = cdp.StaticServer(t.dist, t.server.port)
        shutil.rmtree(newer, ignore_errors=True)


# A page that does only what the program's first frame needs of the browser: a canvas of the
# screen's size, its pixels put on it.
BLANK = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>blank</title></head>
<body style="margin:0; background:#808080"><canvas id="c" width="640" height="466"></canvas>
<script>
var c = document.getElementById('c').getContext('2d', {alpha: false});
var pixels = new ImageData(640, 466);
for (var i = 0; i < pixels.data.length; i += 4) {
  pixels.data[i] = pixels.data[i + 1] = pixels.data[i + 2] = 192; pixels.data[i + 3] = 255;
}
c.putImageData(pixels, 0, 0);
window.firstFrame = performance.now();
</script></body></html>
"""


# Whether the page's worker has settled on one build: active, nothing installing or waiting, one
# cache.
WORKER_SETTLED = (
    "navigator.serviceWorker.getRegistration().then(function (r) { return !!r && "
    "!!r.active && !r.installing && !r.waiting && r.active.state === 'activated'; })"
    ".then(function (settled) { return caches.keys().then(function (n) {"
    " return settled && n.length === 1; }); })")


def wait_for_worker(b, timeout=60):
    deadline = time.time() + timeout
    while time.time() < deadline and not b.evaluate(WORKER_SETTLED, await_promise=True):
        time.sleep(0.1)


def start_figures(t, rounds=7):
    """Navigation to the first frame, the page beside a blank page that draws a canvas of the
    same size, in turns: as a visit after the first (the page kept), and as a first visit, each
    page then on a loopback address of its own, a site the browser has kept nothing of; the
    medians."""
    b, page = t.b, t.page
    # The page kept by one worker, with one build's cache, as on a visit after the first.
    page.open(t.server.url)
    page.settle(60)
    wait_for_worker(b)
    blank_dir = tempfile.mkdtemp(prefix="tarnwick-blank-")
    with open(os.path.join(blank_dir, "index.html"), "w") as f:
        f.write(BLANK)
    blank = cdp.StaticServer(blank_dir)
    frames, blanks, first, first_blanks = [], [], [], []
    try:
        for _ in range(rounds):
            page.open(t.server.url)
            frames.append(b.wait_for("window.tarnwickTimes && tarnwickTimes.firstFrame", 30))
            if frames[-1] is None:
                print("start %d shows no frame: %s" % (len(frames), b.evaluate(
                    "JSON.stringify({title: document.title, ready: document.readyState,"
                    " module: typeof Module, url: location.href})")))
            page.settle(60)
            page.open(blank.url)
            blanks.append(b.wait_for("window.firstFrame", 30))
        for i in range(rounds):
            fresh = cdp.StaticServer(t.dist, host="127.0.0.%d" % (10 + 2 * i))
            fresh_blank = cdp.StaticServer(blank_dir, host="127.0.0.%d" % (11 + 2 * i))
            try:
                page.open(fresh.url)
                first.append(b.wait_for("window.tarnwickTimes && tarnwickTimes.firstFrame", 60))
                page.settle(60)
                wait_for_worker(b)
                page.open(fresh_blank.url)
                first_blanks.append(b.wait_for("window.firstFrame", 30))
            finally:
                fresh.close()
                fresh_blank.close()
    finally:
        blank.close()
        shutil.rmtree(blank_dir, ignore_errors=True)
        page.open(t.server.url)
        page.settle(60)
        page.key("Escape", 27)
        page.settle()
    if None in frames + blanks + first + first_blanks:
        t.check(False, "the start figures were measured (%r, %r, %r, %r)"
                % (frames, blanks, first, first_blanks))
        return
    for prefix, pages, blank_pages in (("", frames, blanks), ("first_visit_", first, first_blanks)):
        t.figures[prefix + "first_frame_ms_median"] = statistics.median(pages)
        t.figures[prefix + "blank_page_first_frame_ms_median"] = statistics.median(blank_pages)
        t.figures[prefix + "first_frame_to_blank_page_ratio"] = round(
            statistics.median(pages) / statistics.median(blank_pages), 2)


def window_sizes(t):
    """The window's size and the screen's density: the largest whole factor of device pixels
    that fits, the canvas's own pixels unchanged."""
    b, page = t.b, t.page
    for width, height, ratio, css in ((1400, 1000, 1, 1280), (1000, 800, 2, 960), (700, 500, 1, 640)):
        b.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
               deviceScaleFactor=ratio, mobile=False)
        shown = b.wait_for(
            "(function(){var w=document.querySelector('%s').getBoundingClientRect().width;"
            "return Math.abs(w-%d)<0.01 && w;})()" % (CANVAS, css), 5)
        t.check(shown, "a %dx%d window at %dx density shows the canvas %d pixels wide"
                % (width, height, ratio, css))
    b.send("Emulation.clearDeviceMetricsOverride")
    page.settle()


def emulate(t, width, height, mobile=False, ratio=1):
    """A window of that size; True once the canvas has been laid out anew to fit it."""
    t.b.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
             deviceScaleFactor=ratio, mobile=mobile)
    return t.b.wait_for(
        "(function(){var r=document.querySelector('%s').getBoundingClientRect();"
        "return r.right<=innerWidth+0.01 && r.bottom<=innerHeight+0.01 && r.left>=-0.01 &&"
        " r.top>=-0.01 && (r.width>=innerWidth-0.01 || r.height>=innerHeight-0.01);})()"
        % CANVAS, 5)


def small_windows(t):
    """A phone upright and a small window: below 640 x 466 the screen shrinks smoothly to fit;
    every button lies on the page under the pointer, the About box's OK too, and a click on a
    known country opens its details."""
    b, page = t.b, t.page
    for width, height, mobile in ((360, 640, True), (500, 380, False), (640, 466, False)):
        size = "%dx%d" % (width, height)
        t.check(emulate(t, width, height, mobile), "a %s window shows the whole canvas" % size)
        page.settle()
        reachable = []
        for name in ("button start test", "button about", "button exit", "country Andorra"):
            px, py = page.page_point(*page.point(name))
            reachable.append(0 <= px < width and 0 <= py < height and b.evaluate(
                "document.elementFromPoint(%f, %f) === document.querySelector('%s')"
                % (px, py, CANVAS)))
        t.check(all(reachable), "in a %s window every button is on the page (%r)" % (size, reachable))
        page.click("button about")
        page.settle()
        shot = page.canvas()
        t.check(differing(shot, golden("screen_about"), tuple(t.places["box About"])) == 0,
                "in a %s window the about button shows the About box" % size, shot)
        page.click("about OK")
        page.settle()
        shot = page.canvas()
        t.check(t.map_shows(shot), "in a %s window the About box's OK closes it" % size, shot)
        page.click("country Andorra")
        page.settle()
        shot = page.canvas()
        t.check(differing(shot, golden("screen_details_andorra")) == 0,
                "in a %s window a click on Andorra shows its details" % size, shot)
        page.click("details OK")
        page.settle()
    # Turned on its side, the phone lays the page out anew.
    emulate(t, 360, 640, True)
    t.check(emulate(t, 640, 360, True), "a phone turned on its side lays the page out anew")
    b.send("Emulation.clearDeviceMetricsOverride")
    page.settle()


def touch(t):
    """A finger on a phone: slid over the map it lights and names what it passes and clicks
    nothing; a tap opens the details, a tap on OK closes them; the page neither scrolls nor
    zooms."""
    b, page = t.b, t.page
    emulate(t, 360, 640, True)
    page.settle()
    page.move((5, 200))  # the mouse away, over the sea
    page.touch("touchStart", "country Andorra")
    page.touch("touchMove", (200, 320))
    page.touch("touchMove", "country Austria")
    page.settle()
    shot = page.canvas()
    n = differing(shot, t.map_austria)
    t.check(n == 0, "a finger slid onto Austria lights it as the pointer does (%d differ)" % n,
            shot)
    page.touch("touchEnd")
    page.settle()
    t.check(differing(page.canvas(), t.map_austria) == 0, "lifting it after a slide clicks nothing",
            page.canvas())
    page.tap("country Andorra")
    page.settle()
    shot = page.canvas()
    n = differing(shot, golden("screen_details_andorra"))
    t.check(n == 0, "a tap on Andorra shows its details (%d differ)" % n, shot)
    page.tap("details OK")
    page.settle()
    shot = page.canvas()
    # The map again, the sea lit where the finger was (the details' grey all gone).
    t.check(differing(shot, golden("screen_details_andorra"), (240, 40, 630, 400)) > 50000,
            "a tap on the details' OK closes them", shot)
    moved = b.evaluate("[scrollX, scrollY, visualViewport ? visualViewport.scale : 1]")
    t.check(moved == [0, 0, 1], "the page neither scrolled nor zoomed (%r)" % moved)
    b.send("Emulation.clearDeviceMetricsOverride")
    page.settle()


def at_rest_and_exit(t):
    """At rest: the processor time of the whole browser over a few seconds; exit: a page cannot
    close itself, it says the program has ended and offers a start."""
    b, page = t.b, t.page
    time.sleep(1)
    metrics = lambda: {m["name"]: m["value"] for m in b.send("Performance.getMetrics")["metrics"]}
    b.send("Performance.enable")
    t0, m0 = time.time(), metrics()
    t.figures["rest_cpu_percent_browser"] = cpu_percent(b.process.pid, 5)
    t1, m1 = time.time(), metrics()
    t.figures["rest_cpu_percent_page_main_thread"] = round(
        100.0 * (m1["TaskDuration"] - m0["TaskDuration"]) / (t1 - t0), 3
    )
    t.check(b.evaluate("Module.isResting()"), "the program sleeps at rest")
    page.click("button exit")
    ended = b.wait_for("window.tarnwickEnded !== undefined && String(window.tarnwickEnded)", 10)
    t.check(ended == "0" and b.evaluate("!document.getElementById('tarnwick-notice').hidden"),
            "exit ends the program and the page says so (status %s)" % ended)


def missing_browser_parts(t):
    """A browser without WebAssembly, or without IndexedDB: a page that says what is missing."""
    b = t.b
    for hide, title in (("WebAssembly", "Tarnwick needs a newer browser"),
                        ("indexedDB", "Tarnwick needs the browser's storage")):
        script = b.send("Page.addScriptToEvaluateOnNewDocument",
                        source="Object.defineProperty(window, %r, {value: undefined});" % hide)
        t.page.open(t.server.url)
        shown = b.wait_for(
            "(function(){var n=document.getElementById('tarnwick-notice');"
            "return n && !n.hidden && document.getElementById('tarnwick-notice-title').textContent;"
            "})()", 10)
        t.check(shown == title and not b.evaluate("typeof Module === 'object'"),
                "without %s the page says: %s" % (hide, shown))
        b.send("Page.removeScriptToEvaluateOnNewDocument", identifier=script["identifier"])


def edition_2026(t):
    """?europe=2026 in the page's address: today's Europe, Kosovo lit as on the desktop."""
    b, page = t.b, t.page
    page.open(t.server.url + "?europe=2026")
    page.settle(60)
    page.key("Escape", 27)
    page.settle()
    page.move("country Kosovo")
    page.settle()
    shot = page.canvas()
    n = differing(shot, golden("screen_map_kosovo_2026"))
    t.check(n == 0, "?europe=2026 shows today's Europe, Kosovo lit as on the desktop "
            "(%d pixels differ)" % n, shot)


def languages(t):
    """The browser's languages: the page speaks the first of them the program has, and fetches
    that one catalogue beside itself, no other; ?language= wins for one run."""
    b, page = t.b, t.page
    b.send("Network.enable")
    b.send("Network.setUserAgentOverride", userAgent=b.evaluate("navigator.userAgent"),
           acceptLanguage="eo,de-AT,en")
    page.open(t.server.url)
    page.settle(60)
    fetched = b.evaluate(
        "performance.getEntriesByType('resource').filter(function (e) {"
        " return e.name.indexOf('/catalogues/') >= 0; }).map(function (e) {"
        " return [e.name.split('/').pop(), e.encodedBodySize]; })")
    lang = b.evaluate("document.documentElement.lang")
    t.check(lang == "de" and [f[0] for f in fetched] == ["de.mo"],
            "the browser's languages (eo, de-AT, en) find German, and only its "
            "catalogue is fetched (%r, %r)" % (lang, fetched))
    if fetched:
        t.figures["catalogue_bytes_de"] = fetched[0][1]
    page.open(t.server.url + "?language=el")
    page.settle(60)
    lang = b.evaluate("document.documentElement.lang")
    t.check(lang == "el", "?language=el speaks Greek whatever the browser asks (%r)" % lang)
    b.send("Network.setUserAgentOverride", userAgent=b.evaluate("navigator.userAgent"))


def blank_page_at_rest(t):
    """The same browser showing an empty page, for comparison."""
    t.b.send("Page.navigate", url="about:blank")
    time.sleep(2)
    t.figures["rest_cpu_percent_browser_blank_page"] = cpu_percent(t.b.process.pid, 5)


# In this order: each starts where the one before left the page.
SCENARIOS = (
    load_and_about,
    hover_and_details,
    one_question_test,
    choice_kept_across_reload,
    help_file,
    screen_reader,
    offline,
    start_figures,
    window_sizes,
    small_windows,
    touch,
    at_rest_and_exit,
    missing_browser_parts,
    edition_2026,
    languages,
    blank_page_at_rest,
)


def map_probes(places):
    """Pixels left and right of the About box, away from the countries the test lights, with
    the map's colours there."""
    about_box = tuple(places["box About"])
    map_austria = golden("screen_map_austria")
    probes = []
    for x in list(range(8, about_box[0] - 4, 14)) + list(range(about_box[2] + 4, 636, 14)):
        for y in range(60, 430, 37):
            probes.append([x, y] + list(map_austria.getpixel((x, y))))
    return probes


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("dist", nargs="?", default=os.path.join(ROOT, "build-web", "dist"))
    parser.add_argument("--figures", help="write the measured figures to this JSON file")
    args = parser.parse_args(argv)
    chromium = cdp.find_chromium()
    if not chromium:
        print("browser: skipped, no chromium on PATH (set CHROMIUM to one)")
        return 77
    if not os.path.isfile(os.path.join(args.dist, "index.html")):
        print("browser: no page in %s (scripts/build-web builds it)" % args.dist)
        return 1

    places = read_places()
    probes = map_probes(places)
    checks = Checks(os.path.join(os.path.dirname(os.path.abspath(args.dist)), "browser-test"))
    server = cdp.StaticServer(args.dist)
    browser = cdp.Browser(chromium)
    t = Run(browser, server, args.dist, places, checks, probes)
    try:
        browser.send("Runtime.enable")
        browser.send("Page.enable")
        browser.send("Page.addScriptToEvaluateOnNewDocument",
                     source=PROBE % (json.dumps(probes), CANVAS))
        for scenario in SCENARIOS:
            scenario(t)
    finally:
        for line in browser.console:
            print("console: " + line)
        browser.close()
        t.server.close()

    for name, value in t.figures.items():
        print("figure %s: %s" % (name, round(value, 1) if isinstance(value, float) else value))
    if args.figures:
        with open(args.figures, "w") as f:
            json.dump(t.figures, f, indent=2)
    print("browser: %d passed, %d failed" % (checks.passed, checks.failed))
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
