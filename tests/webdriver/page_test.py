"""The handheld's browser page, in Debian's chromium (headless) through
chromium-driver and python3-selenium: the screen's picture, keys, typing and
clicks reaching the dialog, the lights and the brightness following the
hardware, the suspended terminal dark and woken, a watch page following a
WebDriver session, a page that loses the server and finds it again, and a
recording made at the page replayed by a scripted run. A screenshot of the
page is kept in OUTPUT_DIR.

Usage: /usr/bin/python3 page_test.py TERMINAL_SIM OUTPUT_DIR
"""
import http.client
import json
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.options import Options as ChromeOptions
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.common.options import ArgOptions

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webdriver_test  # noqa: E402  (the server under test, shared)

TERMINAL_SIM = ""
OUTPUT_DIR = "."


def chromium():
    options = ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--window-size=1100,800"]:
        options.add_argument(argument)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def wait_for(what, check, seconds=30, every=0.1):
    deadline = time.monotonic() + seconds
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("waited %d s for %s" % (seconds, what))
        time.sleep(every)


# The mean brightness of a PNG, decoded by the browser itself.
MEAN_BRIGHTNESS = """
const done = arguments[arguments.length - 1];
const image = new Image();
image.onload = () => {
  const c = document.createElement("canvas");
  c.width = image.width; c.height = image.height;
  const g = c.getContext("2d");
  g.drawImage(image, 0, 0);
  const d = g.getImageData(0, 0, c.width, c.height).data;
  let sum = 0;
  for (let i = 0; i < d.length; i += 4) sum += (d[i] + d[i + 1] + d[i + 2]) / 3;
  done(sum / (d.length / 4));
};
image.src = "data:image/png;base64," + arguments[0];
"""


# What an input method does to the page's keyboard as it composes text, then
# a paste: the events a browser fires for each.
COMPOSE_AND_PASTE = """
const [composed, pasted] = arguments;
const keys = document.getElementById("keys");
keys.dispatchEvent(new CompositionEvent("compositionstart", { data: "" }));
for (let i = 1; i <= composed.length; i++) {
  keys.value = composed.slice(0, i);
  keys.dispatchEvent(new InputEvent("input", { data: keys.value, isComposing: true, inputType: "insertCompositionText" }));
}
keys.dispatchEvent(new CompositionEvent("compositionend", { data: composed }));
setTimeout(() => {
  keys.value = pasted;
  keys.dispatchEvent(new InputEvent("input", { inputType: "insertFromPaste" }));
}, 50);
"""


class PageTest(unittest.TestCase):
    def setUp(self):
        self.tmp_holder = tempfile.TemporaryDirectory()
        self.tmp = self.tmp_holder.name
        self.state = os.path.join(self.tmp, "state")
        self.browser = None
        self.server = None

    def tearDown(self):
        if self.browser:
            self.browser.quit()
        if self.server:
            self.assertEqual(self.server.stop(), 0)
        self.tmp_holder.cleanup()

    def serve(self, *args):
        webdriver_test.TERMINAL_SIM = TERMINAL_SIM
        self.server = webdriver_test.Server(self.tmp, "--state", self.state, *args)
        self.browser = chromium()
        self.browser.get(self.server.url)
        return self.browser

    def phase(self):
        return self.browser.find_element(By.TAG_NAME, "body").get_attribute("data-phase")

    def wait_phase(self, phase, seconds=30):
        wait_for("the page to be " + phase, lambda: self.phase() == phase, seconds)

    def feed(self):
        """The page's state as the server pushes it: the first event."""
        connection = http.client.HTTPConnection("127.0.0.1", self.server.port, timeout=10)
        connection.request("GET", self.server.url[len("http://127.0.0.1:%d" % self.server.port):] + "page/events")
        response = connection.getresponse()
        while True:
            line = response.readline().decode()
            if line.startswith("data: "):
                connection.close()
                return json.loads(line[6:])

    def start(self, name):
        self.wait_phase("home")
        self.browser.find_element(By.CSS_SELECTOR, '#programs li[data-program="%s"]' % name).click()
        self.wait_phase("running")
        wait_for("the screen's picture", lambda: self.browser.execute_script(
            "const p = document.getElementById('picture'); return p.complete && p.naturalWidth === 240 && "
            "p.naturalHeight === 320 && p.style.visibility === 'visible';"))

    def click_control(self, text):
        """A click on the picture, at the middle of the control the screen names so."""
        controls = self.feed()["screen"]["controls"]
        left, top, right, bottom = next(c["rect"] for c in controls if c["text"] == text)
        self.click_pixel((left + right) // 2, (top + bottom) // 2)

    def click_pixel(self, x, y):
        picture = self.browser.find_element(By.ID, "picture")
        ActionChains(self.browser).move_to_element_with_offset(picture, x - 120, y - 160).click().perform()

    def keys(self, *sequence):
        self.browser.find_element(By.ID, "keys").send_keys(*sequence)

    def screen_brightness(self):
        shot = self.browser.find_element(By.ID, "screen").screenshot_as_base64
        return self.browser.execute_async_script(MEAN_BRIGHTNESS, shot)

    def led(self, name):
        return self.browser.find_element(By.ID, name + "-led").get_attribute("class")

    def stored(self):
        status = subprocess.run([TERMINAL_SIM, "--state", self.state, "--status"], capture_output=True, text=True)
        return status.stdout

    def test_typing_tab_and_enter_store_the_device_id(self):
        self.serve()
        self.start("Velkin")
        self.assertEqual(self.feed()["screen"]["dialog"]["caption"], "Velkin")
        # The text in the box goes; the new ID is typed, composed by an input
        # method (its text while composing is not sent) and pasted.
        self.keys(Keys.END, *[Keys.BACKSPACE] * 8, "PAGE-")
        self.browser.execute_script(COMPOSE_AND_PASTE, "终端", "-7")
        wait_for("the typed text", lambda: any(
            c["text"] == "PAGE-终端-7" for c in self.feed()["screen"]["controls"]))
        self.keys(Keys.TAB, Keys.ENTER)
        wait_for("the ID stored", lambda: "PAGE-" in self.stored())
        self.assertIn("50 41 47 45 2d d6 d5 b6 cb 2d 37", self.stored(), "in code page 936")
        # The page's panel says so too.
        wait_for("the panel's ID", lambda: "PAGE-终端-7" in self.browser.find_element(By.ID, "rows").text)
        self.browser.save_screenshot(os.path.join(OUTPUT_DIR, "page-velkin.png"))

    def test_lights_and_brightness_follow_tarnells_buttons(self):
        self.serve()
        self.start("Tarnell")
        self.assertNotIn("on", self.led("gprs").split())
        bright = self.screen_brightness()
        self.click_control("GPRS Power On")
        # The modem's power-on wait runs in real time, with the busy indicator up.
        wait_for("the busy indicator", lambda: self.browser.find_element(By.ID, "busy").is_displayed())
        wait_for("the GPRS light", lambda: "on" in self.led("gprs").split(), 30)
        self.wait_phase("running")
        self.click_control("WLAN Enable")
        wait_for("the WLAN light", lambda: "on" in self.led("wlan").split())
        self.wait_phase("running")  # a click while the terminal is busy is dropped, as on the terminal
        self.click_control("Back Light=20")
        wait_for("the screen dimmed", lambda: self.browser.find_element(By.ID, "dim").get_attribute("data-level") == "20")
        dim = self.screen_brightness()
        self.assertLess(dim, bright * 0.6, "level 20 is visibly dimmer than 80")
        self.browser.save_screenshot(os.path.join(OUTPUT_DIR, "page-tarnell.png"))
        self.click_control("Back Light=80")
        wait_for("the screen bright again", lambda: self.browser.find_element(By.ID, "dim").get_attribute("data-level") == "80")
        self.wait_phase("running")
        self.click_control("WLAN Disable")
        wait_for("the WLAN light off", lambda: "on" not in self.led("wlan").split())
        self.wait_phase("running")
        self.assertIn("on", self.stored().split("GPRS modem (GPR1:)")[1].split("\n")[0])

        # The caption's close button ends the program: the terminal is
        # suspended and dark, and a key wakes it to the home screen.
        dialog = self.feed()["screen"]["dialog"]["rect"]
        self.click_pixel(dialog[2] - 3 - 2 - 8, dialog[1] + 3 + 2 + 7)
        self.wait_phase("suspended")
        self.assertTrue(self.browser.find_element(By.ID, "asleep").is_displayed())
        self.assertLess(self.screen_brightness(), 20, "the suspended screen is dark")
        self.assertIn("asleep", self.led("hal").split())
        self.keys(Keys.SPACE)
        self.wait_phase("home")
        self.assertIn("Tarnell has ended.", self.browser.find_element(By.ID, "status").text)
        self.assertIn("suspended 1 time at a program's exit", self.stored())

    def test_a_watch_page_follows_a_webdriver_session_and_takes_no_input(self):
        self.serve()
        capabilities = ArgOptions()
        capabilities.set_capability("browserName", "terminal-sim")
        capabilities.set_capability("terminal-sim:program", "Tarnell")
        driver = webdriver.Remote(command_executor=self.server.url, options=capabilities)
        try:
            self.browser.get(self.server.url + "watch/" + driver.session_id + "/")
            wait_for("the session's picture", lambda: self.browser.execute_script(
                "return document.getElementById('picture').naturalWidth === 240"))
            self.assertTrue(self.browser.find_element(By.ID, "watching").is_displayed())
            self.assertNotIn("on", self.led("wlan").split())
            driver.find_element(By.CSS_SELECTOR, '[name="WLAN Enable"]').click()
            wait_for("the watched WLAN light", lambda: "on" in self.led("wlan").split())
            # The watch page has no input of its own.
            status, _ = self.server.request("POST", "/%s/watch/%s/input" % (self.server.token, driver.session_id), "{}")
            self.assertEqual(status, 405)
        finally:
            driver.quit()
        self.assertEqual(self.server.request("GET", "/%s/watch/%s/" % (self.server.token, driver.session_id))[0], 404)

    def test_a_page_that_loses_the_server_says_so_and_comes_back(self):
        self.serve()
        self.wait_phase("home")
        lost = self.browser.find_element(By.ID, "lost")
        self.assertFalse(lost.is_displayed())
        os.kill(self.server.process.pid, signal.SIGSTOP)
        try:
            wait_for("the page to say it lost the server", lost.is_displayed, 20)
        finally:
            os.kill(self.server.process.pid, signal.SIGCONT)
        wait_for("the page to find the server again", lambda: not lost.is_displayed(), 20)

    def test_a_session_recorded_at_the_page_replays(self):
        record = os.path.join(self.tmp, "page.script")
        transcript = os.path.join(self.tmp, "page.jsonl")
        self.serve("--record", record, "--transcript", transcript)
        self.start("Velkin")
        self.keys(Keys.END, Keys.BACKSPACE, "9")
        self.keys(Keys.F2)
        wait_for("the check recorded", lambda: "Recorded" in self.browser.find_element(By.ID, "status").text)
        self.keys(Keys.TAB)
        wait_for("the status line cleared by the next key",
                 lambda: self.browser.find_element(By.ID, "status").text == "")
        self.keys(Keys.ENTER, Keys.ESCAPE)
        self.wait_phase("suspended")
        self.keys("x")
        self.wait_phase("home")
        with open(record, encoding="utf-8") as f:
            script = f.read()
        for line in ['program Velkin', 'set-text 1000 "SIM00009"', 'expect-text 1000 "SIM00009"', "key Enter", "key Esc"]:
            self.assertIn(line, script)
        fresh = os.path.join(self.tmp, "fresh")
        replay = subprocess.run([TERMINAL_SIM, "--state", fresh, "--script", record], capture_output=True, text=True)
        self.assertEqual(replay.returncode, 0, replay.stdout + replay.stderr)
        with open(transcript, encoding="utf-8") as f:
            kinds = [json.loads(line)["ev"] for line in f]
        self.assertIn("KernelIoControl", kinds)

    def test_a_program_named_to_the_server_starts_with_the_page(self):
        # A terminal used once before: the first store is the backlight's.
        subprocess.run([TERMINAL_SIM, "--state", self.state, "--script", "-", "Tarnell"], input="cancel\n",
                       capture_output=True, text=True, check=True)
        self.serve("--absent", "GPR1:", "--fail", "Store:1", "Tarnell")
        self.wait_phase("running")
        self.assertEqual(self.feed()["program"], "Tarnell")
        wait_for("the panel", lambda: "absent" in self.browser.find_element(By.ID, "rows").text)
        # A line the terminal has for the person is the page's status line.
        wait_for("the picture", lambda: self.feed().get("png"))
        self.click_control("Back Light=20")
        wait_for("the driver's line", lambda: "could not store the level" in self.browser.find_element(By.ID, "status").text)
        # The program says so in its box; Esc dismisses it, and then closes the dialog.
        wait_for("the box", lambda: self.feed()["screen"]["box"], every=0.3)
        self.keys(Keys.ESCAPE)
        wait_for("the box dismissed", lambda: not self.feed()["screen"]["box"], every=0.3)
        self.keys(Keys.ESCAPE)
        self.wait_phase("suspended")
        self.keys(Keys.ENTER)
        self.wait_phase("home")
        names = [li.get_attribute("data-program") for li in self.browser.find_elements(By.CSS_SELECTOR, "#programs li")]
        self.assertEqual(names, ["Tarnell"], "the page starts only the program named")

    def test_inputs_the_page_does_not_take(self):
        self.serve()
        path = "/%s/page/input" % self.server.token
        for body, status in [("not json", 400), ('{"key": "F13"}', 409), ('{"start": "Nothing"}', 409),
                             ('{"point": [1, 2]}', 409), ('[1]', 409)]:
            self.assertEqual(self.server.request("POST", path, body)[0], status, body)
        self.assertEqual(self.server.request("GET", path)[0], 405)
        self.assertEqual(self.server.request("GET", "/wrongtoken0000000000000/")[0], 404)


if __name__ == "__main__":
    TERMINAL_SIM = sys.argv.pop(1)
    OUTPUT_DIR = sys.argv.pop(1)
    unittest.main(verbosity=2)
