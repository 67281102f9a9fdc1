#!/usr/bin/env python3
"""The page in a real browser: headless chromium over the DevTools protocol, the page served
from build-web/dist/ on 127.0.0.1, driven as a pupil does. Load it and see the About box;
Escape; hover Austria and see it lit; click Andorra and see its details; OK; the About box
again; a test of one question, chosen in the selection dialog and answered; the choice kept
across a reload; "?europe=2026" in the address, and Kosovo lit on today's map; the browser's
languages choosing the program's, and "?language=el". The canvas is compared with the desktop's golden pictures pixel for pixel.
Also measures the times to the first frame and to the map, and the processor time at rest.

Usage: browser_test.py [DIST] [--figures FILE]
Exits 77 (skipped) without a chromium; 1 when a check fails, leaving the canvases it saw in
DIST/../browser-test/.
"""

import argparse
import io
import json
import os
import sys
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
    about_box = tuple(places["box About"])
    map_austria = golden("screen_map_austria")
    probes = []
    for x in list(range(8, about_box[0] - 4, 14)) + list(range(about_box[2] + 4, 636, 14)):
        for y in range(60, 430, 37):
            probes.append([x, y] + list(map_austria.getpixel((x, y))))

    checks = Checks(os.path.join(os.path.dirname(os.path.abspath(args.dist)), "browser-test"))
    figures = {}
    server = cdp.StaticServer(args.dist)
    browser = cdp.Browser(chromium)
    try:
        b = browser
        page = Page(b, places)
        b.send("Runtime.enable")
        b.send("Page.enable")
        b.send("Page.addScriptToEvaluateOnNewDocument", source=PROBE % (json.dumps(probes), CANVAS))

        # Load: the About box shows, with its own pixels as on the desktop.
        b.send("Page.navigate", url=server.url)
        settled = page.settle(60)
        figures["first_frame_ms"] = b.evaluate("tarnwickTimes.firstFrame")
        figures["about_at_rest_ms"] = b.evaluate("Module.restingSince()")
        shot = page.canvas()
        checks.check(settled and shot.size == (640, 466), "the page loads and the program rests", shot)
        checks.check(
            differing(shot, golden("screen_about"), about_box) == 0,
            "the About box shows as on the desktop", shot,
        )

        checks.check(
            b.evaluate("Module.soundsPlayed()") == 0,
            "nothing sounds before the first gesture on the page",
        )

        # Escape: the map.
        escape_at = b.evaluate("performance.now()")
        page.key("Escape", 27)
        page.settle()
        map_at = b.wait_for("window.tarnwickMapAt", 10)
        checks.check(map_at is not None, "Escape closes the About box and the map shows", page.canvas())
        if map_at:
            figures["escape_to_map_ms"] = map_at - escape_at
            figures["navigation_to_map_ms"] = map_at

        # The About box over the map, as the desktop's picture has it.
        page.click("button about")
        page.settle()
        shot = page.canvas()
        n = differing(shot, golden("screen_about"))
        checks.check(n == 0, "the about button shows the About box as on the desktop (%d differ)" % n, shot)
        page.key("Escape", 27)
        page.settle()

        # Hover: Austria lit, the whole screen as on the desktop.
        page.move("country Austria")
        page.settle()
        shot = page.canvas()
        n = differing(shot, map_austria)
        checks.check(n == 0, "hovering Austria lights it as on the desktop (%d pixels differ)" % n, shot)

        # Click: Andorra's details.
        page.click("country Andorra")
        page.settle()
        shot = page.canvas()
        n = differing(shot, golden("screen_details_andorra"))
        checks.check(n == 0, "a click on Andorra shows its details as on the desktop (%d differ)" % n, shot)

        checks.check(
            b.evaluate("Module.soundsPlayed()") > 0, "after a key on the page the sounds play"
        )

        # OK: the map again, the sea under the resting pointer (where the button was) lit, and
        # once the pointer leaves the map for the bar, the plain map.
        page.click("details OK")
        page.settle()
        sea_lit = page.canvas().getpixel(page.point("details OK")) == (255, 0, 0)
        page.move("button start test")
        page.settle()
        shot = page.canvas()
        checks.check(
            sea_lit
            and differing(shot, golden("screen_details_andorra")) > 0
            and all(shot.getpixel((p[0], p[1])) == tuple(p[2:]) for p in probes),
            "OK closes the details, the sea under the pointer lit until it leaves the map", shot,
        )

        # A test of one country question: the selection dialog, the other boxes unchecked, the
        # slider to its left end, OK.
        writes = b.evaluate("Module.storageWrites()")
        checks.check(writes == 0, "nothing was written before a choice (%d writes)" % writes)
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
        dialog = page.canvas()
        page.click("button OK")
        page.settle()
        # Each of the seven keys is written as on the desktop, and every write reaches the
        # storage before the program goes on.
        stored = stored_file(b.evaluate(STORAGE, await_promise=True), "Tarnwick.ini")
        checks.check(
            stored == "[SessionInfo]\nIncludeCountries=1\nIncludeWaterAreas=0\nIncludeCapitals=0\n"
            "IncludeLargestCity=1\nIncludeMonitaryUnit=0\nIncludeLanguage=0\n"
            "TotalQuestionsRequested=1\n",
            "OK writes the choice to the browser's storage at once: %r" % stored,
        )
        figures["storage_writes_for_one_choice"] = b.evaluate("Module.storageWrites()") - writes
        asking = page.canvas()
        # The answer: a click on a country, right or wrong; then the score.
        page.click("country Austria")
        page.settle(30)
        score = page.canvas()
        checks.check(
            differing(score, asking) > 1000, "the answer is judged and the score shows", score
        )
        page.key("Enter", 13)
        page.settle()
        checks.check(differing(page.canvas(), score) > 1000, "Enter closes the score", page.canvas())

        # A reload: the storage still holds the choice, and the dialog opens on it.
        b.send("Page.reload")
        time.sleep(0.2)
        page.settle(60)
        files = b.evaluate(STORAGE, await_promise=True)
        stored = stored_file(files, "Tarnwick.ini")
        checks.check(
            stored is not None and "TotalQuestionsRequested=1" in stored,
            "the choice is kept across a reload",
        )
        keys = sorted(files)
        checks.check(
            not [k for k in keys if ".tmp" in k],
            "no half-written file is left in the storage: %r" % keys,
        )
        page.key("Escape", 27)
        page.settle()
        page.click("button start test")
        page.settle()
        again = page.canvas()
        dialog_box = (0, 200, 640, 466)
        checks.check(
            differing(again, dialog, dialog_box) == 0,
            "after the reload the selection dialog shows one question", again,
        )
        page.key("Escape", 27)
        page.settle()

        # The help file, served beside the page: F1 opens the viewer on its contents, and a
        # link of the contents opens its topic.
        page.key("F1", 112)
        page.settle()
        help_shown = page.canvas()
        page.click((114, 299))  # "Using the keyboard"
        page.settle()
        topic = page.canvas()
        checks.check(
            differing(help_shown, map_austria) > 10000 and differing(topic, help_shown) > 1000,
            "F1 opens the help file served beside the page, and its links", topic,
        )
        page.key("Escape", 27)
        page.settle()

        # The window's size and the screen's density: the largest whole factor of device
        # pixels that fits, the canvas's own pixels unchanged.
        for width, height, ratio, css in ((1400, 1000, 1, 1280), (1000, 800, 2, 960), (600, 400, 1, 640)):
            b.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                   deviceScaleFactor=ratio, mobile=False)
            shown = b.wait_for(
                "(function(){var w=document.querySelector('%s').getBoundingClientRect().width;"
                "return Math.abs(w-%d)<0.01 && w;})()" % (CANVAS, css), 5)
            checks.check(shown, "a %dx%d window at %dx density shows the canvas %d pixels wide"
                         % (width, height, ratio, css))
        b.send("Emulation.clearDeviceMetricsOverride")
        page.settle()

        # At rest: the processor time of the whole browser over a few seconds.
        time.sleep(1)
        metrics = lambda: {m["name"]: m["value"] for m in b.send("Performance.getMetrics")["metrics"]}
        b.send("Performance.enable")
        t0, m0 = time.time(), metrics()
        figures["rest_cpu_percent_browser"] = cpu_percent(b.process.pid, 5)
        t1, m1 = time.time(), metrics()
        figures["rest_cpu_percent_page_main_thread"] = round(
            100.0 * (m1["TaskDuration"] - m0["TaskDuration"]) / (t1 - t0), 3
        )
        checks.check(b.evaluate("Module.isResting()"), "the program sleeps at rest")
        # exit: a page cannot close itself; it says the program has ended and offers a start.
        page.click("button exit")
        ended = b.wait_for("window.tarnwickEnded !== undefined && String(window.tarnwickEnded)", 10)
        checks.check(
            ended == "0" and b.evaluate("!document.getElementById('tarnwick-notice').hidden"),
            "exit ends the program and the page says so (status %s)" % ended,
        )

        # A browser without WebAssembly, or without IndexedDB: a page that says what is missing.
        for hide, title in (("WebAssembly", "Tarnwick needs a newer browser"),
                            ("indexedDB", "Tarnwick needs the browser's storage")):
            script = b.send("Page.addScriptToEvaluateOnNewDocument",
                            source="Object.defineProperty(window, %r, {value: undefined});" % hide)
            b.send("Page.navigate", url=server.url)
            shown = b.wait_for(
                "!document.getElementById('tarnwick-notice').hidden && "
                "document.getElementById('tarnwick-notice-title').textContent", 10)
            checks.check(shown == title and not b.evaluate("typeof Module === 'object'"),
                         "without %s the page says: %s" % (hide, shown))
            b.send("Page.removeScriptToEvaluateOnNewDocument", identifier=script["identifier"])

        # ?europe=2026 in the page's address: today's Europe, Kosovo lit as on the desktop.
        b.send("Page.navigate", url=server.url + "?europe=2026")
        page.settle(60)
        page.key("Escape", 27)
        page.settle()
        page.move("country Kosovo")
        page.settle()
        shot = page.canvas()
        n = differing(shot, golden("screen_map_kosovo_2026"))
        checks.check(n == 0, "?europe=2026 shows today's Europe, Kosovo lit as on the desktop "
                     "(%d pixels differ)" % n, shot)

        # The browser's languages: the page speaks the first of them the program has, and
        # fetches that one catalogue beside itself, no other; ?language= wins for one run.
        b.send("Network.enable")
        b.send("Network.setUserAgentOverride", userAgent=b.evaluate("navigator.userAgent"),
               acceptLanguage="eo,de-AT,en")
        b.send("Page.navigate", url=server.url)
        page.settle(60)
        fetched = b.evaluate(
            "performance.getEntriesByType('resource').filter(function (e) {"
            " return e.name.indexOf('/catalogues/') >= 0; }).map(function (e) {"
            " return [e.name.split('/').pop(), e.encodedBodySize]; })")
        lang = b.evaluate("document.documentElement.lang")
        checks.check(lang == "de" and [f[0] for f in fetched] == ["de.mo"],
                     "the browser's languages (eo, de-AT, en) find German, and only its "
                     "catalogue is fetched (%r, %r)" % (lang, fetched))
        if fetched:
            figures["catalogue_bytes_de"] = fetched[0][1]
        b.send("Page.navigate", url=server.url + "?language=el")
        page.settle(60)
        lang = b.evaluate("document.documentElement.lang")
        checks.check(lang == "el", "?language=el speaks Greek whatever the browser asks (%r)" % lang)
        b.send("Network.setUserAgentOverride", userAgent=b.evaluate("navigator.userAgent"))

        # The same browser showing an empty page, for comparison.
        b.send("Page.navigate", url="about:blank")
        time.sleep(2)
        figures["rest_cpu_percent_browser_blank_page"] = cpu_percent(b.process.pid, 5)
    finally:
        for line in browser.console:
            print("console: " + line)
        browser.close()
        server.close()

    for name, value in figures.items():
        print("figure %s: %s" % (name, round(value, 1) if isinstance(value, float) else value))
    if args.figures:
        with open(args.figures, "w") as f:
            json.dump(figures, f, indent=2)
    print("browser: %d passed, %d failed" % (checks.passed, checks.failed))
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
