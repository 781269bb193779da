"""What a WebDriver session costs, measured from Debian's Selenium client:
the round trip of a command (median of many), the memory of a server
holding 8 sessions (the server's and its programs' resident sets), and
sessions opened and deleted per second.

Usage: /usr/bin/python3 bench/webdriver_bench.py build-test/bin/terminal-sim
"""
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.common.by import By
from selenium.webdriver.common.options import ArgOptions


def options(program):
    o = ArgOptions()
    o.set_capability("browserName", "terminal-sim")
    o.set_capability("terminal-sim:program", program)
    return o


def rss_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def children(pid):
    found = []
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/children" % (pid, task)) as f:
                found += [int(p) for p in f.read().split()]
        except FileNotFoundError:
            pass
    return found


def median_ms(action, times):
    samples = []
    for _ in range(times):
        start = time.perf_counter()
        action()
        samples.append((time.perf_counter() - start) * 1000)
    return statistics.median(samples), min(samples), max(samples)


def main(terminal_sim):
    with tempfile.TemporaryDirectory() as tmp:
        server = subprocess.Popen([terminal_sim, "--serve", "0", "--sessions", "8"], stdout=subprocess.PIPE, text=True,
                                  env=dict(os.environ, TMPDIR=tmp))
        url = server.stdout.readline().strip()
        d = webdriver.Remote(command_executor=url, options=options("Tarnell"))
        button = d.find_element(By.ID, "1002")
        # The baseline: the server's own answer, no session or program behind it.
        # (Selenium's own request path, as its commands take it.)
        status = lambda: d.command_executor._request("GET", url + "status")
        for name, action in [("GET status (the server alone)", status), ("GET title", lambda: d.title), ("GET element rect", lambda: button.rect),
                             ("POST find element", lambda: d.find_element(By.ID, "1003")),
                             ("POST element click (Back Light=20)", button.click)]:
            med, low, high = median_ms(action, 300)
            print("%-36s median %.3f ms (min %.3f, max %.3f), 300 commands" % (name, med, low, high))
        d.quit()

        idle = rss_kib(server.pid)
        drivers = [webdriver.Remote(command_executor=url, options=options(p)) for p in ["Velkin", "Tarnell"] * 4]
        programs = children(server.pid)
        total = rss_kib(server.pid) + sum(rss_kib(p) for p in programs)
        print("server idle: %d KiB resident; with 8 sessions: server %d KiB, its %d programs %d KiB, %d KiB in all"
              % (idle, rss_kib(server.pid), len(programs), total - rss_kib(server.pid), total))
        for driver in drivers:
            driver.quit()

        count = 50
        start = time.perf_counter()
        for i in range(count):
            webdriver.Remote(command_executor=url, options=options("Velkin")).quit()
        elapsed = time.perf_counter() - start
        print("sessions opened and deleted: %.1f a second (%d in %.2f s)" % (count / elapsed, count, elapsed))
        server.send_signal(signal.SIGTERM)
        server.wait()


if __name__ == "__main__":
    main(sys.argv[1])
