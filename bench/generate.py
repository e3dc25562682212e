#!/usr/bin/env python3
"""Writes an Orvanta data file (.orv) of N items with a realistic outline, and optionally the
same items as a Taskwarrior import file (JSON lines), for benchmarks and comparisons.

The tree: one root with the Inbox first, areas of responsibility, goals under areas, projects
under goals and areas, tasks nested up to three levels under projects, ideas; twelve contexts
(places, people, computers, phones) with sub-context relations; tags from a small vocabulary;
notes on some items; about a quarter of the tasks done. Dates are written as d.M.yyyy H:mm:ss
(read the file with LC_ALL=cs_CZ.UTF-8 or any locale using that form).
"""
import argparse
import datetime as dt
import json
import random
import uuid
from xml.sax.saxutils import escape

INBOX = "{79D15CE4-949B-4CE5-A9AD-80A7103FC958}"
ANYWHERE = "{AC378A1A-C28D-4D18-8C75-43BE352DB025}"
VERBS = ["Call", "Write", "Buy", "Fix", "Plan", "Review", "Send", "Clean", "Book", "Check",
         "Prepare", "Order", "Read", "Pay", "Update", "Ask", "Draft", "Sort", "Print", "Meet"]
NOUNS = ["report", "invoice", "garden", "car", "tickets", "dentist", "budget", "slides",
         "letter", "roof", "contract", "photos", "bike", "website", "backup", "kitchen",
         "taxes", "présentation", "žádost", "schůzka", "návrh", "údržba"]
TAGS = ["home", "work", "urgent", "someday", "errand", "waiting", "money", "health",
        "family", "computer", "reading", "garden"]
CONTEXTS = [("Home", "Place"), ("Office", "Place"), ("Shop", "Place"), ("Garden", "Place"),
            ("Jane", "Person"), ("Peter", "Person"), ("Boss", "Person"), ("Laptop", "Computer"),
            ("Desktop", "Computer"), ("Mobile", "Phone"), ("Office phone", "Phone"),
            ("Kitchen", "Place")]
RELATIONS = [(0, 3), (0, 11), (1, 6), (1, 8), (1, 10), (7, 8), (9, 10)]


def guid(rng):
    return "{" + str(uuid.UUID(int=rng.getrandbits(128), version=4)).upper() + "}"


def fmt(moment):
    text = f"{moment.day}.{moment.month}.{moment.year}"
    if (moment.hour, moment.minute, moment.second) != (0, 0, 0):
        text += f" {moment.hour}:{moment.minute:02d}:{moment.second:02d}"
    return text


class Item:
    __slots__ = ("id", "parent", "children", "name", "type", "fields")

    def __init__(self, ident, parent, name, kind):
        self.id, self.parent, self.name, self.type = ident, parent, name, kind
        self.children = []
        self.fields = {}
        if parent:
            parent.children.append(self)


def build(n, rng, base):
    contexts = [(guid(rng), name, kind) for name, kind in CONTEXTS]
    root = Item(guid(rng), None, "Life", "Area")
    items = [root]
    inbox = Item(INBOX, root, "Inbox", "Area")
    items.append(inbox)

    def add(parent, kind, name=None):
        it = Item(guid(rng), parent, name or f"{rng.choice(VERBS)} {rng.choice(NOUNS)}", kind)
        items.append(it)
        return it

    areas = [add(root, "Area", f"Area {i + 1}") for i in range(min(8, max(1, n // 200)))]
    goals, projects = [], []
    while len(items) < n:
        r = rng.random()
        if r < 0.03:
            goals.append(add(rng.choice(areas), "Goal"))
        elif r < 0.15 or not projects:
            parent = rng.choice(goals) if goals and rng.random() < 0.6 else rng.choice(areas)
            projects.append(add(parent, "Project"))
        elif r < 0.22:
            add(rng.choice([inbox] + areas), "Idea")
        else:
            parent = rng.choice(projects)
            depth = 0
            while parent.children and rng.random() < 0.3 and depth < 3:
                child = rng.choice(parent.children)
                if child.type != "Task":
                    break
                parent, depth = child, depth + 1
            add(parent, "Task")
    for it in items:
        it.fields = fields_for(it, rng, base, contexts)
    return root, items, contexts


def fields_for(it, rng, base, contexts):
    accomplish = "Once"
    nextdate = base - dt.timedelta(days=rng.randint(0, 400), seconds=rng.randint(0, 86399))
    r = rng.random()
    if it.type == "Task" and r < 0.10:
        accomplish = "Routinely"
        nextdate = base + dt.timedelta(days=rng.randint(-10, 30))
    elif it.type in ("Task", "Project") and r < 0.25:
        accomplish = "By due date"
        nextdate = base + dt.timedelta(days=rng.randint(-10, 60), hours=rng.randint(0, 23))
    elif it.type == "Task" and r < 0.32:
        accomplish = "By calendar"
        nextdate = dt.datetime(base.year, base.month, base.day, rng.randint(7, 19),
                               rng.choice([0, 30])) + dt.timedelta(days=rng.randint(-5, 20))
    done = it.type in ("Task", "Project") and rng.random() < 0.25 and accomplish != "Routinely"
    status = "Finished" if done else rng.choice(["Active"] * 6 + ["Unclear", "Delegated",
                                                                    "Suspended"])
    created = base - dt.timedelta(days=rng.randint(30, 800), seconds=rng.randint(0, 86399))
    tags = ", ".join(rng.sample(TAGS, rng.choice([0, 0, 1, 1, 2, 3])))
    note = ""
    if rng.random() < 0.2:
        note = f"Remember: {rng.choice(NOUNS)} & {rng.choice(NOUNS)} <see mail>\nline two"
    ctx = ANYWHERE if rng.random() < 0.3 else rng.choice(contexts)[0]
    return {
        "context_id": ctx,
        "importance": str(rng.choice([0, 20, 40, 50, 60, 80, 100])),
        "effort": str(rng.choice([10, 30, 50, 70, 90])),
        "note": note,
        "tasktype": it.type,
        "accomplishtype": accomplish,
        "repeattype": rng.choice(["days", "weeks", "months", "years"]),
        "repeatvalue": str(rng.randint(1, 3) if accomplish == "Routinely" else 0),
        "nextdate": fmt(nextdate),
        "leadtype": "days",
        "leadvalue": str(rng.choice([0, 0, 1, 2, 3])),
        "durationtype": rng.choice(["minutes", "hours"]),
        "durationvalue": rng.choice(["30", "1,5", "2", "45"]),
        "status": status,
        "calendarcolor": str(rng.choice([-16777212, 255, 65280, 16711680])),
        "tags": tags,
        "created": fmt(created),
        "lastmodified": fmt(created + dt.timedelta(days=rng.randint(0, 20))),
        "checked": "true" if done else "false",
        "dependonprevious": "true" if rng.random() < 0.05 else "false",
        "_done": done,
    }


def write_orv(path, root, contexts, base, rng):
    out = ['<?xml version="1.0" encoding="UTF-8"?><document><header>',
           "<application>Orvanta</application><appversion>1.0.0</appversion>",
           f"<fileversion>1</fileversion><saved>{fmt(base)}</saved>",
           "<nextbackupno>0</nextbackupno></header><tasks>"]
    order = ["context_id", "name", "importance", "effort", "note", "tasktype", "accomplishtype",
             "repeattype", "repeatvalue", "nextdate", "leadtype", "leadvalue", "durationtype",
             "durationvalue", "status", "calendarcolor", "tags", "created", "lastmodified",
             "checked", "dependonprevious"]
    stack = [(root, 0)]
    while stack:
        it, sortorder = stack.pop()
        f = dict(it.fields, name=it.name)
        out.append(f"<task><id>{it.id}</id><parentid>{it.parent.id if it.parent else 'root'}"
                   "</parentid>")
        out.extend(f"<{k}>{escape(f[k])}</{k}>" for k in order)
        if it.parent:
            out.append("<parentexpanded>true</parentexpanded>")
        expanded = "true" if it.children and rng.random() < 0.5 else "false"
        out.append(f"<expanded>{expanded}</expanded><sortorder>{sortorder}</sortorder></task>")
        for i, child in reversed(list(enumerate(it.children))):
            stack.append((child, i))
    out.append("</tasks><contexts>")
    for ident, name, kind in contexts:
        out.append(f"<context><id>{ident}</id><name>{escape(name)}</name><parameter></parameter>"
                   f"<contexttype>{kind}</contexttype></context>")
    out.append("</contexts><subcontexts>")
    for p, c in RELATIONS:
        out.append(f"<subcontext><parentid>{contexts[p][0]}</parentid>"
                   f"<childid>{contexts[c][0]}</childid></subcontext>")
    out.append("</subcontexts></document>")
    with open(path, "w", encoding="utf-8") as fh:
        fh.write("".join(out))


def tw_time(moment):
    # Taskwarrior keeps UTC; the generated moments are taken as UTC too, which keeps both
    # programs' lists the same size for the comparison.
    return moment.strftime("%Y%m%dT%H%M%SZ")


def parse_fmt(text):
    day, _, clock = text.partition(" ")
    d, m, y = (int(x) for x in day.split("."))
    h, mi, s = (int(x) for x in clock.split(":")) if clock else (0, 0, 0)
    return dt.datetime(y, m, d, h, mi, s)


def write_taskwarrior(path, items, contexts, base):
    """The same items as Taskwarrior tasks: the outline path as a dotted project, the context
    and tags as tags, due dates, appointments as scheduled, routine items as waiting until
    their next date, notes as annotations, and 'depends on the previous item' as a dependency
    on the previous sibling, so both programs carry the same facts into their lists."""
    names = {c[0]: c[1] for c in contexts}
    exported = {it.id for it in items if it.type in ("Task", "Project", "Idea")}

    def project_of(it):
        path, p = [], it.parent
        while p is not None and p.parent is not None:
            path.append(p.name.replace(" ", "_").replace(".", "_"))
            p = p.parent
        return ".".join(reversed(path))

    with open(path, "w", encoding="utf-8") as fh:
        for it in items:
            if it.id not in exported:
                continue
            f = it.fields
            created = parse_fmt(f["created"])
            entry = {
                "uuid": it.id.strip("{}").lower(),
                "description": it.name,
                "status": "completed" if f["_done"] else "pending",
                "entry": tw_time(created),
                "modified": tw_time(parse_fmt(f["lastmodified"])),
                "project": project_of(it),
                "priority": {"100": "H", "80": "H", "60": "M", "50": "M"}.get(f["importance"], "L"),
                "tags": [t.strip() for t in f["tags"].split(",") if t.strip()],
            }
            nextdate = parse_fmt(f["nextdate"])
            if f["accomplishtype"] == "By due date":
                entry["due"] = tw_time(nextdate)
            elif f["accomplishtype"] == "By calendar":
                entry["scheduled"] = tw_time(nextdate)
            elif f["accomplishtype"] == "Routinely" and nextdate > base:
                entry["wait"] = tw_time(nextdate)
            if f["_done"]:
                entry["end"] = tw_time(parse_fmt(f["lastmodified"]))
            if f["context_id"] != ANYWHERE:
                entry["tags"].append("ctx_" + names[f["context_id"]].replace(" ", "_"))
            if f["note"]:
                entry["annotations"] = [{"entry": tw_time(created), "description": line}
                                        for line in f["note"].split("\n")]
            if f["dependonprevious"] == "true" and it.parent is not None:
                siblings = it.parent.children
                i = siblings.index(it)
                if i > 0 and siblings[i - 1].id in exported:
                    entry["depends"] = siblings[i - 1].id.strip("{}").lower()
            fh.write(json.dumps(entry, ensure_ascii=False) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("count", type=int, help="number of items")
    ap.add_argument("output", help="the .orv file to write")
    ap.add_argument("--taskwarrior", help="also write the items as Taskwarrior JSON lines here")
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    rng = random.Random(args.seed)
    base = dt.datetime(2026, 3, 15, 10, 30, 0)
    root, items, contexts = build(args.count, rng, base)
    write_orv(args.output, root, contexts, base, rng)
    if args.taskwarrior:
        write_taskwarrior(args.taskwarrior, items, contexts, base)


if __name__ == "__main__":
    main()
