#!/usr/bin/env python3
"""Every option a program accepts is named in its --help and its manual page,
and neither names an option the program does not take.

The options a program accepts are the option literals of its command-line
parsers; an option a text names is also tried on the program itself, which
must not call it unknown.
  options_documented_test.py SOURCE_DIR BIN_DIR MAN_DIR PROGRAM...
where the PROGRAMs are the data book's programs, from the list of the
programs.
"""
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

OPTION = re.compile(r"(?<![\w-])(--[a-z][a-z-]*[a-z]|-[a-z])(?![\w-])")
LITERAL = re.compile(r'"(--[a-z][a-z-]*[a-z]|-[a-z])[=" ]')

source_dir, bin_dir, man_dir = (Path(arg) for arg in sys.argv[1:4])
book_programs = sys.argv[4:]
if not book_programs:
    sys.exit("options_documented_test.py: no programs given")
failures = []


def fail(message):
    failures.append(message)


def parser_literals(files):
    found = set()
    for path in files:
        found |= set(LITERAL.findall(path.read_text(encoding="utf-8")))
    return found


def page_text(name):
    """The manual page as plain text: roff escapes and font changes undone."""
    roff = (man_dir / name).read_text(encoding="utf-8")
    text = re.sub(r"\\f[BIRP]", "", roff)
    text = text.replace("\\-", "-").replace("\\e", "\\").replace("\\&", "")
    return text


def run(args, cwd):
    env = dict(os.environ, XDG_DATA_HOME=str(cwd / "data"), XDG_RUNTIME_DIR=str(cwd), TMPDIR=str(cwd))
    return subprocess.run(args, cwd=cwd, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                          text=True, timeout=30)


def called_unknown(result, option):
    return re.search(r"unknown option '?" + re.escape(option) + r"'?(\s|$)", result.stderr) is not None


def fits(program, text):
    for number, line in enumerate(text.splitlines(), 1):
        if len(line) > 79:
            fail(f"{program} --help: line {number} has {len(line)} columns: {line}")


def agree(program, accepted, help_options, page_options):
    for option in sorted(accepted - help_options):
        fail(f"{program}: {option} is accepted but --help does not name it")
    for option in sorted(accepted - page_options):
        fail(f"{program}: {option} is accepted but the manual page does not name it")
    for option in sorted(help_options - accepted):
        fail(f"{program}: --help names {option}, which no parser takes")
    for option in sorted(page_options - accepted):
        fail(f"{program}: the manual page names {option}, which no parser takes")


with tempfile.TemporaryDirectory() as scratch:
    scratch = Path(scratch)
    (scratch / "data").mkdir()
    probe = "--no-such-option-probe"

    # The launcher.
    launcher = str(bin_dir / "datalith")
    accepted = parser_literals([source_dir / "launcher/src/options.cpp"])
    help_text = run([launcher, "--help"], scratch).stdout
    fits("datalith", help_text)
    page_options = set(OPTION.findall(page_text("datalith.1")))
    # The page also tells what the programs of the data book answer.
    programs_accept = parser_literals([source_dir / "dos/src/program_arguments.cpp"])
    agree("datalith", accepted, set(OPTION.findall(help_text)), page_options - (programs_accept - accepted))
    for option in sorted(page_options):
        result = run([launcher, option, probe], scratch)
        if option in accepted and called_unknown(result, option):
            fail(f"datalith calls {option} unknown")
    for option in sorted(programs_accept):
        if option not in page_options:
            fail(f"datalith(1) does not say that the programs take {option}")

    # The programs of the data book: --help, -h and --version only.
    for program in book_programs:
        path = str(bin_dir / program)
        if not os.access(path, os.X_OK):
            fail(f"{program} is not built in {bin_dir}")
            continue
        help_text = run([path, "--help"], scratch).stdout
        fits(program, help_text)
        if not help_text.startswith("usage: " + program):
            fail(f"{program} --help: no usage line")
        named = set(OPTION.findall(help_text))
        for option in sorted(programs_accept - named):
            fail(f"{program}: {option} is accepted but --help does not name it")
        for option in sorted(named - programs_accept - accepted):
            fail(f"{program}: --help names {option}, which neither it nor datalith takes")
        for option in sorted(programs_accept):
            # They take one argument at most, so the option is tried alone.
            result = run([path, option], scratch)
            if result.returncode != 0 or called_unknown(result, option):
                fail(f"{program} does not take {option}")

    # The catalogue tool: the top level and every command.
    tool = str(bin_dir / "datalith-catalog")
    catalog_sources = [p for p in (source_dir / "tools/catalog/src").glob("*.cpp") if p.name != "commands.cpp"]
    accepted = parser_literals(catalog_sources)
    top_help = run([tool, "--help"], scratch).stdout
    fits("datalith-catalog", top_help)
    commands = re.findall(r"^  ([a-z]+) ", top_help.split("commands:", 1)[1], re.MULTILINE)
    if len(commands) < 2:
        fail("datalith-catalog --help lists no commands")
    help_options = set(OPTION.findall(top_help))
    page = page_text("datalith-catalog.1")
    for command in commands:
        command_help = run([tool, command, "--help"], scratch).stdout
        fits("datalith-catalog " + command, command_help)
        if not command_help.startswith("usage: datalith-catalog " + command):
            fail(f"datalith-catalog {command} --help: no usage line")
        if command_help.strip() not in re.sub(r"\n\.[A-Za-z]+[^\n]*", "", page):
            # The page holds the text itself; compare word for word.
            words = lambda text: re.sub(r"\s+", " ", text).strip()
            body = words(re.sub(r"^\.[A-Za-z]+.*$", "", page, flags=re.MULTILINE))
            if words(command_help.replace("usage: ", "")) not in body:
                fail(f"datalith-catalog({command}): the manual page does not hold its --help text")
        usage = command_help.split("\n\n", 1)[0]
        for option in sorted(set(OPTION.findall(usage))):
            if called_unknown(run([tool, command, option, probe], scratch), option):
                fail(f"datalith-catalog {command} calls {option}, named in its usage, unknown")
            else:
                # Some options are named by the guides' descriptions, not by a
                # literal of the parser: the command taking it is the proof.
                accepted.add(option)
        help_options |= set(OPTION.findall(command_help))
    agree("datalith-catalog", accepted, help_options, set(OPTION.findall(page)))
    if not called_unknown(run([tool, "list", probe], scratch), probe):
        fail("the probe is not called unknown: the test cannot tell an unknown option")

for message in failures:
    print(message)
sys.exit(1 if failures else 0)
