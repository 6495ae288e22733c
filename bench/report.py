#!/usr/bin/env python3
"""Prints every benchmark figure beside its floor as a ratio, against the goals.

Reads the JSON files that Google Benchmark wrote (--benchmark_out). Benchmarks come in pairs
"<name>/floor" and "<name>/subject"; a counter that both carry (peak_rss_kib) is compared too.
Two more figures are shown for information and have no goal: "<name>/least" (what the
operation cannot soundly do without, e.g. durable writes) against the same floor, and
"<name>/bare" (a lower floor than the real one, e.g. a bare window) with the subject over it.
Exits non-zero when a ratio misses its goal.
"""
import json
import sys

GOALS = {
    "deck_decode": 1.2,
    "card_change": 1.3,
    "startup": 1.1,
    "startup.peak_rss_kib": 1.1,
    "startup_cp1252": 1.15,
    "startup_utf8": 1.15,
    "nine_draw": 1.3,
    "list_fill": 3.0,
    # Against the same work made durable: both files written and synced.
    "list_save": 1.5,
    "list_delete": 1.5,
    "line_merge": 4.0,
    "line_undo": 4.0,
}

# Goals set against another figure of the same run: a keystroke of the find bar may take at most
# 1.5 times as long as narrowing the list by kind, the card statistics (which read each line's
# date, kind and cards) three times.
RELATIVE_GOALS = {
    "list_search_card": ("list_fill", 1.5),
    "list_search_text": ("list_fill", 1.5),
    "list_stats": ("list_fill", 3.0),
}

# Goals in absolute terms (milliseconds, or KiB for a memory row), printed as the ratio to the
# floor that they allow: the first End after the start (until the list is painted) on 100,000
# and on a million lines, and the memory of the program showing a million lines.
ABSOLUTE_GOALS = {
    "list_show": 60.0,
    "list_show_1m": 300.0,
    "list_memory_1m.rss_kib": 160 * 1024.0,
}

# A million lines: at most ten times the time the same operation may take on 100,000 lines.
SCALED_GOALS = {
    "list_fill_1m": ("list_fill", 10.0),
    "list_search_card_1m": ("list_search_card", 10.0),
    "list_search_text_1m": ("list_search_text", 10.0),
    "list_stats_1m": ("list_stats", 10.0),
}
# Goals in time itself: with a journal of 100,000 lines a change of span or of the chosen card
# in the card statistics answers within 50 ms; two journals of a million lines are joined
# within a second.
ABSOLUTE_MS = {
    "story_span": 50.0,
    "story_card": 50.0,
    # A list of 100,000 lines: its PDF within 10 s, its print preview's first page within 2 s.
    "list_pdf": 10000.0,
    "list_preview": 2000.0,
    "line_merge_1m": 1000.0,
}
TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}


def main(paths):
    runs = {}
    for path in paths:
        with open(path) as f:
            for b in json.load(f)["benchmarks"]:
                if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                    continue
                name = b["run_name"] if "run_name" in b else b["name"]
                parts = name.split("/")  # "<name>/<role>[/iterations:N/real_time]"
                if len(parts) < 2 or parts[1] not in ("floor", "subject", "least", "bare"):
                    continue
                group, role = parts[0], parts[1]
                runs.setdefault(group, {})[role] = b

    # A relative goal holds the subject's time to factor times the other subject's time (both
    # measured beside the same floor), given in the ratio column's terms.
    goals = dict(GOALS)
    for group, (other, factor) in RELATIVE_GOALS.items():
        pair, base = runs.get(group, {}), runs.get(other, {}).get("subject")
        if base and "floor" in pair and pair["floor"]["real_time"]:
            goals[group] = factor * base["real_time"] / pair["floor"]["real_time"]
    goals.update(stats_goals(runs))

    # A scaled goal: factor times the other row's goal in milliseconds, over this row's floor.
    for group, (other, factor) in SCALED_GOALS.items():
        pair, base = runs.get(group, {}), runs.get(other, {})
        if other in goals and "floor" in pair and "floor" in base and pair["floor"]["real_time"]:
            allowed = factor * goals[other] * base["floor"]["real_time"]
            goals[group] = allowed / pair["floor"]["real_time"]

    failed = False
    print(f"{'measure':32} {'subject':>14} {'floor':>14} {'ratio':>7} {'goal':>6}")
    for group in sorted(runs):
        pair = runs[group]
        if "floor" not in pair or "subject" not in pair:
            continue
        s, f = pair["subject"], pair["floor"]
        rows = [(group, s["real_time"], f["real_time"], s["time_unit"])]
        if "least" in pair:
            rows.append((f"{group} (least sound)", pair["least"]["real_time"], f["real_time"],
                         s["time_unit"]))
        if "bare" in pair:
            rows.append((f"{group} (vs bare window)", s["real_time"], pair["bare"]["real_time"],
                         s["time_unit"]))
        for key in s:
            if key.endswith("_kib") and key in f:
                rows.append((f"{group}.{key}", s[key], f[key], "KiB"))
            if key.endswith("_kib") and key in pair.get("bare", {}):
                rows.append((f"{group}.{key} (vs bare)", s[key], pair["bare"][key], "KiB"))
        for label, sv, fv, unit in rows:
            ratio = sv / fv if fv else float("inf")
            goal = goals.get(label)
            if label in ABSOLUTE_GOALS and fv:
                # The tighter of a ratio goal and the absolute one.
                absolute = ABSOLUTE_GOALS[label] / fv
                goal = absolute if goal is None else min(goal, absolute)
            verdict = "" if goal is None else ("ok" if ratio <= goal else "MISSED")
            failed |= verdict == "MISSED"
            goal_s = f"{goal:.2f}x" if goal else "-"
            note = ""
            if label in RELATIVE_GOALS:
                other, factor = RELATIVE_GOALS[label]
                note = f" ({factor}x {other})"
            if label in SCALED_GOALS:
                other, factor = SCALED_GOALS[label]
                note = f" ({factor:g}x {other}'s goal)"
            if label in ABSOLUTE_GOALS:
                note += f" (at most {ABSOLUTE_GOALS[label]:g} {unit})"
            if label in ABSOLUTE_MS and unit in TO_MS:
                ms = sv * TO_MS[unit]
                ok = ms <= ABSOLUTE_MS[label]
                failed |= not ok
                note += f" ({ms:.1f} ms, goal {ABSOLUTE_MS[label]:.0f} ms {'ok' if ok else 'MISSED'})"
            print(f"{label:32} {sv:11.1f} {unit:2} {fv:11.1f} {unit:2} {ratio:6.2f}x {goal_s:>6} {verdict}{note}")
    return 1 if failed else 0


# The card statistics (bench/stats_bench.cpp): opening them may take at most 100 ms more than
# opening the list window (their floor); a keystroke with them open at most twice one without
# (a plain ratio); no keystroke over 50 ms, whatever its floor. Times in milliseconds.
GOALS["stats_keystroke"] = 2.0
STATS_ADDED_MS = {"stats_open": 100.0}
STATS_LIMIT_MS = {"stats_keystroke_max": 50.0}


def stats_goals(runs):
    goals = {}
    for group, added in STATS_ADDED_MS.items():
        floor = runs.get(group, {}).get("floor")
        if floor and floor["real_time"] and floor["time_unit"] == "ms":
            goals[group] = (floor["real_time"] + added) / floor["real_time"]
    for group, limit in STATS_LIMIT_MS.items():
        floor = runs.get(group, {}).get("floor")
        if floor and floor["real_time"] and floor["time_unit"] == "ms":
            goals[group] = limit / floor["real_time"]
    return goals


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
