#!/usr/bin/env python3
"""Writes the man page heliops.6 from the README: the synopsis and the options come from its
"The command line" section (with its subsections), the files from its "Files" table, so the
page never says other than the README.

    make_manpage.py README.md VERSION OUT

writes OUT and its compressed copy OUT.gz (no time stamp in it, so the same README gives the
same bytes).

Fails (status 1) when a section it needs is missing or has nothing in it.
"""
import gzip
import re
import sys


def section(lines, title):
    """The lines under the level-2 heading `title`, up to the next level-2 heading."""
    try:
        start = lines.index("## " + title) + 1
    except ValueError:
        return None
    end = next((i for i in range(start, len(lines)) if lines[i].startswith("## ")), len(lines))
    return lines[start:end]


# Characters the README uses past ASCII, as roff names every output device knows (an ASCII
# terminal too); any other one as groff's code-point escape.
NAMED = {"\u2026": "...", "\u00d7": r"\(mu", "\u00b1": r"\(+-", "\u2013": r"\(en", "\u2014": r"\(em",
         "\u2019": "'", "\u2018": "`", "\u201c": r"\(lq", "\u201d": r"\(rq"}


def ascii_only(s):
    return "".join(c if ord(c) < 128 else NAMED.get(c, "\\[u%04X]" % ord(c)) for c in s)


def roff_text(s):
    """Inline markdown to roff: `code` and **strong** in bold, roff's own characters escaped."""
    out = []
    for i, part in enumerate(re.split(r"(`[^`]*`)", s)):
        if i % 2:  # a code span: shown as typed, its dashes real minus signs
            out.append(r"\fB" + part[1:-1].replace("\\", r"\e").replace("-", r"\-") + r"\fR")
        else:
            part = part.replace("\\", r"\e")
            out.append(re.sub(r"\*\*([^*]+)\*\*", r"\\fB\1\\fR", part))
    text = ascii_only("".join(out))
    return r"\&" + text if text[:1] in (".", "'") else text


def roff_verbatim(s):
    s = ascii_only(s.replace("\\", r"\e").replace("-", r"\-"))
    return r"\&" + s if s[:1] in (".", "'") else s


def body(lines):
    """Paragraphs, bullet lists, code blocks and ### subsections of a README section."""
    out, para, in_code = [], [], False

    def flush():
        if para:
            out.append(roff_text(" ".join(para)))
            para.clear()

    for line in lines:
        if line.startswith("```"):
            flush()
            out.append(".fi" if in_code else ".PP\n.nf")
            in_code = not in_code
        elif in_code:
            out.append(roff_verbatim(line))
        elif line.startswith("### "):
            flush()
            out.append(".SS " + roff_text(line[4:].strip()))
        elif line.startswith("- "):
            flush()
            out.append('.IP "\\(bu" 2')
            para.append(line[2:].strip())
        elif not line.strip():
            flush()
            if out and not out[-1].startswith("."):
                out.append(".PP")
        else:
            para.append(line.strip())
    flush()
    while out and out[-1] == ".PP":
        out.pop()
    return out


def files(lines):
    out = []
    for line in lines:
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 2 or cells[0] in ("what", "") or set(cells[0]) <= {"-"}:
            continue
        out += [".TP", roff_text(cells[1]), roff_text(cells[0][:1].upper() + cells[0][1:]) + "."]
    return out


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    readme, version, target = argv[1:]
    lines = open(readme, encoding="utf-8").read().splitlines()
    command = section(lines, "The command line")
    table = section(lines, "Files")
    if not command or not table:
        print(f"make_manpage.py: {readme} has no 'The command line' or no 'Files' section", file=sys.stderr)
        return 1
    # The first code block of the section is the synopsis; the rest describes the options.
    try:
        open_at = command.index("```")
        close_at = command.index("```", open_at + 1)
    except ValueError:
        print(f"make_manpage.py: {readme}: 'The command line' has no synopsis block", file=sys.stderr)
        return 1
    synopsis = [roff_verbatim(s) for s in command[open_at + 1 : close_at]]
    options = body(command[close_at + 1 :])
    file_rows = files(table)
    if not synopsis or not options or not file_rows:
        print(f"make_manpage.py: {readme}: the command line or the files section is empty", file=sys.stderr)
        return 1
    page = [
        '.TH HELIOPS 6 "" "heliops %s" "Games"' % version,
        ".SH NAME",
        r"heliops \- helicopter, commando and arcade jet action",
        ".SH SYNOPSIS",
        ".nf",
        *synopsis,
        ".fi",
        ".SH OPTIONS",
        *options,
        ".SH FILES",
        *file_rows,
        ".SH SEE ALSO",
        r"The README of the game, installed as \fB/usr/share/doc/heliops/README.md\fR with the package.",
    ]
    text = ("\n".join(page) + "\n").encode("ascii")
    with open(target, "wb") as f:
        f.write(text)
    with open(target + ".gz", "wb") as f:
        f.write(gzip.compress(text, compresslevel=9, mtime=0))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
