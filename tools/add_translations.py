#!/usr/bin/env python3
"""Adds one language's texts to assets/localization/game.json without reformatting it.

Usage: tools/add_translations.py LANGUAGE TEXTS.json [TABLE]

TEXTS.json maps key names to texts ({"Menu.Play": "Jouer", ...}). Each text goes in as one
line at the end of its key's "Values" list (a key that already has a text in the language is an error),
and the language is appended to "_languages". Every other line of the table stays as it is, so
that edits to the table by others merge line by line. Fails, changing nothing, on a key name
the table lacks or on a key of the table that TEXTS.json leaves without a text.
"""
import json
import re
import sys


def entry(language, text, indent):
    return f'{indent}{{"Language": {json.dumps(language)}, "Text": {json.dumps(text, ensure_ascii=False)}}}'


def main(argv):
    if len(argv) not in (3, 4):
        sys.exit(__doc__)
    language, texts_path = argv[1], argv[2]
    table_path = argv[3] if len(argv) == 4 else "assets/localization/game.json"
    with open(texts_path, encoding="utf-8") as f:
        texts = json.load(f)
    with open(table_path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    names = [k["Name"] for k in json.loads("\n".join(lines))["_keys"]]
    unknown = sorted(set(texts) - set(names))
    missing = [n for n in names if n not in texts]
    if unknown or missing:
        sys.exit(f"{texts_path}: unknown keys {unknown}, keys without a text {missing}")

    out, i, key = [], 0, None
    while i < len(lines):
        line = lines[i]
        if m := re.match(r'\s*"_languages": \[(.*)\],?\s*$', line):
            langs = json.loads(f"[{m.group(1)}]")
            if language not in langs:
                line = line.replace("]", f", {json.dumps(language)}]", 1) if langs else line.replace("[]", f"[{json.dumps(language)}]")
        if m := re.match(r'\s*"Name": (".*"),\s*$', line):
            key = json.loads(m.group(1))
        if key is not None and (m := re.match(r'(\s*)"Values": \[\s*$', line)):
            close = m.group(1) + "]"
            block = []
            i += 1
            while not lines[i].startswith(close):
                block.append(lines[i])
                i += 1
            present = json.loads("[" + "\n".join(block) + "]")
            if any(v["Language"] == language for v in present):
                sys.exit(f"{table_path}: {key} already has a text in {language}")
            indent = m.group(1) + "  "
            if block:
                block[-1] = block[-1].rstrip() + ","
            out.append(line)
            out.extend(block)
            out.append(entry(language, texts[key], indent))
            key = None
            continue
        out.append(line)
        i += 1
    result = "\n".join(out)
    json.loads(result)
    with open(table_path, "w", encoding="utf-8") as f:
        f.write(result)


if __name__ == "__main__":
    main(sys.argv)
