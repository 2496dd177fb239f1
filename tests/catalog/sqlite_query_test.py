#!/usr/bin/env python3
"""The SQLite export as a maintainer uses it from Python: the same devices as
search, the package names through the view, and a changed database written
back (or refused) by import --sqlite.

usage: sqlite_query_test.py DATALITH-CATALOG DISKETTE-DIR
"""
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOOL = ""
DISKETTE = ""


def run(*args, check=True):
    result = subprocess.run([TOOL, *args], capture_output=True, text=True, errors="surrogateescape",
                            timeout=60)
    if check and result.returncode != 0:
        raise AssertionError(f"{args}: exit {result.returncode}: {result.stderr}")
    return result


def search_parts(directory, *args):
    out = run("search", directory, *args, "--all").stdout.splitlines()
    return [line.split("\t")[0] for line in out[1:]]


class SqliteExport(unittest.TestCase):
    def setUp(self):
        self.work = Path(tempfile.mkdtemp())
        self.diskette = self.work / "diskette"
        shutil.copytree(DISKETTE, self.diskette)
        self.database = self.work / "diskette.db"
        run("export", str(self.diskette), "--sqlite", str(self.database))
        self.db = sqlite3.connect(self.database)

    def tearDown(self):
        self.db.close()
        shutil.rmtree(self.work)

    def test_queries_find_the_devices_search_finds(self):
        # The current regulators from 1 to 100 volts, any regulator current.
        tool = search_parts(str(self.diskette), "--application", "3", "--first", "1", "1", "100",
                            "--second", "2", "0", "0")
        rows = self.db.execute(
            "SELECT part_number FROM DATCR WHERE limiting_voltage BETWEEN ? AND ? "
            "AND regulator_current BETWEEN ? AND ?", (1, 100, 0, 99999)).fetchall()
        self.assertTrue(tool)
        self.assertEqual(sorted(tool), sorted(r[0] for r in rows))
        # DYNAVOLT P-channel devices: BVDSS from -99999 to 0.
        tool = search_parts(str(self.diskette), "--category", "3", "--first", "1", "0", "0",
                            "--second", "4", "0", "0")
        rows = self.db.execute(
            "SELECT part_number FROM DATA3 WHERE bvdss BETWEEN -99999 AND 0 AND rds_on BETWEEN 0 AND 99999"
        ).fetchall()
        self.assertTrue(tool)
        self.assertEqual(sorted(tool), sorted(r[0] for r in rows))

    def test_typed_columns_view_and_meta(self):
        types = {row[1]: row[2] for row in self.db.execute("PRAGMA table_info(DATAMP)")}
        self.assertEqual(types["part_number"], "TEXT")
        self.assertEqual(types["noise"], "REAL")
        (name,) = self.db.execute(
            "SELECT package_name FROM devices WHERE file = 'DATAMP' AND part_number = '2N4416'").fetchone()
        listed = run("list", str(self.diskette), "--file", "DATAMP").stdout.splitlines()
        row = next(line.split("\t") for line in listed if line.split("\t")[2] == "2N4416")
        self.assertEqual(name, row[3])
        meta = dict(self.db.execute("SELECT key, value FROM meta"))
        self.assertEqual(meta["diskette"], "diskette")
        self.assertEqual(meta["tool_version"], run("--version").stdout.split()[-1])
        xref = [r[0] for r in self.db.execute("SELECT name FROM pragma_table_info('XREF')")]
        self.assertEqual(xref, ["record", "cross_referenced", "replacement"])

    def test_a_changed_database_is_written_back_and_bad_values_are_refused(self):
        self.db.execute("UPDATE DATAMP SET noise = ? WHERE part_number = ?", (7.5, "2N4416"))
        self.db.commit()
        back = self.work / "back"
        back.mkdir()
        run("import", str(back), "--sqlite", str(self.database))
        self.assertIn('"2N4416",5,-0.1,7.5,', (back / "DATAMP").read_text(encoding="latin-1"))
        self.assertEqual(run("diff", str(self.diskette), str(back), check=False).stdout,
                         'DATAMP: changed "2N4416" noise: "6" -> "7.5"\n')

        self.db.execute("UPDATE DATAMP SET noise = ? WHERE part_number = ?", ("loud", "2N4416"))
        self.db.execute("UPDATE XREF SET replacement = ? WHERE record = 1", ("A\r\nB",))
        self.db.commit()
        before = (back / "DATAMP").read_bytes()
        refused = run("import", str(back), "--sqlite", str(self.database), check=False)
        self.assertEqual(refused.returncode, 1)
        self.assertIn('table DATAMP, record', refused.stderr)
        self.assertIn('noise is not a number: "loud"', refused.stderr)
        self.assertIn('replacement holds a double quote, CR, LF or 0x1A', refused.stderr)
        self.assertEqual((back / "DATAMP").read_bytes(), before)

    def test_values_single_precision_cannot_hold_are_refused(self):
        back = self.work / "back"
        back.mkdir()
        for value, why in ((1e50, "beyond single precision"), (-1e-50, "too small for single precision")):
            self.db.execute("UPDATE DATAMP SET noise = ? WHERE part_number = ?", (value, "2N4416"))
            self.db.commit()
            refused = run("import", str(back), "--sqlite", str(self.database), check=False)
            self.assertEqual(refused.returncode, 1, refused.stderr)
            self.assertIn("noise is " + why, refused.stderr)
            self.assertEqual(list(back.iterdir()), [])

    def test_search_rows_as_json_carry_the_package_name(self):
        import json
        rows = json.loads(run("search", str(self.diskette), "--application=1", "--first", "1", "0", "0",
                              "--second=2", "0", "0", "--format=json", check=False).stdout)
        self.assertEqual(len(rows), 12)
        names = dict(self.db.execute(
            "SELECT part_number, package_name FROM devices WHERE file = 'DATAMP'").fetchall())
        for row in rows:
            self.assertEqual(row["file"], "DATAMP")
            self.assertEqual(row["package_name"], names[row["part_number"]])


class HostileDatabases(unittest.TestCase):
    """Databases changed by someone else: nothing in them is trusted, run or shown raw."""

    def setUp(self):
        self.work = Path(tempfile.mkdtemp())
        self.database = self.work / "diskette.db"
        run("export", DISKETTE, "--sqlite", str(self.database))
        self.back = self.work / "back"
        self.back.mkdir()

    def tearDown(self):
        shutil.rmtree(self.work)

    def change(self, *statements):
        db = sqlite3.connect(self.database)
        for statement in statements:
            db.execute(statement)
        db.commit()
        db.close()

    def refused(self):
        result = subprocess.run([TOOL, "import", str(self.back), "--sqlite", str(self.database)],
                                capture_output=True, timeout=20)
        self.assertNotEqual(result.returncode, 0)
        self.assertEqual(list(self.back.iterdir()), [], "nothing written")
        for byte in result.stderr:
            self.assertTrue(byte >= 0x20 and byte != 0x7F or byte == 0x0A, f"raw byte {byte:#x} on stderr")
        return result.stderr.decode("utf-8")

    def test_a_missing_column_is_refused_not_read_as_its_name(self):
        self.change("DROP VIEW devices", "ALTER TABLE DATAMP DROP COLUMN part_number")
        self.assertIn('table "DATAMP" has no column part_number', self.refused())

    def test_views_are_refused_before_they_run(self):
        endless = ("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
                   "SELECT x AS record, 'A' AS part_number, x AS package FROM n")
        cases = [
            ("a data table", ["DROP VIEW devices", "DROP TABLE DATAMP", f"CREATE VIEW DATAMP AS {endless}"],
             '"DATAMP" is a view; import reads only tables'),
            ("the list of files", ["ALTER TABLE files RENAME TO old_files",
                                   "CREATE VIEW files AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL "
                                   "SELECT x + 1 FROM n) SELECT 'DATAMP' AS name FROM n"],
             '"files" is a view'),
            ("the meta table", ["ALTER TABLE meta RENAME TO old_meta",
                                "CREATE VIEW meta AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL "
                                "SELECT x + 1 FROM n) SELECT 'format' AS key, x AS value FROM n"],
             "not a database that 'export --sqlite' wrote"),
        ]
        for what, statements, message in cases:
            with self.subTest(what):
                run("export", DISKETTE, "--sqlite", str(self.database))
                self.change(*statements)
                self.assertIn(message, self.refused())

    def test_names_from_the_database_are_shown_escaped(self):
        hostile = "\x1b]0;owned\x07\x1b[2J"
        self.change(f"INSERT INTO files(name, guide, kind, count_text) VALUES ('{hostile}', 'fet', 'device', '1')")
        self.assertIn("\\x1B]0;owned\\x07\\x1B[2J", self.refused())
        # SQLite's own messages quote the schema's names.
        run("export", DISKETTE, "--sqlite", str(self.database))
        self.change("DROP VIEW devices", "DROP TABLE DATAMP", f'CREATE VIEW DATAMP AS SELECT * FROM "{hostile}"')
        self.refused()
        run("export", DISKETTE, "--sqlite", str(self.database))
        self.change("PRAGMA writable_schema = ON",
                    f"INSERT INTO sqlite_master VALUES ('table', '{hostile}', '{hostile}', 0, 'CREATE TABLE x(')")
        self.refused()


if __name__ == "__main__":
    TOOL, DISKETTE = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
