"""Without a display the program ends at once with one clear message and a non-zero status.

Usage: no_display_test.py PROGRAM
"""

import os
import subprocess
import sys

env = {key: value for key, value in os.environ.items() if key not in ("DISPLAY", "WAYLAND_DISPLAY")}
env["SDL_VIDEODRIVER"] = "x11"  # the only driver the desktop program uses, and it has no display
result = subprocess.run([sys.argv[1]], env=env, capture_output=True, text=True, timeout=60)
lines = result.stderr.splitlines()
if result.returncode == 0 or len(lines) != 1 or not lines[0].startswith("Initializing SDL: "):
    print("status %d, standard error:\n%s" % (result.returncode, result.stderr))
    sys.exit(1)
print("status %d: %s" % (result.returncode, lines[0]))
