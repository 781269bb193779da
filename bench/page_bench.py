"""What the browser page costs, measured in Debian's Chromium (headless):
the time from a key on the page to the new picture shown on the page
(median of many, each a Tab that moves the focus in Tarnell's dialog and so
changes the screen) against an input the server answers alone, and the bytes the server pushes for each screen change
(each event whole, read from the event stream beside the page).

Usage: /usr/bin/python3 bench/page_bench.py build-test/bin/terminal-sim [KEYS]
"""
import http.client
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

# A key sent as the page's keyboard sends it; the time until the picture it
# brings has loaded into the page.
KEY_TO_PICTURE = """
const done = arguments[arguments.length - 1];
const picture = document.getElementById("picture"), keys = document.getElementById("keys");
const start = performance.now();
picture.addEventListener("load", () => done(performance.now() - start), { once: true });
keys.dispatchEvent(new KeyboardEvent("keydown", { key: "Tab", bubbles: true, cancelable: true }));
"""

# The baseline, in the same run: one input the server answers without the
# program (a wake while awake), sent from the page as its keys are.
ROUND_TRIP = """
const done = arguments[arguments.length - 1];
const start = performance.now();
fetch(document.body.dataset.input, { method: "POST", body: '{"wake": true}' }).then(() => done(performance.now() - start));
"""


def main():
    terminal_sim = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    with tempfile.TemporaryDirectory() as tmp:
        server = subprocess.Popen([terminal_sim, "--serve", "0", "--state", os.path.join(tmp, "state")],
                                  stdout=subprocess.PIPE, text=True)
        url = server.stdout.readline().strip()
        port = int(url.split(":")[2].split("/")[0])
        path = url[len("http://127.0.0.1:%d" % port):]
        options = Options()
        options.binary_location = "/usr/bin/chromium"
        for argument in ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage"]:
            options.add_argument(argument)
        browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        try:
            browser.get(url)
            browser.find_element(By.CSS_SELECTOR, '#programs li[data-program="Tarnell"]').click()
            while browser.find_element(By.TAG_NAME, "body").get_attribute("data-phase") != "running":
                time.sleep(0.05)
            time.sleep(0.5)

            # The events pushed while the keys are pressed, read beside the page.
            sizes = []
            stop = threading.Event()

            def listen():
                connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
                connection.request("GET", path + "page/events")
                response = connection.getresponse()
                while not stop.is_set():
                    line = response.readline()
                    if line.startswith(b"data: "):
                        sizes.append(len(line) + 1)
                connection.close()

            listener = threading.Thread(target=listen, daemon=True)
            listener.start()
            time.sleep(0.5)
            times = [browser.execute_async_script(KEY_TO_PICTURE) for _ in range(count)]
            baseline = [browser.execute_async_script(ROUND_TRIP) for _ in range(count)]
            time.sleep(0.5)
            stop.set()
            # Each Tab is two events: the new screen, then its picture. The
            # first event is the state as the listener found it.
            pushed = sizes[1:]
            print("key on the page to its new picture shown, median of %d: %.1f ms (quartiles %.1f, %.1f)" %
                  (count, statistics.median(times), *statistics.quantiles(times, n=4)[::2]))
            print("baseline, an input the server answers alone, median of %d: %.1f ms; the key costs %.1f times it" %
                  (count, statistics.median(baseline), statistics.median(times) / statistics.median(baseline)))
            print("events pushed: %d for %d screen changes, %d bytes in all, %.0f bytes a screen change" %
                  (len(pushed), count, sum(pushed), sum(pushed) / count))
        finally:
            browser.quit()
            server.send_signal(signal.SIGTERM)
            server.wait(30)


if __name__ == "__main__":
    main()
