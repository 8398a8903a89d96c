#!/usr/bin/env bash
# Checks that every relative link and picture of README.md and docs/*.md names a file that
# exists and, where it names a heading (file.md#heading), a heading of that file, spelt as
# GitHub spells a heading's anchor.
set -euo pipefail
cd "$(dirname "$0")/.."

python3 - README.md docs/*.md <<'EOF'
import os, re, sys

def anchors(path):
    found = set()
    in_code = False
    for line in open(path, encoding="utf-8"):
        if line.startswith("```"):
            in_code = not in_code
        if in_code or not line.startswith("#"):
            continue
        title = line.lstrip("#").strip().lower()
        title = re.sub(r"[^\w\- ]", "", title)
        found.add(title.replace(" ", "-"))
    return found

bad = 0
for page in sys.argv[1:]:
    text = open(page, encoding="utf-8").read()
    # Indented blocks are commands, not links.
    text = "\n".join(l for l in text.splitlines() if not l.startswith("    "))
    for target in re.findall(r"\]\(([^)\s]+)\)", text):
        if re.match(r"[a-z]+:", target):
            continue
        path, _, anchor = target.partition("#")
        file = os.path.normpath(os.path.join(os.path.dirname(page), path)) if path else page
        if not os.path.exists(file):
            print(f"{page}: {target}: no such file")
            bad += 1
        elif anchor and anchor not in anchors(file):
            print(f"{page}: {target}: no such heading")
            bad += 1
sys.exit(1 if bad else 0)
EOF
echo "Every link of README.md and docs/ resolves."
