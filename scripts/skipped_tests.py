"""Prints each test a ctest JUnit report (ctest --output-junit) marks as
skipped, with the reason its output gives (GTEST_SKIP's message).

Usage: /usr/bin/python3 scripts/skipped_tests.py REPORT.xml
"""
import sys
import xml.etree.ElementTree as ET


def skipped(report):
    """(name, reason) of each skipped test case, in the report's order."""
    found = []
    for case in ET.parse(report).getroot().iter("testcase"):
        if case.get("status") != "notrun" and case.find("skipped") is None:
            continue
        out = case.findtext("system-out") or ""
        lines = out.splitlines()
        reason = ""
        for i, line in enumerate(lines):
            if line.rstrip().endswith("Skipped") and i + 1 < len(lines):
                reason = lines[i + 1].strip()
                break
        found.append((case.get("name"), reason or "(no reason given)"))
    return found


if __name__ == "__main__":
    for name, reason in skipped(sys.argv[1]):
        print(f"{name}: skipped: {reason}")
