"""Tests of the layers check on small trees: /usr/bin/python3 -m unittest discover -s tools/check/layers"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

PARTS = "core gdi text resource bmp profile sound help"


def problems(files, dirs=PARTS):
    """The check's findings on a tree of the platform's parts and backends plus the files."""
    with tempfile.TemporaryDirectory() as src:
        tree = {"platform/CMakeLists.txt": "tarnwick_library(tw_platform\n  DIRS %s\n  LIBS x)\n" % dirs}
        for name, kind, _ in check_layers.PLATFORM:
            if kind != "owner":
                tree["platform/%s/A.h" % name] = ""
        tree.update(files)
        for rel, text in tree.items():
            os.makedirs(os.path.dirname(os.path.join(src, rel)), exist_ok=True)
            with open(os.path.join(src, rel), "w") as f:
                f.write(text)
        return check_layers.placement_problems(src) + check_layers.include_problems(src)


class LayersTest(unittest.TestCase):
    def test_each_fault_is_found_and_what_the_tables_allow_passes(self):
        cases = [
            # (files, what a finding says, or None for none)
            ({}, None),
            ({"platform/wayland/WaylandBackend.cpp": ""}, "platform/wayland/: a part of the platform"),
            ({"network/Socket.cpp": ""}, "network/: a folder of sources"),
            ({"obj-x86_64-linux-gnu/CMakeCache.txt": "", "obj-x86_64-linux-gnu/resources/Embedded.cpp": ""},
             None),
            ({"platform/text/Font.cpp": '#include "platform/help/HelpViewer.h"\n'},
             "part text includes its part help"),
            ({"platform/core/Loop.cpp": '#include "platform/sound/Sound.h"\n'},
             "part core includes its part sound"),
            ({"platform/core/Platform.cpp": '#include "platform/help/HelpService.h"\n'
                                            '#include "platform/sound/Sound.h"\n'}, None),
            ({"platform/help/HelpService.cpp": '#include "platform/core/Platform.h"\n'}, None),
            ({"platform/gdi/DC.cpp": '#include "platform/sdl/Blit.h"\n'}, "includes its backend sdl"),
            ({"platform/sdl/SdlBackend.cpp": '#include "platform/text/Font.h"\n'}, None),
            ({"app/MainWindow.cpp": '#include "platform/headless/HeadlessBackend.h"\n'},
             "includes the backend platform/headless"),
            ({"app/main_web.cpp": '#include "platform/web/WebBackend.h"\n'}, None),
            ({"platform/text/Font.cpp": '#include "framework/Window.h"\n'}, "includes framework/"),
        ]
        for files, finding in cases:
            with self.subTest(files=files):
                found = problems(files)
                if finding is None:
                    self.assertEqual(found, [])
                else:
                    self.assertTrue(any(finding in p for p in found), found)

    def test_the_platform_library_and_the_table_name_the_same_parts(self):
        self.assertTrue(any("not a part in the platform's table" in p
                            for p in problems({}, PARTS + " net")))
        self.assertTrue(any("tw_platform does not build" in p
                            for p in problems({}, PARTS.replace(" help", ""))))


if __name__ == "__main__":
    unittest.main()
