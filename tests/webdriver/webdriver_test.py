"""terminal-sim --serve driven by a WebDriver client no one here wrote:
Debian's python3-selenium, through webdriver.Remote. Each session's kernel
calls, read from its terminal-sim:transcript, are those of a scripted run of
the same case; then the server under bad requests.

Usage: /usr/bin/python3 webdriver_test.py TERMINAL_SIM
"""
import base64
import http.client
import json
import os
import re
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree

from selenium import webdriver
from selenium.common.exceptions import (InvalidArgumentException, InvalidSessionIdException, NoAlertPresentException,
                                        NoSuchElementException, SessionNotCreatedException,
                                        UnexpectedAlertPresentException)
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.common.options import ArgOptions

TERMINAL_SIM = ""
# The events a session must make as its scripted run does.
COMPARED = {"CreateFileW", "DeviceIoControl", "CloseHandle", "Sleep", "KernelIoControl", "messageBox"}


class Server:
    """terminal-sim --serve on a free port, its temporary files in `tmp`."""

    def __init__(self, tmp, *args):
        self.tmp = tmp
        env = dict(os.environ, TMPDIR=tmp)
        self.process = subprocess.Popen([TERMINAL_SIM, "--serve", "0", *args], stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True, env=env)
        self.url = self.process.stdout.readline().strip()
        match = re.fullmatch(r"http://127\.0\.0\.1:(\d+)/([A-Za-z0-9_-]{22})/", self.url)
        if not match:
            self.process.kill()
            raise AssertionError("the first line is no base URL: %r (%s)" % (self.url, self.process.stderr.read()))
        self.port, self.token = int(match.group(1)), match.group(2)

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        status = self.process.wait(30)
        self.process.stdout.close()
        self.process.stderr.close()
        return status

    def request(self, method, path, body=None, headers=None):
        """A raw request; its status and body."""
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)
        connection.request(method, path, body=body, headers=headers or {})
        response = connection.getresponse()
        data = response.read()
        connection.close()
        return response.status, data

    def children(self):
        """The server's child processes, whichever of its threads started them.

        Read from each process's parent in /proc/PID/stat: a thread's own
        children file misses a child while the thread that spawned it is
        ending and the child is handed to another of the server's threads."""
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open("/proc/%s/stat" % entry) as f:
                    fields = f.read().rsplit(") ", 1)[1].split()
            except (FileNotFoundError, ProcessLookupError, IndexError):
                continue  # gone while listed
            if int(fields[1]) == self.process.pid:
                found.append(int(entry))
        return found

    def descriptors(self):
        return len(os.listdir("/proc/%d/fd" % self.process.pid))


def options(program, run_options=(), transcript=None, **more):
    o = ArgOptions()
    o.set_capability("browserName", "terminal-sim")
    o.set_capability("terminal-sim:program", program)
    o.set_capability("terminal-sim:options", list(run_options))
    if transcript:
        o.set_capability("terminal-sim:transcript", transcript)
    for name, value in more.items():
        o.set_capability(name, value)
    return o


def compared(transcript_text):
    """The compared events, each as its JSON without its time."""
    events = []
    for line in transcript_text.splitlines():
        event = json.loads(line)
        if event["ev"] in COMPARED:
            event.pop("t", None)
            events.append(json.dumps(event, sort_keys=True, ensure_ascii=False))
    return events


def scripted(tmp, program, run_options, script):
    """The compared events of a scripted run of `script` on a fresh state."""
    state = tempfile.mkdtemp(dir=tmp)
    run = subprocess.run([TERMINAL_SIM, "--state", state, *run_options, "--transcript", "-", "--script", "-", program],
                         input=script, capture_output=True, text=True)
    return run.returncode, compared(run.stdout), run.stderr


def accept_all(driver):
    """Accepts each box as it comes up; how many there were."""
    count = 0
    while True:
        try:
            driver.switch_to.alert.accept()
            count += 1
        except NoAlertPresentException:
            return count


# The end-to-end cases: what the client does, and the script of the same
# steps; `boxes` is how many boxes the client accepted, for the script's
# dismisses.
def velkin_cancel(d):
    d.close()
    return "cancel\n"


def velkin_write_then_enter(d):
    box = d.find_element(By.ID, "1000")
    box.clear()
    box.send_keys("终端-7")
    d.find_element(By.NAME, "确定").click()
    box.send_keys(Keys.ENTER)
    return 'set-text 1000 "终端-7"\nclick 1001\nfocus 1000\nkey Enter\n'


def velkin_refused_write(d):
    box = d.find_element(By.CSS_SELECTOR, '[id="1000"]')
    box.clear()
    box.send_keys("X")
    d.find_element(By.CLASS_NAME, "Button").click()
    alert = d.switch_to.alert
    assert alert.text == "设置设备ID失败！", alert.text
    alert.accept()
    d.close()
    return 'set-text 1000 "X"\nclick 1001\ndismiss\ncancel\n'


def tarnell_button(button):
    def run(d):
        d.find_element(By.ID, str(button)).click()
        boxes = accept_all(d)
        d.close()
        return "click %d\n%scancel\n" % (button, "dismiss\n" * boxes)
    return run


def tarnell_keys(d):
    d.switch_to.active_element.send_keys(Keys.DOWN, Keys.DOWN, Keys.ENTER)
    accept_all(d)
    d.switch_to.active_element.send_keys(Keys.ESCAPE)
    return "key Down\nkey Down\nkey Enter\nkey Esc\n"


CASES = [
    ("VelkinCancel", "Velkin", [], velkin_cancel),
    ("VelkinWriteThenEnter", "Velkin", [], velkin_write_then_enter),
    ("VelkinRefusedWriteAsAnAlert", "Velkin", ["--refuse", "FIO1:"], velkin_refused_write),
    ("TarnellKeys", "Tarnell", [], tarnell_keys),
]
for button, device in [(1000, "GPR1:"), (1001, "GPR1:"), (1002, "BKL1:"), (1003, "BKL1:"), (1004, "SDH1:"), (1005, "SDH1:")]:
    for how, run_options in [("Accepting", []), ("Refusing", ["--refuse", device]), ("Absent", ["--absent", device])]:
        CASES.append(("Tarnell%d%s" % (button, how), "Tarnell", run_options, tarnell_button(button)))


class WithServer(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.tmp = self.dir.name
        self.addCleanup(self.dir.cleanup)
        self.server = Server(self.tmp)

    def tearDown(self):
        self.assertEqual(self.server.stop(), 0)

    def session(self, program, run_options=(), transcript=None, **more):
        return webdriver.Remote(command_executor=self.server.url, options=options(program, run_options, transcript, **more))


class EndToEnd(WithServer):
    def test_each_case_makes_the_calls_of_its_scripted_run(self):
        for name, program, run_options, steps in CASES:
            with self.subTest(name):
                transcript = os.path.join(self.tmp, name + ".jsonl")
                d = self.session(program, run_options, transcript)
                script = steps(d)
                d.quit()
                with open(transcript, encoding="utf-8") as f:
                    driven = compared(f.read())
                status, expected, err = scripted(self.tmp, program, run_options, script)
                self.assertEqual(status, 0, err)
                self.assertTrue(expected, err)
                for i, (a, b) in enumerate(zip(driven, expected)):
                    self.assertEqual(a, b, "event #%d differs" % i)
                self.assertEqual(len(driven), len(expected), "the session made %d events, the script %d" % (len(driven), len(expected)))


class Reading(WithServer):
    def test_attributes_rects_screenshots_and_source(self):
        d = self.session("Velkin", ["--device-id", "ID-9"])
        box = d.find_element(By.ID, "1000")
        self.assertEqual(box.text, "ID-9")
        self.assertEqual(box.get_attribute("class"), "Edit")
        self.assertEqual(box.get_attribute("focused"), "true")
        self.assertEqual(box.get_property("enabled"), True)
        self.assertTrue(box.is_displayed())
        self.assertTrue(box.is_enabled())
        self.assertEqual(box.tag_name, "Edit")
        self.assertEqual(box.rect, {"x": 78, "y": 72, "width": 116, "height": 23})
        self.assertEqual(d.find_element(By.TAG_NAME, "static").text, "设备ID：")
        self.assertEqual(d.find_element(By.XPATH if False else By.CSS_SELECTOR, ".BUTTON").get_attribute("id"), "1001")
        self.assertEqual(d.switch_to.active_element, box)
        png = d.get_screenshot_as_png()
        self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual(struct.unpack(">II", png[16:24]), (240, 320))
        self.assertEqual(struct.unpack(">II", box.screenshot_as_png[16:24]), (116, 23))
        source = ElementTree.fromstring(d.page_source.encode("utf-8"))
        self.assertEqual([c.get("id") for c in source.iter("control")], ["-1", "1000", "1001"])
        self.assertEqual(d.title, "Velkin")
        self.assertEqual(len(d.window_handles), 1)
        self.assertEqual(d.get_window_rect(), {"x": 0, "y": 0, "width": 201, "height": 171})
        with self.assertRaises(NoSuchElementException):
            d.find_element(By.ID, "1009")
        with self.assertRaises(NoSuchElementException):
            box.find_element(By.ID, "1001")
        self.assertEqual(box.find_elements(By.ID, "1001"), [])
        with self.assertRaises(NoAlertPresentException):
            d.switch_to.alert.text
        with self.assertRaises(InvalidArgumentException):
            d.find_element(By.XPATH, "//Button")
        d.close()
        with self.assertRaises(InvalidSessionIdException):
            d.title
        d.quit()

    def test_a_box_up_is_the_alert_and_the_dialog_waits(self):
        d = self.session("Tarnell", ["--absent", "GPR1:"])
        d.find_element(By.NAME, "GPRS Power On").click()
        with self.assertRaises(UnexpectedAlertPresentException):
            d.find_element(By.ID, "1001")
        self.assertEqual(d.switch_to.alert.text, "GPRS ON Failed: CreateFile Failed!")
        d.switch_to.alert.dismiss()
        self.assertEqual(d.switch_to.alert.text, "GPRS ON Failed!!!")
        self.assertEqual(accept_all(d), 2)
        d.quit()

    def test_capabilities_are_answered_and_checked(self):
        d = self.session("Velkin", **{"timeouts": {"implicit": 250}, "pageLoadStrategy": "eager"})
        self.assertEqual(d.capabilities["browserName"], "terminal-sim")
        self.assertEqual(d.capabilities["timeouts"]["implicit"], 250)
        self.assertEqual(d.capabilities["terminal-sim:program"], "Velkin")
        d.quit()
        for caps, error in [({"terminal-sim:colour": "red"}, InvalidArgumentException),
                            ({"terminal-sim:options": ["--script", "x"]}, InvalidArgumentException),
                            ({"terminal-sim:program": "Nothing"}, SessionNotCreatedException),
                            ({"browserName": "firefox"}, SessionNotCreatedException)]:
            with self.subTest(caps):
                o = options(caps.get("terminal-sim:program", "Velkin"))
                for k, v in caps.items():
                    o.set_capability(k, v)
                with self.assertRaises(error):
                    webdriver.Remote(command_executor=self.server.url, options=o)


class BadRequests(unittest.TestCase):
    """The server under bad input: each answered, none ending it, and
    nothing left behind."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.tmp = self.dir.name
        self.addCleanup(self.dir.cleanup)
        self.server = Server(self.tmp, "--sessions", "2")
        self.base = "/" + self.server.token

    def tearDown(self):
        self.assertEqual(self.server.stop(), 0)

    def error(self, method, path, body=None):
        status, data = self.server.request(method, path, body)
        value = json.loads(data)["value"] if data else None
        return status, value["error"] if isinstance(value, dict) and "error" in value else ""

    def new_session(self, program="Velkin"):
        status, data = self.server.request("POST", self.base + "/session",
                                           json.dumps({"capabilities": {"alwaysMatch": {"terminal-sim:program": program}}}))
        value = json.loads(data)["value"]
        return status, value.get("sessionId") or value.get("error")

    def test_each_is_answered_and_the_server_stays(self):
        big = b"{" + b" " * (2 << 20) + b"}"
        table = [
            ("MalformedJson", "POST", self.base + "/session", b'{"capabilities": ', 400, "invalid argument"),
            ("NotAnObject", "POST", self.base + "/session", b"[]", 400, "invalid argument"),
            ("OverTheLimit", "POST", self.base + "/session", big, 413, "invalid argument"),
            ("UnknownCommand", "GET", self.base + "/session/x/nothing", None, 404, "unknown command"),
            ("UnknownMethod", "PUT", self.base + "/status", b"{}", 405, "unknown method"),
            ("NoSuchSession", "GET", self.base + "/session/nosuch/title", None, 404, "invalid session id"),
            ("WrongToken", "GET", "/" + "A" * 22 + "/status", None, 404, ""),
            ("NoToken", "GET", "/status", None, 404, ""),
            ("TheTokenAsAPrefix", "GET", self.base + "x/status", None, 404, ""),
        ]
        for name, method, path, body, status, error in table:
            with self.subTest(name):
                self.assertEqual(self.error(method, path, body), (status, error))
        # A wrong token reveals nothing at all.
        self.assertEqual(self.server.request("GET", "/nothing")[1], b"")
        self.assertEqual(self.error("GET", self.base + "/status"), (200, ""))

    def test_a_client_that_goes_away_mid_request(self):
        for partial in [b"POST " + self.base.encode() + b"/session HTTP/1.1\r\nContent-Length: 100\r\n\r\n{\"cap",
                        b"GET " + self.base.encode() + b"/sta"]:
            s = socket.create_connection(("127.0.0.1", self.server.port))
            s.sendall(partial)
            s.close()
        self.assertEqual(self.error("GET", self.base + "/status"), (200, ""))

    def test_sessions_past_the_limit_are_not_created(self):
        first, second = self.new_session(), self.new_session()
        self.assertEqual((first[0], second[0]), (200, 200))
        self.assertEqual(self.new_session(), (500, "session not created"))
        self.server.request("DELETE", self.base + "/session/" + first[1])
        self.assertEqual(self.new_session()[0], 200)

    def test_a_program_that_dies(self):
        status, session = self.new_session()
        self.assertEqual(status, 200)
        self.assertEqual(len(self.server.children()), 1)
        for child in self.server.children():
            os.kill(child, signal.SIGKILL)
            # Dead, not yet waited for by the server.
            for _ in range(100):
                with open("/proc/%d/stat" % child) as f:
                    if f.read().split(") ")[1].startswith("Z"):
                        break
                time.sleep(0.05)
        self.assertEqual(self.error("GET", self.base + "/session/" + session + "/title"), (404, "invalid session id"))
        self.assertEqual(self.error("DELETE", self.base + "/session/" + session), (200, ""))
        self.assertEqual(self.error("GET", self.base + "/status"), (200, ""))

    def test_a_hundred_sessions_leave_nothing_behind(self):
        status, session = self.new_session()
        self.server.request("DELETE", self.base + "/session/" + session)
        before = self.server.descriptors()
        for _ in range(100):
            status, session = self.new_session()
            self.assertEqual(status, 200, session)
            self.assertEqual(self.error("DELETE", self.base + "/session/" + session), (200, ""))
        # Each connection's thread closes its socket once the client has; the
        # count taken before may still hold the last one's. A descriptor a
        # session would be a hundred.
        for _ in range(200):
            if self.server.descriptors() <= before:
                break
            time.sleep(0.05)
        self.assertLessEqual(self.server.descriptors(), before)
        self.assertEqual(self.server.children(), [])
        self.assertEqual(os.listdir(self.tmp), [], "each session's fresh state is removed")


class Ending(unittest.TestCase):
    def test_sigterm_closes_each_program_as_cancel_would(self):
        with tempfile.TemporaryDirectory() as tmp:
            server = Server(tmp)
            transcripts = [os.path.join(tmp, "%d.jsonl" % i) for i in range(2)]
            drivers = [webdriver.Remote(command_executor=server.url, options=options(p, (), t))
                       for p, t in zip(["Velkin", "Tarnell"], transcripts)]
            self.assertEqual(server.stop(), 0)
            for t in transcripts:
                with open(t, encoding="utf-8") as f:
                    events = [json.loads(line) for line in f]
                kinds = [e["ev"] for e in events]
                self.assertIn("endDialog", kinds, t)
                self.assertEqual([e["result"] for e in events if e["ev"] == "endDialog"], [2], "closed as Cancel")
                self.assertIn("KernelIoControl", kinds, "the exit-time request is made")
            del drivers

    def test_an_address_other_machines_reach_gets_a_warning(self):
        with tempfile.TemporaryDirectory() as tmp:
            process = subprocess.Popen([TERMINAL_SIM, "--serve", "0.0.0.0:0"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                       text=True)
            url = process.stdout.readline()
            process.send_signal(signal.SIGINT)
            self.assertEqual(process.wait(30), 0)
            self.assertTrue(url.startswith("http://0.0.0.0:"), url)
            self.assertIn("other machines", process.stderr.read())
            process.stdout.close()
            process.stderr.close()


if __name__ == "__main__":
    TERMINAL_SIM = sys.argv.pop(1)
    unittest.main(verbosity=2)
