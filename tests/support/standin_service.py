"""The stand-in of the online service for end-to-end runs: standin_server.py in a process of its
own on a free port of 127.0.0.1, logging every request, with the canned routes or a routes file
of the test's."""

import json
import os
import subprocess
import sys
import time

SUPPORT = os.path.dirname(os.path.abspath(__file__))
CANNED_ROUTES = os.path.join(SUPPORT, "canned_service.json")


def canned_routes():
    """The canned service's routes as a list, for a test to add its own after (later routes win)."""
    with open(CANNED_ROUTES) as text:
        loaded = json.load(text)
    return list(loaded["routes"] if isinstance(loaded, dict) else loaded)


class StandinService:
    """The stand-in, started with the routes file, logging every request into the folder."""

    def __init__(self, folder, routes=CANNED_ROUTES):
        self.port_file = os.path.join(folder, "standin.port")
        self.log = os.path.join(folder, "standin.log")
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(SUPPORT, "standin_server.py"), "--routes", routes,
             "--port-file", self.port_file, "--log", self.log],
            stdout=subprocess.DEVNULL)
        deadline = time.monotonic() + 30
        while not os.path.exists(self.port_file):
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise AssertionError("the stand-in did not start")
            time.sleep(0.05)
        with open(self.port_file) as text:
            self.address = "http://127.0.0.1:%d" % int(text.read())

    def requests(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log) as text:
            return [json.loads(line) for line in text if line.strip()]

    def wait_for(self, path, timeout=30):
        """The first logged request of the path."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for request in self.requests():
                if request["path"] == path:
                    return request
            time.sleep(0.1)
        raise AssertionError("no request of %s reached the stand-in" % path)

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=30)
