"""terminal-sim test's reports read as their consumers read them: the JUnit
XML by junitparser (as CI servers read it), the TAP by Perl's prove, and the
examples' suite run whole, in shards, through both.

Usage: /usr/bin/python3 reports_test.py TERMINAL_SIM EXAMPLES_FOLDER
"""
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

from junitparser import Failure, JUnitXml

TERMINAL_SIM = ""
EXAMPLES = ""


def run(args, tmp):
    """terminal-sim ARGS, its leftovers kept in `tmp`."""
    env = dict(os.environ, TMPDIR=tmp)
    return subprocess.run([TERMINAL_SIM, *args], capture_output=True, text=True, env=env, stdin=subprocess.DEVNULL)


def cases(report):
    """Every testcase of a report, as (classname, name, failure message or None)."""
    xml = JUnitXml.fromfile(report)
    suites = list(xml) if isinstance(xml, JUnitXml) else [xml]
    found = []
    for suite in suites:
        for case in suite:
            failures = [r for r in case.result if isinstance(r, Failure)]
            found.append((case.classname, case.name, failures[0].message if failures else None,
                          failures[0].text if failures else None))
    return suites, found


class Reports(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.tmp = self.dir.name
        self.addCleanup(self.dir.cleanup)

    def write(self, name, text):
        path = pathlib.Path(self.tmp, name)
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
        return str(path)

    def test_the_examples_pass_and_their_report_names_each_script(self):
        report = os.path.join(self.tmp, "examples.xml")
        r = run(["test", "--junit", report, EXAMPLES], self.tmp)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        scripts = sorted(p.relative_to(EXAMPLES) for p in pathlib.Path(EXAMPLES).rglob("*.script"))
        suites, found = cases(report)
        self.assertEqual(len(suites), 1)
        self.assertEqual(suites[0].tests, len(scripts))
        self.assertEqual(suites[0].failures, 0)
        self.assertEqual(sorted((c, n) for c, n, _, _ in found),
                         sorted((str(p.parent).replace("/", "."), p.stem) for p in scripts))
        self.assertTrue(r.stdout.endswith(f"\n{len(scripts)} passed, 0 failed\n"), r.stdout)

    def test_a_failure_holds_its_line_and_account_whatever_the_script_holds(self):
        # A check whose text holds quotes, markup, a CDATA end and controls.
        nasty = r'say \"hi\" <b> & ]]> \u0001\u001b[31m \ufffe'
        self.write("suite/velkin/nasty.script", f'program Velkin\nexpect-text 1000 "{nasty}"\nok\n')
        self.write("suite/velkin/passes.script", 'program Velkin\nexpect-text 1000 "SIM00001"\nok\n')
        self.write("suite/header/bad.script", "program Velkin\noptions --state /tmp\nok\n")
        report = os.path.join(self.tmp, "r.xml")
        r = run(["test", "--junit", report, os.path.join(self.tmp, "suite")], self.tmp)
        self.assertEqual(r.returncode, 1, r.stderr)
        suites, found = cases(report)
        self.assertEqual((suites[0].tests, suites[0].failures, suites[0].errors), (3, 2, 0))
        by_name = {(c, n): (m, t) for c, n, m, t in found}
        self.assertEqual(sorted(by_name), [("header", "bad"), ("velkin", "nasty"), ("velkin", "passes")])
        self.assertIsNone(by_name[("velkin", "passes")][0])
        message, text = by_name[("velkin", "nasty")]
        self.assertEqual(message, 'line 2: expect-text 1000 "say \\"hi\\" <b> & ]]> \\u0001\\u001b[31m \\ufffe" '
                                  'does not hold: found "SIM00001"; the run stops')
        # The account, then what the run said on standard error.
        self.assertIn("! check expect-text 1000 ", text)
        self.assertIn("the program ends with exit code 0; the run's status is 1", text)
        self.assertIn(message, text)
        self.assertIn("line 2: options: --state does not shape the run", by_name[("header", "bad")][0])

    def test_tap_reads_as_prove_reads_it(self):
        self.write("suite/a.script", "program Velkin\nok\n")
        self.write("suite/b#1.script", 'program Velkin\nexpect-text 1000 "no"\nok\n')
        self.write("suite/c.script", "program Tarnell\nok\n")
        r = run(["test", "--tap", "--jobs", "3", os.path.join(self.tmp, "suite")], self.tmp)
        self.assertEqual(r.returncode, 1)
        tap = self.write("out.tap", r.stdout)
        prove = subprocess.run(["prove", "--exec", "cat", tap], capture_output=True, text=True)
        self.assertNotEqual(prove.returncode, 0, prove.stdout)
        self.assertIn("Failed 1/3 subtests", prove.stdout)
        self.assertIn("Failed test:  2", prove.stdout)
        self.assertNotIn("out of sequence", prove.stdout + prove.stderr)
        self.assertTrue(r.stderr.endswith("2 passed, 1 failed\n"), r.stderr)

    def test_shards_run_the_examples_once_between_them(self):
        whole = os.path.join(self.tmp, "whole.xml")
        self.assertEqual(run(["test", "--junit", whole, EXAMPLES], self.tmp).returncode, 0)
        everything = sorted((c, n) for c, n, _, _ in cases(whole)[1])
        for shards in range(1, 5):
            seen = []
            for k in range(1, shards + 1):
                report = os.path.join(self.tmp, f"{k}-of-{shards}.xml")
                r = run(["test", "--shard", f"{k}/{shards}", "--junit", report, EXAMPLES], self.tmp)
                self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
                seen += [(c, n) for c, n, _, _ in cases(report)[1]]
                # And TAP for each, which prove takes as passing.
                tap = self.write(f"{k}-of-{shards}.tap",
                                 run(["test", "--shard", f"{k}/{shards}", "--tap", EXAMPLES], self.tmp).stdout)
                prove = subprocess.run(["prove", "--exec", "cat", tap], capture_output=True, text=True)
                self.assertEqual(prove.returncode, 0, prove.stdout)
            self.assertEqual(sorted(seen), everything, f"{shards} shards")


if __name__ == "__main__":
    TERMINAL_SIM, EXAMPLES = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
